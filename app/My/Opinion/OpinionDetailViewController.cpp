/*
 * Shows one suggestion's conversation and lets the user add to it. Replies from OpinionRequests
 * become frame models in _messageFramesArray, kept oldest first, and the table callbacks read rows
 * and heights from there. _end remembers where the next older page starts. The target id has to be
 * set before the view loads, because viewDidLoad already requests the first page. Keyboard
 * notifications move the view and the bar, and _liftedBy ties the two movements together.
 */
#include "app/My/Opinion/OpinionDetailViewController.h"

#include <cmath>
#include <utility>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/My/Opinion/InputTabView.h"
#include "app/My/Opinion/OpinionRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/net/NetError.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

using foundation::Value;

namespace {

constexpr const char* kOpinionDetailCellIdentifier = "opinionMessage";
// The tags by which cellForRowAtIndexPath finds the time, bubble and text again in a reused cell.
constexpr long kOpinionDetailTimeTag = 1;
constexpr long kOpinionDetailBubbleTag = 2;
constexpr long kOpinionDetailTextTag = 3;

// Used to detect blank messages. The early return covers text without any other character, so the
// second search always finds one.
std::string opinionDetailTrimmedSpacesAndTabs(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Sets what is the same for every message; frames, texts and the bubble's colour follow in
// cellForRowAtIndexPath. The font size comes from OpinionMessageFrameModel, which also supplies
// the bubble's size, so the two should change together.
std::shared_ptr<ui::TableViewCell> opinionDetailMakeCell() {
  auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, kOpinionDetailCellIdentifier);
  cell->setBackgroundColor(graphics::Color::clear());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  auto time = ui::Label::create();
  time->setFont(graphics::Font::systemFont(11));
  time->setTextColor(graphics::Color::hex(0x999999));
  time->setTextAlignment(graphics::TextAlignment::center);
  time->setTag(kOpinionDetailTimeTag);
  cell->contentView()->addSubview(time);
  auto bubble = ui::View::create();
  bubble->layer()->setCornerRadius(6);
  bubble->setTag(kOpinionDetailBubbleTag);
  auto text = ui::Label::create();
  text->setFont(graphics::Font::systemFont(OpinionMessageFrameModel::kFontSize));
  text->setNumberOfLines(0);
  text->setTag(kOpinionDetailTextTag);
  bubble->addSubview(text);
  cell->contentView()->addSubview(bubble);
  return cell;
}

}  // namespace

std::shared_ptr<OpinionDetailViewController> OpinionDetailViewController::create() {
  return std::shared_ptr<OpinionDetailViewController>(new OpinionDetailViewController());
}

void OpinionDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("反馈详情");
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The layout leaves out 64 points of the screen height. On a screen 667 high this gives 603: the
  // table takes 0 to 563 and the bar 563 to 603.
  const double height = screen.height - 64;
  _tableView = ui::TableView::create({0, 0, screen.width, height - InputTabView::kHeight}, ui::TableViewStyle::plain);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setAccessibilityIdentifier("opinion.messages");
  auto self = std::static_pointer_cast<OpinionDetailViewController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
  _plugInTabBar = InputTabView::getInstance({0, height - InputTabView::kHeight, screen.width, InputTabView::kHeight});
  _plugInTabBar->goToCommentButtonBlock =
      foundation::guard(weak_from_this(), [this](const std::string& text) { postCommentText(text); });
  view()->addSubview(_plugInTabBar);
  // Scoped to the screen: they end with it.
  auto& center = foundation::NotificationCenter::defaultCenter();
  _keyboardShowObserver = center.addObserver(ui::Keyboard::kWillShowNotification, [this](const auto& notification) {
    const ui::Rect end = ui::Keyboard::frameEnd(notification);
    keyboardWillShow(end.y(), end.height());
  });
  _keyboardHideObserver = center.addObserver(ui::Keyboard::kWillHideNotification, [this](const auto& notification) {
    keyboardWillHide(ui::Keyboard::animationDuration(notification));
  });
  // Comes last because the reply handlers use _tableView.
  getData();
}

