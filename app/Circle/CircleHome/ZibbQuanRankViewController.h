// "圈子排行": the circles the user joined, each with its place this week and
// its gap to the circle above, then this week's rank of all circles, paged
// by pulling up. A row opens its circle; "规则" opens the rules.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class ZibbQuanRankViewController : public FatherViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  static constexpr const char* kMapType = "2";
  static constexpr double kJoinedHeaderHeight = 34;
  static constexpr double kCollapsed = 0.01;
  static constexpr double kJoinedFailureHeight = 60;

  static std::shared_ptr<ZibbQuanRankViewController> create();

  void viewDidLoad() override;

  void getMyJoinCircleRankRequest();
  // The joined circles did not come: their place says so with a retry.
  void joinedFailed(const std::string& serverMessage);
  void getCircleRankRequest();
  // The rank did not come: with no rows the failure shows, else the rows
  // stay and a later page offers the retry at the list's end.
  void rankFailed(const std::string& serverMessage, bool first);
  // The rank's first page failed under the joined circles: the list's end says so.
  void showRankFailureInPlace();
  void loadMoreMyJoinCircleRankRequestByEndid(const std::string& endid);
  void loadMoreCircleRankRequestByEndid(const std::string& endid);
  void seeMoreButtonClick();
  void refreshFooter();
  void rightButtonClick();

  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  const std::vector<foundation::Value>& myJoinArr() const { return _myJoinArr; }
  const std::vector<foundation::Value>& rankListArr() const { return _rankListArr; }

  // ui::TableViewDataSource
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  ZibbQuanRankViewController() = default;

 private:
  void createRightButton();
  void createTableView();
  void setUpRefresh();
  void openRules();
  bool showsJoined() const;
  bool showsSeeMore() const;
  bool showsJoinedFailure() const;
  void endFooterRefreshing();

  std::vector<foundation::Value> _myJoinArr;
  std::vector<foundation::Value> _rankListArr;
  std::string _myJoinCdn;
  std::string _cdn;
  std::string _myJoinEndid;
  std::string _endid;
  bool _isClickSeeMore = false;
  std::optional<std::string> _joinedFailure;
  std::optional<std::string> _rankFailure;
  std::shared_ptr<ui::TableView> _tableView;
};
