/*
 * Lists a comic's chapters as rows to tick and hands the ticked ones to the comic's download book.
 * The rows are built from the chapter models the opener sets, so those must be in place before the
 * view loads. Each row takes its status from the book's record of the chapter, and that status
 * then drives the ticks, the totals in the footer and the choice of what to queue. A download
 * first passes the unlock gate, whose callback queues the rows. Later state changes come back
 * through componentStateHasChanged, which updates the rows, the footer and the table.
 */
#include "app/Download/KPVertComicDownloadListViewController.h"

#include <algorithm>

#include "app/Download/KPPannelButton.h"
#include "app/Download/KPVertComicDownloadCellTableViewCell.h"
#include "app/Download/KPVertComicDownloadModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "app/General/Views/KPNaigationBarBackView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloadChapter.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<KPVertComicDownloadListViewController> KPVertComicDownloadListViewController::create() {
  return std::shared_ptr<KPVertComicDownloadListViewController>(new KPVertComicDownloadListViewController());
}

// The footer is created before the table, whose height is worked out from the footer's frame. The
// rows are built before loadDataFromSQDB, which attaches the book's records to them and reloads
// the table; the other way round there would be no rows to attach the records to.
void KPVertComicDownloadListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  createFooter(true);
  refreshAllSelBtn();
  createHeader();
  createTable();
  initCellModels();
  createNavigationItems();

  auto hud = showPickerHUD();
  loadDataFromSQDB();
  hud->hide(true);

  setATitleView("下载选择");
  pickerEvent("event_cartoon_download_pv", "event_cartoon_download_uv", "进入下载选择页");
}

void KPVertComicDownloadListViewController::createHeader() {
  const double width = view()->bounds().size.width;
  auto header = ui::View::create({0, 0, width, kHeaderHeight});
  header->setBackgroundColor(graphics::Color::whiteColor());
  view()->addSubview(header);
  _headerView = header;

  addOrderButton(*header, "vertDownloadOrder", kHeaderHeight / 2);

  auto quality = ui::Label::create();
  quality->setFont(graphics::Font::systemFont(13));
  quality->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  quality->setText("画质:普通");
  quality->sizeToFit();
  quality->setFrame({12, 0, quality->frame().size.width, quality->frame().size.height});
  quality->setCenter({quality->center().x, kHeaderHeight / 2});
  header->addSubview(quality);
}

void KPVertComicDownloadListViewController::createTable() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  auto pannel = pannelView();
  // The extra 10 makes up for the table's top edge, which lies 10 points above the bottom of the
  // header: with a 35-point header the table starts at 25 and is 10 points taller, so its bottom
  // edge stays where it would be without the overlap.
  const double height = screen.height - kBarsHeight - kHeaderHeight -
                        (pannel ? pannel->frame().size.height : KPDownloadPannel::kHeight) - kShowerHeight + 10;
  auto table = ui::TableView::create({0, kHeaderHeight - 10, screen.width, height}, ui::TableViewStyle::plain);
  table->setAccessibilityIdentifier("vertDownloadTable");
  table->setBackgroundColor(graphics::Color::whiteColor());
  table->setShowsVerticalScrollIndicator(false);
  table->setContentInset({0, 0, 8, 0});
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setRowHeight(KPVertComicDownloadCellTableViewCell::kRowHeight);
  table->registerClass<KPVertComicDownloadCellTableViewCell>(KPVertComicDownloadCellTableViewCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<KPVertComicDownloadListViewController>(sharedController());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // The header has to lie above the table to cover the 10 points in which the two overlap.
  if (auto header = _headerView.lock()) {
    view()->insertSubviewBelow(table, header);
  } else {
    view()->addSubview(table);
  }
  _tableView = table;
}

// Makes one new row per chapter model and turns the order round, so chapters 1, 2, 3 are listed as
// 3, 2, 1 until reverseRows flips them. Calling it again drops all ticks and attached records,
// because the new rows start as selectable without a record.
void KPVertComicDownloadListViewController::initCellModels() {
  _cellModels.clear();
  for (const auto& chapter : _TMBChapterModels) _cellModels.push_back(std::make_shared<KPVertComicDownloadModel>(chapter));
  std::reverse(_cellModels.begin(), _cellModels.end());
}

void KPVertComicDownloadListViewController::createNavigationItems() {
  createManagerButton("vertDownloadManager");
  auto back = KPNaigationBarBackView::create({0, 0, 22, 22});
  if (auto button = back->backButton()) {
    button->setImage(graphics::Image::named("icon_navi_back"));
    button->addTarget(ui::ControlEvents::touchUpInside,
                      foundation::guard(weak_from_this(), [this](ui::Control&) { backVC(); }));
  }
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(back));
}

void KPVertComicDownloadListViewController::backVC() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void KPVertComicDownloadListViewController::viewWillAppear(bool animated) {
  // The screen brings its own back button and shows its bar itself.
  ui::ViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
  getChapterData();
}

