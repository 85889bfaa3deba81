/*
 * Loads the user's level and the daily tasks with two independent requests and shows both in one
 * table, the level as the table's header and the tasks as its rows. The replies can come in either
 * order, so each part's failure is kept in an optional and drawn again when the other part
 * arrives. The table is made on the first call of tableView(). Rows come from _tasks, and a tap in
 * a row returns through the cell's handler to goToDoTask, which leaves this screen and picks a
 * tab.
 */
#include "app/Rewards/KPTaskListViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/User/UserManager.h"
#include "app/Rewards/KPTaskListTableViewCell.h"
#include "app/Rewards/KPTaskListViewHeaderView.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

constexpr double kKPTLSectionHeight = 21;
// Only a starting height for the level header, which resizes itself to its contents; the level's
// failure view is given this height as it stands.
constexpr double kKPTLFirstHeaderHeight = 190;
// Positions in the tab bar, counted from 0. They must follow the order of the tabs, and goToDoTask
// also takes the first stack as the comic one, so moving a tab means changing both.
constexpr std::size_t kKPTLComicTab = 0;
constexpr std::size_t kKPTLCircleTab = 3;

// Nothing is put between the base and "app/", so the base must bring its own closing slash. The
// action is added without escaping.
std::string taskListURL(const char* action) { return MHXfrSettings::shared().comicBase() + "app/?c=Pay&a=" + action; }

// Null when there is no delegate or window, or when the window's root is not a tab bar controller;
// the caller has to check.
std::shared_ptr<ui::TabBarController> taskTabRoot() {
  auto delegate = ui::Application::shared()->delegate();
  auto window = delegate ? delegate->window() : nullptr;
  return window ? std::dynamic_pointer_cast<ui::TabBarController>(window->rootViewController()) : nullptr;
}

}  // namespace

std::shared_ptr<KPTaskListViewController> KPTaskListViewController::create() {
  return std::shared_ptr<KPTaskListViewController>(new KPTaskListViewController());
}

void KPTaskListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("任务");
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  layoutNavagationBar();
}

void KPTaskListViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  requestData();
}

