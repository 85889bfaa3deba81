/*
 * Shows a comic's chapters as a grid of tiles, lets the user choose some and queues them for
 * download. _tiles is the centre of it: position in the vector equals position in the grid, and
 * each tile carries its own state, including the selection. getChapterData rebuilds the tiles from
 * _chapterArray in the given order, after which the order button decides whether they are
 * reversed. Changes to the selection are followed by refreshChapterSize to bring the footer into
 * line. A download goes from the chosen tiles through the unlock gate into the comic's book, whose
 * callbacks then update the tiles by chapter id.
 */
#include "app/Download/DownLoadListController.h"

#include <algorithm>

#include "app/Download/KPPannelButton.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/DownLoadListCell.h"
#include "app/Shared/Download/DownLoadListCellModel.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloadChapter.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

constexpr double kDownLoadListHeaderHeight = 40;

// The default quality: the setting of the network in use, else "普通".
std::string downLoadListDefaultQuality() {
  // Status 2 reads the Wi-Fi setting and status 1 the mobile one; any other status skips the
  // settings. The stored numbers 0 and 2 mean high and smooth, and everything else falls to
  // normal.
  const int status = UIViewControllerKP_helper::getNetWorkStaus();
  if (status != 1 && status != 2) return DownLoadListController::kNormalQuality;
  auto& settings = APPSetManager::sharedAPPSetManager();
  const unsigned long quality = status == 2 ? settings.appWifiNetQuality() : settings.appMobileNetQuality();
  if (quality == 2) return DownLoadListController::kSmoothQuality;
  if (quality == 0) return DownLoadListController::kHighQuality;
  return DownLoadListController::kNormalQuality;
}

// Turns the quality text back into the numbering the settings use: 0 high, 1 normal, 2 smooth.
// Text that matches neither of the first two also gives 2.
unsigned downLoadListQualityNumber(const std::string& quality) {
  if (quality == DownLoadListController::kHighQuality) return 0;
  if (quality == DownLoadListController::kNormalQuality) return 1;
  return 2;
}

}  // namespace

std::shared_ptr<DownLoadListController> DownLoadListController::create() {
  return std::shared_ptr<DownLoadListController>(new DownLoadListController());
}

// Falls back to the comic dictionary until _bookID is set, so queuedBook() can find the book
// before getChapterData has copied the id.
std::string DownLoadListController::bookID() const {
  return _bookID.empty() ? ComicDownloadPickerController::bookID() : _bookID;
}

// The order matters: _imageType has to be set before createHeader puts it in the label, and the
// footer and grid have to exist before loadDataFromSQDB refreshes them.
void DownLoadListController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  _tiles.clear();
  _imageType = downLoadListDefaultQuality();
  view()->setBackgroundColor(graphics::Color::whiteColor());
  createHeader();
  createFooter(false);
  refreshFooter();
  createGrid();
  createNavigationItems();

  auto hud = showPickerHUD();
  loadDataFromSQDB();
  hud->hide(true);

  pickerEvent("event_cartoon_download_pv", "event_cartoon_download_uv", "进入下载选择页");
}

void DownLoadListController::createHeader() {
  const double width = view()->bounds().size.width;
  auto header = ui::View::create({0, 0, width, kDownLoadListHeaderHeight});
  header->setBackgroundColor(graphics::Color::clear());
  view()->addSubview(header);
  _headerView = header;

  auto qualityArea = ui::View::create({12, 0, 75, kDownLoadListHeaderHeight});
  qualityArea->setAccessibilityIdentifier("downLoadListQuality");
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(13));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  label->setText("画质:" + _imageType);
  // The label is fitted before it is centred, and the arrow is placed from the fitted frame, so
  // the text has to be set first. The order button later takes the same centre line.
  label->sizeToFit();
  label->setCenter({label->center().x, 15});
  qualityArea->addSubview(label);
  _selectQualityLabel = label;
  auto arrow = ui::ImageView::create(graphics::Image::named("icon_download_arrow"));
  arrow->setFrame({label->frame().origin.x + label->frame().size.width + 8, 0, 12, 8});
  arrow->setCenter({arrow->center().x, label->center().y});
  qualityArea->addSubview(arrow);
  qualityArea->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { selectQualityBgTapHandler(); })));
  header->addSubview(qualityArea);

  addOrderButton(*header, "downLoadListOrder", label->center().y);
}

