// A comic reading-history grid with its own data source and delegate:
// BookCaseCell items of the rows in dataArray, a spinner while rows load,
// the empty-grid text, ticking rows in edit mode and opening a row's
// detail page otherwise. No screen of the bookcase creates it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

class BookCaseItem;
namespace ui {
class ActivityIndicator;
class Label;
}  // namespace ui

class HistoryCollectionView : public ui::CollectionView,
                              public ui::CollectionViewDataSource,
                              public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "identifier";
  static constexpr const char* kEmptyText = "您还没有阅读漫画，快去阅读吧~";
  static constexpr double kBottomInset = 40;
  static constexpr double kIndicatorRise = 37;

  // Told after every tick: (YES, rows selected), and (NO, 0) once none is.
  using DeleteBlock = std::function<void(bool selected, long count)>;

  static std::shared_ptr<HistoryCollectionView> initWithFrame(const ui::Rect& frame,
                                                             std::shared_ptr<ui::CollectionViewLayout> layout);

  std::vector<std::shared_ptr<BookCaseItem>>& dataArray() { return _dataArray; }
  void setDataArray(std::vector<std::shared_ptr<BookCaseItem>> rows) { _dataArray = std::move(rows); }
  // The book ids and item numbers of the ticked rows, in ticking order.
  const std::vector<std::string>& indexArray() const { return _indexArray; }
  const std::vector<long>& currentArray() const { return _currentArray; }
  // Made on first access: large, black, hidden when stopped, 37 above the grid's centre.
  std::shared_ptr<ui::ActivityIndicator> historyActiview();
  // Made on first access: the empty-grid text.
  std::shared_ptr<ui::Label> tipLabel();

  const std::string& userid() const { return _userid; }
  void setUserid(std::string userid) { _userid = std::move(userid); }
  bool loginState() const { return _loginState; }
  void setLoginState(bool loggedIn) { _loginState = loggedIn; }
  bool edite() const { return _edite; }
  void setEdite(bool edite) { _edite = edite; }
  void setDeleteBlock(DeleteBlock block) { _deleteBlock = std::move(block); }

  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  bool shouldSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) override { return true; }
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 protected:
  explicit HistoryCollectionView(const ui::Rect& frame);

 private:
  void setup();
  void didSelectWithEdite(const ui::IndexPath& indexPath, const BookCaseItem& row);
  void didSelectWithPushVC(const BookCaseItem& row);

  std::vector<std::shared_ptr<BookCaseItem>> _dataArray;
  std::vector<std::string> _indexArray;
  std::vector<long> _currentArray;
  std::shared_ptr<ui::ActivityIndicator> _historyActiview;
  std::shared_ptr<ui::Label> _tipLabel;
  std::string _userid;
  bool _loginState = false;
  bool _edite = false;
  DeleteBlock _deleteBlock;
};