// Reads the stored downloads unless the downloader already holds them, then attaches the records
// before the reload, so that the cells are bound to rows with their final status.
void KPVertComicDownloadListViewController::loadDataFromSQDB() {
  auto& downloader = KPComicDownloader::shareInstance();
  if (!downloader.isLoad()) downloader.loadSQDBData();
  getChapterData();
  if (auto table = tableView()) table->reloadData();
  refreshAllSelBtn();
}

// Without a queued book the rows keep the status they have. With one, the screen follows it and a
// row with a record takes its status from that record, which replaces a tick made on the row.
void KPVertComicDownloadListViewController::getChapterData() {
  auto book = queuedBook();
  if (!book) return;
  for (const auto& row : _cellModels) {
    followBook(*book);
    // The null check matters: setDownloadModel treats a null record as idle and would turn a
    // ticked row without a record back to selectable.
    if (auto record = book->selectChapterModel(row->downloadChapterID())) row->setDownloadModel(record);
  }
}

// The row models themselves change places, so ticks and statuses move with their chapters, and a
// row index taken before the call then means another chapter.
void KPVertComicDownloadListViewController::reverseRows() {
  std::reverse(_cellModels.begin(), _cellModels.end());
  if (auto table = tableView()) table->reloadData();
}

long KPVertComicDownloadListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_cellModels.size());
}

double KPVertComicDownloadListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return KPVertComicDownloadCellTableViewCell::kRowHeight;
}

std::shared_ptr<ui::TableViewCell> KPVertComicDownloadListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The unchecked cast holds because createTable registers this cell class under the same reuse
  // identifier.
  auto cell = std::static_pointer_cast<KPVertComicDownloadCellTableViewCell>(
      tableView.dequeueReusableCell(KPVertComicDownloadCellTableViewCell::kReuseIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.row);
  if (index < _cellModels.size()) cell->setModel(_cellModels[index]);
  cell->setNeedsLayout();
  return cell;
}

// The index must be below pickerRowCount(), as at() throws otherwise. The result is null for a row
// that has no record in the book.
std::shared_ptr<KPComicChapterModel> KPVertComicDownloadListViewController::pickerRowChapter(std::size_t index) const {
  return _cellModels.at(index)->downloadModel();
}

// Lays out the one cell again instead of reloading the table. If the table returns no cell for the
// row, nothing is lost, since cellForRowAtIndexPath binds the cell to the current row model later.
void KPVertComicDownloadListViewController::relayoutRow(std::size_t index) {
  auto table = tableView();
  if (!table) return;
  if (auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(index), 0))) {
    cell->setNeedsLayout();
  }
}

// A tap switches a row between selectable and selected; rows that are waiting, downloading or
// finished keep their status. The totals are counted again from all rows, so they need no
// adjusting by hand.
void KPVertComicDownloadListViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.row);
  if (index >= _cellModels.size()) return;
  const auto& row = _cellModels[index];
  if (row->status() == KPVertComicDownloadSelectable) {
    row->setStatus(KPVertComicDownloadSelected);
  } else if (row->status() == KPVertComicDownloadSelected) {
    row->setStatus(KPVertComicDownloadSelectable);
  }
  refreshChapterSize();
  relayoutRow(index);
}

// The button's selected state decides the direction: selected clears the ticks, otherwise each
// selectable row is ticked. The state is read once before the loop, so a row is changed at most
// once. With 5 rows of which 2 are finished, a tap ticks 3, and refreshChapterSize then finds no
// selectable row left and reports that to the footer.
void KPVertComicDownloadListViewController::allSelBtnClicked(ui::Button& button) {
  const bool clear = button.isSelected();
  for (const auto& row : _cellModels) {
    if (clear && row->status() == KPVertComicDownloadSelected) row->setStatus(KPVertComicDownloadSelectable);
    if (!clear && row->status() == KPVertComicDownloadSelectable) row->setStatus(KPVertComicDownloadSelected);
  }
  if (auto table = tableView()) table->reloadData();
  refreshChapterSize();
}

// Counts the ticks afresh and passes them to the footer. The bytes come from n_size, the figure
// for the normal quality that queueChosenRows sets on the book, so the two must change together.
// Two ticked rows with "1000" and "500" give a count of 2 and 1500 bytes.
void KPVertComicDownloadListViewController::refreshChapterSize() {
  long selected = 0;
  long selectable = 0;
  std::int64_t bytes = 0;
  for (const auto& row : _cellModels) {
    if (row->status() == KPVertComicDownloadSelectable) ++selectable;
    if (row->status() != KPVertComicDownloadSelected) continue;
    ++selected;
    bytes += static_cast<std::int64_t>(foundation::doubleValue(Value(row->infoModel()->n_size)));
  }
  if (auto shower = diskShowerView()) shower->refreshWithChapterCount(selected, bytes);
  if (auto pannel = pannelView()) {
    pannel->refreshDownBtn(selected < 1);
    pannel->refreshAllSelBtn(selectable == 0);
  }
}

