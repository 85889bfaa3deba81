/*
 * Lists the users the logged-in user follows, with refresh, paging and an edit mode for
 * unfollowing. getRequestDataWithEnd carries the start of the page it asked for into both
 * callbacks; "0" means a refresh that replaces _dataArray, anything else a later page that is
 * appended. pageReply keeps the next start in _end for the footer. In edit mode the cells report
 * their cancel button to ClickStarCellCancelBt, which removes the entry once the server has
 * confirmed.
 */
#include "app/My/Fans/KPMyAttentionViewController.h"

#include <algorithm>
#include <utility>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/My/Fans/MyattentionGodListCell.h"
#include "app/My/MyScreenPush.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<KPMyAttentionViewController> KPMyAttentionViewController::create() {
  return std::shared_ptr<KPMyAttentionViewController>(new KPMyAttentionViewController());
}

void KPMyAttentionViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("我的关注");
  // Sent before the table exists, which is why the reply methods test _tableView. A reply that
  // came early would still fill _dataArray, and the table reads its rows from there.
  getRequestDataWithEnd("0");
  _rightButton = ui::Button::create(ui::Rect{0, 0, 30, 30});
  _rightButton->setImage(graphics::Image::named("icon_attention_edit"));
  _rightButton->setAccessibilityIdentifier("attention.edit");
  _rightButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { editItemButtonClick(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_rightButton));

  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 64}, ui::TableViewStyle::plain);
  _tableView->setBackgroundColor(graphics::Color::whiteColor());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::singleLine);
  _tableView->setSeparatorColor(changeColorToRGB("dfdfdf"));
  _tableView->setTableFooterView(ui::View::create());
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setAccessibilityIdentifier("attention.table");
  auto self = std::static_pointer_cast<KPMyAttentionViewController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // The header always starts over at "0", while the footer below reads _end at the moment of the
  // pull, not when the handler was made.
  _tableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { getRequestDataWithEnd("0"); })));
  _tableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { getRequestDataWithEnd(_end); })));
  view()->addSubview(_tableView);
}

void KPMyAttentionViewController::getRequestDataWithEnd(const std::string& end) {
  MHXfrNetworkAPI::getMyConcernListByUserid(
      Value(UserManager::userid()), Value(end), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(), [this, end](Value& reply) { pageReply(end, reply); }),
      foundation::guard(weak_from_this(), [this, end](const net::NetError&) { pageFailed(end, {}); }),
      ReplyStates::waitsUnderSpinner(!_dataArray.empty(), _tableView.get()));
}

void KPMyAttentionViewController::pageFailed(const std::string& start, const std::string& serverMessage) {
  // Stops the spinning control first, as both ways out below leave the method with the request
  // finished.
  endRefreshing(start);
  // Followings shown stay and a later page offers the retry at the list's
  // end; with none the failure shows.
  if (_dataArray.empty()) {
    // With nothing to show, the failure takes the screen, and its retry begins at the first page
    // whatever `start` was.
    ReplyStates::showFailure(*this, serverMessage,
                             foundation::guard(weak_from_this(), [this] { getRequestDataWithEnd("0"); }));
    return;
  }
  UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
  // Only a later page marks the list's end. A failed refresh from "0" with rows on screen gives
  // just the message, while a failed page from "40" gives both.
  if (foundation::integerValue(Value(start)) != 0 && _tableView) ReplyStates::showPageFailure(*_tableView, serverMessage);
}

void KPMyAttentionViewController::endRefreshing(const std::string& start) {
  if (!_tableView) return;
  // The start tells which control began the request: zero belongs to the header, anything else to
  // the footer. It is compared as a number, so the text's exact form doesn't matter.
  if (foundation::integerValue(Value(start)) == 0) {
    if (auto header = _tableView->refreshHeader()) header->endRefreshing();
  } else if (auto footer = _tableView->refreshFooter()) {
    footer->endRefreshing();
  }
}

