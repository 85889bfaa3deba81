// The circle master's page of the people of one circle: the circle's name
// and introduction, the master, the assistant moderators with a revoke
// button each, the entry to the pending applications with their count (while
// there are fewer than ten assistants) and the entry to the banned users.
// It loads again when an application was decided.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleManage/MemberManageDelegate.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class MemberManageModel;

class MemberManageViewController : public FatherViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public MemberManageDelegate {
 public:
  // From this many assistants on, the application entry is gone.
  static constexpr std::size_t kMaxAssistants = 10;

  static std::shared_ptr<MemberManageViewController> initWithCircleID(std::string circleID);

  void viewDidLoad() override;

  void requestData();
  void refreshDate();

  const std::string& circleID() const { return _circleID; }
  std::shared_ptr<ui::TableView> datumTableView() const { return _datumTableView; }
  const std::vector<std::shared_ptr<MemberManageModel>>& ownerArray() const { return _ownerArray; }
  const std::vector<std::shared_ptr<MemberManageModel>>& userArray() const { return _userArray; }
  const std::string& apply_num() const { return _apply_num; }

  // MemberManageDelegate
  void memberManageDidClickedRevokeButtonWithModel(const std::shared_ptr<MemberManageModel>& model) override;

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
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit MemberManageViewController(std::string circleID);

 private:
  enum class Section { name, introduction, master, assistants, applications, banned };

  Section sectionKind(long section) const;
  bool showsApplications() const { return _userArray.size() < kMaxAssistants; }
  void createDatumTableView();
  void applyReply(const foundation::Value& data);
  void revoke(const std::shared_ptr<MemberManageModel>& model);
  void toast(const std::string& text);

  std::string _circleID;
  std::vector<std::string> _titleArray;
  foundation::Value _circleInfoDict = foundation::Value::object();
  std::vector<std::shared_ptr<MemberManageModel>> _ownerArray;
  std::vector<std::shared_ptr<MemberManageModel>> _userArray;
  std::string _apply_num = "0";
  // A load answered after a later one was asked for is dropped.
  std::uint64_t _loadGeneration = 0;
  std::shared_ptr<ui::TableView> _datumTableView;
  foundation::Subscription _refreshObservation;
};
