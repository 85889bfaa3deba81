// The circle master's list of pending applications to become an assistant
// moderator ("申请列表"): a timeline of cards paged with pull-down and
// pull-up. Each card is passed or refused after a confirmation card; a
// second later the member-management page is told to load again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleManage/SmallMasterDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class KPShowEmptyImgageView;
class SmallMasterModel;

// Must be owned by a shared_ptr before viewDidLoad, because setting up the table, filling cells
// and deciding all call shared_from_this. Build it with initWithCircleID.
class SmallMasterListViewController : public FatherViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public SmallMasterDelegate {
 public:
  // Observers have to register under exactly this string to hear of a decision.
  static constexpr const char* kRefreshMemberListNotification = "circleHandleSmallMasterRefreshMemberManagerList";
  // In seconds, counted from the accepted reply.
  static constexpr double kRefreshMemberListDelay = 1;

  static std::shared_ptr<SmallMasterListViewController> initWithCircleID(std::string circleID);

  void viewDidLoad() override;

  void requestFirstPage();
  // Continues from endStr, which is empty until a first page has been answered with code 0.
  void requestNextPage();

  const std::string& circleID() const { return _circleID; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  // In table order: the index here is the row in section 0.
  const std::vector<std::shared_ptr<SmallMasterModel>>& dataArray() const { return _dataArray; }
  const std::string& endStr() const { return _endStr; }
  // Null while no empty-list picture is alive.
  std::shared_ptr<KPShowEmptyImgageView> emptyListImageView() const { return _emptyListImageView.lock(); }

  // SmallMasterDelegate
  void smallMasterDidClickedThumbImageViewWithModel(const std::shared_ptr<SmallMasterModel>& model) override;
  void smallMasterDidClickedAgreeButtonWithModel(const std::shared_ptr<SmallMasterModel>& model) override;
  void smallMasterDidClickedRefuseButtonWithModel(const std::shared_ptr<SmallMasterModel>& model) override;

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit SmallMasterListViewController(std::string circleID);

 private:
  // The code tests only for pass and handles anything else as a refusal, so a third value would be
  // sent as "0" unless those tests change too.
  enum class Decision { pass, refuse };

  void createTableView();
  void takeEnd(const foundation::Value& data);
  void appendItems(const foundation::Value& items);
  void showEmptyList();
  // The three steps of a decision, in order: ask, send, then update the list.
  void decide(const std::shared_ptr<SmallMasterModel>& model, Decision decision);
  void sendDecision(const std::shared_ptr<SmallMasterModel>& model, Decision decision);
  void decided(const std::shared_ptr<SmallMasterModel>& model, Decision decision);

  std::string _circleID;
  std::shared_ptr<ui::TableView> _tableView;
  // Shared, so that an open confirmation or a running request keeps its model after the row has
  // gone.
  std::vector<std::shared_ptr<SmallMasterModel>> _dataArray;
  // Where the next page starts, as given by the last reply with code 0.
  std::string _endStr;
  std::weak_ptr<KPShowEmptyImgageView> _emptyListImageView;
};
