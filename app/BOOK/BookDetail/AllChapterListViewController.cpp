/*
 * Shows a book's chapters as a grid of tiles that can be turned between two orders, and opens the
 * reader on the tapped one. The chapter array and the sort flag are shared state: the flag says
 * the array currently runs opposite to the order the reader needs, so the two must change
 * together. Tiles are filled from the array, the last-read chapter and the reading history in the
 * database. A tap prepares a reader and hands it to the unlock check, and a success reloads the
 * grid.
 */
#include "app/BOOK/BookDetail/AllChapterListViewController.h"

#include <algorithm>

#include "app/BOOK/BookDetail/chapterCollectionCell.h"
#include "app/BOOK/KPBookReadingViewController.h"
#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/General/Categorys/NSObjectExtension.h"
#include "app/General/Categorys/UIButtonHelp.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

using foundation::Value;

namespace {

constexpr const char* kSeeCommentKey = "key_KPseeComment";

// Going through text first lets a chapter id stored as a number and one stored as a string compare
// as equal integers.
long allChapterInteger(const Value& value) { return foundation::integerValue(Value(foundation::stringValue(value))); }

}  // namespace

std::shared_ptr<AllChapterListViewController> AllChapterListViewController::create() {
  return std::shared_ptr<AllChapterListViewController>(new AllChapterListViewController());
}

void AllChapterListViewController::setHisPage(std::optional<std::string> chapterID) {
  // The value is kept even before the grid exists; the grid then picks it up when it first asks
  // for its tiles.
  _hisPage = std::move(chapterID);
  if (auto grid = collectionView()) grid->reloadSections({0});
}

void AllChapterListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  layoutNavagationBar();

  const foundation::Size screen = ui::Screen::mainScreen().bounds().size;
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::vertical);
  layout->setSectionInset({10, 10, 5, 10});
  const foundation::Size size = view()->bounds().size;
  // Using the shorter and longer side instead of width and height gives the same tile in portrait
  // and landscape. A 375 by 667 view gives tiles of 75 by 33.35.
  layout->setItemSize({std::min(size.width, size.height) / 5, std::max(size.width, size.height) / 20});
  auto grid = ui::CollectionView::create({0, 0, screen.width, screen.height - 64}, layout);
  grid->setAccessibilityIdentifier("allChapterGrid");
  grid->setBackgroundColor(graphics::Color::whiteColor());
  grid->setScrollsToTop(true);
  grid->registerClass<chapterCollectionCell>(chapterCollectionCell::getConllectionViewCellIdentifier());
  auto self = std::static_pointer_cast<AllChapterListViewController>(sharedController());
  // The grid gets weak references to the controller, which itself keeps the grid; strong ones
  // would form a cycle and neither would be freed.
  grid->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  grid->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  view()->addSubview(grid);
  _collectionView = grid;
}

void AllChapterListViewController::layoutNavagationBar() {
  setATitleView("全部章节");
  _sortButton = ui::Button::create({0, 0, 60, 38});
  _sortButton->setAccessibilityIdentifier("allChapterSort");
  _sortButton->setContentEdgeInsets({0, 0, 0, 20});
  _sortButton->setTitle("正序");
  _sortButton->setImage(graphics::Image::named("iconTM_detail_daoxu"));
  _sortButton->setTitle("倒序", ui::ControlState::selected);
  _sortButton->setImage(graphics::Image::named("iconTM_detail_zhengxu"), ui::ControlState::selected);
  if (auto image = _sortButton->imageView()) image->setContentMode(ui::ContentMode::scaleAspectFit);
  // The text "7575757" is read as one number: its low bytes give grey 87.
  _sortButton->setTitleColor(UIColorUtilitys::changeColorToRGB("7575757"));
  _sortButton->titleLabel()->setFont(graphics::Font::systemFont(11));
  UIButtonHelp::placeImageAfterTitle(*_sortButton);
  _sortButton->addTarget(ui::ControlEvents::touchUpInside,
                         foundation::guard(weak_from_this(), [this](ui::Control&) { sorteButtonOnClick(_sortButton); }));
  _sortButton->setSelected(true);
  // The page starts in the reversed state without touching the array. Whoever supplies the
  // chapters must therefore pass them in the opposite of reading order, or the reader will receive
  // them backwards.
  _isReverseBtnSelected = true;
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_sortButton));
}

void AllChapterListViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Reloading at each appearance brings the tiles up to date after the user comes back from
  // reading.
  reloadGrid();
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  const bool seeComment = defaults.stringForKey(kSeeCommentKey) == "1";
  // The flag works once: it is removed before the page pops itself, otherwise the next chapter
  // list to appear would close as well.
  defaults.removeObjectForKey(kSeeCommentKey);
  defaults.synchronize();
  if (!seeComment) return;
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

void AllChapterListViewController::reloadGrid() {
  if (auto grid = collectionView()) grid->reloadData();
}

