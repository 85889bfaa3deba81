/*
 * Shows the user's suggestions as a table that loads page by page. getData asks from "0";
 * pageReply appends the rows to _dataArray, keeps the reply's cursor in _end and installs a footer
 * whose pull runs loadReplyMoreData, which asks again from _end. A tapped row is kept in
 * _indexPathRow, so that its red point can be hidden when the screen next appears. viewDidLoad has
 * to run before the paging methods, because it creates the table they use without a null check.
 */
#include "app/My/Opinion/OpinionListViewController.h"

#include <utility>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/My/MyScreenPush.h"
#include "app/My/Opinion/OpinionDetailViewController.h"
#include "app/My/Opinion/OpinionRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using foundation::Value;

namespace {

constexpr const char* kOpinionListCellIdentifier = "opinionCell";
constexpr double kOpinionListRowHeight = 60;
// The tags are how cellForRowAtIndexPath and viewWillAppear find the subviews of a cell again;
// they must match those set in opinionListMakeCell.
constexpr long kOpinionListContentTag = 1;
constexpr long kOpinionListTimeTag = 2;
constexpr long kOpinionListPointTag = 3;

// Builds the fixed layout once per cell; the row's data is filled in later. At width 320 the
// labels run from 15 to 285 and the 10-point dot starts at 295, centred in the 60-point row (y
// from 25 to 35). The line takes the last point of the height.
std::shared_ptr<ui::TableViewCell> opinionListMakeCell(double width) {
  auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, kOpinionListCellIdentifier);
  cell->setBackgroundColor(graphics::Color::whiteColor());
  const auto content = cell->contentView();
  auto text = ui::Label::create({15, 10, width - 50, 20});
  text->setFont(graphics::Font::systemFont(14));
  text->setTextColor(graphics::Color::hex(0x333333));
  text->setTag(kOpinionListContentTag);
  content->addSubview(text);
  auto time = ui::Label::create({15, 32, width - 50, 18});
  time->setFont(graphics::Font::systemFont(12));
  time->setTextColor(graphics::Color::hex(0x999999));
  time->setTag(kOpinionListTimeTag);
  content->addSubview(time);
  auto point = ui::ImageView::create(ui::Rect{width - 25, kOpinionListRowHeight / 2 - 5, 10, 10});
  point->setImage(graphics::Image::named("red_point"));
  point->setTag(kOpinionListPointTag);
  content->addSubview(point);
  content->addSubview(UIViewLineView::createLineViewWithXYWidth(0, kOpinionListRowHeight - 1, width));
  return cell;
}

}  // namespace

std::shared_ptr<OpinionListViewController> OpinionListViewController::create() {
  return std::shared_ptr<OpinionListViewController>(new OpinionListViewController());
}

void OpinionListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("反馈列表");
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 64}, ui::TableViewStyle::plain);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setAccessibilityIdentifier("opinion.listTable");
  auto self = std::static_pointer_cast<OpinionListViewController>(sharedController());
  // The table gets weak pointers because this screen already owns the table; strong ones in both
  // directions would keep both alive.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
  getData();
}

void OpinionListViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // On the first appearance no row has been opened yet, so there is nothing to hide.
  if (!_indexPathRow || !_tableView) return;
  // The opened row may have no cell at this moment, for example after scrolling away, hence the
  // null checks.
  if (auto cell = _tableView->cellForRowAtIndexPath({0, *_indexPathRow})) {
    if (auto point = cell->contentView()->viewWithTag(kOpinionListPointTag)) point->setHidden(true);
  }
}

void OpinionListViewController::getData() { request("0"); }

void OpinionListViewController::loadReplyMoreData() {
  // The footer cannot fire again while the page loads.
  if (auto footer = _tableView->refreshFooter()) footer->endRefreshingWithNoMoreData();
  // _end stays empty until a page brings a nonzero end; until then a pull asks from the beginning
  // again.
  request(_end.empty() ? "0" : _end);
}

