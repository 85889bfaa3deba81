/*
 * Builds the table, the two bottom bars and the edit button of a comic's download detail screen,
 * and keeps them in step with the download queue. setBookId comes first: it looks the book up once
 * and registers this screen as its delegate, and the rows are then built once from the book's
 * chapters. Taps go to the book as start, stop or remove calls, while progress and state changes
 * come back through the component callbacks, which relayout the matching row. refreshUI derives
 * the bars from the row edit states and the chapter states, so it runs after whatever may change
 * them. The edit button's selected flag is the edit mode itself.
 */
#include "app/Download/DownLoadProgressController.h"

#include <algorithm>

#include "app/Download/DownLoadDetailCell.h"
#include "app/Download/DownLoadDetailCellModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloadChapter.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/Dispatch.h"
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

namespace {

// The text goes into the event's attributes as both key and value.
void downLoadDetailEvent(const std::string& pv, const std::string& uv, const std::string& text) {
  AnalyticsEvents::kp_eventPV(pv, uv, foundation::Value{{text, text}});
}

// Describes a bar button in its normal and selected look. selectedTitle may be null, which leaves
// the normal title as the only one set; the other strings are used without a null check. Colours
// are hex strings, or the word "black".
struct DownLoadDetailBarButton {
  const char* identifier;
  const char* title;
  const char* selectedTitle;
  const char* titleColor;
  const char* selectedTitleColor;
  const char* image;
  const char* selectedImage;
};

std::shared_ptr<ui::Button> downLoadDetailBarButton(const DownLoadDetailBarButton& spec, const ui::Rect& frame) {
  auto button = ui::Button::create(frame);
  button->setAccessibilityIdentifier(spec.identifier);
  button->setBackgroundColor(graphics::Color::whiteColor());
  button->titleLabel()->setFont(graphics::Font::systemFont(15));
  // The image and title insets are opposite: the image moves 4 to the left and the title 4 to the
  // right. That adds 8 between them, and since each pair sums to zero the button's content size
  // need not change.
  button->setImageEdgeInsets({0, -4, 0, 4});
  button->setTitleEdgeInsets({0, 4, 0, -4});
  button->setTitle(spec.title);
  if (spec.selectedTitle) button->setTitle(spec.selectedTitle, ui::ControlState::selected);
  // "black" is picked out here because it is not a hex value that changeColorToRGB could be given.
  auto color = [](const char* hex) {
    return std::string(hex) == "black" ? graphics::Color::black() : UIColorUtilitys::changeColorToRGB(hex);
  };
  button->setTitleColor(color(spec.titleColor));
  button->setTitleColor(color(spec.selectedTitleColor), ui::ControlState::selected);
  button->setImage(graphics::Image::named(spec.image));
  button->setImage(graphics::Image::named(spec.selectedImage), ui::ControlState::selected);
  return button;
}

}  // namespace

// The constructor is protected, so std::make_shared could not call it; new inside a member can.
// The shared_ptr also has to exist before setBookId, since the lookup takes a shared reference to
// this screen.
std::shared_ptr<DownLoadProgressController> DownLoadProgressController::create() {
  return std::shared_ptr<DownLoadProgressController>(new DownLoadProgressController());
}

// The first non-empty id stays for the life of the screen. Call this before anything asks for
// bookEntity or dataArray, because both keep their first result.
void DownLoadProgressController::setBookId(const std::string& bookId) {
  if (!_bookId.empty()) return;
  _bookId = bookId;
  bookEntity();
}

// Looks the book up once and may return null, so callers check. The queue's stored data is loaded
// first if nobody has done so yet, otherwise the search would run on an unloaded queue.
std::shared_ptr<KPComicDownloadBook> DownLoadProgressController::bookEntity() {
  if (_bookResolved) return _bookEntity;
  // Set before the search so that a miss is remembered too: a null book is not searched for again
  // on later calls.
  _bookResolved = true;
  auto& downloader = KPComicDownloader::shareInstance();
  if (!downloader.isLoad()) downloader.loadSQDBData();
  _bookEntity = downloader.selectBook(_bookId);
  if (_bookEntity) {
    auto self = std::static_pointer_cast<DownLoadProgressController>(sharedController());
    // The book gets a weak reference because this screen holds the book strongly; strong
    // references both ways would keep both alive for good. From here on callbacks can arrive, even
    // before the view is loaded.
    _bookEntity->setComicDelegate(std::weak_ptr<KPComicdownloadComponetDelegate>(self));
  }
  return _bookEntity;
}

