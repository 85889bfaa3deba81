// The theme results of the older plaza search: one theme row each; a tap
// opens the theme's page. Past nine rows the owner's load-more footer shows.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaModelThemeList;

class PSThemeResultsTable : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr long kRowsBeforeFooter = 9;

  static std::shared_ptr<PSThemeResultsTable> initWithFrame(const ui::Rect& frame);

  std::vector<std::shared_ptr<PlazaModelThemeList>>& dataArray() { return _dataArray; }
  void setDataArray(std::vector<std::shared_ptr<PlazaModelThemeList>> themes) { _dataArray = std::move(themes); }

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit PSThemeResultsTable(const ui::Rect& frame);

 private:
  std::vector<std::shared_ptr<PlazaModelThemeList>> _dataArray;
};
