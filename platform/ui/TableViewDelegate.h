// What a table view asks and tells its delegate, on top of the scroll view's
// messages. Every method is optional.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

class TableView;

class TableViewDelegate : public virtual ScrollViewDelegate {
 public:
  // The row height; the table's rowHeight by default.
  virtual double heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  // With an estimate above 0 the real height is asked only when the row
  // comes on screen; the table's estimatedRowHeight by default.
  virtual double estimatedHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  // Section header and footer heights; the table's sectionHeaderHeight and
  // sectionFooterHeight by default (see TableView for their automatic value).
  virtual double heightForHeaderInSection(TableView& tableView, long section);
  virtual double heightForFooterInSection(TableView& tableView, long section);
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView& /*tableView*/, long /*section*/) { return nullptr; }
  virtual std::shared_ptr<View> viewForFooterInSection(TableView& /*tableView*/, long /*section*/) { return nullptr; }

  virtual void willDisplayCell(TableView& /*tableView*/, TableViewCell& /*cell*/, const IndexPath& /*indexPath*/) {}
  virtual void didEndDisplayingCell(TableView& /*tableView*/, TableViewCell& /*cell*/,
                                    const IndexPath& /*indexPath*/) {}
  virtual void willDisplayHeaderView(TableView& /*tableView*/, View& /*view*/, long /*section*/) {}
  virtual void willDisplayFooterView(TableView& /*tableView*/, View& /*view*/, long /*section*/) {}

  virtual bool shouldHighlightRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {
    return true;
  }
  // The row to select instead, or nullopt to select none.
  virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& indexPath) {
    return indexPath;
  }
  virtual void didSelectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {}
  virtual void didDeselectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {}

  virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& /*tableView*/,
                                                                  const IndexPath& /*indexPath*/) {
    return TableViewCellEditingStyle::remove;
  }
  virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& /*tableView*/,
                                                                       const IndexPath& /*indexPath*/) {
    return "Delete";
  }
};

}  // namespace ui
