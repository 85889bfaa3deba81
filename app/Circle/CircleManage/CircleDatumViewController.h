// A circle's profile as every user sees it ("圈子资料"): its name and
// introduction, its master and its assistant moderators, and, when the
// server offers it, the row "申请小圈主" that opens the application.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class MemberManageModel;

// Serves as its own table's data source and delegate. The constructor is protected and objects
// come from initWithCircleId(), because the code relies on shared_from_this() and
// weak_from_this().
class CircleDatumViewController : public FatherViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static std::shared_ptr<CircleDatumViewController> initWithCircleId(std::string cid);

  void viewDidLoad() override;
  // Asynchronous: the getters below change only once a successful reply has been applied.
  void requestData();

  const std::string& cid() const { return _cid; }
  // Null until viewDidLoad() has created the table.
  std::shared_ptr<ui::TableView> datumTableView() const { return _datumTableView; }
  // Empty when the circle has no master; the screen reads only the front element.
  const std::vector<std::shared_ptr<MemberManageModel>>& ownerArray() const { return _ownerArray; }
  const std::vector<std::shared_ptr<MemberManageModel>>& userArray() const { return _userArray; }
  // Any non-zero flag shows the row. The flag starts at 0, so the row stays hidden until a reply
  // allows it.
  bool showsApplyRow() const { return _allow_join_display != 0; }

  // ui::TableViewDataSource
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit CircleDatumViewController(std::string cid);

 private:
  void createDatumTableView();
  void applyReply(const foundation::Value& data);
  std::shared_ptr<ui::TableViewCell> assistantCell(ui::TableView& tableView, std::size_t row);
  // True for the index just after the people or their placeholder, and only while showsApplyRow()
  // holds.
  bool isApplyRow(std::size_t row) const;
  void apply();

  std::string _cid;
  // Section header texts, indexed by section number.
  std::vector<std::string> _titleArray;
  // Starts as an empty object, so the table can look up name and introduction before the reply
  // comes.
  foundation::Value _circleInfoDict = foundation::Value::object();
  std::vector<std::shared_ptr<MemberManageModel>> _ownerArray;
  std::vector<std::shared_ptr<MemberManageModel>> _userArray;
  // Zero refuses an application, and _allow_join_info is then shown as the reason. It is separate
  // from _allow_join_display, which only decides whether the row appears.
  long long _allow_join = 0;
  long long _allow_join_display = 0;
  std::string _allow_join_info;
  std::shared_ptr<ui::TableView> _datumTableView;
};
