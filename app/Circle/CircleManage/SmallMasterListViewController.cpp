/*
 * Loads a circle's applications page by page into _dataArray, which the table reads row by row,
 * and carries out the master's decision on each. A first page replaces the array and later pages
 * are added to it, with _endStr as the cursor between them. A tap on a card's button travels from
 * the cell through the delegate methods to decide, which asks for confirmation, then to
 * sendDecision, and on success to decided, which removes the row. The array must change before the
 * table is told, since the table takes its row count and models from it.
 */
#include "app/Circle/CircleManage/SmallMasterListViewController.h"

#include <algorithm>

#include "app/Circle/CircleManage/CircleManageAlertViewController.h"
#include "app/Circle/CircleManage/MemberManageTable.h"
#include "app/Circle/CircleManage/SmallMasterModel.h"
#include "app/Circle/CircleManage/SmallMasterTableViewCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetError.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

using foundation::Value;

}  // namespace

// Uses new because the constructor is protected and std::make_shared could not reach it.
std::shared_ptr<SmallMasterListViewController> SmallMasterListViewController::initWithCircleID(std::string circleID) {
  return std::shared_ptr<SmallMasterListViewController>(new SmallMasterListViewController(std::move(circleID)));
}

SmallMasterListViewController::SmallMasterListViewController(std::string circleID) : _circleID(std::move(circleID)) {}

void SmallMasterListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("申请列表");
  setEdgesForExtendedLayout(ui::RectEdge::none);
  _dataArray.clear();
  // The table must exist before the first request, as the reply handlers use it and its header and
  // footer.
  createTableView();
  requestFirstPage();
}

void SmallMasterListViewController::createTableView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("applicationList");
  _tableView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  auto self = std::static_pointer_cast<SmallMasterListViewController>(shared_from_this());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // The closures hold a bare this, so they are paired with a weak pointer; a strong one would make
  // the screen, its table and the header keep each other alive.
  _tableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { requestFirstPage(); })));
  _tableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { requestNextPage(); })));
  view()->addSubview(_tableView);
}

// --- Pages ---

void SmallMasterListViewController::requestFirstPage() {
  // The third argument is the cursor: "0" asks from the start of the list, while requestNextPage
  // passes _endStr.
  MHXfrNetworkAPI::applyListByUserid(
      Value(UserManager::userid()), Value(_circleID), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          _tableView->refreshHeader()->endRefreshing();
                          // The old rows go for any reply, whatever its code; only a transport
                          // failure leaves them standing.
                          _dataArray.clear();
                          _tableView->reloadData();
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          // Read before the items are looked at, so the footer's state is right
                          // for an empty page as well.
                          takeEnd(data);
                          const Value* items = foundation::find(data, "data");
                          if (items && items->is_array() && !items->empty()) {
                            if (auto empty = _emptyListImageView.lock()) empty->removeFromSuperview();
                            appendItems(*items);
                          } else {
                            showEmptyList();
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { _tableView->refreshHeader()->endRefreshing(); }),
      false);
}

void SmallMasterListViewController::requestNextPage() {
  MHXfrNetworkAPI::applyListByUserid(
      Value(UserManager::userid()), Value(_circleID), Value(_endStr), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // The spinner ends before takeEnd runs, so that what takeEnd sets is the
                          // footer's last state.
                          _tableView->refreshFooter()->endRefreshing();
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          takeEnd(data);
                          const Value* items = foundation::find(data, "data");
                          // An empty later page adds nothing and does not bring up the empty-list
                          // picture, since earlier rows may be showing.
                          if (items && items->is_array()) appendItems(*items);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { _tableView->refreshFooter()->endRefreshing(); }),
      false);
}

// Keeps the cursor for the next page and sets the footer to match. A reply without "end" counts as
// the last page and leaves the cursor empty.
void SmallMasterListViewController::takeEnd(const Value& data) {
  const Value* end = foundation::find(data, "end");
  _endStr = end ? foundation::stringValue(*end) : std::string();
  if (!end || MHXfrReply::isLastPage(*end)) {
    _tableView->refreshFooter()->endRefreshingWithNoMoreData();
  } else {
    _tableView->refreshFooter()->resetNoMoreData();
  }
}

// Adds to what is there without looking for duplicates: an application that comes on two pages
// gets two rows.
void SmallMasterListViewController::appendItems(const Value& items) {
  for (const Value& item : items) _dataArray.push_back(SmallMasterModel::initWithDic(item));
  _tableView->reloadData();
}

void SmallMasterListViewController::showEmptyList() {
  // Only a weak pointer is kept, as the view tree owns the picture. While one is still alive, a
  // second empty reply does not stack another on top.
  if (!_emptyListImageView.lock()) {
    auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(view(), "icon_collect_empty", "这里空空的");
    empty->sizeToFit();
    // Sits 64 points above the middle: in a view 600 points high the centre is at 236.
    empty->setCenter({view()->bounds().width() / 2, view()->bounds().height() / 2 - 64});
    _emptyListImageView = empty;
  }
  _tableView->refreshHeader()->setHidden(true);
  _tableView->refreshFooter()->setHidden(true);
}

// --- Rows ---

long SmallMasterListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> SmallMasterListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                        const ui::IndexPath& indexPath) {
  // The cast gives null both when there is no cell to reuse and when the cell is of another type;
  // either way a new one is made.
  auto cell = std::dynamic_pointer_cast<SmallMasterTableViewCell>(
      tableView.dequeueReusableCell(SmallMasterTableViewCell::kReuseIdentifier));
  if (!cell) cell = SmallMasterTableViewCell::create();
  const auto row = static_cast<std::size_t>(indexPath.row);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  // Set again for each row; the cell locks this pointer on a tap, so it does not keep the screen
  // alive.
  cell->delegate = std::static_pointer_cast<SmallMasterListViewController>(shared_from_this());
  cell->setModel(_dataArray.at(row));
  // The timeline begins at the first avatar and ends at the last. Of three rows, row 0 has no line
  // above and row 2 none below; a single row has neither. Both are set either way, because a
  // reused cell brings the state of its former row.
  cell->topVerticalLineView()->setHidden(row == 0);
  cell->bottomVerticalLineView()->setHidden(row + 1 == _dataArray.size());
  cell->setAccessibilityIdentifier("applicationRow" + std::to_string(row));
  return cell;
}

double SmallMasterListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Measures the same model that cellForRowAtIndexPath shows. A row beyond the array throws
  // std::out_of_range instead of reading past its end.
  return SmallMasterTableViewCell::getCellHeightWithModel(*_dataArray.at(static_cast<std::size_t>(indexPath.row)));
}

// --- Taps ---

void SmallMasterListViewController::smallMasterDidClickedThumbImageViewWithModel(
    const std::shared_ptr<SmallMasterModel>& model) {
  MemberManageTable::pushPersonalHomePage(model->userid, *this);
}

void SmallMasterListViewController::smallMasterDidClickedAgreeButtonWithModel(
    const std::shared_ptr<SmallMasterModel>& model) {
  decide(model, Decision::pass);
}

void SmallMasterListViewController::smallMasterDidClickedRefuseButtonWithModel(
    const std::shared_ptr<SmallMasterModel>& model) {
  decide(model, Decision::refuse);
}

// Nothing is sent until the confirmation card calls back. That closure holds the screen weakly, so
// a screen closed in the meantime sends nothing, and it carries the model instead of a row number,
// because rows may shift while the card is up.
void SmallMasterListViewController::decide(const std::shared_ptr<SmallMasterModel>& model, Decision decision) {
  const std::weak_ptr<SmallMasterListViewController> weak =
      std::static_pointer_cast<SmallMasterListViewController>(shared_from_this());
  CircleManageAlertViewController::showCircleManageAlertViewOn(
      std::static_pointer_cast<ui::ViewController>(shared_from_this()), decision == Decision::pass ? 2 : 3, "", MemberManageTable::cardName(model->nickname), "",
      [weak, model, decision] {
        if (auto screen = weak.lock()) screen->sendDecision(model, decision);
      },
      [] {});
}

void SmallMasterListViewController::sendDecision(const std::shared_ptr<SmallMasterModel>& model, Decision decision) {
  // The reply keeps the screen until it arrives.
  auto self = std::static_pointer_cast<SmallMasterListViewController>(shared_from_this());
  // An application without an id is sent without "applyid".
  const Value applyid = model->idStr.empty() ? Value() : Value(model->idStr);
  // A pass goes out as "1" and a refusal as "0". The row stays until a reply with code 0; any
  // other code shows the server's "msg", and a transport failure changes nothing on the screen.
  MHXfrNetworkAPI::applyOperationByUserid(
      Value(UserManager::userid()), applyid, Value(decision == Decision::pass ? "1" : "0"), Value("0"), Value("0"), "",
      [self, model, decision](Value& reply) {
        if (!MHXfrReply::isCodeZero(reply)) {
          UIViewControllerKP_helper::showMessage(*self, foundation::stringValue(reply, "msg"));
          return;
        }
        self->decided(model, decision);
      },
      [](const net::NetError&) {}, false);
}

// Looks the application up by pointer, not by id. If the first page was loaded again while the
// request was out, the array holds new objects and no row is removed here, but the message and the
// notification still go out.
void SmallMasterListViewController::decided(const std::shared_ptr<SmallMasterModel>& model, Decision decision) {
  UIViewControllerKP_helper::showMessage(*this, decision == Decision::pass ? "通过申请成功" : "拒绝申请成功");
  const auto found = std::find(_dataArray.begin(), _dataArray.end(), model);
  if (found != _dataArray.end()) {
    // The row number is taken first, since erase makes the iterator invalid. The erase then comes
    // before the table's deletion, so that the table finds one row fewer when it counts.
    const long row = static_cast<long>(found - _dataArray.begin());
    _dataArray.erase(found);
    if (decision == Decision::pass) {
      _tableView->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::left);
    } else {
      _tableView->reloadData();
    }
  }
  // The closure captures nothing of the screen, so the notification is posted even if the user has
  // left by then.
  foundation::dispatch::after(kRefreshMemberListDelay, [] {
    foundation::NotificationCenter::defaultCenter().post(kRefreshMemberListNotification);
  });
}
