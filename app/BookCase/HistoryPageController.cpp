/*
 * Runs the table, edit mode and deletion for the reading-history pages, while subclasses supply
 * the rows and their storage. Each row carries an edit state, 0 normal, 1 unticked, 2 ticked, and
 * _indexArray repeats the ticked ones as positions, so the two must change together. The
 * container's button opens and closes the mode, and taps or the bottom bar change the selection.
 * Deleting asks first, then passes the positions to the subclass and leaves edit mode.
 */
#include "app/BookCase/HistoryPageController.h"

#include <algorithm>

#include "app/BookCase/DeleteRemindViewController.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

void HistoryPageController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  view()->addSubview(tableView());
  loadHistoryData();
  _indexArray.clear();
}

void HistoryPageController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Loads again on each appearance, so the rows follow what was stored while another screen was in
  // front.
  loadHistoryData();
}

void HistoryPageController::viewDidLayoutSubviews() {
  FatherViewController::viewDidLayoutSubviews();
  // Works on the fields, because the accessors would create the table or bring up the bar during
  // layout.
  if (_tableView) _tableView->setFrame(view()->bounds());
  if (_toolBar) {
    const ui::Rect bounds = view()->bounds();
    _toolBar->setFrame(ui::Rect{0, bounds.height() - CollectionToolBar::kHeight, bounds.width(), CollectionToolBar::kHeight});
  }
}

std::shared_ptr<ui::TableView> HistoryPageController::tableView() {
  if (_tableView) return _tableView;
  _tableView = ui::TableView::create(view()->bounds(), ui::TableViewStyle::plain);
  _tableView->setRowHeight(ComicHistoryCell::rowHeight());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setShowsVerticalScrollIndicator(false);
  auto self = std::static_pointer_cast<HistoryPageController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _tableView->setBackgroundColor(view()->backgroundColor());
  return _tableView;
}

// Asking for the bar also puts it on the page. Code that must not show it, such as
// closeTheEditMode, tests _toolBar instead.
std::shared_ptr<CollectionToolBar> HistoryPageController::toolBar() {
  if (_toolBar) return _toolBar;
  const ui::Rect bounds = view()->bounds();
  _toolBar = CollectionToolBar::initWithFrame(
      ui::Rect{0, bounds.height() - CollectionToolBar::kHeight, bounds.width(), CollectionToolBar::kHeight},
      {CollectionToolBar::kAllSelectTitle, CollectionToolBar::kDeleteTitle});
  _toolBar->setBackgroundColor(graphics::Color::whiteColor());
  auto self = std::static_pointer_cast<HistoryPageController>(sharedController());
  _toolBar->setDelegate(std::weak_ptr<CollectionToolBarDelegate>(self));
  view()->addSubview(_toolBar);
  return _toolBar;
}

void HistoryPageController::reloadTable() {
  if (_tableView) _tableView->reloadData();
}

// Rows.

long HistoryPageController::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  // The row count query also keeps the empty picture and the edit button in step with the rows, so
  // a table reload is enough to update both.
  auto button = editBtn();
  if (rowCount() > 0) {
    if (auto empty = _emptyImageView.lock()) empty->removeFromSuperview();
    if (button && button->isHidden()) button->setHidden(false);
  } else {
    showEmptyImageView();
    if (button) button->setHidden(true);
  }
  return static_cast<long>(rowCount());
}

double HistoryPageController::heightForRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& /*indexPath*/) {
  return ComicHistoryCell::rowHeight();
}

void HistoryPageController::didSelectRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= rowCount()) return;
  // The button's state decides, not _editing; with no button a tap opens the row.
  auto button = editBtn();
  if (button && button->isSelected()) {
    didSelectWithEdite(row);
  } else {
    didSelectWithPushVC(row);
  }
}

void HistoryPageController::showEmptyImageView() {
  // The page's view owns the picture and this weak reference notices when it has gone, so repeated
  // empty reloads do not stack pictures.
  if (_emptyImageView.lock()) return;
  auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(view());
  const ui::Rect bounds = view()->bounds();
  empty->setCenter({bounds.width() / 2, bounds.height() / 2 - 33});
  _emptyImageView = empty;
}