void DownLoadListController::createGrid() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  const ui::Size size = view()->bounds().size;
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::vertical);
  // A fifth of the width per tile gives at most four in a row, because the side insets take 20
  // points: at a width of 375, five tiles of 75 need 375 but only 355 are left.
  layout->setItemSize({size.width / 5, size.height / 20});
  layout->setSectionInset({10, 10, 5, 10});
  // The grid starts at 30, ten points up under the 40-point header, and the + 10 makes up for
  // that. Its bottom edge therefore lies at the screen height less the bar, the free-space line
  // and kBarsHeight, which is where the free-space line begins when the bar is kHeight tall.
  const double height = screen.height - KPDownloadPannel::kHeight - kShowerHeight -
                        kBarsHeight - kDownLoadListHeaderHeight + 10;
  auto grid = ui::CollectionView::create({0, 30, screen.width, height}, layout);
  grid->setAccessibilityIdentifier("downLoadListGrid");
  // The grid's background picture lies right behind it.
  auto background = ui::ImageView::create(graphics::Image::named("icon_bbg.jpg"));
  background->setFrame(grid->frame());
  view()->addSubview(background);
  grid->setBackgroundColor(graphics::Color::clear());
  grid->setShowsVerticalScrollIndicator(false);
  grid->setMultipleTouchEnabled(false);
  grid->registerClass<DownLoadListCell>(DownLoadListCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<DownLoadListController>(sharedController());
  grid->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  grid->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  view()->addSubview(grid);
  _collectionView = grid;
  // The grid was added after the header and overlaps its lower 10 points, so without this it would
  // cover them.
  if (auto header = _headerView.lock()) view()->bringSubviewToFront(header);
}

void DownLoadListController::createNavigationItems() { createManagerButton("downLoadListManager"); }

// Chapter states can change while another screen is in front, so the tiles are rebuilt on each
// appearance. The rebuild gives chapters 1, 2, 3 in the order of _chapterArray; with the order
// button deselected they are turned into 3, 2, 1 before the grid reloads, so that rows and button
// still agree.
void DownLoadListController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  getChapterData();
  auto order = reverseBtn();
  if (order && !order->isSelected()) std::reverse(_tiles.begin(), _tiles.end());
  if (auto grid = collectionView()) grid->reloadData();
}

void DownLoadListController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // Runs whenever the screen is about to go out of view, which includes pushing the download
  // manager on top of it.
  if (_myBlock) _myBlock();
}

void DownLoadListController::loadDataFromSQDB() {
  auto& downloader = KPComicDownloader::shareInstance();
  // The downloader has to have its stored books before getChapterData asks for this comic's book,
  // otherwise the lookup would miss a book saved earlier. isLoad() keeps a second visit from
  // loading them again.
  if (!downloader.isLoad()) downloader.loadSQDBData();
  getChapterData();
  refreshFooter();
  if (auto grid = collectionView()) grid->reloadData();
}

