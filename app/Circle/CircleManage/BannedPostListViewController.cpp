/*
 * Shows the banned users of one circle in a table, loads them in pages and removes a row once the
 * server has lifted the ban. requestData fetches from the start and replaces _dataArray, while
 * requestMoreData continues from _endStr and appends. Both hand a successful reply to applyEnd,
 * which stores the next _endStr and sets the footer. A cell's button comes back through the
 * delegate method, which opens a confirmation card whose callback runs relieve. The table reads
 * its rows straight from _dataArray, so a change there must be followed by a reload or a matching
 * row deletion.
 */
#include "app/Circle/CircleManage/BannedPostListViewController.h"

#include <algorithm>

#include "app/Circle/CircleManage/BannedPostModel.h"
#include "app/Circle/CircleManage/CircleManageAlertViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

// The reply's ban items, or nullptr when "data" is not a list.
const Value* listIn(const Value& data) {
  // The rows are nested: the reply's own "data" is an object, and the array sits under a second
  // "data" inside it, beside "endtime". The result points into the argument, so it is valid only
  // as long as that reply.
  if (!data.is_object() || !data.contains("data") || !data["data"].is_array()) return nullptr;
  return &data["data"];
}

}  // namespace

std::shared_ptr<BannedPostListViewController> BannedPostListViewController::initWithCircleID(const std::string& circleID) {
  return std::shared_ptr<BannedPostListViewController>(new BannedPostListViewController(circleID));
}

BannedPostListViewController::BannedPostListViewController(std::string circleID) : _circleID(std::move(circleID)) {}

void BannedPostListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("禁言列表");
  _dataArray.clear();
  // The table comes before the first request, because the reply handler returns at once when there
  // is no table to fill.
  createBannedTableView();
  requestData();
}

void BannedPostListViewController::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

void BannedPostListViewController::createBannedTableView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  auto table = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::plain);
  table->setAccessibilityIdentifier("bannedList");
  table->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setRowHeight(BannedPostTableViewCell::kRowHeight);
  // The table gets weak pointers, and the refresh blocks capture a plain this behind a weak one.
  // The screen's view owns the table, so strong pointers here would let the screen keep itself
  // alive.
  auto self = std::static_pointer_cast<BannedPostListViewController>(shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { requestData(); })));
  table->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { requestMoreData(); })));
  view()->addSubview(table);
  _bannedTableView = table;
}

void BannedPostListViewController::applyEnd(const Value& data) {
  _endStr = foundation::stringValue(data, "endtime");
  auto table = bannedTableView();
  auto footer = table ? table->refreshFooter() : nullptr;
  if (!footer) return;
  // The end state has to be undone as well as set: a refresh can bring a list with further pages
  // after an earlier load had reached the end.
  if (MHXfrReply::isLastPage(_endStr)) {
    footer->endRefreshingWithNoMoreData();
  } else {
    footer->resetNoMoreData();
  }
}

void BannedPostListViewController::appendItems(const Value& list) {
  for (const Value& item : list) _dataArray.push_back(BannedPostModel::modelWithDictionary(item));
}

void BannedPostListViewController::requestData() {
  MHXfrNetworkAPI::getCircleSilenceListByUserid(
      Value(UserManager::userid()), Value("0"), Value(_circleID), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          auto table = bannedTableView();
                          if (!table) return;
                          if (auto header = table->refreshHeader()) header->endRefreshing();
                          // Cleared when the reply arrives, not when the request goes out, so the
                          // old rows stay visible during the load and remain after a network
                          // error. Each branch below calls reloadData, since the table would
                          // otherwise still count the old rows.
                          _dataArray.clear();
                          if (!MHXfrReply::isCodeZero(reply)) {
                            table->reloadData();
                            showEmptyImageView();
                            toast(foundation::stringValue(reply, "msg"));
                            return;
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          applyEnd(data);
                          if (const Value* list = listIn(data)) {
                            removeEmptyImageView();
                            appendItems(*list);
                            table->reloadData();
                            return;
                          }
                          table->reloadData();
                          showEmptyImageView();
                          if (auto header = table->refreshHeader()) header->setHidden(true);
                          if (auto footer = table->refreshFooter()) footer->setFooterHidden(true);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          auto table = bannedTableView();
                          if (auto header = table ? table->refreshHeader() : nullptr) header->endRefreshing();
                          showEmptyImageView();
                        }),
      false);
}