// Edit mode.

void HistoryPageController::openTheEditMode() {
  _editing = true;
  if (rowCount() == 0) {
    // With no rows the bar still appears, but there is nothing for select-all to act on.
    if (auto allSelect = toolBar()->allSelectBtn()) allSelect->setEnabled(false);
    return;
  }
  for (std::size_t row = 0; row < rowCount(); ++row) setEditStateAt(row, 1);
  reloadTable();
  if (auto allSelect = toolBar()->allSelectBtn()) allSelect->setEnabled(true);
}

void HistoryPageController::closeTheEditMode() {
  bool changed = false;
  for (std::size_t row = 0; row < rowCount(); ++row) {
    // Closing also happens when edit mode was never open; rows already at 0 are passed over and
    // the reload is saved.
    if (editStateAt(row) == 0) continue;
    setEditStateAt(row, 0);
    changed = true;
  }
  if (changed) reloadTable();
  _indexArray.clear();
  if (_toolBar) {
    _toolBar->removeFromSuperview();
    _toolBar = nullptr;
  }
  // After a deletion the button is still selected; clearing it makes taps open rows again.
  if (auto button = editBtn()) button->setSelected(false);
  _editing = false;
}

void HistoryPageController::didSelectWithEdite(std::size_t row) {
  if (editStateAt(row) == 2) {
    setEditStateAt(row, 1);
    // Removes by value: with rows 3 and 0 picked in that order, a second tap on 3 turns [3, 0]
    // into [0].
    std::erase(_indexArray, row);
  } else {
    setEditStateAt(row, 2);
    _indexArray.push_back(row);
  }
  if (_tableView) {
    _tableView->reloadRowsAtIndexPaths({ui::IndexPath::forRow(static_cast<long>(row), 0)},
                                       ui::TableViewRowAnimation::none);
  }
  refreshToolBarBtnsState();
}

void HistoryPageController::allSelectItem() {
  // Starts from empty so that a row already picked is not listed twice: [2] in a table of four
  // becomes [0, 1, 2, 3].
  _indexArray.clear();
  for (std::size_t row = 0; row < rowCount(); ++row) {
    setEditStateAt(row, 2);
    _indexArray.push_back(row);
  }
  reloadTable();
  refreshToolBarBtnsState();
}

void HistoryPageController::unAllSelectItem() {
  _indexArray.clear();
  for (std::size_t row = 0; row < rowCount(); ++row) setEditStateAt(row, 1);
  reloadTable();
  refreshToolBarBtnsState();
}

void HistoryPageController::refreshToolBarBtnsState() {
  // Goes through toolBar(), so a call outside edit mode would bring the bar up.
  toolBar()->showSelection(_indexArray.size(), rowCount());
}

void HistoryPageController::didSelectBtnWithView(CollectionToolBar& /*bar*/, ui::Button& button) {
  if (button.tag() == CollectionToolBar::kFirstButtonTag) {
    if (button.isSelected()) {
      allSelectItem();
    } else {
      unAllSelectItem();
    }
  } else if (button.currentTitle().value_or("").find(CollectionToolBar::kDeleteTitle) != std::string::npos) {
    deleteData();
  }
}

// Deleting.

void HistoryPageController::deleteData() {
  // Runs before the question is asked, so its effects remain even if the user declines.
  beforeDelete();
  DeleteRemindViewController::showDeleteTipsViewOn(
      sharedController(), DeleteRemindViewController::readingHistory,
      foundation::guard(weak_from_this(),
                        [this] {
                          // Worked out when the user confirms: 5 picked of 5 is all, 2 of 5 is
                          // not, and an empty selection never counts as all.
                          const bool all = !_indexArray.empty() && _indexArray.size() == rowCount();
                          deleteDataSource(_indexArray, all);
                          // Must come after the deletion, because closing clears the _indexArray
                          // that deleteDataSource receives by reference.
                          closeTheEditMode();
                        }),
      nullptr);
}
