/*
 * Shows the books of the shared downloader as a grid and keeps one BookCaseItem beside each of
 * them. An item's editState steers the taps: 0 opens the detail screen, 1 is edit mode without a
 * mark, 2 is marked for deletion. setEdite moves the rows in and out of edit mode, taps switch
 * between 1 and 2, and deleteSelectedBooks hands the marked books to the downloader. The data
 * source calls go through dataArray(), which rebuilds the rows when the queue's size changes, so
 * marks are lost with the old rows.
 */
#include "app/BookCase/DownLoadCollectionVIew.h"

#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<DownLoadCollectionVIew> DownLoadCollectionVIew::initWithFrame(
    const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout) {
  auto grid = std::shared_ptr<DownLoadCollectionVIew>(new DownLoadCollectionVIew(frame));
  // The layout learns its grid only once the grid is owned: set it here, not in the constructor.
  grid->setCollectionViewLayout(std::move(layout));
  grid->setContentInset({0, 0, 40, 0});
  // The grid is its own data source and delegate; weak references keep it from owning itself.
  grid->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(grid));
  grid->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(grid));
  return grid;
}

DownLoadCollectionVIew::DownLoadCollectionVIew(const ui::Rect& frame) : ui::CollectionView(frame, nullptr) {}

// Compares sizes only, so the same items, with their edit states, are returned while the count
// holds. When it differs, new items are made in queue order, which puts row i and book i at the
// same index.
const std::vector<std::shared_ptr<BookCaseItem>>& DownLoadCollectionVIew::dataArray() {
  const auto& books = KPComicDownloader::shareInstance().books();
  if (books.size() == _dataArray.size()) return _dataArray;
  _dataArray.clear();
  for (const auto& book : books) {
    auto item = std::make_shared<BookCaseItem>();
    item->bid = book->bookID();
    item->title = book->bookTitle();
    item->thumb = book->thumbPath().string();
    _dataArray.push_back(item);
  }
  return _dataArray;
}

std::shared_ptr<ui::Label> DownLoadCollectionVIew::tipLabel() {
  // The subview list owns the label and the field only observes it, so a new one is made once the
  // old is gone. Its place is worked out at creation: in a grid of 375 by 600 the centre is
  // (187.5, 300).
  if (auto label = _tipLabel.lock()) return label;
  const double width = ui::Screen::mainScreen().bounds().size.width;
  auto label = ui::Label::create({0, 0, width, 20});
  label->setCenter({bounds().size.width / 2, bounds().size.height / 2});
  label->setTextColor(graphics::Color::black());
  label->setFont(graphics::Font::systemFont(15));
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setText(kEmptyText);
  addSubview(label);
  _tipLabel = label;
  return label;
}

void DownLoadCollectionVIew::setEdite(bool editing) {
  // Entering edit mode also clears earlier marks, since a 2 becomes 1. The cells are not redrawn
  // here.
  for (const auto& item : dataArray()) item->editState = editing ? 1 : 0;
}

// Counts in _dataArray as it stands, without the rebuild that dataArray() could trigger.
std::int32_t DownLoadCollectionVIew::allSelectedItemCount() const {
  std::int32_t count = 0;
  for (const auto& item : _dataArray) {
    if (item->editState == 2) ++count;
  }
  return count;
}

void DownLoadCollectionVIew::deleteSelectedBooks() {
  ui::StatusHUD::showWithStatus(kDeletingText);
  // The chosen books are looked up now; the queue changes its lists on the
  // main thread only, so the removal follows there once the HUD shows.
  std::vector<std::shared_ptr<KPComicDownloadBook>> chosen;
  auto& downloader = KPComicDownloader::shareInstance();
  // Reads the field and not dataArray(), because a rebuild at this point would replace the marked
  // items. A marked row whose book is no longer in the queue is skipped.
  for (const auto& item : _dataArray) {
    if (item->editState != 2) continue;
    if (auto book = downloader.selectBook(item->bid)) chosen.push_back(book);
  }
  // The block holds the books themselves and not the grid, so it can finish after the grid has
  // gone.
  foundation::dispatch::main().async([chosen] {
    KPComicDownloader::shareInstance().removeBooks(chosen);
    ui::StatusHUD::dismiss();
  });
}