// Builds a new tile for each entry of _chapterArray and gives it a state from one of two sources.
// If the downloader has a book for the comic, the tile is tied to the book's own row; if not, the
// database's list of finished chapter ids decides between finished and none.
void DownLoadListController::getChapterData() {
  if (_bookID.empty()) _bookID = foundation::stringValue(downLoadListDic(), "bookid");
  auto book = queuedBook();
  Value finished = Value::array();
  if (!book) finished = DataBase::sharedDataBase().selectDownLoadStateEqualYES(_bookID);
  auto isFinished = [&finished](const std::string& chapterID) {
    return std::any_of(finished.begin(), finished.end(),
                       [&chapterID](const Value& id) { return foundation::stringValue(id) == chapterID; });
  };

  // The selection lives only in the tiles about to be thrown away, so the chapter ids are noted
  // here and put back by id on the new objects at the end.
  std::vector<std::string> selectedBefore;
  for (const auto& tile : _tiles) {
    if (tile->state() == DownLoadListTileSelected) selectedBefore.push_back(tile->chapterID());
  }
  _tiles.clear();
  for (const Value& chapter : _chapterArray) {
    Value info = chapter;
    // An entry that is not an object becomes an empty one, so the book id can still be written
    // into it and the number of tiles stays equal to the number of chapters.
    if (!info.is_object()) info = Value::object();
    info["bookID"] = _bookID;
    auto tile = DownLoadListCellModel::getInstanceWithInfoDic(info);
    if (book) {
      followBook(*book);
      // Attaching the book's own row is what lets progress reports find this tile, since they
      // compare model pointers. A chapter the book does not hold keeps the state its tile was
      // created with.
      if (auto row = book->selectChapterModel(tile->chapterID())) tile->setDownloadModel(row);
    } else {
      tile->setState(isFinished(tile->chapterID()) ? DownLoadListTileFinished : DownLoadListTileNone);
    }
    _tiles.push_back(tile);
  }
  for (const auto& tile : _tiles) {
    if (std::find(selectedBefore.begin(), selectedBefore.end(), tile->chapterID()) != selectedBefore.end()) {
      tile->setState(DownLoadListTileSelected);
    }
  }
}

// _imageType is read again when sizes are added up and when chapters are queued, so this one text
// decides both. The label is refitted because the texts can differ in width.
void DownLoadListController::setQuality(const std::string& quality) {
  _imageType = quality;
  if (auto label = selectQualityLabel()) {
    label->setText("画质:" + quality);
    label->sizeToFit();
  }
}

void DownLoadListController::selectQualityBgTapHandler() {
  pickerEvent("event_cartoon_download_picture_pv", "event_cartoon_download_picture_uv", "下载选择页_画质按钮");
  auto sheet = ui::AlertController::create("画质选择", "", ui::AlertControllerStyle::actionSheet);
  // Each action passes on only its index, so this list and kQualities in chooseQuality must keep
  // the same order: index 1 has to be kNormalQuality in both.
  const char* qualities[] = {kHighQuality, kNormalQuality, kSmoothQuality};
  for (long index = 0; index < 3; ++index) {
    sheet->addAction(ui::AlertAction::create(
        qualities[index], ui::AlertActionStyle::defaultStyle,
        foundation::guard(weak_from_this(), [this, index](ui::AlertAction&) { chooseQuality(index); })));
  }
  sheet->addAction(ui::AlertAction::create("取消", ui::AlertActionStyle::cancel));
  presentViewController(sheet, true);
}

void DownLoadListController::chooseQuality(long index) {
  static const char* const kQualities[] = {kHighQuality, kNormalQuality, kSmoothQuality};
  // An index outside 0 to 2 leaves the quality as it was.
  if (index < 0 || index > 2) return;
  setQuality(kQualities[index]);
}

// Reverses the tiles themselves rather than mapping indexes, so an index path's item can be used
// directly on _tiles everywhere. The grid must reload at once, or taps would reach a different
// chapter from the one shown.
void DownLoadListController::reverseRows() {
  std::reverse(_tiles.begin(), _tiles.end());
  if (auto grid = collectionView()) grid->reloadData();
}

long DownLoadListController::numberOfSectionsInCollectionView(ui::CollectionView&) { return 1; }

long DownLoadListController::numberOfItemsInSection(ui::CollectionView&, long) {
  return static_cast<long>(_tiles.size());
}