// Builds the rows on the first call and returns the same vector afterwards. Each row wraps the
// book's own chapter model, so state changes show through without rebuilding. Chapters added to
// the book later do not appear; deletion edits the vector in deleteChpaters.
const std::vector<std::shared_ptr<DownLoadDetailCellModel>>& DownLoadProgressController::dataArray() {
  if (_dataBuilt) return _dataArray;
  _dataBuilt = true;
  if (auto book = bookEntity()) {
    for (const auto& chapter : book->chapterModels()) {
      _dataArray.push_back(std::make_shared<DownLoadDetailCellModel>(chapter, book->bookID()));
    }
  }
  return _dataArray;
}

const std::optional<std::string>& DownLoadProgressController::historyChapterID() {
  if (!_historyRead) refreshHistoryChapterID();
  return _historyChapterID;
}

// Takes the chapter id of the last record returned for this book and user. With no record, or an
// empty chapter id, the previous value stays, so a known mark is not cleared.
void DownLoadProgressController::refreshHistoryChapterID() {
  _historyRead = true;
  const auto history = DataBase::sharedDataBase().selectDataWithHistoryBid(_bookId, UserManager::userid());
  if (history.empty()) return;
  const std::string& chapterID = history.back().carid;
  if (!chapterID.empty() && _historyChapterID != chapterID) _historyChapterID = chapterID;
}

// editState is 0 outside edit mode, 1 for a row that can be chosen and 2 for a chosen one. Reads
// the member directly because the method is const and cannot build the rows; before they are built
// the result is empty.
std::vector<std::string> DownLoadProgressController::allSelectedChpaterIDs() const {
  std::vector<std::string> ids;
  for (const auto& row : _dataArray) {
    if (row->editState == 2) ids.push_back(row->chapterModel->chapterID());
  }
  return ids;
}

// False until layoutNavagationItem has created the button, so early callers see normal mode.
bool DownLoadProgressController::isEditing() const { return _editButton && _editButton->isSelected(); }

// The layout calls come before refreshUI, which returns at once while a bar or the edit button is
// missing. The rows are built before the table gets its data source.
void DownLoadProgressController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  dataArray();
  layoutTableView();
  layoutButtomView();
  layoutDeleteView();
  layoutNavagationItem();
  downLoadDetailEvent("event_cartoon_download_details_pv", "event_cartoon_download_details_uv", "进入下载详情页");
  refreshUI();
}

void DownLoadProgressController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Read again at each appearance, so that the mark is current after a return from the reader; the
  // reload then passes it to the cells.
  refreshHistoryChapterID();
  if (auto table = tableView()) table->reloadData();
}

void DownLoadProgressController::viewDidAppear(bool animated) {
  FatherViewController::viewDidAppear(animated);
  refreshUI();
}

