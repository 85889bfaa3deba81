/*
 * Lists the downloader's books in a table above a disk usage bar, with an edit mode for selecting
 * and deleting several at once. setData wraps each book in a row object, and the cells read and
 * change those rows. Whether edit mode is on is not stored: it is the selected flag of the edit
 * button, which must be set before setEditBtn is called. Selection lives in the rows' flags and in
 * a separate tally, and both have to change together. Deletion collects the chosen books, removes
 * them in a later main-queue step and then rebuilds the rows.
 */
#include "app/Download/DownloadManagerViewController.h"

#include "app/Download/DownLoadProgressController.h"
#include "app/Download/DownloadManagerModel.h"
#include "app/Download/DownloadManagerTableViewCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

std::shared_ptr<DownloadManagerViewController> DownloadManagerViewController::create() {
  return std::shared_ptr<DownloadManagerViewController>(new DownloadManagerViewController());
}

double DownloadManagerViewController::viewHeight() const {
  return ui::Screen::mainScreen().bounds().size.height - kAboveHeight;
}

// Without an edit button the screen counts as not editing.
bool DownloadManagerViewController::isEditing() const {
  auto button = editBtn();
  return button && button->isSelected();
}

void DownloadManagerViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // Rows are loaded before the table exists, so its first questions to the data source already get
  // the real count.
  setData();
  downloadTableView();
  refreshShower();
}

std::shared_ptr<ui::TableView> DownloadManagerViewController::downloadTableView() {
  // Created on first use and then owned by the view; the weak pointer only finds it again.
  if (auto table = _downloadTableView.lock()) return table;
  const double width = ui::Screen::mainScreen().bounds().size.width;
  auto table = ui::TableView::create({0, 0, width, viewHeight()}, ui::TableViewStyle::plain);
  table->setAccessibilityIdentifier("downloadManagerTable");
  table->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setRowHeight(DownloadManagerTableViewCell::kRowHeight);
  table->registerClass<DownloadManagerTableViewCell>(DownloadManagerTableViewCell::kReuseIdentifier);
  // Leaves room below the last row so it can be scrolled clear of the usage bar.
  table->setContentInset({0, 0, kShowerHeight, 0});
  auto self = std::static_pointer_cast<DownloadManagerViewController>(sharedController());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(table);
  _downloadTableView = table;
  // Created after the table is added, so that the bar lies on top of it.
  shower();
  return table;
}

std::shared_ptr<KPDiskMemoryShower> DownloadManagerViewController::shower() {
  if (auto bar = _shower.lock()) return bar;
  const double width = ui::Screen::mainScreen().bounds().size.width;
  auto bar = KPDiskMemoryShower::initWithFrame({0, 0, width, kShowerHeight}, false);
  bar->setBackgroundColor(graphics::Color::whiteColor());
  view()->addSubview(bar);
  // Must be stored before placeShower, which calls shower() itself; with the pointer still empty
  // each call would build another bar and recurse without end.
  _shower = bar;
  placeShower(viewHeight());
  return bar;
}

// Takes the bar's lower edge, not its origin: a bottom of 500 and a height of 30 put the bar at y
// = 470.
void DownloadManagerViewController::placeShower(double bottom) {
  auto bar = shower();
  auto frame = bar->frame();
  frame.origin.y = bottom - frame.size.height;
  bar->setFrame(frame);
}

void DownloadManagerViewController::setData() {
  _dataArr.clear();
  auto& downloader = KPComicDownloader::shareInstance();
  // The saved queue is read only if it is not loaded yet, and before the books are listed below.
  if (!downloader.isLoad()) downloader.loadSQDBData();
  auto self = std::static_pointer_cast<DownloadManagerViewController>(sharedController());
  downloader.setDelegate(std::weak_ptr<KPComicdownloaderDelegate>(self));
  // The row objects are new, so any earlier selection is gone after this call.
  for (const auto& book : downloader.books()) _dataArr.push_back(std::make_shared<DownloadManagerModel>(book));
}

void DownloadManagerViewController::refreshShower() {
  shower()->refreshWithSize(KPComicDownloader::shareInstance().allSize());
}

void DownloadManagerViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  auto& downloader = KPComicDownloader::shareInstance();
  // Rows are rebuilt only when the number of books differs; otherwise the existing row objects and
  // their selection stay.
  if (downloader.books().size() != _dataArr.size()) {
    setData();
    refreshShower();
  }
  // Reloading also passes each visible row through setModel, which makes its cell the book's
  // delegate again.
  downloadTableView()->reloadData();
  auto self = std::static_pointer_cast<DownloadManagerViewController>(sharedController());
  // Repeated here because setData, which also registers the controller, runs only when the counts
  // differ.
  downloader.setDelegate(std::weak_ptr<KPComicdownloaderDelegate>(self));
}

