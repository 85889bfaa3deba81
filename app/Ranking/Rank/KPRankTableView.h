// The one table of every comic rank list; it is its own data source and
// delegate. The page picks the kind of row once after creation:
//   isTuhaoRank    readers' coin-spending rows (tuhaoArray), a tap opens
//                  the reader's home page;
//   isZhanliRank   book contribution rows;
//   otherwise      label rows, isDianJiRank counting clicks.
// isYiZhouRenQi limits the rows to 50. Rows 1 to 3 of the coin and
// contribution kinds get medal pictures; the label rows number every row,
// the first in red. The pull-up footer (hidden by the page) is shown once
// the list is long enough: 10 rows, or up to 50 on the one-week list.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class KPRankModel;
class KPTuhaoRankModel;

class KPRankTableView : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "nvlistcell";
  static constexpr long kOneWeekLimit = 50;

  static std::shared_ptr<KPRankTableView> create(const ui::Rect& frame, ui::TableViewStyle style);

  bool isTuhaoRank() const { return _isTuhaoRank; }
  void setIsTuhaoRank(bool on) { _isTuhaoRank = on; }
  bool isZhanliRank() const { return _isZhanliRank; }
  void setIsZhanliRank(bool on) { _isZhanliRank = on; }
  bool isYiZhouRenQi() const { return _isYiZhouRenQi; }
  void setIsYiZhouRenQi(bool on) { _isYiZhouRenQi = on; }
  bool isDianJiRank() const { return _isDianJiRank; }
  void setIsDianJiRank(bool on) { _isDianJiRank = on; }

  std::vector<std::shared_ptr<KPRankModel>>& dataArray() { return _dataArray; }
  void setDataArray(std::vector<std::shared_ptr<KPRankModel>> items) { _dataArray = std::move(items); }
  std::vector<std::shared_ptr<KPTuhaoRankModel>>& tuhaoArray() { return _tuhaoArray; }
  void setTuhaoArray(std::vector<std::shared_ptr<KPTuhaoRankModel>> items) { _tuhaoArray = std::move(items); }

  using ui::TableView::cellForRowAtIndexPath;
  using ui::TableView::numberOfRowsInSection;

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  KPRankTableView(const ui::Rect& frame, ui::TableViewStyle style);

 private:
  long itemCount() const;
  void showFooter();

  bool _isTuhaoRank = false;
  bool _isZhanliRank = false;
  bool _isYiZhouRenQi = false;
  bool _isDianJiRank = false;
  std::vector<std::shared_ptr<KPRankModel>> _dataArray;
  std::vector<std::shared_ptr<KPTuhaoRankModel>> _tuhaoArray;
};