void BannedPostListViewController::requestMoreData() {
  // _endStr changes only in applyEnd, which a refused reply or a network error does not reach, so
  // the next pull asks for the same page again.
  MHXfrNetworkAPI::getCircleSilenceListByUserid(
      Value(UserManager::userid()), Value(_endStr), Value(_circleID), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          auto table = bannedTableView();
                          if (!table) return;
                          // The footer stops refreshing before applyEnd decides whether the list
                          // has ended, so that decision is the last state set.
                          if (auto footer = table->refreshFooter()) footer->endRefreshing();
                          if (!MHXfrReply::isCodeZero(reply)) {
                            toast(foundation::stringValue(reply, "msg"));
                            return;
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          applyEnd(data);
                          if (const Value* list = listIn(data)) {
                            appendItems(*list);
                            table->reloadData();
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          auto table = bannedTableView();
                          if (auto footer = table ? table->refreshFooter() : nullptr) footer->endRefreshing();
                        }),
      false);
}

void BannedPostListViewController::showEmptyImageView() {
  // Takes away the picture of an earlier call first, so repeated failures leave one on screen and
  // not a stack.
  removeEmptyImageView();
  auto empty = KPShowEmptyImgageView::create("icon_collect_empty", "这里空空的");
  const ui::Rect bounds = view()->bounds();
  // The centre lies 64 above the middle: in a view 600 high it is at 236.
  empty->setCenter({bounds.width() / 2, bounds.height() / 2 - 64});
  view()->addSubview(empty);
  _emptyListImageView = empty;
}

void BannedPostListViewController::removeEmptyImageView() {
  if (auto shown = _emptyListImageView.lock()) shown->removeFromSuperview();
  _emptyListImageView.reset();
}

long BannedPostListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> BannedPostListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell is waiting for reuse and when it is of another type; a
  // new cell is made in either case.
  auto cell = std::dynamic_pointer_cast<BannedPostTableViewCell>(
      tableView.dequeueReusableCell(BannedPostTableViewCell::kReuseIdentifier));
  if (!cell) cell = BannedPostTableViewCell::create();
  cell->delegate = std::static_pointer_cast<BannedPostListViewController>(shared_from_this());
  cell->setModel(_dataArray.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

void BannedPostListViewController::bannedPostDidClickedRelieveButtonWithModel(
    const std::shared_ptr<BannedPostModel>& model) {
  if (!model) return;
  // The block holds the model by shared pointer, so the ban that was tapped is the one lifted even
  // if a refresh replaces _dataArray while the card is open.
  CircleManageAlertViewController::showCircleManageAlertViewOn(
      std::static_pointer_cast<ui::ViewController>(shared_from_this()), CircleManageAlertViewController::kLiftBan, "",
      CircleManageAlertViewController::shortenedUserName(model->nickname), "",
      foundation::guard(weak_from_this(), [this, model] { relieve(model); }), [] {});
}

void BannedPostListViewController::relieve(const std::shared_ptr<BannedPostModel>& model) {
  MHXfrNetworkAPI::delUserSilenceByUserid(
      Value(UserManager::userid()), Value(model->userid), Value(model->cid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, model](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            toast(foundation::stringValue(reply, "msg"));
                            return;
                          }
                          toast(kRelievedText);
                          // Looked up at reply time because rows may have moved: in A, B, C, the
                          // last is at 2 when tapped but at 1 if A was lifted in between. The
                          // match is by object, not by user id, so after a refresh the old model
                          // is not found and the table is left alone.
                          const auto found = std::find(_dataArray.begin(), _dataArray.end(), model);
                          if (found == _dataArray.end()) return;
                          const long row = static_cast<long>(found - _dataArray.begin());
                          // The row number is taken first because erase invalidates the iterator.
                          // The erase comes before the table is told, as the table checks its new
                          // row count against numberOfRowsInSection.
                          _dataArray.erase(found);
                          if (auto table = bannedTableView()) {
                            table->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)},
                                                          ui::TableViewRowAnimation::left);
                          }
                        }),
      [](const net::NetError&) {}, false);
}