// Greys out and disables the select-all button once nothing is left to pick: the book must hold as
// many chapters as there are rows, and none of them may be idle, pausing or stopped. With 10 rows
// and 9 chapters in the book it returns early, as one chapter can still be added.
void KPVertComicDownloadListViewController::refreshAllSelBtn() {
  auto book = queuedBook();
  if (!book || book->chapterModels().size() != _cellModels.size() || _cellModels.empty()) return;
  if (book->anyChapterIsInState(KPDownloadStateIdle) || book->anyChapterIsInState(KPDownloadStatePauseRequested) ||
      book->anyChapterIsInState(KPDownloadStateStopped)) {
    return;
  }
  auto pannel = pannelView();
  auto allSel = pannel ? pannel->allSelBtn() : nullptr;
  if (!allSel) return;
  allSel->setImage(graphics::Image::named("icon_download_selected_disable"));
  allSel->setTintColor(UIColorUtilitys::changeColorToRGB("cdcdcd"));
  allSel->setEnabled(false);
}

// Collects the ticked rows and their chapter models in the same order and sends the models through
// the unlock gate.
void KPVertComicDownloadListViewController::startDownLoadTask() {
  auto hud = showPickerHUD();
  std::vector<std::shared_ptr<KPVertComicDownloadModel>> chosen;
  AppScreens::UnlockModels models;
  for (const auto& row : _cellModels) {
    if (row->status() != KPVertComicDownloadSelected) continue;
    chosen.push_back(row);
    models.push_back(row->infoModel());
  }
  hud->hide(true);
  const Value bookInfo{{"bookID", bookID()}, {"bookTitle", foundation::stringValue(downLoadListDic(), "title")}};
  // The callback holds its own copy of the chosen rows, so what gets queued is what was ticked at
  // the tap, even if ticks change while the gate is open. If the unlock fails, nothing is queued
  // and the table is just reloaded.
  AppScreens::shared().unlockForDownload(
      models, bookInfo, sharedController(), foundation::guard(weak_from_this(), [this, chosen](bool success) {
        if (success) queueChosenRows(chosen);
        if (auto table = tableView()) table->reloadData();
      }));
  refreshChapterSize();
}

void KPVertComicDownloadListViewController::queueChosenRows(
    const std::vector<std::shared_ptr<KPVertComicDownloadModel>>& chosen) {
  auto book = downloadBook(1);
  book->setQuality(kDownloadQuality);
  std::vector<std::shared_ptr<KPComicDownloadPickerRow>> rows;
  for (const auto& row : chosen) {
    const auto& info = row->infoModel();
    // Runs after a successful unlock, so the chapter models are brought in line here; otherwise
    // the rows would go on showing a lock.
    if (info->lockStatus() == KPChapterLockStatusLocked || info->lockStatus() == KPChapterLockStatusLimitedFree) {
      info->setLockStatus(KPChapterLockStatusUnlocked);
    }
    rows.push_back(row);
  }
  // The book is followed before the chapters are added, so that state changes set off by the
  // addition can reach this screen.
  followBook(*book);
  book->addChapterModelsWithVCDownLoadCellModel(rows);
  refreshChapterSize();
  refreshAllSelBtn();
}

// A chapter's change touches the first row with its ID and lays out that one cell, while a change
// of the whole book reloads the table. States other than downloading and finished make the row
// selectable again.
void KPVertComicDownloadListViewController::componentStateHasChanged(
    const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state, unsigned) {
  if (auto chapter = std::dynamic_pointer_cast<KPComicDownloadChapter>(component)) {
    const std::string id = chapter->chapterModel() ? chapter->chapterModel()->chapterID() : std::string();
    for (std::size_t index = 0; index < _cellModels.size(); ++index) {
      if (_cellModels[index]->downloadChapterID() != id) continue;
      if (state == KPDownloadStateDownloading) {
        _cellModels[index]->setStatus(KPVertComicDownloadDownloading);
      } else if (state == KPDownloadStateFinished) {
        _cellModels[index]->setStatus(KPVertComicDownloadFinished);
      } else {
        _cellModels[index]->setStatus(KPVertComicDownloadSelectable);
      }
      refreshChapterSize();
      relayoutRow(index);
      break;
    }
  } else if (std::dynamic_pointer_cast<KPComicDownloadBook>(component)) {
    // Stopping the book frees each row that is not finished, which also clears ticks that were not
    // queued yet.
    if (state == KPDownloadStateStopped) {
      for (const auto& row : _cellModels) {
        if (row->status() != KPVertComicDownloadFinished) row->setStatus(KPVertComicDownloadSelectable);
      }
    }
    refreshChapterSize();
    if (auto table = tableView()) table->reloadData();
  }
  refreshAllSelBtn();
}