std::shared_ptr<ui::CollectionViewCell> DownLoadListController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<DownLoadListCell>(
      collectionView.dequeueReusableCell(DownLoadListCell::kReuseIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.item());
  // An index past the end leaves the cell without a new model instead of reading beyond the
  // vector.
  if (index < _tiles.size()) cell->setCellModel(_tiles[index]);
  return cell;
}

// at() throws for an index out of range, so callers have to stay below pickerRowCount().
std::shared_ptr<KPComicChapterModel> DownLoadListController::pickerRowChapter(std::size_t index) const {
  return _tiles.at(index)->downloadModel();
}

void DownLoadListController::relayoutRow(std::size_t index) {
  auto grid = collectionView();
  if (!grid) return;
  // There is no cell to lay out for an item that is off screen, and none is needed: it gets its
  // tile from the data source when it scrolls in.
  if (auto cell = grid->cellForItemAtIndexPath(ui::IndexPath::forItem(static_cast<long>(index), 0))) {
    cell->setNeedsLayout();
  }
}

void DownLoadListController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _tiles.size()) return;
  const auto& tile = _tiles[index];
  if (tile->state() != DownLoadListTileNone) {
    tile->setState(DownLoadListTileNone);
    // The footer's count, size and buttons are worked out from the tile states, so they are
    // refreshed after the state is set, not before.
    refreshChapterSize();
  } else if (tile->isSelectable()) {
    tile->setState(DownLoadListTileSelected);
    refreshChapterSize();
  }
  relayoutRow(index);
}

// Clearing touches only selected tiles, so finished and downloading ones keep their state.
// Selecting takes only idle tiles that allow it. With one finished and two idle selectable tiles,
// a tap selects the two; anyModelInStateNone() is then false and refreshAllSelBtn receives true.
void DownLoadListController::allSelBtnClicked(ui::Button& button) {
  if (button.isSelected()) {
    for (const auto& tile : _tiles) {
      if (tile->state() == DownLoadListTileSelected) tile->setState(DownLoadListTileNone);
    }
  } else {
    for (const auto& tile : _tiles) {
      if (tile->state() == DownLoadListTileNone && tile->isSelectable()) tile->setState(DownLoadListTileSelected);
    }
  }
  refreshChapterSize();
  if (auto grid = collectionView()) grid->reloadData();
}

// Adds up the selection from scratch at the current quality instead of keeping a running total.
// Three selected tiles of 10485760 bytes each report a count of 3 and 31457280 bytes; an empty
// selection reports 0 and passes true to refreshDownBtn.
void DownLoadListController::refreshChapterSize() {
  long count = 0;
  std::int64_t bytes = 0;
  for (const auto& tile : _tiles) {
    if (tile->state() != DownLoadListTileSelected) continue;
    ++count;
    bytes += tile->sizeForQualityText(_imageType);
  }
  if (auto shower = diskShowerView()) shower->refreshWithChapterCount(count, bytes);
  if (auto pannel = pannelView()) {
    pannel->refreshDownBtn(count <= 0);
    pannel->refreshAllSelBtn(!anyModelInStateNone());
  }
}

// Tells whether something is left to select. Tiles that cannot be selected are left out, so they
// do not stop the rest from counting as "all"; an empty grid gives false.
bool DownLoadListController::anyModelInStateNone() const {
  return std::any_of(_tiles.begin(), _tiles.end(), [](const auto& tile) {
    return tile->state() == DownLoadListTileNone && tile->isSelectable();
  });
}

void DownLoadListController::refreshFooter() {
  auto book = queuedBook();
  if (!book) return;
  // Paused chapters are not counted, since they can still be queued again. With 20 tiles, 1
  // downloading, 3 waiting and 16 finished make 20 and the "all" button is greyed out; if one of
  // them is paused the sum is 19 and the button stays as it is.
  const std::size_t queued = book->countOfChapterIsInState(KPDownloadStateWaiting) +
                             book->countOfChapterIsInState(KPDownloadStateDownloading) +
                             book->countOfChapterIsInState(KPDownloadStateFinished);
  // The zero check matters while no tiles are loaded: 0 would equal an empty grid and disable the
  // button. The tiles must therefore be filled before this can have an effect.
  if (queued == 0 || queued != _tiles.size()) return;
  auto pannel = pannelView();
  auto allSel = pannel ? pannel->allSelBtn() : nullptr;
  if (!allSel) return;
  allSel->setEnabled(false);
  allSel->setSelected(false);
  allSel->setTitleColor(UIColorUtilitys::changeColorToRGB("cdcdcd"));
  allSel->setImage(graphics::Image::named("icon_download_selected_disable"));
}

