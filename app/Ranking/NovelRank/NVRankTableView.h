// The table of the novel rank pages, its own data source and delegate:
// contribution rows (isZhanliRank) or plain rows numbered from 1, the
// first in red. isYiZhouRenQi limits it to 50 rows. The pull-up footer
// (hidden by the page) is shown once the list is long enough: 10 rows,
// or up to 50 on the weekly-popularity page. A tap opens the novel.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class NVRankModel;

class NVRankTableView : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "nvlistcell";

  static std::shared_ptr<NVRankTableView> create(const ui::Rect& frame, ui::TableViewStyle style);

  bool isZhanliRank() const { return _isZhanliRank; }
  void setIsZhanliRank(bool on) { _isZhanliRank = on; }
  bool isYiZhouRenQi() const { return _isYiZhouRenQi; }
  void setIsYiZhouRenQi(bool on) { _isYiZhouRenQi = on; }
  std::vector<std::shared_ptr<NVRankModel>>& dataArray() { return _dataArray; }
  void setDataArray(std::vector<std::shared_ptr<NVRankModel>> items) { _dataArray = std::move(items); }

  using ui::TableView::cellForRowAtIndexPath;
  using ui::TableView::numberOfRowsInSection;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  NVRankTableView(const ui::Rect& frame, ui::TableViewStyle style);

 private:
  bool _isZhanliRank = false;
  bool _isYiZhouRenQi = false;
  std::vector<std::shared_ptr<NVRankModel>> _dataArray;
};