void DownLoadProgressController::layoutTableView() {
  const double screenHeight = ui::Screen::mainScreen().bounds().size.height;
  // The table starts 8 above the view's top and is 8 taller to make up for it. On a screen 667
  // high it is 611 high and ends at 603, the same edge as the bottom bars.
  auto table = ui::TableView::create({0, -8, view()->bounds().size.width, screenHeight - 64 + 8},
                                     ui::TableViewStyle::plain);
  table->setAccessibilityIdentifier("downLoadDetailTable");
  table->setShowsVerticalScrollIndicator(false);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setBackgroundColor(graphics::Color::clear());
  table->setBounces(false);
  table->setContentInset({0, 0, kBottomInset, 0});
  table->setRowHeight(DownLoadDetailCell::kRowHeight);
  table->registerClass<DownLoadDetailCell>(DownLoadDetailCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<DownLoadProgressController>(sharedController());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(table);
  // The view hierarchy owns the table and the member only watches it. Once deleteChpaters has
  // taken the table out, tableView() can return null, which is why its users test it.
  _tableView = table;
}

// Both bars are made here with the same frame: on a 375 by 667 screen they lie from 554 to 603.
// They cover each other, so refreshUI must show at most one at a time.
std::shared_ptr<ui::View> DownLoadProgressController::makeBar(const char* identifier) {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  auto bar = ui::View::create({0, screen.height - 64 - kBarHeight, screen.width, kBarHeight});
  bar->setAccessibilityIdentifier(identifier);
  bar->setBackgroundColor(graphics::Color::whiteColor());
  bar->addSubview(UIViewLineView::createLineViewWithXYWidth(0, 0, screen.width));
  auto divider = ui::View::create({screen.width / 2 - 0.5, 0, 1, kBarHeight});
  divider->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  bar->addSubview(divider);
  view()->addSubview(bar);
  return bar;
}

void DownLoadProgressController::layoutButtomView() {
  auto bar = makeBar("downLoadDetailBottomBar");
  // With a width of 375, half is 186.5: the left button ends at 186.5 and the right one starts at
  // 188.5 and ends at 375. The gap of 2 leaves the divider at 187 to 188 uncovered.
  const double half = bar->bounds().size.width / 2 - 1;
  // For this button selected means "nothing to start" and gives the grey look. The button stays
  // enabled, so allStartClick tests the flag itself.
  auto start = downLoadDetailBarButton({"downLoadDetailAllStart", "全部开始", nullptr, "black", "cdcdcd",
                                        "icon_pannel_start", "icon_pannel_start_disabel"},
                                       {0, 0, half, kBarHeight});
  start->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this](ui::Control&) { allStartClick(); }));
  // The flag has the opposite sense here: selected is the black, usable look, and normal is the
  // grey one.
  auto pause = downLoadDetailBarButton({"downLoadDetailAllPause", "全部暂停", nullptr, "cdcdcd", "black",
                                        "icon_pannel_stop_disabel", "icon_pannel_stop"},
                                       {half + 2, 0, half, kBarHeight});
  pause->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this](ui::Control&) { allPauseClick(); }));
  bar->addSubview(start);
  bar->addSubview(pause);
  _bottomView = bar;
  _allStartButton = start;
  _allPauseButton = pause;
}

void DownLoadProgressController::layoutDeleteView() {
  auto bar = makeBar("downLoadDetailDeleteBar");
  const double half = bar->bounds().size.width / 2 - 1;
  auto allSelect = downLoadDetailBarButton({"downLoadDetailAllSelect", "全选", "取消全选", "black", "black",
                                            "icon_pannel_down_allsel", "icon_pannel_down_cancel"},
                                           {0, 0, half, kBarHeight});
  allSelect->addTarget(ui::ControlEvents::touchUpInside,
                       foundation::guard(weak_from_this(), [this](ui::Control&) { allSelectButton(); }));
  auto remove = downLoadDetailBarButton({"downLoadDetailDelete", "删除", nullptr, "cdcdcd", "black",
                                         "icon_download_deleteall_disabel", "icon_download_deleteall"},
                                        {half + 2, 0, half, kBarHeight});
  remove->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control&) { deleteButtonClick(); }));
  bar->addSubview(allSelect);
  bar->addSubview(remove);
  // Hidden from the start because the screen opens outside edit mode; refreshUI shows it once
  // editing begins.
  bar->setHidden(true);
  _deleteView = bar;
  _allSelectdButton = allSelect;
  // Like the pause button, delete uses selected for its usable look; refreshUI sets it together
  // with the enabled flag when at least one row is chosen.
  _deleteButton = remove;
}