// Collects the selected tiles twice, as models for the unlock gate and as the list to queue
// afterwards. The callback holds the tiles by shared pointer, so they stay valid even if _tiles is
// rebuilt before the answer comes. Nothing is queued unless the gate reports success.
void DownLoadListController::startDownLoadTask() {
  auto hud = showPickerHUD();
  std::vector<std::shared_ptr<DownLoadListCellModel>> chosen;
  AppScreens::UnlockModels models;
  for (const auto& tile : _tiles) {
    if (tile->state() != DownLoadListTileSelected) continue;
    chosen.push_back(tile);
    models.push_back(tile);
  }
  hud->hide(true);
  const Value bookInfo{{"bookID", bookID()}, {"bookTitle", foundation::stringValue(downLoadListDic(), "title")}};
  AppScreens::shared().unlockForDownload(
      models, bookInfo, sharedController(),
      foundation::guard(weak_from_this(), [this, chosen](bool success) {
        if (success) queueChosenTiles(chosen);
      }));
}

// Follows the book and sets its quality before handing over the rows, so that both are in place
// when the chapters arrive. refreshFooter comes after the hand-over because it counts the chapters
// the book holds.
void DownLoadListController::queueChosenTiles(const std::vector<std::shared_ptr<DownLoadListCellModel>>& chosen) {
  auto book = downloadBook(0);
  followBook(*book);
  book->setQuality(downLoadListQualityNumber(_imageType));
  std::vector<std::shared_ptr<KPComicDownloadPickerRow>> rows;
  for (const auto& tile : chosen) {
    // The gate has already succeeded at this point, so locked and limited-free tiles are marked
    // unlocked before the book receives them.
    if (tile->lockStatus() == KPChapterLockStatusLocked || tile->lockStatus() == KPChapterLockStatusLimitedFree) {
      tile->setLockStatus(KPChapterLockStatusUnlocked);
    }
    rows.push_back(tile);
  }
  book->addChapterModelsWithDownLoadListCellModel(rows);
  if (auto grid = collectionView()) grid->reloadData();
  refreshChapterSize();
  refreshFooter();
}

// Handles two kinds of component. A chapter is matched by id, unlike in the progress callback, so
// a tile is found even if it holds no row of the book. Only the finished and downloading states
// are copied to the tile; for other states the cell is just laid out again.
void DownLoadListController::componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component,
                                                      unsigned state, unsigned) {
  if (auto chapter = std::dynamic_pointer_cast<KPComicDownloadChapter>(component)) {
    const std::string id = chapter->chapterModel() ? chapter->chapterModel()->chapterID() : std::string();
    for (std::size_t index = 0; index < _tiles.size(); ++index) {
      if (_tiles[index]->chapterID() != id) continue;
      if (state == KPDownloadStateFinished) _tiles[index]->setState(DownLoadListTileFinished);
      if (state == KPDownloadStateDownloading) _tiles[index]->setState(DownLoadListTileDownloading);
      relayoutRow(index);
      return;
    }
    return;
  }
  // A stopped book puts all tiles back to none. That also drops the current selection, so the
  // footer has to be worked out again.
  if (std::dynamic_pointer_cast<KPComicDownloadBook>(component) && state == KPDownloadStateStopped) {
    for (const auto& tile : _tiles) tile->setState(DownLoadListTileNone);
    if (auto grid = collectionView()) grid->reloadData();
    refreshChapterSize();
  }
}
