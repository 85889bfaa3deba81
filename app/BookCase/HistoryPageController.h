// What the comic and novel reading-history pages share: the table of rows,
// the edit mode driven by the container's edit button with the bottom edit
// bar ("全选", "删除"), the delete confirmation and the empty picture. The
// pages give the rows, their cells and what a tap and "续看" open.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/BookCase/ComicHistoryCell.h"
#include "app/BookCase/EditButtonFollower.h"
#include "app/Shared/Collection/CollectionToolBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class KPShowEmptyImgageView;

class HistoryPageController : public FatherViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public CollectionToolBarDelegate,
                              public HistoryCellDelegate,
                              public EditButtonFollower {
 public:
  static constexpr const char* kCellIdentifier = "cell";

  // Rebuilds the rows from the database and reloads the table.
  virtual void loadHistoryData() = 0;
  virtual std::size_t rowCount() const = 0;

  std::shared_ptr<ui::TableView> tableView();
  std::shared_ptr<CollectionToolBar> toolBar();
  bool isEditing() const { return _editing; }
  // The selected rows' indexes, in the order they were selected.
  const std::vector<std::size_t>& selectedRows() const { return _indexArray; }
  std::shared_ptr<KPShowEmptyImgageView> emptyImageView() const { return _emptyImageView.lock(); }

  void openTheEditMode() override;
  void closeTheEditMode() override;
  void allSelectItem();
  void unAllSelectItem();
  void refreshToolBarBtnsState();
  // Asks, then deletes the selected rows.
  void deleteData();
  void showEmptyImageView();

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectBtnWithView(CollectionToolBar& bar, ui::Button& button) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 protected:
  HistoryPageController() = default;

  virtual unsigned editStateAt(std::size_t row) const = 0;
  virtual void setEditStateAt(std::size_t row, unsigned state) = 0;
  // A tap outside edit mode.
  virtual void didSelectWithPushVC(std::size_t row) = 0;
  // Deletes the rows given (in selection order), or every row (all).
  virtual void deleteDataSource(const std::vector<std::size_t>& rows, bool all) = 0;
  virtual void beforeDelete() {}
  void reloadTable();

  // The table's reused or a new row of Cell, reporting to this page.
  template <class Cell>
  std::shared_ptr<Cell> historyCell(ui::TableView& tableView);
  // Takes the rows given (every row when all) out of rows and the store:
  // forgetAll() or forget(row) for each, then reloads the table.
  template <class Row, class ForgetAll, class Forget>
  void eraseRows(std::vector<std::shared_ptr<Row>>& rows, const std::vector<std::size_t>& picked, bool all,
                 ForgetAll forgetAll, Forget forget);

 private:
  void didSelectWithEdite(std::size_t row);

  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<CollectionToolBar> _toolBar;
  std::vector<std::size_t> _indexArray;
  std::weak_ptr<KPShowEmptyImgageView> _emptyImageView;
  bool _editing = false;
};

template <class Cell>
std::shared_ptr<Cell> HistoryPageController::historyCell(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = Cell::create(ui::TableViewCellStyle::defaultStyle, kCellIdentifier);
    cell->setBackgroundColor(tableView.backgroundColor());
  }
  cell->setDelegate(std::weak_ptr<HistoryCellDelegate>(std::static_pointer_cast<HistoryPageController>(sharedController())));
  return cell;
}

template <class Row, class ForgetAll, class Forget>
void HistoryPageController::eraseRows(std::vector<std::shared_ptr<Row>>& rows, const std::vector<std::size_t>& picked,
                                      bool all, ForgetAll forgetAll, Forget forget) {
  if (all) {
    rows.clear();
    forgetAll();
  } else {
    std::vector<std::shared_ptr<Row>> selected;
    for (std::size_t row : picked) {
      if (row < rows.size()) selected.push_back(rows[row]);
    }
    for (const auto& row : selected) {
      forget(*row);
      std::erase(rows, row);
    }
  }
  reloadTable();
}