// Shared by the first load and the footer pulls. Both outcomes must leave the footer usable:
// pageReply decides its state on success, and the failure callback reopens it here.
void OpinionListViewController::request(const std::string& start) {
  OpinionRequests::getReplies(
      start, "0", "0", foundation::guard(weak_from_this(), [this](Value& reply) { pageReply(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError& error) {
        // loadReplyMoreData closed the footer before asking, so without this a network error would
        // end the paging for good.
        reopenFooter();
        UIViewControllerKP_helper::showMessage(*this, error.description());
      }));
}

void OpinionListViewController::reopenFooter() {
  // The first request runs before a footer exists, so a failure there has nothing to reopen.
  if (auto footer = _tableView->refreshFooter()) footer->resetNoMoreData();
}

void OpinionListViewController::pageReply(const Value& reply) {
  const Value* items = MHXfrReply::listIn(reply, "data");
  if (!items) {
    // A failed page leaves the list open for another pull.
    reopenFooter();
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  // A reply without "end" gives an empty Value, which both the cursor check and isLastPage below
  // then receive.
  const Value end = foundation::hasKey(data, "end") ? data["end"] : Value();
  // A zero or missing end does not overwrite the cursor. After a page with end "120" and then one
  // with "0", _end is still "120".
  if (foundation::integerValue(end) != 0) _end = foundation::stringValue(end);
  std::vector<OpinionListModel> page;
  for (const Value& item : *items) page.push_back(OpinionListModel::initWithDic(item));
  // A page that ends with the last row shown is one already shown: it is
  // dropped whole, and the footer stays with no more to load. The page that
  // ends the list shows its rows too.
  const bool repeated = !page.empty() && !_dataArray.empty() && page.back().id == _dataArray.back().id;
  if (!repeated && !page.empty()) {
    // The models are moved out of page, so the comparison of last ids has to be finished before
    // this loop.
    for (OpinionListModel& model : page) _dataArray.push_back(std::move(model));
    _tableView->reloadData();
    // Each accepted page installs a new footer in place of the one closed by loadReplyMoreData, so
    // the next pull can fire. A repeated or empty page skips this and leaves the footer closed.
    _tableView->setRefreshFooter(
        ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { loadReplyMoreData(); })));
  }
  if (!MHXfrReply::isLastPage(end)) return;
  // Runs after the footer may have been replaced, so the end state lands on the one now shown.
  // With an empty first page there is no footer, and just the message appears.
  if (auto footer = _tableView->refreshFooter()) RefreshFooterEnd::showEnd(*footer, !_dataArray.empty());
  UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
}

long OpinionListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> OpinionListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kOpinionListCellIdentifier);
  if (!cell) cell = opinionListMakeCell(ui::Screen::mainScreen().bounds().width());
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Guards the array access. A negative row becomes a huge unsigned number in the cast and is
  // caught by the same test.
  if (row >= _dataArray.size()) return cell;
  const OpinionListModel& model = _dataArray[row];
  const auto content = cell->contentView();
  if (auto text = std::dynamic_pointer_cast<ui::Label>(content->viewWithTag(kOpinionListContentTag))) text->setText(model.content);
  if (auto time = std::dynamic_pointer_cast<ui::Label>(content->viewWithTag(kOpinionListTimeTag))) {
    // The model keeps the time as text; wrapping it in a Value lets doubleValue turn it into
    // seconds for the formatter.
    time->setText(NSDateUility::normalStringWithDate(foundation::doubleValue(Value(model.time))));
  }
  // Set in both directions for each row, because a reused cell still carries the point state of
  // its previous row.
  if (auto point = content->viewWithTag(kOpinionListPointTag)) point->setHidden(model.status != "1");
  cell->setAccessibilityIdentifier("opinion.row." + model.id);
  return cell;
}

double OpinionListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kOpinionListRowHeight; }

void OpinionListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Comes before the range check, so the highlight is cleared even when no detail screen opens.
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return;
  auto detail = OpinionDetailViewController::create();
  detail->setUserid(UserManager::userid());
  detail->setTargetid(_dataArray[row].id);
  // Recorded before the push, so viewWillAppear knows the row when the user comes back.
  _indexPathRow = indexPath.row;
  MyScreenPush::push(*this, detail);
}