void KPTaskListViewController::layoutNavagationBar() {
  auto bill = ui::Button::create(ui::Rect{0, 0, 50, 22});
  bill->setTitle("账单");
  bill->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  bill->titleLabel()->setFont(graphics::Font::systemFont(18));
  bill->sizeToFit();
  bill->setClipsToBounds(true);
  bill->setAccessibilityIdentifier("taskBill");
  // The button hangs on this controller's navigation item, so the handler holds the controller
  // weakly to avoid a cycle.
  bill->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { rightBtnHandler(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(bill));
}

void KPTaskListViewController::rightBtnHandler() {
  auto bill = AppScreens::shared().pointBills();
  if (bill && navigationController()) navigationController()->pushViewController(bill, true);
}

void KPTaskListViewController::requestData() {
  requestLevelInfo();
  requestTaskList();
}

void KPTaskListViewController::requestLevelInfo() {
  const std::string userid = UserManager::userid();
  // A user id that reads as 0 sends nothing and runs neither callback, so the screen stays as it
  // was.
  if (foundation::intValue(Value(userid)) == 0) return;
  MHXfrNetworkAPI::getUserLevelInfoByUserid(
      Value(userid), Value("0"), Value("0"), taskListURL("get_member_socre_read"),
      foundation::guard(weak_from_this(), [this](Value& reply) { levelArrived(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { levelFailed({}); }), true);
}

void KPTaskListViewController::levelFailed(const std::string& serverMessage) {
  UIViewControllerKP_helper::showMessage(*this, serverMessage.empty() ? std::string("获取等级信息失败") : serverMessage);
  // Stored even when the text is empty: an empty string means a failure without a server message,
  // while an unset optional means no failure.
  _levelFailure = serverMessage;
  showLevelFailure();
}

void KPTaskListViewController::showLevelFailure() {
  // Over the tasks, the level's place says it failed and a tap there asks
  // again; with no tasks the screen's own failure says it all.
  if (!_levelFailure || _tasks.empty()) return;
  // Takes the place of any level header from an earlier load. The retry asks for the level alone,
  // so the task rows stay untouched.
  tableView()->setTableHeaderView(ReplyStates::sectionFailureView(
      {0, 0, view()->bounds().width(), kKPTLFirstHeaderHeight}, *_levelFailure,
      foundation::guard(weak_from_this(), [this] { requestLevelInfo(); }), "level"));
}

void KPTaskListViewController::requestTaskList() {
  const std::string userid = UserManager::userid();
  if (foundation::intValue(Value(userid)) == 0) return;
  MHXfrNetworkAPI::getDaliyTaskInfoByUserid(
      Value(userid), Value("0"), Value("0"), taskListURL("get_member_task_info"),
      foundation::guard(weak_from_this(), [this](Value& reply) { tasksArrived(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { tasksFailed({}); }), true);
}

void KPTaskListViewController::levelArrived(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    levelFailed(MHXfrReply::message(reply));
    return;
  }
  _levelFailure.reset();
  const Value& levels = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
  // Only the first entry counts. An empty list becomes an empty object, which has no next_reward,
  // so the method ends below without touching the header.
  const Value level = levels.is_array() && !levels.empty() ? levels.front() : Value::object();
  _currentLevel = foundation::intValue(level, "exp_lv_id");
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  // Saved before the check on next_reward, so a level without one still updates the stored id.
  defaults.setString(UIViewControllerKP_helper::kExpLevelKey, foundation::stringValue(level, "exp_lv_id"));
  defaults.synchronize();
  const Value* nextReward = foundation::find(level, "next_reward");
  if (!nextReward || nextReward->is_null()) return;
  // The span of the level, used as the right-hand number of the bar. With next_exp 300 and cur_exp
  // 100 it is 200, and an exp_next of 50 then shows as "50/200", a quarter full.
  _currentExpCount = foundation::intValue(level, "next_exp") - foundation::intValue(level, "cur_exp");
  const Value currentInfo{{KPTaskListViewHeaderView::kIconImageNameKey, "icon_level_" + std::to_string(_currentLevel)}};
  Value nextInfo{{KPTaskListViewHeaderView::kIconImageNameKey, "icon_level_" + std::to_string(_currentLevel + 1)}};
  // The rewards are a JSON array held as text. If it does not parse, is no array or is empty,
  // nextInfo gets no "reward" key and keeps just the icon.
  const auto rewards = foundation::parseJSON(foundation::stringValue(*nextReward));
  if (rewards && rewards->is_array() && !rewards->empty()) nextInfo["reward"] = *rewards;
  const auto& table = tableView();
  auto header = KPTaskListViewHeaderView::create({0, 0, view()->bounds().width(), kKPTLFirstHeaderHeight});
  // showTasksFailure recognises the level header by this identifier, so the two strings must stay
  // equal.
  header->setAccessibilityIdentifier("taskLevelHeader");
  // This call also sets the header's final height, so it comes before the table receives the
  // header.
  header->layoutSubviewsWithCurrentLevelInfo(currentInfo, foundation::intValue(level, "exp_next"), _currentExpCount,
                                             nextInfo);
  table->setTableHeaderView(header);
  // The tasks failed first: under the level they say so in their place.
  showTasksFailure();
}

void KPTaskListViewController::tasksArrived(const Value& reply) {
  // Tasks of another shape than a list of objects are no tasks.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    tasksFailed(MHXfrReply::message(reply));
    return;
  }
  UIViewControllerKP_helper::removeErrorImage(*this);
  ReplyStates::showListEndContent(*tableView());
  // Cleared so that a level arriving later does not bring back an outdated failure. An empty list
  // is a valid answer too: it leaves no rows and no failure.
  _tasksFailure.reset();
  _tasks.clear();
  for (const Value& task : foundation::arrayValue(foundation::dictValue(reply, "data"), "data")) _tasks.push_back(task);
  // numberOfRowsInSection and cellForRowAtIndexPath read _tasks, so the reload waits until it is
  // filled.
  tableView()->reloadData();
  // A level that failed while there were no rows was kept but not drawn; now that there are rows
  // it can take its place above them.
  showLevelFailure();
}

void KPTaskListViewController::tasksFailed(const std::string& serverMessage) {
  UIViewControllerKP_helper::showMessage(*this, serverMessage.empty() ? std::string("获取任务列表失败") : serverMessage);
  // Rows shown before stay. With none, under the level that came the tasks
  // say so in their place; with nothing at all the screen's failure shows.
  if (!_tasks.empty()) return;
  // Kept so that levelArrived can show it under the level if that reply comes later.
  _tasksFailure = serverMessage;
  showTasksFailure();
}

void KPTaskListViewController::showTasksFailure() {
  // The check below reads _tableView directly, because tableView() would create the table just to
  // find out that it has no header.
  if (!_tasksFailure) return;
  // The list is made when the level comes: without it there is no header.
  const auto header = _tableView ? _tableView->tableHeaderView() : nullptr;
  if (header && header->accessibilityIdentifier() == "taskLevelHeader") {
    UIViewControllerKP_helper::removeErrorImage(*this);
    // The screen-wide picture goes first, as it would cover the level; the retry here asks for the
    // tasks alone.
    ReplyStates::showListEndFailure(*tableView(), *_tasksFailure,
                                    foundation::guard(weak_from_this(), [this] { requestTaskList(); }));
    return;
  }
  UIViewControllerKP_helper::isRequestError(*this, *_tasksFailure);
}

void KPTaskListViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  requestData();
}

// Task 1 only returns to the root of the current stack. Task 5 opens the circle tab, and every
// other id, listed in taskName or not, opens the comic tab and scrolls its first screen to the
// recommendations.
void KPTaskListViewController::goToDoTask(long long taskId) {
  auto navigation = navigationController();
  if (taskId == 1) {
    if (navigation) navigation->popToRootViewController(true);
    return;
  }
  // The pop can drop the last owner of this controller while its method is still running; this
  // pointer keeps it alive to the end.
  auto protector = shared_from_this();
  if (navigation) navigation->popToRootViewController(false);
  auto tabRoot = taskTabRoot();
  if (!tabRoot) return;
  if (taskId == 5) {
    tabRoot->setSelectedIndex(kKPTLCircleTab);
    return;
  }
  tabRoot->setSelectedIndex(kKPTLComicTab);
  const auto& stacks = tabRoot->viewControllers();
  if (stacks.empty()) return;
  auto comicStack = std::dynamic_pointer_cast<ui::NavigationController>(stacks.front());
  if (!comicStack || comicStack->viewControllers().empty()) return;
  AppScreens::shared().scrollToRecommendations(comicStack->viewControllers().front());
}

const std::shared_ptr<ui::TableView>& KPTaskListViewController::tableView() {
  if (_tableView) return _tableView;
  _tableView = ui::TableView::create(view()->bounds());
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setAccessibilityIdentifier("taskTable");
  auto self = std::static_pointer_cast<KPTaskListViewController>(shared_from_this());
  // The controller owns the table, so the table gets weak pointers back; strong ones would keep
  // both alive.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // Under the network-error picture, should one be showing.
  view()->insertSubview(_tableView, 0);
  return _tableView;
}

long KPTaskListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_tasks.size());
}

double KPTaskListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return KPTaskListTableViewCell::kHeight;
}

double KPTaskListViewController::heightForHeaderInSection(ui::TableView&, long) { return kKPTLSectionHeight; }

std::shared_ptr<ui::View> KPTaskListViewController::viewForHeaderInSection(ui::TableView& tableView, long) {
  auto header = ui::View::create({0, 0, tableView.bounds().width(), kKPTLSectionHeight});
  header->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fee699"));
  auto title = ui::Label::create();
  title->setText("每日任务");
  title->setFont(graphics::Font::systemFont(16));
  title->setTextColor(graphics::Color::black());
  title->setFrame({11, 0, tableView.bounds().width() - 11, kKPTLSectionHeight});
  header->addSubview(title);
  return header;
}

std::shared_ptr<ui::TableViewCell> KPTaskListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<KPTaskListTableViewCell>(
      tableView.dequeueReusableCell(KPTaskListTableViewCell::kIdentifier));
  if (!cell) cell = KPTaskListTableViewCell::create();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Guards against a row beyond _tasks; a reused cell then keeps its former task.
  if (row < _tasks.size()) cell->setDict(_tasks[row]);
  cell->setIndexPath(indexPath);
  // Set on every use because cells are recycled. The cell passes the id from its own dictionary,
  // so the handler does not depend on the row, and the weak guard avoids a cycle through table and
  // cell.
  cell->setGoToBtnHandler(foundation::guard(weak_from_this(), [this](long long taskId) { goToDoTask(taskId); }));
  return cell;
}