void DownLoadProgressController::layoutNavagationItem() {
  auto book = bookEntity();
  setATitleView(book ? book->bookTitle() : std::string());
  // Held strongly, unlike the other views, since it is filled in before the navigation item takes
  // it and it carries the edit mode.
  _editButton = ui::Button::create({0, 0, 23, 23});
  _editButton->setAccessibilityIdentifier("downLoadDetailEdit");
  _editButton->setImage(graphics::Image::named("icon_download_delete"));
  _editButton->setImage(nullptr, ui::ControlState::selected);
  _editButton->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"), ui::ControlState::selected);
  _editButton->addTarget(ui::ControlEvents::touchUpInside,
                         foundation::guard(weak_from_this(), [this](ui::Control&) { editeClick(); }));
  // The label is centred over the 23 wide button: (23 - 50) / 2 = -13.5. Its white background
  // covers the icon while editing.
  auto complete = ui::Label::create({-13.5, 0, 50, 23});
  complete->setBackgroundColor(graphics::Color::whiteColor());
  complete->setText("完成");
  complete->setTextAlignment(graphics::TextAlignment::center);
  complete->setFont(graphics::Font::systemFont(12));
  complete->setTextColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  complete->setHidden(true);
  // The label covers the whole button, so it must let touches through or the tap that ends editing
  // would not reach the button.
  complete->setUserInteractionEnabled(false);
  _editButton->addSubview(complete);
  _completeLabel = complete;
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_editButton));
}

// Leaves room under the last row: 49 + 16 = 65 while a bar is showing, 16 without one.
void DownLoadProgressController::setBottomInset(double inset) {
  if (auto table = tableView()) table->setContentInset({0, 0, inset, 0});
}

// Works out the bars from scratch, so repeated calls do no harm. The cases go by priority: no rows
// hides everything, edit mode shows the delete bar, and otherwise the start and pause bar appears
// unless all chapters are finished.
void DownLoadProgressController::refreshUI() {
  auto bottom = bottomView();
  auto remove = deleteView();
  // A state callback can come as soon as the book is resolved, before viewDidLoad has built these
  // views.
  if (!bottom || !remove || !_editButton) return;
  const auto& rows = dataArray();
  if (rows.empty()) {
    _editButton->setHidden(true);
    bottom->setHidden(true);
    remove->setHidden(true);
    return;
  }
  _editButton->setHidden(false);
  if (isEditing()) {
    remove->setHidden(false);
    bottom->setHidden(true);
    const std::size_t selected = allSelectedChpaterIDs().size();
    auto deleteBtn = deleteButton();
    auto allSelect = allSelectdButton();
    deleteBtn->setSelected(selected > 0);
    deleteBtn->setEnabled(selected > 0);
    // Selected only when all rows are chosen: with 2 of 3 the button still offers "全选", with 3 of
    // 3 it turns to "取消全选".
    allSelect->setSelected(selected > 0 && selected == rows.size());
    setBottomInset(kBarHeight + kBottomInset);
    return;
  }
  remove->setHidden(true);
  auto book = bookEntity();
  if (!book || book->chapterModels().empty() || book->allChapterIsInState(KPDownloadStateFinished)) {
    bottom->setHidden(true);
    setBottomInset(kBottomInset);
    return;
  }
  bottom->setHidden(false);
  // One running or waiting chapter is enough. Pause and start can both be available, for example
  // with one chapter waiting and another stopped.
  const bool canPause =
      book->anyChapterIsInState(KPDownloadStateDownloading) || book->anyChapterIsInState(KPDownloadStateWaiting);
  auto pause = allPauseButton();
  pause->setEnabled(canPause);
  pause->setSelected(canPause);
  const bool canStart = book->anyChapterIsInState(KPDownloadStateIdle) ||
                        book->anyChapterIsInState(KPDownloadStatePauseRequested) ||
                        book->anyChapterIsInState(KPDownloadStateStopped);
  allStartButton()->setSelected(!canStart);
  setBottomInset(kBarHeight + kBottomInset);
}

// The section count follows the book while the row count follows dataArray. deleteChpaters has to
// change both before it animates the table, and it removes the whole section when the book has
// become empty.
long DownLoadProgressController::numberOfSectionsInTableView(ui::TableView&) {
  auto book = bookEntity();
  return book && !book->chapterModels().empty() ? 1 : 0;
}

long DownLoadProgressController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(dataArray().size());
}

std::shared_ptr<ui::TableViewCell> DownLoadProgressController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<DownLoadDetailCell>(
      tableView.dequeueReusableCell(DownLoadDetailCell::kReuseIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.row);
  const auto& rows = dataArray();
  if (index < rows.size()) {
    cell->setCellModel(rows[index]);
    const auto& history = historyChapterID();
    // Set for both outcomes: a reused cell may still carry the mark of the row it showed before.
    cell->setIsHistory(history && *history == rows[index]->chapterModel->chapterID());
  }
  return cell;
}