// Lifts the view if the rows are tall enough, then puts the bar on the keyboard. Take a view 603
// high and a keyboard top at 407: rows of 100 give 443 and no lift, rows of 300 give 643 and a
// lift of 40, and rows of 700 exceed the view and give 407 - 109 = 298.
void OpinionDetailViewController::keyboardWillShow(double keyboardTop, double keyboardHeight) {
  const double screenHeight = ui::Screen::mainScreen().bounds().height();
  double rowsHeight = 0;
  for (const auto& frame : _messageFramesArray) rowsHeight += frame.cellHeight();
  const double viewHeight = view()->bounds().height();
  if (keyboardTop + rowsHeight - 64 >= viewHeight) {
    _liftedBy = rowsHeight < viewHeight ? keyboardTop + rowsHeight - viewHeight - 64 : keyboardTop - 109;
    auto shown = view();
    const double lift = _liftedBy;
    // The block holds its own copies of the view and the distance, so it does not depend on this
    // controller or on later changes to _liftedBy.
    ui::View::animate(0.25, [shown, lift] { shown->setTransform(ui::AffineTransform::translation(0, -lift)); });
  }
  // Has to follow the lift, since placeBarAt adds _liftedBy. Rounding the height down lets the bar
  // overlap the keyboard by less than a point instead of leaving a gap.
  placeBarAt(screenHeight - std::floor(keyboardHeight) - InputTabView::kHeight);
}

void OpinionDetailViewController::keyboardWillHide(double duration) {
  // Cleared before placeBarAt runs, or the bar would end up too low by the old lift.
  _liftedBy = 0;
  auto shown = view();
  ui::View::animate(duration, [shown] { shown->setTransform(ui::AffineTransform::identity()); });
  placeBarAt(ui::Screen::mainScreen().bounds().height() - InputTabView::kHeight);
}

// Converts a screen position into the view's own coordinates. The lift is added because the view
// itself has moved up: for screenY 367, a view top of 64 and a lift of 40 the bar goes to 343, and
// 64 - 40 + 343 is 367 again.
void OpinionDetailViewController::placeBarAt(double screenY) {
  if (!_plugInTabBar) return;
  // The view's own top on the screen, before any lift.
  const auto shown = view();
  const auto holder = shown->superview();
  // Worked out from centre and bounds because a transform changes the frame but not these two.
  const double topInHolder = shown->center().y - shown->bounds().height() / 2;
  const double viewTop = holder ? holder->convertPoint({0, topInHolder}, nullptr).y : topInHolder;
  ui::Rect frame = _plugInTabBar->frame();
  frame.origin.y = screenY - viewTop + _liftedBy;
  _plugInTabBar->setFrame(frame);
}

void OpinionDetailViewController::getData() { request("0", true); }

// Until a reply has supplied a position, this asks from "0", the same start as getData.
void OpinionDetailViewController::getMoreData() { request(_end.empty() ? "0" : _end, false); }

// The newest flag is not sent; it tells pageReply whether to scroll to the bottom.
void OpinionDetailViewController::request(const std::string& start, bool newest) {
  OpinionRequests::getReplies(
      start, _targetid, "1",
      foundation::guard(weak_from_this(), [this, newest](Value& reply) { pageReply(reply, newest); }),
      foundation::guard(weak_from_this(), [this](const net::NetError& error) {
        if (auto header = _tableView->refreshHeader()) header->endRefreshing();
        UIViewControllerKP_helper::showMessage(*this, error.description());
      }));
}

void OpinionDetailViewController::pageReply(const Value& reply, bool newest) {
  // Done before any return, so the refresh header stops for failed and empty replies too.
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
  if (!MHXfrReply::isCodeZero(reply)) return;
  const Value& data = foundation::dictValue(reply, "data");
  const Value end = foundation::hasKey(data, "end") ? data["end"] : Value();
  // getMoreData sends this value back as its start; a last-page marker does not replace it.
  if (!MHXfrReply::isLastPage(end)) _end = foundation::stringValue(end);
  const Value items = foundation::hasKey(data, "data") ? data["data"] : Value();
  if (items.is_array()) {
    if (items.empty()) return;
    const double width = ui::Screen::mainScreen().bounds().width();
    // The reply lists the newest first; each goes on top of the rows shown.
    for (const Value& item : items) {
      OpinionMessageFrameModel frame;
      frame.setModel(OpionionMessageModel::messageWithDict(item), width);
      // A first reply of 5, 4, 3 gives the rows 3, 4, 5, and an older page of 2, 1 then makes them
      // 1 to 5.
      _messageFramesArray.insert(_messageFramesArray.begin(), std::move(frame));
    }
    _tableView->reloadData();
    // Older pages skip this, since the user who pulled them in is reading at the top.
    if (newest) scrollToBottom(false);
  } else if (items.is_string() && items.get<std::string>().empty() && MHXfrReply::isLastPage(end)) {
    // The end of the list can also arrive as an empty string in place of an array. The return
    // leaves the present refresh header in place.
    UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
    return;
  }
  // The pull-down is first installed here, so it is not available until a page has been handled.
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { getMoreData(); })));
}

