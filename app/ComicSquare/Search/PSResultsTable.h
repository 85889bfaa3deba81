// A table of one kind of results of the older plaza search: a Cell a result,
// no separators, rows named rowId plus their index. Past nine rows the owner's
// load-more footer shows. The subclass fills a row, gives its height and opens
// a tapped result.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

template <class Row, class Cell>
class PSResultsTable : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr long kRowsBeforeFooter = 9;

  std::vector<std::shared_ptr<Row>>& dataArray() { return _dataArray; }
  void setDataArray(std::vector<std::shared_ptr<Row>> rows) { _dataArray = std::move(rows); }

  long numberOfRowsInSection(ui::TableView&, long) override {
    const long count = static_cast<long>(_dataArray.size());
    if (count > kRowsBeforeFooter) {
      if (auto footer = refreshFooter()) footer->setHidden(false);
    }
    return count;
  }

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override {
    auto cell = std::static_pointer_cast<Cell>(tableView.dequeueReusableCell(_cellIdentifier, indexPath));
    fillCell(*cell, rowAt(indexPath));
    cell->setAccessibilityIdentifier(_rowId + std::to_string(indexPath.row));
    return cell;
  }

  double heightForHeaderInSection(ui::TableView&, long) override { return 0; }

  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (const auto row = rowAt(indexPath)) didSelectRow(*row);
  }

 protected:
  PSResultsTable(const ui::Rect& frame, std::string cellIdentifier, std::string rowId)
      : ui::TableView(frame, ui::TableViewStyle::plain),
        _cellIdentifier(std::move(cellIdentifier)),
        _rowId(std::move(rowId)) {}

  // Registers the result cell, hides the separators and serves the table
  // itself; called once the table is owned.
  void setUpResults() {
    registerCell(_cellIdentifier, [](const std::string& identifier) -> std::shared_ptr<ui::TableViewCell> {
      auto cell = Cell::create(ui::TableViewCellStyle::defaultStyle, identifier);
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
      return cell;
    });
    setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
    auto self = std::static_pointer_cast<PSResultsTable>(shared_from_this());
    setDataSource(self);
    setDelegate(self);
  }

  // The result of a row; null past the end.
  std::shared_ptr<Row> rowAt(const ui::IndexPath& indexPath) const {
    const auto row = static_cast<std::size_t>(indexPath.row);
    return row < _dataArray.size() ? _dataArray[row] : nullptr;
  }

  virtual void fillCell(Cell& cell, const std::shared_ptr<Row>& row) = 0;
  virtual void didSelectRow(const Row& row) = 0;

 private:
  std::string _cellIdentifier;
  std::string _rowId;
  std::vector<std::shared_ptr<Row>> _dataArray;
};