// Does nothing before the table exists or when the table returns no cell for the row. That lets
// the callbacks use it at any time.
void DownLoadProgressController::relayoutRow(std::size_t index) {
  auto table = tableView();
  if (!table) return;
  if (auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(index), 0))) {
    cell->setNeedsLayout();
  }
}

void DownLoadProgressController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.row);
  const auto& rows = dataArray();
  if (index >= rows.size()) return;
  // A copy of the pointer, not a reference into the vector, so the row stays alive even if the
  // array changes during the calls below.
  const auto row = rows[index];
  if (isEditing()) {
    // Flips between 1 and 2; editeClick has already moved each row from 0 to 1 on entering the
    // mode.
    row->editState = row->editState == 2 ? 1 : 2;
  } else if (auto book = bookEntity()) {
    const std::string chapterID = row->chapterModel->chapterID();
    switch (row->chapterModel->state()) {
      case KPDownloadStateFinished:
        openReader(chapterID);
        break;
      case KPDownloadStateDownloading:
      case KPDownloadStateWaiting:
        book->stopChapter({chapterID});
        break;
      // Any state other than finished, downloading or waiting leads to a start, so a paused
      // chapter resumes with the same tap.
      default:
        book->startChapter({chapterID});
        break;
    }
  }
  relayoutRow(index);
  refreshUI();
}

// Without a book or a navigation controller the tap has no effect. Any comicType other than 0
// opens the vertical reader.
void DownLoadProgressController::openReader(const std::string& chapterID) {
  auto book = bookEntity();
  auto navigation = navigationController();
  if (!book || !navigation) return;
  AppScreens::ComicReaderOpening opening;
  opening.vertical = book->comicType() != 0;
  opening.coverUrl = book->thumbURLString();
  opening.bookTitle = book->bookTitle();
  opening.bookID = _bookId;
  // The tapped row's own chapter, whatever order the stored rows are in.
  opening.chapterID = chapterID;
  navigation->pushViewController(AppScreens::shared().comicReader(opening), true);
}

// Toggles the mode, so it serves both to enter and to leave, and deleteChpaters uses it to leave.
// The event is sent on entering only.
void DownLoadProgressController::editeClick() {
  if (!_editButton) return;
  _editButton->setSelected(!_editButton->isSelected());
  const bool editing = _editButton->isSelected();
  if (auto complete = completeLabel()) complete->setHidden(!editing);
  if (editing) {
    downLoadDetailEvent("event_cartoon_download_details_del_pv", "event_cartoon_download_details_del_uv",
                        "下载详情页_删除按钮");
  }
  // Both directions reset the rows, so a selection never survives a mode change. This has to
  // precede refreshUI, which counts the chosen rows.
  for (const auto& row : dataArray()) row->editState = editing ? 1 : 0;
  refreshUI();
  if (auto table = tableView()) table->reloadData();
}

// Acts on the button's flag, which refreshUI sets only for a full selection. With 2 of 3 rows
// chosen the flag is off, so a tap chooses all 3; the next tap sets them all back to 1.
void DownLoadProgressController::allSelectButton() {
  auto button = allSelectdButton();
  if (!button) return;
  const bool wasSelected = button->isSelected();
  button->setSelected(!wasSelected);
  for (const auto& row : dataArray()) row->editState = wasSelected ? 1 : 2;
  refreshUI();
  if (auto table = tableView()) table->reloadData();
}

void DownLoadProgressController::allStartClick() {
  auto start = allStartButton();
  // Selected means that no chapter can be started, so the tap ends here without message or event.
  if (!start || start->isSelected()) return;
  if (auto book = bookEntity()) book->startAllChapter();
  if (auto table = tableView()) table->reloadData();
  refreshUI();
  UIViewControllerKP_helper::showMessage(*this, "全部开始");
  downLoadDetailEvent("event_cartoon_download_details_allstall_pv", "event_cartoon_download_details_allstall_uv",
                      "下载详情页_全部开始按钮");
}

