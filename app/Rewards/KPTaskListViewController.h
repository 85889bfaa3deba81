// "任务": the logged-in user's level with its experience bar and the next
// level's rewards, and the daily tasks with their rewards and done state.
// "去完成" leads to where a task is done; "账单" opens the point bill. Both
// parts are asked again each time the screen shows. When the tasks cannot
// be had and none show, the network-error picture (with the server's
// message, if any) covers the screen; a tap asks again.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class KPTaskListViewHeaderView;

class KPTaskListViewController : public FatherViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public KPNetErrorRefreshing {
 public:
  static std::shared_ptr<KPTaskListViewController> create();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void layoutNavagationBar();
  void rightBtnHandler();
  void requestData();
  void requestLevelInfo();
  void requestTaskList();
  void goToDoTask(long long taskId);

  long long currentLevel() const { return _currentLevel; }
  const std::vector<foundation::Value>& tasks() const { return _tasks; }

  // ui::TableViewDataSource, ui::TableViewDelegate
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;

  // KPNetErrorRefreshing
  void netErrorRefreshRequest() override;

 protected:
  KPTaskListViewController() = default;

 private:
  const std::shared_ptr<ui::TableView>& tableView();
  void levelArrived(const foundation::Value& reply);
  // The level did not come: its place says so, with a retry.
  void levelFailed(const std::string& serverMessage);
  void showLevelFailure();
  // The tasks did not come: under the level in their place, else the screen's failure.
  void showTasksFailure();
  void tasksArrived(const foundation::Value& reply);
  void tasksFailed(const std::string& serverMessage);

  std::shared_ptr<ui::TableView> _tableView;
  std::vector<foundation::Value> _tasks;
  // The words of a level that did not come, shown above the tasks.
  std::optional<std::string> _levelFailure;
  std::optional<std::string> _tasksFailure;
  long long _currentLevel = 0;
  long long _currentExpCount = 0;
};