void AllChapterListViewController::sorteButtonOnClick(const std::shared_ptr<ui::Button>& sender) {
  // Flag and array flip together. From 3, 2, 1 with the flag set, a tap gives 1, 2, 3 with it
  // cleared, and the reader gets 1, 2, 3 in both cases.
  _isReverseBtnSelected = !_isReverseBtnSelected;
  if (sender) sender->setSelected(_isReverseBtnSelected);
  std::reverse(_chapterArray.begin(), _chapterArray.end());
  if (auto grid = collectionView()) grid->reloadSections({0});
}

long AllChapterListViewController::numberOfItemsInSection(ui::CollectionView&, long) {
  return static_cast<long>(_chapterArray.size());
}

std::shared_ptr<ui::CollectionViewCell> AllChapterListViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  // at() throws for an index outside the array, so the count reported by numberOfItemsInSection
  // must match the array whenever the grid is reloaded.
  const Value& entry = _chapterArray.at(static_cast<std::size_t>(indexPath.item()));
  auto tile = std::static_pointer_cast<chapterCollectionCell>(
      collectionView.dequeueReusableCell(chapterCollectionCell::getConllectionViewCellIdentifier(), indexPath));
  NSObjectExtension::setUserInfo(tile, Value{{"cid", foundation::stringValue(entry, "cid")}});
  // Dequeued tiles may have shown another chapter before, so each mark is set for every entry,
  // including when it is off.
  tile->setIsLimitFree(_isLimitFree);
  const Value* cidValue = foundation::find(entry, "cid");
  // An entry without "cid" counts as chapter 0.
  const long cid = cidValue ? allChapterInteger(*cidValue) : 0;
  tile->setNeedShowHistoryTipView(_hisPage && foundation::integerValue(Value(*_hisPage)) == cid);
  tile->setPrice(foundation::stringValue(entry, "price"));
  tile->setLockStatus(static_cast<unsigned>(
      foundation::intValue(Value(foundation::stringValue(entry, "lock_type")))));
  tile->setChpaterTitle(foundation::stringValue(entry, "name"));
  // This must come after the status from "lock_type", because a downloaded chapter's status
  // replaces it.
  if (foundation::stringValue(entry, "downLoad") == "YES") tile->setLockStatus(KPChapterLockStatusDownloaded);

  // The history is read again for each tile, replacing the member's former content, so a chapter
  // read a moment ago is marked at the next reload. The page of a history record is matched
  // against the chapter id.
  _readedHistoryArray = DataBase::sharedDataBase().selectReadedHistoryDataWithBookid(_boodid);
  tile->setNeedShowReadedImageView(std::any_of(
      _readedHistoryArray.begin(), _readedHistoryArray.end(),
      [cid](const BookDetailItem& read) { return foundation::integerValue(Value(read.page)) == cid; }));
  tile->setNeedsLayout();
  return tile;
}

std::string AllChapterListViewController::bookTitle() const {
  // The presence of "name" decides, not its content: an empty "name" still wins over "title".
  if (foundation::hasKey(_downLoadListDic, "name")) return foundation::stringValue(_downLoadListDic, "name");
  return foundation::stringValue(_downLoadListDic, "title");
}

void AllChapterListViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  const std::size_t row = static_cast<std::size_t>(indexPath.item());
  if (row >= _chapterArray.size()) return;
  std::vector<Value> readerList = _chapterArray;
  // Only the copy is turned round, so the reader gets reading order while the grid keeps what it
  // shows.
  if (_isReverseBtnSelected) std::reverse(readerList.begin(), readerList.end());
  // The row counts in the displayed order, so the entry must come from _chapterArray and not from
  // readerList. With 3, 2, 1 on screen, row 0 is chapter 3, which sits at index 2 of the reader's
  // list.
  const Value entry = _chapterArray[row];

  auto reader = KPBookReadingViewController::create();
  reader->setBookTitle(bookTitle());
  reader->setBookID(foundation::stringValue(_downLoadListDic, "bookid"));
  reader->setStatus_bz(_status_bz);
  reader->setGet_coin(_get_coin);
  reader->setAuthorName(foundation::stringValue(_downLoadListDic, "author"));
  reader->setDataSource(readerList);
  reader->setCoverUrl(foundation::stringValue(_downLoadListDic, "thumb"));
  // The reader is told the starting chapter by id, not by position, so the differing orders do not
  // matter to it.
  reader->setCurrentChapterID(foundation::stringValue(entry, "cid"));
  reader->setUpdateTime(foundation::stringValue(_downLoadListDic, "updatetime"));

  const Value chapter{{"chapterID", reader->currentChapterID()},
                      {"chapterTitle", foundation::stringValue(entry, "name")},
                      {"bookTitle", reader->bookTitle()},
                      {"bookID", _boodid}};
  // The reader is not pushed here; it goes to the unlock check together with this controller. On
  // success the grid reloads so that the tiles are filled again, and the guard skips that if this
  // page has gone in the meantime.
  KPUnlockChapterViewController::checkChapterIsUnlock(
      chapter, sharedController(), reader, foundation::guard(weak_from_this(), [this](bool success) {
        if (success) reloadGrid();
      }));
}
