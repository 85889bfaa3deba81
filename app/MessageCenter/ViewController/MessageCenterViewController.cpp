/*
 * Draws a fixed table whose badges follow the counters of the shared MessageCenter. Requests go
 * out with at most a failure callback; the numbers themselves come back through the counter
 * subscriptions, which store the count, clear the row's failure mark and reload the table. The row
 * number ties the parts together: it selects the title, the count, the failure mark, the
 * accessibility identifiers and the screen to open. The table has to exist before the
 * subscriptions are made, because their callbacks reload it.
 */
#include "app/MessageCenter/ViewController/MessageCenterViewController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/View/MessageCenterTableViewCell.h"
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"
#include "app/MessageCenter/ViewController/KPCommentPraisedViewController.h"
#include "app/MessageCenter/ViewController/NotificationViewController.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

struct MessageRow {
  const char* title;
  const char* icon;
};

// The position in this array is the row number that observeCounts, requestCounts and screenForRow
// spell out as literals, so moving an entry means changing all three with it.
constexpr std::array<MessageRow, MessageCenterViewController::kRowCount> kRows{{
    {"系统通知", "system_notification"},
    {"漫画评论", "comic_comment"},
    {"漫画评论的赞", "comic_comment_praise"},
    {"小说评论", "fiction_comment"},
    {"小说评论的赞", "fiction_comment_praise"},
}};

}  // namespace

std::shared_ptr<MessageCenterViewController> MessageCenterViewController::create() {
  return std::shared_ptr<MessageCenterViewController>(new MessageCenterViewController());
}

void MessageCenterViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(kTitle);
  getUserid();
  createTableView();
  observeCounts();
}

// A blank id is stored as "0", the value viewWillAppear takes to mean that nobody is logged in.
void MessageCenterViewController::getUserid() {
  const std::string userid = UserManager::userid();
  _userid = isBlankString(userid) ? "0" : userid;
}

void MessageCenterViewController::createTableView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _messageTableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::plain);
  _messageTableView->setRowHeight(MessageCenterTableViewCell::kRowHeight);
  _messageTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _messageTableView->setShowsVerticalScrollIndicator(false);
  _messageTableView->setShowsHorizontalScrollIndicator(false);
  _messageTableView->setBackgroundColor(graphics::Color::rgb255(246, 246, 246));
  // A clear header 3 points high leaves a narrow gap above the first row.
  auto header = ui::View::create({0, 0, view()->bounds().width(), 3});
  header->setBackgroundColor(graphics::Color::clear());
  _messageTableView->setTableHeaderView(header);
  _messageTableView->setAccessibilityIdentifier("messageCenter.list");
  // The table gets only weak references to its data source and delegate. The controller owns the
  // table, so strong ones would form a cycle and neither would be released.
  auto self = std::static_pointer_cast<MessageCenterViewController>(sharedController());
  _messageTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _messageTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_messageTableView);
}

void MessageCenterViewController::observeCounts() {
  auto& center = MessageCenter::sharedMessageCenter();
  // Pairs each counter with its row in kRows. The row is written out because it is also the index
  // into _counts and _failed.
  const std::array<std::pair<MessageCenter::Counter*, long>, kRowCount> rows{{
      {&center.systemNoticeNum(), 0},
      {&center.comicCommentNum(), 1},
      {&center.comicCommentPraisedNum(), 2},
      {&center.novelCommentNum(), 3},
      {&center.fictionCommentPraisedNum(), 4},
  }};
  for (const auto& [counter, row] : rows) {
    // The callback holds a bare this, so the subscription is kept in a member and lives with the
    // screen. The capture is spelled row = row because a structured binding cannot be captured by
    // name before C++20.
    _subscriptions.push_back(counter->observe([this, row = row](std::int64_t, std::int64_t count) {
      _counts[static_cast<std::size_t>(row)] = count;
      // A count that arrives ends an earlier failure, so the next drawing of the row shows the
      // number again.
      _failed[static_cast<std::size_t>(row)] = false;
      _messageTableView->reloadData();
    }));
  }
}

void MessageCenterViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  requestCounts();
  if (_userid == "0") UIViewControllerKP_helper::showMessage(*this, kLoggedOutText);
}

void MessageCenterViewController::requestCounts() {
  // Builds the failure callback for one row. It is tied to a weak reference, so a request still
  // under way does not keep the screen alive.
  const auto failedRow = [this](long row) {
    return foundation::guard(weak_from_this(),
                             [this, row](const std::string& serverMessage) { countFailed(row, serverMessage); });
  };
  auto& center = MessageCenter::sharedMessageCenter();
  center.requestNoticeNumber(failedRow(0));
  center.requestComicCommentNumber(failedRow(1));
  center.requestNovelCommentNumber(failedRow(3));
  // No row shows this count, so it is requested without a failure callback.
  center.requestPlazaCommentNumber();
  center.latestComicCommentPraisedNumber(failedRow(2));
  center.latestFictionCommentPraisedNumber(failedRow(4));
}

// Only the mark is set; a count received earlier stays in _counts. An empty server message gives
// no toast, but the row is still redrawn with its failure.
void MessageCenterViewController::countFailed(long row, const std::string& serverMessage) {
  _failed[static_cast<std::size_t>(row)] = true;
  if (!serverMessage.empty()) UIViewControllerKP_helper::showMessage(*this, serverMessage);
  _messageTableView->reloadData();
}

long MessageCenterViewController::numberOfRowsInSection(ui::TableView&, long) { return kRowCount; }

double MessageCenterViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return MessageCenterTableViewCell::kRowHeight;
}

std::shared_ptr<ui::TableViewCell> MessageCenterViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MessageCenterTableViewCell>(
      tableView.dequeueReusableCell(MessageCenterTableViewCell::kReuseIdentifier));
  if (!cell) cell = MessageCenterTableViewCell::create();
  // The unsigned cast turns a negative row into a huge number, so the single comparison below
  // rejects both ends and returns an unfilled cell.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= kRows.size()) return cell;
  cell->fill(kRows[row].title, kRows[row].icon, _counts[row]);
  // The failure goes on after fill, which has just set the badge from the stored count. A tap on
  // it runs requestCounts for the whole table, not for this row alone.
  if (_failed[row]) {
    cell->showCountFailure(foundation::guard(weak_from_this(), [this] { requestCounts(); }),
                           "messageCenter.badge." + std::to_string(row));
  }
  cell->setAccessibilityIdentifier("messageCenter.row." + std::to_string(row));
  cell->isReadView()->setAccessibilityIdentifier("messageCenter.badge." + std::to_string(row));
  cell->setLineViewVisibleAtIndexPath(indexPath.row, kRowCount - 1);
  return cell;
}

// Comics and novels share a screen class and differ by the argument: row 1 passes true and row 3
// false, row 2 passes type 0 and row 4 type 1. An unknown row gives null, which
// didSelectRowAtIndexPath treats as nothing to open.
std::shared_ptr<ui::ViewController> MessageCenterViewController::screenForRow(long row) const {
  switch (row) {
    case 0:
      return NotificationViewController::create();
    case 1:
      return CommentMessageViewController::create(true);
    case 2:
      return KPCommentPraisedViewController::create(0);
    case 3:
      return CommentMessageViewController::create(false);
    case 4:
      return KPCommentPraisedViewController::create(1);
    default:
      return nullptr;
  }
}

void MessageCenterViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Checked before a screen is created, so a tap while offline only shows the text and leaves the
  // navigation stack as it was.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, kOfflineText);
    return;
  }
  auto screen = screenForRow(indexPath.row);
  auto navigation = navigationController();
  if (!screen || !navigation) return;
  screen->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(screen, true);
}