void OpinionDetailViewController::scrollToBottom(bool animated) {
  // Without rows the index below would be -1.
  if (_messageFramesArray.empty()) return;
  _tableView->scrollToRowAtIndexPath({0, static_cast<long>(_messageFramesArray.size()) - 1},
                                     ui::TableViewScrollPosition::bottom, animated);
}

// Without a user id above 0 nothing is sent and no message appears. The trimmed text serves the
// blank check alone; the request carries the text as typed.
void OpinionDetailViewController::postCommentText(const std::string& text) {
  if (foundation::integerValue(Value(UserManager::userid())) <= 0) return;
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (opinionDetailTrimmedSpacesAndTabs(text).empty()) {
    UIViewControllerKP_helper::showMessage(*this, kSpacesText);
    return;
  }
  _cacheForCommentText = text;
  // The field is cleared after a zero code, so a rejected or failed message stays there for
  // another try. The server's msg, if present, is shown for either outcome.
  OpinionRequests::write(text, _targetid, foundation::guard(weak_from_this(), [this](Value& reply) {
    if (foundation::hasKey(reply, "msg")) UIViewControllerKP_helper::showMessage(*this, foundation::stringValue(reply, "msg"));
    if (!MHXfrReply::isCodeZero(reply)) return;
    const auto field = _plugInTabBar->plugInTextField();
    field->resignFirstResponder();
    field->setText("");
    _cacheForCommentText.clear();
    UIViewControllerKP_helper::showMessage(*this, kSentText);
    const Value& data = foundation::dictValue(reply, "data");
    // The new row is built from the content and time in the reply, not from the typed text, and
    // opid keeps the model's default. It goes to the end of the array, where the newest message
    // belongs.
    OpionionMessageModel message;
    message.content = foundation::stringValue(data, "content");
    message.time = foundation::stringValue(data, "time");
    OpinionMessageFrameModel frame;
    frame.setModel(std::move(message), ui::Screen::mainScreen().bounds().width());
    _messageFramesArray.push_back(std::move(frame));
    _tableView->reloadData();
    scrollToBottom(true);
  }), foundation::guard(weak_from_this(), [this](const net::NetError& error) {
    UIViewControllerKP_helper::showMessage(*this, error.description());
  }));
}

long OpinionDetailViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_messageFramesArray.size());
}

std::shared_ptr<ui::TableViewCell> OpinionDetailViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kOpinionDetailCellIdentifier);
  if (!cell) cell = opinionDetailMakeCell();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row outside the array returns the cell without filling it. A negative row turns into a very
  // large number in the cast and is caught here as well.
  if (row >= _messageFramesArray.size()) return cell;
  const OpinionMessageFrameModel& frame = _messageFramesArray[row];
  const auto content = cell->contentView();
  if (auto time = std::dynamic_pointer_cast<ui::Label>(content->viewWithTag(kOpinionDetailTimeTag))) {
    time->setFrame(frame.timeF());
    time->setText(NSDateUility::normalStringWithDate(foundation::doubleValue(Value(frame.model().time))));
  }
  if (auto bubble = content->viewWithTag(kOpinionDetailBubbleTag)) {
    bubble->setFrame(frame.textF());
    // An opid of 0 marks the user's own message and chooses the yellow bubble; other values get
    // grey.
    const bool own = frame.model().opid == 0;
    bubble->setBackgroundColor(own ? graphics::Color::hex(0xffc107) : graphics::Color::hex(0xe5e5e5));
    if (auto text = std::dynamic_pointer_cast<ui::Label>(bubble->viewWithTag(kOpinionDetailTextTag))) {
      // Leaves 10 points free on each side: a bubble of 200 by 50 holds a label of 180 by 30.
      text->setFrame({10, 10, frame.textF().size.width - 20, frame.textF().size.height - 20});
      text->setText(frame.model().content);
    }
  }
  return cell;
}

double OpinionDetailViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Uses the same range check as the cell callback, with a height of 0 for a row that has no
  // message.
  return row < _messageFramesArray.size() ? _messageFramesArray[row].cellHeight() : 0;
}

// Dragging the conversation closes the keyboard; its hide notification then removes the lift and
// returns the bar to the bottom.
void OpinionDetailViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  if (_plugInTabBar) _plugInTabBar->plugInTextField()->resignFirstResponder();
}
