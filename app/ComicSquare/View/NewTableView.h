// A table of plaza works, one work row each. A row tap opens the work's page
// and keeps the row in step with it (praise, shares, deletion). The rows'
// share and praise buttons call the table's share and praise; delete and
// report act on a given row. The owner fills dataArray and sets VC, the
// screen the share panel opens over.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaModelDashen;
class PlazaTableCell;
class PlazaTableCellFrame;

class NewTableView : public ui::TableView,
                     public ui::TableViewDataSource,
                     public ui::TableViewDelegate,
                     public ui::AlertViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "mycell";
  static constexpr int kDeleteAlertTag = 1000;
  static constexpr int kReportAlertTag = 1001;

  static std::shared_ptr<NewTableView> initWithFrame(const ui::Rect& frame, ui::TableViewStyle style);

  std::vector<std::shared_ptr<PlazaTableCellFrame>>& dataArray() { return _dataArray; }
  // The user the requests go out for: read once from the logged-in user.
  const std::string& myUserid();
  void setMyUserid(std::string userid) { _myUserid = std::move(userid); }
  void setVC(const std::shared_ptr<ui::ViewController>& screen) { _VC = screen; }

  static std::string getUserid();
  static std::string getPlazaUrlWithDic(const std::string& controller, const std::string& action);

  void sharedToPlatformWithCell(PlazaTableCell& cell);
  void praiseWithCell(PlazaTableCell& cell);
  void deleteWithCell(PlazaTableCell& cell);
  void reportWithCell(PlazaTableCell& cell);
  void postPraisedWithMyUserid(const std::string& userid, const std::shared_ptr<PlazaModelDashen>& work,
                               const std::weak_ptr<PlazaTableCell>& row);

  using ui::TableView::cellForRowAtIndexPath;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

 protected:
  NewTableView(const ui::Rect& frame, ui::TableViewStyle style);

 private:
  std::shared_ptr<NewTableView> self();
  std::shared_ptr<ui::ViewController> owningScreen() const;
  bool networkIsDown() const;
  void toast(const std::string& text) const;
  void pushLogin() const;
  // The row showing frame now; nullopt once it left the table.
  std::optional<long> rowOf(const std::shared_ptr<PlazaTableCellFrame>& frame) const;
  void reloadRowOf(const std::shared_ptr<PlazaTableCellFrame>& frame);
  // POSTs a work action for the row's work; done hears a reply of code 0.
  void postWorkAction(const std::string& action, const std::string& workID, foundation::Value extra,
                      std::function<void()> done);

  std::vector<std::shared_ptr<PlazaTableCellFrame>> _dataArray;
  std::optional<std::string> _myUserid;
  std::weak_ptr<ui::ViewController> _VC;
};