// Can be called repeatedly with the same value: the empty view is added only if there is none.
void DownloadManagerViewController::showEmptyImageView(bool show) {
  auto empty = _emptyImageView.lock();
  if (show && !empty) {
    empty = KPShowEmptyImgageView::showEmptyImageViewToView(view());
    auto center = empty->center();
    empty->setCenter({view()->bounds().size.width / 2, view()->bounds().size.height / 2 - 33});
    (void)center;
    _emptyImageView = empty;
  } else if (!show && empty) {
    empty->removeFromSuperview();
  }
  // With no books there is nothing to edit, so the button goes away along with the rows.
  if (auto button = editBtn()) button->setHidden(show);
}

void DownloadManagerViewController::setEditBtn(const std::shared_ptr<ui::Button>& button) {
  _editBtn = button;
  auto table = downloadTableView();
  const double width = ui::Screen::mainScreen().bounds().size.width;
  // Handles both entering and leaving, depending on the flag the button has now.
  if (isEditing()) {
    // Each edit session starts with nothing selected, and the tally is reset together with the
    // flags it counts.
    _seletedCount = 0;
    for (const auto& row : _dataArr) row->selected = false;
    if (!_toolBar) {
      _toolBar = CollectionToolBar::initWithFrame({0, viewHeight() - kToolBarHeight, width, kToolBarHeight},
                                                  {"全选", "删除"});
      _toolBar->setBackgroundColor(graphics::Color::whiteColor());
      auto self = std::static_pointer_cast<DownloadManagerViewController>(sharedController());
      _toolBar->setDelegate(std::weak_ptr<CollectionToolBarDelegate>(self));
      view()->addSubview(_toolBar);
    }
    if (auto allSelect = _toolBar->allSelectBtn()) allSelect->setEnabled(true);
    refreshToolBarBtnsState();
    // Moves the usage bar up so that its lower edge meets the tool bar's top, and the table's
    // inset grows by the tool bar's height to match.
    placeShower(_toolBar->frame().origin.y);
    table->setContentInset({0, 0, kShowerHeight + kToolBarHeight, 0});
  } else {
    leaveEditModeViews();
  }
  // Cells pick up the edit mode in cellForRowAtIndexPath, so the visible ones have to be requested
  // again.
  table->reloadData();
}

void DownloadManagerViewController::leaveEditModeViews() {
  placeShower(viewHeight());
  if (_toolBar) _toolBar->removeFromSuperview();
  // The member is an owning pointer, so removal from the view alone would keep the tool bar.
  // Clearing it also makes the next edit session build a new one.
  _toolBar.reset();
  downloadTableView()->setContentInset({0, 0, kShowerHeight, 0});
}

long DownloadManagerViewController::numberOfRowsInSection(ui::TableView&, long) {
  // The table asks for the count on each reload, which makes this the one place that keeps the
  // empty view in step with the rows.
  showEmptyImageView(_dataArr.empty());
  return static_cast<long>(_dataArr.size());
}

std::shared_ptr<ui::TableViewCell> DownloadManagerViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<DownloadManagerTableViewCell>(
      tableView.dequeueReusableCell(DownloadManagerTableViewCell::kReuseIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.row);
  if (index >= _dataArr.size()) return cell;
  const auto& row = _dataArr[index];
  auto select = cell->selectButton();
  select->setAccessibilityIdentifier("downloadManagerSelect." + std::to_string(index));
  if (auto startOrStop = cell->startOrStopButton()) {
    startOrStop->setAccessibilityIdentifier("downloadManagerStartOrStop." + std::to_string(index));
  }
  select->setSelected(row->selected);
  // Has to precede setModel, which reads this flag to decide whether the start/pause button is
  // hidden.
  row->edited = isEditing();
  select->setHidden(!row->edited);
  cell->setModel(row);
  cell->refresizeBolck = foundation::guard(weak_from_this(), [this] { refreshShower(); });
  // Replaced each time the cell is reused. The row is captured by value as a shared pointer, so
  // the callback changes the row shown here and does not depend on an index. The cell has already
  // flipped the button, hence +1 when it is selected and -1 when it is not.
  cell->selectButtonBlock = foundation::guard(weak_from_this(), [this, row](ui::Button& button) {
    row->selected = button.isSelected();
    _seletedCount += button.isSelected() ? 1 : -1;
    refreshToolBarBtnsState();
  });
  return cell;
}

void DownloadManagerViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.row);
  if (index >= _dataArr.size()) return;
  // In edit mode a tap anywhere on the row works like the select button. Flipping the button from
  // code does not run the cell's click handler, so flipRow does the bookkeeping and the tally
  // moves once.
  if (isEditing()) {
    auto cell = std::dynamic_pointer_cast<DownloadManagerTableViewCell>(tableView.cellForRowAtIndexPath(indexPath));
    if (!cell) return;
    auto select = cell->selectButton();
    select->setSelected(!select->isSelected());
    flipRow(index, *select);
    return;
  }
  auto detail = DownLoadProgressController::create();
  detail->setBookId(_dataArr[index]->bookModel->bookID());
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// Expects a valid index and a button that has already been flipped.
void DownloadManagerViewController::flipRow(std::size_t index, ui::Button& selectButton) {
  _dataArr[index]->selected = selectButton.isSelected();
  _seletedCount += selectButton.isSelected() ? 1 : -1;
  refreshToolBarBtnsState();
}

void DownloadManagerViewController::allSelectItem() {
  for (const auto& row : _dataArr) row->selected = true;
  // Set outright instead of counted up, since some rows may have been selected before: 2 of 5
  // selected becomes 5, not 7.
  _seletedCount = static_cast<std::int64_t>(_dataArr.size());
  downloadTableView()->reloadData();
  refreshToolBarBtnsState();
}

void DownloadManagerViewController::unAllSelectItem() {
  for (const auto& row : _dataArr) row->selected = false;
  _seletedCount = 0;
  downloadTableView()->reloadData();
  refreshToolBarBtnsState();
}

void DownloadManagerViewController::refreshToolBarBtnsState() {
  if (!_toolBar) return;
  // The tally is signed, and converting -1 to an unsigned size would give a huge number, so values
  // below 1 are passed as 0.
  _toolBar->showSelection(_seletedCount < 1 ? 0 : static_cast<std::size_t>(_seletedCount), _dataArr.size());
  // Restores the plain word after the selection update. didSelectBtnWithView recognises the delete
  // button by this title, so the two texts must stay in agreement.
  if (auto remove = _toolBar->deleteBtn()) remove->setTitle("删除", remove->state());
}

void DownloadManagerViewController::didSelectBtnWithView(CollectionToolBar&, ui::Button& button) {
  // The first button is known by its tag, and its selected flag decides between selecting and
  // clearing all rows.
  if (button.tag() == CollectionToolBar::kFirstButtonTag) {
    if (button.isSelected()) {
      allSelectItem();
    } else {
      unAllSelectItem();
    }
    return;
  }
  const auto title = button.currentTitle();
  if (title && title->find("删除") != std::string::npos) deleteData();
}

void DownloadManagerViewController::deleteData() {
  AppScreens::shared().showDeleteQuestion(
      sharedController(), AppScreens::DeleteQuestion::downloadBooks,
      foundation::guard(weak_from_this(),
                        [this] {
                          // Must come first, because it reads the selection that setEditBtn's
                          // neighbours may discard on the next edit. The removal itself is only
                          // queued here, so the reload below still shows the old rows until the
                          // queued step reloads again.
                          deleteDataSource();
                          auto button = editBtn();
                          // Cleared before setEditBtn, which would otherwise take the entering
                          // branch and build a new tool bar.
                          if (button) button->setSelected(false);
                          leaveEditModeViews();
                          downloadTableView()->reloadData();
                          if (button) setEditBtn(button);
                        }),
      foundation::guard(weak_from_this(), [this] { downloadTableView()->reloadData(); }));
}

void DownloadManagerViewController::deleteDataSource() {
  UIViewControllerKP_helper::showHUD(*this);
  // The selection is read now; the queue changes its lists on the main
  // thread only, so the removal runs there once the HUD is up.
  std::vector<std::shared_ptr<KPComicDownloadBook>> chosen;
  for (const auto& row : _dataArr) {
    if (row->selected) chosen.push_back(row->bookModel);
  }
  foundation::dispatch::main().async(foundation::guard(weak_from_this(), [this, chosen] {
    auto& downloader = KPComicDownloader::shareInstance();
    // The books are held by the captured list, so they outlive the rows that setData throws away.
    // Removal comes before setData so that the rebuilt rows no longer contain them, and the table
    // and usage total are refreshed last, from the new state.
    for (const auto& book : chosen) downloader.removeBooks({book});
    setData();
    UIViewControllerKP_helper::hideHUD(*this);
    downloadTableView()->reloadData();
    refreshShower();
  }));
}

void DownloadManagerViewController::componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>&,
                                                             unsigned, unsigned) {
  // The total is computed over the whole queue, so it makes no difference which component
  // reported.
  refreshShower();
}
