// The root screen of the My tab: the user's header over a table. Logged in,
// the table lists the entry rows (messages, coins, tasks); logged out, one
// large cell invites the user to log in or register. It follows logins and
// logouts, and reloads the changeable parts of the header on each appearance.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/CenterList/MineModel.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class MineTableViewHeader;
class MineViewModel;

class MineViewController : public FatherViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kLoggedOutName = "请先登录";
  static constexpr const char* kFooterText = "投稿请登录PC端 \nauthor.brimel.test";
  static constexpr int kCycleLength = 7;
  static constexpr int kCode45 = 45;

  static std::shared_ptr<MineViewController> create();

  // Whether the app is not in review: the coin strip of the logged-out cell
  // shows only while this answers false (the shell sets it; none: false).
  static void setReviewStatusSource(std::function<bool()> source);
  // How a page subscribes to the message centre's unread total (the shell
  // sets it; none: the messages row never shows its dot).
  using UnreadTotalWatch = std::function<foundation::Subscription(std::function<void(long oldValue, long newValue)>)>;
  static void setUnreadTotalWatch(UnreadTotalWatch watch);

  bool isLogin() const { return _isLogin; }
  void setIsLogin(bool isLogin);
  const foundation::Value& userInfoDic() const { return _userInfoDic; }
  void setUserInfoDic(foundation::Value userInfoDic) { _userInfoDic = std::move(userInfoDic); }
  // A cover of a collection row: {"bookid", "type"} of a comic, {"model"} of a novel.
  void didSelectImageWhthComicDict(const foundation::Value& dict);
  void didSelectImageWhthNovelDict(const foundation::Value& dict);
  // The message centre's unread total changed.
  void totalNewNotiNumChanged(long oldValue, long newValue);

  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  std::shared_ptr<MineTableViewHeader> headerView() const { return _headerView.lock(); }
  const std::shared_ptr<MineRows>& dataArray() const { return _dataArray; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void loginFinish();
  void loginOut();
  void downloadData();
  void downloadCanChangedData();
  void refreshTableViewHeaderView();
  void pushToLogin();

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  MineViewController();

 private:
  void buildTable();
  void wireHeader();
  std::shared_ptr<ui::TableViewCell> notLoginCell(ui::TableView& tableView);
  void applyAnswer(const foundation::Value& answer);
  // A count or balance could not be had (a "failed" answer).
  void valueFailed(const foundation::Value& answer);
  void zibbmeiImageViewClick();
  void headImageViewClick();
  void signInButtonAction();
  void settingButtonAction();
  // The posts, fans and following tiles: 0, 1, 2.
  void countTileClick(int tile);
  void push(const std::shared_ptr<ui::ViewController>& screen);

  foundation::Value _userInfoDic;
  bool _isLogin = false;
  std::shared_ptr<ui::TableView> _tableView;
  std::weak_ptr<MineTableViewHeader> _headerView;
  std::shared_ptr<MineRows> _dataArray;
  std::shared_ptr<MineViewModel> _viewModel;
  int _selectIndex = 0;
  // The coin and point balances could not be had.
  bool _balancesFailed = false;
  std::vector<foundation::Subscription> _subscriptions;
};