std::shared_ptr<ui::ViewController> DownLoadCollectionVIew::viewController() const {
  // Climbs from the superview until a view's next responder is a controller; a grid outside any
  // controller's view gives nullptr.
  for (auto view = superview(); view; view = view->superview()) {
    if (auto controller = std::dynamic_pointer_cast<ui::ViewController>(view->nextResponder())) return controller;
  }
  return nullptr;
}

long DownLoadCollectionVIew::numberOfSectionsInCollectionView(ui::CollectionView&) {
  // Without rows no section is there to ask for items: the tip shows here.
  const bool empty = dataArray().empty();
  tipLabel()->setHidden(!empty);
  return empty ? 0 : 1;
}

long DownLoadCollectionVIew::numberOfItemsInSection(ui::CollectionView&, long) {
  const auto count = static_cast<long>(dataArray().size());
  tipLabel()->setHidden(count != 0);
  return count;
}

std::shared_ptr<ui::CollectionViewCell> DownLoadCollectionVIew::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<BookCaseCell>(collectionView.dequeueReusableCell(kReuseIdentifier, indexPath));
  if (!cell) {
    // Three cells to a row: on a screen 375 wide this is (375 - 78) / 3 = 99, with a height of
    // about 170. With the side insets of 22 and two gaps of 16 the row takes 373.
    const double width = (ui::Screen::mainScreen().bounds().size.width - 45 - 33) / 3;
    cell = BookCaseCell::create({0, 0, width, width * 1.72});
  }
  const auto& rows = dataArray();
  const auto& books = KPComicDownloader::shareInstance().books();
  const auto index = static_cast<std::size_t>(indexPath.item());
  // One index serves both lists, so it is checked against both; past either end the cell is
  // returned without being filled.
  if (index < rows.size() && index < books.size()) {
    cell->setCaseItem(rows[index]);
    cell->setIsPush(false);
    cell->setIsUpdate(false);
    cell->setBookEntity(books[index]);
  }
  foundation::debugLog("self.dataArray " + std::to_string(rows.size()) + "  bookArray " +
                       std::to_string(books.size()) + "  index  " + std::to_string(index) + " ");
  return cell;
}

void DownLoadCollectionVIew::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  // Keeps the grid alive until the end of the tap, even if the pushed screen or deleteBlock
  // releases it.
  auto protector = shared_from_this();
  const auto& rows = dataArray();
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= rows.size()) return;
  const auto& item = rows[index];
  if (item->editState == 2) {
    item->editState = 1;
  } else if (item->editState == 1) {
    item->editState = 2;
  } else if (auto controller = viewController()) {
    auto detail = AppScreens::shared().downloadProgress(item->bid);
    if (auto navigation = controller->navigationController()) navigation->pushViewController(detail, true);
  }
  // Runs after a tap that opens a detail screen too, then with the count unchanged.
  if (deleteBlock) deleteBlock(1, allSelectedItemCount());
  if (auto cell = ui::CollectionView::cellForItemAtIndexPath(indexPath)) cell->setNeedsLayout();
}

void DownLoadCollectionVIew::scrollViewWillBeginDragging(ui::ScrollView&) { setScrollsToTop(true); }

ui::EdgeInsets DownLoadCollectionVIew::insetForSectionAtIndex(ui::CollectionView&, ui::CollectionViewLayout&, long) {
  return {5, 22, 10, 22};
}

double DownLoadCollectionVIew::minimumLineSpacingForSectionAtIndex(ui::CollectionView&, ui::CollectionViewLayout&,
                                                                   long) {
  return 30;
}

double DownLoadCollectionVIew::minimumInteritemSpacingForSectionAtIndex(ui::CollectionView&,
                                                                        ui::CollectionViewLayout&, long) {
  return 16;
}
