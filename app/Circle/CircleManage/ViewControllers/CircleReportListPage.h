// What the two report pages share: a paged list of report records for one
// circle with a pull-down and a pull-up, an empty-list picture, rows on one
// time line, and removing a handled row. Each page says which list it asks
// for and which row it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/XFR/MHXfrBlocks.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class CircleReportCardCell;
class CircleReportListModel;
class KPShowEmptyImgageView;

class CircleReportListPage : public FatherViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  static constexpr const char* kEmptyImage = "icon_collect_empty";
  static constexpr const char* kEmptyTitle = "这里空空的";
  // The answer to handling a report that someone handled before.
  static constexpr long kHandledCode = 68;

  void setCircleID(std::string circleID) { _circleID = std::move(circleID); }
  const std::string& circleID() const { return _circleID; }

  void viewDidLoad() override;

  // Asks for the page that starts at start ("0" the first) and merges it.
  void requestDataWithEndStr(const std::string& start);
  void showEmptyImageView();

  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  const std::vector<std::shared_ptr<CircleReportListModel>>& dataArray() const { return _dataArray; }
  const std::string& endStr() const { return _endStr; }
  std::shared_ptr<KPShowEmptyImgageView> emptyListImageView() const { return _emptyListImageView; }

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  CircleReportListPage() = default;

  virtual void sendListRequest(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure) = 0;
  // A row of the page's kind with the page as its delegate.
  virtual std::shared_ptr<CircleReportCardCell> rowForTable(ui::TableView& tableView) = 0;
  virtual bool logsListReply() const { return false; }

  void createTableView();
  // The first page again; its reply replaces the list.
  void reloadFirstPage();
  // Takes the record and its row away, sliding left; nothing when the record
  // is no longer listed.
  void removeRecord(const std::shared_ptr<CircleReportListModel>& model);
  void openAuthorOf(const CircleReportListModel& model);
  void toast(const std::string& text);
  // The reply's "msg" as a toast, when it has one.
  void toastMessageOf(const foundation::Value& reply);
  // The answer to deleting, ignoring or restoring a row: code 0 removes the
  // row with doneText and gives true; kHandledCode removes it with the
  // server's text; any other code (a refusal) shows the server's text and
  // keeps the row.
  bool finishHandling(const foundation::Value& reply, const std::shared_ptr<CircleReportListModel>& model,
                      const std::string& doneText);

 private:
  void mergeListReply(const std::string& start, foundation::Value& reply);
  void endRefreshingFor(const std::string& start);

  std::string _circleID;
  std::shared_ptr<ui::TableView> _tableView;
  std::vector<std::shared_ptr<CircleReportListModel>> _dataArray;
  std::string _endStr = "0";
  std::shared_ptr<KPShowEmptyImgageView> _emptyListImageView;
};
