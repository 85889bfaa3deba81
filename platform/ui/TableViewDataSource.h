// Where a table view gets its rows. Only the row count and the cells are
// required; the rest has defaults.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;

  virtual long numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
  virtual long numberOfRowsInSection(TableView& tableView, long section) = 0;
  // Asked only for rows coming on screen; usually a dequeued cell.
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;

  // A plain header or footer text when the delegate gives no view.
  virtual std::string titleForHeaderInSection(TableView& /*tableView*/, long /*section*/) { return {}; }
  virtual std::string titleForFooterInSection(TableView& /*tableView*/, long /*section*/) { return {}; }

  // Editing: a row that can be edited may be deleted by the user, which
  // commits the remove style here; the data source updates its model and
  // deletes the row from the table.
  virtual bool canEditRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) { return true; }
  virtual void commitEditingStyle(TableView& /*tableView*/, TableViewCellEditingStyle /*style*/,
                                  const IndexPath& /*indexPath*/) {}
  virtual bool canMoveRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) { return false; }
  virtual void moveRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*from*/, const IndexPath& /*to*/) {}
};

}  // namespace ui
