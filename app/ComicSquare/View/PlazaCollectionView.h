// A grid of collected plaza works drawn with the bookcase's cells: three
// covers to a row, an empty-list hint and a loading indicator. In edit mode
// taps check and uncheck works for deletion; otherwise a tap opens the work.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

class BookCaseItem;

class PlazaCollectionView : public ui::CollectionView,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "identifier";
  static constexpr const char* kEmptyText = "您还没有收藏作品，快去收藏吧~";
  static constexpr double kBottomInset = 40;
  static constexpr double kIndicatorRise = 37;

  // After each check or uncheck: whether a work is checked, and how many
  // entry ids are collected.
  using DeleteBlock = std::function<void(bool checked, long count)>;

  static std::shared_ptr<PlazaCollectionView> initWithFrame(const ui::Rect& frame,
                                                            std::shared_ptr<ui::CollectionViewLayout> layout);

  std::vector<std::shared_ptr<BookCaseItem>>& dataArray() { return _dataArray; }
  void setDataArray(std::vector<std::shared_ptr<BookCaseItem>> rows) { _dataArray = std::move(rows); }
  // The entry ids (while logged in) and item numbers of the checked works.
  const std::vector<std::string>& indexArray() const { return _indexArray; }
  const std::vector<long>& currentArray() const { return _currentArray; }
  // Held for the owner.
  std::vector<foundation::Value>& pushArray() { return _pushArray; }
  std::shared_ptr<ui::ActivityIndicator> plazaCollectionActiview();
  std::shared_ptr<ui::Label> tipLabel();

  bool loginState() const { return _loginState; }
  void setLoginState(bool loggedIn) { _loginState = loggedIn; }
  bool edite() const { return _edite; }
  void setEdite(bool edite) { _edite = edite; }
  const std::string& userid() const { return _userid; }
  void setUserid(std::string userid) { _userid = std::move(userid); }
  const std::string& CDN() const { return _CDN; }
  void setCDN(std::string cdn) { _CDN = std::move(cdn); }
  void setDeleteBlock(DeleteBlock block) { _deleteBlock = std::move(block); }
  // The first screen up the grid's views; nullptr when none shows it.
  std::shared_ptr<ui::ViewController> viewController() const;

  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  bool shouldSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) override { return true; }
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 protected:
  explicit PlazaCollectionView(const ui::Rect& frame);

 private:
  void setup();
  void didSelectWithEdite(long item);
  void didSelectWithPushVC(const BookCaseItem& row);

  std::vector<std::shared_ptr<BookCaseItem>> _dataArray;
  std::vector<std::string> _indexArray;
  std::vector<long> _currentArray;
  std::vector<foundation::Value> _pushArray;
  std::shared_ptr<ui::ActivityIndicator> _plazaCollectionActiview;
  std::shared_ptr<ui::Label> _tipLabel;
  bool _loginState = false;
  bool _edite = false;
  std::string _userid;
  std::string _CDN;
  DeleteBlock _deleteBlock;
};