// Needs no such test, because refreshUI disables the button when nothing is downloading or
// waiting.
void DownLoadProgressController::allPauseClick() {
  if (auto book = bookEntity()) book->stopAllChapter();
  if (auto table = tableView()) table->reloadData();
  refreshUI();
  UIViewControllerKP_helper::showMessage(*this, "全部暂停");
  downLoadDetailEvent("event_cartoon_download_details_allpause_pv", "event_cartoon_download_details_allpause_uv",
                      "下载详情页_全部暂停按钮");
}

void DownLoadProgressController::deleteButtonClick() { layoutAlertView(); }

// Nothing is deleted until the question is confirmed. The HUD goes over the navigation
// controller's view when there is one, so that it also covers the navigation bar.
void DownLoadProgressController::layoutAlertView() {
  AppScreens::shared().showDeleteQuestion(
      sharedController(), AppScreens::DeleteQuestion::downloadChapters,
      foundation::guard(weak_from_this(),
                        [this] {
                          auto navigation = navigationController();
                          auto hud = ui::ProgressHUD::showHUDAddedTo(navigation ? navigation->view() : view(), true);
                          hud->setRemoveFromSuperViewOnHide(true);
                          // The book's lists change on the main thread only: the
                          // deletion runs there once the HUD is up.
                          foundation::dispatch::main().async(
                              foundation::guard(weak_from_this(), [this, hud] {
                                // Queued rather than called directly, so the main loop gets a turn
                                // to draw the HUD before the deletion occupies the thread.
                                deleteChpaters();
                                hud->hide(true);
                              }));
                        }),
      nullptr);
}

// Must run in edit mode, since the final editeClick is a toggle. Positions, ids and rows are
// collected before anything is removed: with rows 1 and 3 chosen out of 5, the table needs exactly
// 1 and 3, the positions before deletion.
void DownLoadProgressController::deleteChpaters() {
  std::vector<ui::IndexPath> paths;
  std::vector<std::string> ids;
  std::vector<std::shared_ptr<DownLoadDetailCellModel>> removed;
  const auto& rows = dataArray();
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (rows[index]->editState != 2) continue;
    paths.push_back(ui::IndexPath::forRow(static_cast<long>(index), 0));
    ids.push_back(rows[index]->chapterModel->chapterID());
    removed.push_back(rows[index]);
  }
  auto book = bookEntity();
  if (book) book->removeChapterModel(ids);

  // Compares row pointers, not positions, which shift while erasing. It must happen before the
  // table is told, because numberOfRowsInSection reads this vector.
  std::erase_if(_dataArray, [&removed](const auto& row) {
    return std::find(removed.begin(), removed.end(), row) != removed.end();
  });
  auto table = tableView();
  if (table) {
    // The book has already dropped the chapters, so this asks what is left. With none left
    // numberOfSectionsInTableView gives 0, so the section is deleted instead of its rows and the
    // table leaves the screen.
    if (book && !book->chapterModels().empty()) {
      table->deleteRowsAtIndexPaths(paths, ui::TableViewRowAnimation::middle);
    } else {
      table->deleteSections({0}, ui::TableViewRowAnimation::middle);
      table->removeFromSuperview();
    }
  }
  // Leaves edit mode. If no rows remain, its refreshUI also hides both bars and the edit button.
  editeClick();
}

// Components that are not chapters are ignored. The row is found by the identity of the model,
// which it shares with the book, and the bars are left alone because progress does not affect
// them.
void DownLoadProgressController::componentProgressHasChanged(
    const std::shared_ptr<KPComicdownloadComponet>& component, double) {
  auto chapter = std::dynamic_pointer_cast<KPComicDownloadChapter>(component);
  if (!chapter) return;
  const auto& rows = dataArray();
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (rows[index]->chapterModel == chapter->chapterModel()) {
      relayoutRow(index);
      return;
    }
  }
}

// Here the row is matched by chapter id. Unlike progress, a new state can change what may be
// started or paused, or finish the last chapter, so the bars are refreshed too.
void DownLoadProgressController::componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component,
                                                          unsigned, unsigned) {
  auto chapter = std::dynamic_pointer_cast<KPComicDownloadChapter>(component);
  if (!chapter || !chapter->chapterModel()) return;
  const auto& rows = dataArray();
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (rows[index]->chapterModel->chapterID() == chapter->chapterModel()->chapterID()) {
      relayoutRow(index);
      refreshUI();
      return;
    }
  }
}
