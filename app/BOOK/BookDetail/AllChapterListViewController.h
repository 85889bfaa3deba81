// "全部章节": every chapter of a paged comic as a tile in a grid, with lock
// badges, the last-read mark and the read overlays; the order button flips
// the order, and a tapped chapter opens through the chapter-access gate.
// The detail page hands the chapters in newest first.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

namespace ui {
class Button;
class CollectionView;
}  // namespace ui

class AllChapterListViewController : public FatherViewController,
                                     public ui::CollectionViewDataSource,
                                     public ui::CollectionViewDelegate {
 public:
  static std::shared_ptr<AllChapterListViewController> create();

  // Chapter entries: "cid", "name", "price", "lock_type", "downLoad".
  const std::vector<foundation::Value>& chapterArray() const { return _chapterArray; }
  void setChapterArray(std::vector<foundation::Value> chapters) { _chapterArray = std::move(chapters); }
  // The book record: "bookid", "name" (or "title"), "author", "thumb", "updatetime".
  const foundation::Value& downLoadListDic() const { return _downLoadListDic; }
  void setDownLoadListDic(foundation::Value book) { _downLoadListDic = std::move(book); }
  // The chapter last read; setting it reloads the grid.
  const std::optional<std::string>& hisPage() const { return _hisPage; }
  void setHisPage(std::optional<std::string> chapterID);
  const std::string& boodid() const { return _boodid; }
  void setBoodid(std::string bookID) { _boodid = std::move(bookID); }
  const std::string& get_coin() const { return _get_coin; }
  void setGet_coin(std::string coin) { _get_coin = std::move(coin); }
  const std::string& status_bz() const { return _status_bz; }
  void setStatus_bz(std::string status) { _status_bz = std::move(status); }
  bool isLimitFree() const { return _isLimitFree; }
  void setIsLimitFree(bool limitFree) { _isLimitFree = limitFree; }
  void setMyBlock(std::function<void()> block) { _myBlock = std::move(block); }

  std::shared_ptr<ui::CollectionView> collectionView() const { return _collectionView.lock(); }
  bool isReverseBtnSelected() const { return _isReverseBtnSelected; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void layoutNavagationBar();
  void sorteButtonOnClick(const std::shared_ptr<ui::Button>& sender);

  // ui::CollectionViewDataSource
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  // ui::CollectionViewDelegate
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 protected:
  AllChapterListViewController() = default;

 private:
  void reloadGrid();
  std::string bookTitle() const;

  std::vector<foundation::Value> _chapterArray;
  foundation::Value _downLoadListDic = foundation::Value::object();
  std::optional<std::string> _hisPage;
  std::string _boodid;
  std::string _get_coin;
  std::string _status_bz;
  bool _isLimitFree = false;
  std::function<void()> _myBlock;
  bool _isReverseBtnSelected = true;
  std::vector<BookDetailItem> _readedHistoryArray;
  std::weak_ptr<ui::CollectionView> _collectionView;
  std::shared_ptr<ui::Button> _sortButton;
};