void KPMyAttentionViewController::pageReply(const std::string& start, const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    pageFailed(start, MHXfrReply::message(reply));
    return;
  }
  endRefreshing(start);
  ReplyStates::showContent(*this);
  // Cleared only after the reply has passed the check, so a failed refresh keeps the old rows.
  // Later pages skip this and are appended.
  if (foundation::integerValue(Value(start)) == 0) _dataArray.clear();
  {
    const Value& data = foundation::dictValue(reply, "data");
    // Stored before the footer is set, since the last-page test below reads it.
    _end = foundation::stringValue(data, "end");
    if (_tableView) {
      if (auto footer = _tableView->refreshFooter()) {
        RefreshFooterRetry::clearShownFailure(*footer);
        if (MHXfrReply::isLastPage(_end)) {
          footer->endRefreshingWithNoMoreData();
        } else {
          // Needed after a refresh: if the list had been read to its end, the footer would
          // otherwise stay closed although the new first page has more to follow.
          footer->resetNoMoreData();
        }
      }
    }
    // Sent once per page, so it is copied into every record of that page and pages with different
    // values can stand side by side.
    const std::string cdn = foundation::stringValue(data, "cdn");
    for (const Value& item : foundation::arrayValue(data, "data")) {
      _dataArray.push_back(AttentionDashenModel::initWithDic(item, cdn));
    }
  }
  // After both the clearing and the appending, so the table never keeps a row count that
  // _dataArray doesn't have.
  if (_tableView) _tableView->reloadData();
}

void KPMyAttentionViewController::editItemButtonClick() {
  _bEditMode = !_bEditMode;
  // The mode reaches the cells only through cellForRowAtIndexPath, so the rows have to be built
  // again for the cancel buttons to appear or go.
  _tableView->reloadData();
  _rightButton->setImage(graphics::Image::named(_bEditMode ? "icon_attention_editing" : "icon_attention_edit"));
}

void KPMyAttentionViewController::ClickStarCellCancelBt(ui::Button& sender) {
  // The button's tag is taken as the row, and a value outside the list is ignored.
  const long row = sender.tag();
  if (row < 0 || static_cast<std::size_t>(row) >= _dataArray.size()) return;
  const AttentionDashenModel& model = _dataArray[static_cast<std::size_t>(row)];
  MHXfrNetworkAPI::sendDelMyPlazaConcernByUserid(
      Value(UserManager::userid()), Value(model.concern_id), Value("1"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // The row goes only when the server reports success; a refused or failed
                          // request leaves the list as it was.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          const std::string id = foundation::stringValue(foundation::dictValue(reply, "data"), "id");
                          // Looked up by concern_id and not by the tapped row, because a refresh
                          // or another removal may have shifted the rows while the request was
                          // under way. An id no longer in the list changes nothing.
                          const auto found = std::find_if(_dataArray.begin(), _dataArray.end(),
                                                          [&id](const auto& item) { return item.concern_id == id; });
                          if (found == _dataArray.end()) return;
                          _dataArray.erase(found);
                          // Also renews the row tags: when row 2 goes, the former row 3 must carry
                          // tag 2, or its button would act on the wrong user.
                          _tableView->reloadData();
                        }),
      [](const net::NetError&) {}, false);
}

long KPMyAttentionViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> KPMyAttentionViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MyattentionGodListCell>(
      tableView.dequeueReusableCell(MyattentionGodListCell::kReuseIdentifier));
  if (!cell) {
    cell = MyattentionGodListCell::create(ui::TableViewCellStyle::defaultStyle, MyattentionGodListCell::kReuseIdentifier);
  }
  // Set on every use, since a reused cell still carries the tag of its earlier row.
  cell->setTag(indexPath.row);
  cell->setCelldelegate(
      std::weak_ptr<ListCellDelegate>(std::static_pointer_cast<KPMyAttentionViewController>(sharedController())));
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataArray.size()) cell->setMySquare(_dataArray[row]);
  // Applied to new and reused cells alike; a reused one may have been last shown in the other
  // mode.
  cell->showCancelAttention(_bEditMode);
  return cell;
}

double KPMyAttentionViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // Follows the screen's width: 360 points give a row of 75, and 375 give 78.125.
  return ui::Screen::mainScreen().bounds().width() / 4.8;
}

void KPMyAttentionViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return;
  // Opens the page by userid, the followed person's id, whereas unfollowing uses concern_id.
  MyScreenPush::push(*this, AppScreens::shared().personalHomePage(_dataArray[row].userid));
}
