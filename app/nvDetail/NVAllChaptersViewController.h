// A novel's catalogue, bookmarks and illustrations: three paged tabs.
//
// 目录 lists the volumes and chapters of the book tree (the downloader's own
// tree when it is downloading the book, so the check marks follow its chapter
// states) and opens the reader at a tapped chapter; the sort button reverses
// the screen's own copy of the order, never the downloader's tree. 书签 lists
// the user's bookmarks of the book, newest first, with an edit mode to choose
// and delete them. 插图 is a grid of the book's illustrations that opens the
// illustration viewer.
//
// Screens that start reading push this screen hidden and without animation,
// then the reader or the viewer over it (pushOverCatalogue); coming back into
// view shows it again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class DownloadHeaderModel;
class E_Mark;
class NVNovelBookModel;
class ShuqianCellModel;
namespace ui {
class Button;
class CollectionView;
class Label;
class ScrollView;
class TableView;
}  // namespace ui

class NVAllChaptersViewController : public FatherViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ui::CollectionViewDataSource,
                                    public ui::CollectionViewDelegate {
 public:
  static constexpr double kTabBarHeight = 38;

  static std::shared_ptr<NVAllChaptersViewController> create();

  // Set by the opener before the push.
  std::string bookId;
  std::string bookName;
  std::string authorName;
  // The novel info dictionary ("chapters", "cdn", "title"); null when absent.
  foundation::Value novelInfoPlistDic;
  // 0 opens on the catalogue, twice the screen width on the illustrations.
  double scrollViewContentOffsetWidth = 0;

  // The reader of the book at a mark, from the route table.
  static std::shared_ptr<ui::ViewController> makeReader(const foundation::Value& novelInfoPlistDic,
                                                        const std::shared_ptr<E_Mark>& mark);
  // Pushes the catalogue without animation with its view hidden, then the
  // target animated on top, on the navigation stack of from.
  static bool pushOverCatalogue(const std::shared_ptr<ui::ViewController>& from,
                                const std::shared_ptr<NVAllChaptersViewController>& catalogue,
                                const std::shared_ptr<ui::ViewController>& target);

  // What the screen shows.
  const std::shared_ptr<NVNovelBookModel>& bookModel() const { return _bookModel; }
  const std::vector<std::shared_ptr<DownloadHeaderModel>>& headerModels() const { return _headerModels; }
  const std::vector<std::shared_ptr<ShuqianCellModel>>& bookMarkArray() const { return _bookMarkArray; }
  const std::vector<foundation::Value>& chatuArray() const { return _chatuArray; }
  const std::string& hostStr() const { return _hostStr; }
  const std::vector<std::string>& bigPicArray() const { return _bigPicArray; }
  const std::vector<std::string>& smallPicArray() const { return _smallPicArray; }
  // The page of the tab pager on show: 0 catalogue, 1 bookmarks, 2 illustrations.
  long currentPage() const;
  bool isEditingBookmarks() const;

  std::shared_ptr<ui::ScrollView> pagerScrollView() const { return _pager.lock(); }
  std::shared_ptr<ui::TableView> muluTableView() const { return _muluTableView.lock(); }
  std::shared_ptr<ui::TableView> shuqianTableView() const { return _shuqianTableView.lock(); }
  std::shared_ptr<ui::CollectionView> chatuCollectionView() const { return _chatuCollectionView.lock(); }

  // Actions.
  void sorteButtonOnClick();
  // 0 目录, 1 书签, 2 插图.
  void barViewSelectBtnClick(long index);
  // With the edit button: flips edit mode; without (nullptr): leaves it.
  void shuqianEditBtnClick(const std::shared_ptr<ui::Button>& sender);
  void allSelectButtonClick();
  void delButtonClick();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Table views: catalogue and bookmarks.
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // Illustration grid.
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

  // The tab pager's swipes.
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  NVAllChaptersViewController() = default;

 private:
  void layoutNavigationBar();
  void layoutBarView();
  void layoutPager();
  void chooseBookTree();
  void buildCatalogueRows();
  void createShuqianTableView();
  void loadBookMarks();
  void refreshBottomBar();
  void applyTabState();
  void setSelectedTab(long index);
  void requestPictures();
  void handlePictureReply(const foundation::Value& reply);
  void openReaderAt(const std::shared_ptr<E_Mark>& mark);
  void leaveEditMode();
  void showBottomBar(bool shown);

  std::shared_ptr<NVNovelBookModel> _bookModel;
  std::vector<std::shared_ptr<DownloadHeaderModel>> _headerModels;
  std::vector<std::shared_ptr<ShuqianCellModel>> _bookMarkArray;
  std::vector<foundation::Value> _chatuArray;
  std::string _hostStr;
  std::vector<std::string> _bigPicArray;
  std::vector<std::string> _smallPicArray;
  bool _bookmarksShown = false;

  std::weak_ptr<ui::Button> _sortButton;
  std::weak_ptr<ui::Button> _editButton;
  std::vector<std::weak_ptr<ui::Button>> _tabButtons;
  std::weak_ptr<ui::ScrollView> _pager;
  std::weak_ptr<ui::TableView> _muluTableView;
  std::weak_ptr<ui::TableView> _shuqianTableView;
  std::weak_ptr<ui::CollectionView> _chatuCollectionView;
  std::weak_ptr<ui::Label> _emptyBookmarkLabel;
  std::shared_ptr<ui::View> _bottomBar;
  std::weak_ptr<ui::Button> _allSelectButton;
  std::weak_ptr<ui::Button> _delButton;
};
