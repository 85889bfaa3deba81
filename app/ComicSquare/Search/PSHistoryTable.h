// The list of stored search words, newest first; a tap hands the word to
// searchBlock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class SearchModel;

// Serves as its own data source and delegate, which is why instances must be owned by a
// shared_ptr.
class PSHistoryTable : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static std::shared_ptr<PSHistoryTable> create(const ui::Rect& frame);

  // Gives direct access to the stored list; edits through it do not reload the rows.
  std::vector<std::shared_ptr<SearchModel>>& historyArray() { return _historyArray; }
  // Replaces the words without reloading, so the caller reloads afterwards.
  void setHistoryArray(std::vector<std::shared_ptr<SearchModel>> words) { _historyArray = std::move(words); }
  // May stay unset; taps then only deselect the row.
  void setSearchBlock(std::function<void(const std::string&)> block) { _searchBlock = std::move(block); }

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  // Leaves the table unwired; create registers the cell and sets the data source and delegate.
  explicit PSHistoryTable(const ui::Rect& frame);

 private:
  std::vector<std::shared_ptr<SearchModel>> _historyArray;
  std::function<void(const std::string&)> _searchBlock;
};
