// "我的" of the circle tab: a strip of the first ten circles of the circle
// rank over the circles the user joined, each with its count of new posts.
// Logged out it invites to log in; without joined circles it says so.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class NoLogInOrNoDataShowView;
class ZibbQuanRankView;

class CircleHomeViewController : public FatherViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
 public:
  static constexpr std::size_t kRankShown = 10;
  static constexpr long kFirstRankTag = 2000;

  static std::shared_ptr<CircleHomeViewController> create();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void requestData();
  void loadMoreUserJoinCircleRequestByEndid(const std::string& endid);
  void getCircleRankRequest();
  // Asks again for the lists that did not come.
  void requestFailedLists();
  void rankViewTapAction(long tag);
  void seeMoreButtonOnClick();

  std::shared_ptr<ui::TableView> cricleTableView() const { return _cricleTableView; }
  std::shared_ptr<ui::ScrollView> zibbQuanScrollView() const { return _zibbQuanScrollView; }
  const std::vector<foundation::Value>& dataArr() const { return _dataArr; }

  // ui::TableViewDataSource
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
  CircleHomeViewController() = default;

 private:
  void createTableView();
  void createTableViewHeadView();
  void setUpRefresh();
  void refreshHeader();
  void refreshFooter();
  void observeEvents();
  void openCircle(const std::string& circleID);
  bool isLoggedIn() const;
  bool showsList() const;
  void endHeaderRefreshing();
  // A list that did not come says so in its place; when neither came the
  // page's failure shows.
  void joinedFailed(const std::string& serverMessage);
  void rankFailed(const std::string& serverMessage);
  void showPageFailureWhenNothingCame();

  std::shared_ptr<ui::TableView> _cricleTableView;
  std::shared_ptr<ui::View> _circleTableHeadView;
  std::shared_ptr<ui::ScrollView> _zibbQuanScrollView;
  std::vector<std::shared_ptr<ZibbQuanRankView>> _rankViews;
  std::weak_ptr<NoLogInOrNoDataShowView> _showView;
  std::vector<foundation::Value> _dataArr;
  std::vector<foundation::Value> _circleRankArr;
  std::string _endid;
  std::string _cdn;
  std::uint64_t _listGeneration = 0;
  std::optional<std::string> _joinedFailure;
  std::optional<std::string> _rankFailure;
  std::shared_ptr<ui::View> _rankFailureView;
  std::vector<foundation::Subscription> _observations;
};
