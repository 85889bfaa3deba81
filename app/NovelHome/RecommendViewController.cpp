/*
 * Shows one book list in a table and loads it page by page, the source being picked by _isTopic,
 * _isClass, _isAuthorWorks and then _requestType. viewDidLoad builds the table, sends the first
 * request and attaches the footer that asks for further pages. Replies go to one of three
 * handlers, which append to _dataArray, reload the table and set the footer's state. _endid holds
 * the cursor from the last reply and is sent back as the next start. Where a method takes isFresh,
 * true means a further page from the footer and false a first page.
 */
#include "app/NovelHome/RecommendViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/NovelHome/NVListTableView.h"
#include "app/Shared/BookLists/NVListCell.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

// The three choice tags tie the buttons made in layoutCheckView to the switch in imageSelectCheck,
// which maps 904, 905 and 906 to the filters "0", "1" and "2". A tag missing from that switch
// makes its button do nothing.
constexpr long kNovelFilterButtonTag = 903;
constexpr long kNovelFilterRecentTag = 904;
constexpr long kNovelFilterPopularTag = 905;
constexpr long kNovelFilterFinishedTag = 906;

double novelListScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// The reply's data, or a null value.
const Value& novelListData(const Value& reply) { return foundation::dictValue(reply, "data"); }

// 0 as a number or as text: the list has ended.
bool novelListEndIsZero(const Value& end) { return MHXfrReply::isLastPage(end); }

}  // namespace

// The controller has to be owned by a shared_ptr from the start, because the request handlers and
// button actions are guarded with weak_from_this(), which is empty for an object that no
// shared_ptr owns.
std::shared_ptr<RecommendViewController> RecommendViewController::create() {
  return std::shared_ptr<RecommendViewController>(new RecommendViewController());
}

void RecommendViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  // Offline, the setup stops at the message: no table, filter or footer is made and no request is
  // sent, so _recommendTableView stays null.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  ui::StatusHUD::showWithMaskType(ui::StatusHUDMaskType::none);
  createTableView();
  setATitleView(_titleName);
  // _type has to be set before sendFirstPage, which passes it to the tag request. "0" is the
  // filter behind "最近", the title layoutRightBaritem gives the button, so the button and the first
  // list agree.
  if (_isClass) {
    _type = "0";
    layoutRightBaritem();
    layoutCheckView();
  }
  sendFirstPage();

  // The controller owns the table, and the footer is handed to that table, so a strong reference
  // in this closure could keep the controller alive through its own view. The flags are tested in
  // the same order as in sendFirstPage, so that further pages come from the source of the first
  // one.
  std::weak_ptr<ui::ViewController> weakSelf = sharedController();
  auto footer = ui::RefreshFooter::create([weakSelf] {
    auto self = std::static_pointer_cast<RecommendViewController>(weakSelf.lock());
    if (!self) return;
    if (self->_isTopic) self->topicRefreshFooter();
    else if (self->_isClass) self->classRefreshFooter();
    else if (self->_isAuthorWorks) self->authorWorksRefreshFooter();
    else self->refreshFooter();
  });
  footer->setFooterHidden(true);
  _recommendTableView->setRefreshFooter(footer);
}

void RecommendViewController::createTableView() {
  const double width = novelListScreenWidth();
  const double height = ui::Screen::mainScreen().bounds().height() - 64;
  _recommendTableView = NVListTableView::create({0, 0, width, height}, ui::TableViewStyle::grouped);
  _recommendTableView->setAccessibilityIdentifier("novelListTable");
  _recommendTableView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  // Rows keep a 200 to 720 ratio to the screen width: on a screen 360 wide a row is 360 * 200 /
  // 720 = 100 high.
  _recommendTableView->setRowHeight(width * 200 / 720);
  _recommendTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _recommendTableView->setShowsVerticalScrollIndicator(false);
  _recommendTableView->setShowsHorizontalScrollIndicator(false);
  _recommendTableView->setBounces(true);
  view()->addSubview(_recommendTableView);
}

// Also the retry action that handleFailure hands out, so it reads the current fields instead of
// taking arguments: a retry on a class list uses the filter in _type at that moment. The flags win
// over _requestType, which is looked at only when all three are false.
void RecommendViewController::sendFirstPage() {
  if (_isTopic) {
    getTopicListRequestByType(_requestType, false, "0");
  } else if (_isClass) {
    getTagListRequestByTag(_labelTag, false, "0", _type);
  } else if (_isAuthorWorks) {
    getAuthorWorksRequest();
  } else if (_requestType == "19") {
    requestByType("19", "0", false);
  } else if (_requestType == "18") {
    updateRequestByStart("0", false);
  } else if (_requestType == "0") {
    getBookInfoRankIsFresh(false);
  } else {
    requestByType(_requestType, "0", false);
  }
}

// The cursor is kept as the Value the server sent, while the requests take their start as text, so
// it is converted here.
std::string RecommendViewController::endidText() const { return foundation::stringValue(_endid); }

// --- Footer actions ---

void RecommendViewController::topicRefreshFooter() { getTopicListRequestByType(_requestType, true, endidText()); }

void RecommendViewController::classRefreshFooter() { getTagListRequestByTag(_labelTag, true, endidText(), _type); }

void RecommendViewController::authorWorksRefreshFooter() { getAuthorWorksRequest(); }

// Type "18" has a request of its own that carries no type, so it must be told apart here just as
// in sendFirstPage.
void RecommendViewController::refreshFooter() {
  if (_requestType == "18") {
    updateRequestByStart(endidText(), true);
  } else {
    requestByType(_requestType, endidText(), true);
  }
}

// --- Requests ---

void RecommendViewController::getTopicListRequestByType(const std::string& type, bool isFresh,
                                                        const std::string& start) {
  // The lambdas capture a raw this, so they rely on guard and the weak pointer for the
  // controller's lifetime. Passing them on unguarded would leave a dangling pointer if the reply
  // came after the screen was gone.
  NVXfrNetworkAPI::getTopicInfoByUserid(
      Value("0"), Value("0"), Value("0"), Value(type), Value(start),
      foundation::guard(weak_from_this(), [this, isFresh](Value& reply) { handleTopicReply(isFresh, reply); }),
      foundation::guard(weak_from_this(),
                        [this, isFresh](const net::NetError&) { handleFailure(!isFresh, kTimeoutToast); }),
      false);
}

void RecommendViewController::requestByType(const std::string& type, const std::string& start, bool isFresh) {
  NVXfrNetworkAPI::getMainRecommendByUserid(
      Value("0"), Value("0"), Value("0"), Value(type), Value(start),
      foundation::guard(weak_from_this(),
                        [this, isFresh](Value& reply) { handleListReply(ListKind::mainRecommend, isFresh, reply); }),
      foundation::guard(weak_from_this(),
                        [this, isFresh](const net::NetError&) { handleFailure(!isFresh, kTimeoutToast); }),
      false);
}

void RecommendViewController::updateRequestByStart(const std::string& start, bool isFresh) {
  NVXfrNetworkAPI::getMainUpdateByUserid(
      Value("0"), Value("0"), Value("0"), Value(start),
      foundation::guard(weak_from_this(),
                        [this, isFresh](Value& reply) { handleListReply(ListKind::mainUpdate, isFresh, reply); }),
      foundation::guard(weak_from_this(),
                        [this, isFresh](const net::NetError&) { handleFailure(!isFresh, kTimeoutToast); }),
      false);
}

void RecommendViewController::getTagListRequestByTag(const std::string& tag, bool isFresh, const std::string& start,
                                                     const std::string& type) {
  // A filter change starts the list again: replies for the filter before are dropped.
  const auto ticket = isFresh ? _tagBooks.current() : _tagBooks.next();
  NVXfrNetworkAPI::getTagBookByUserid(
      _userid ? Value(*_userid) : Value(), Value("0"), Value("0"), Value(start), Value(tag), Value(type), Value("0"),
      ticket.keep(foundation::guard(
          weak_from_this(), [this, isFresh](Value& reply) { handleListReply(ListKind::tagBooks, isFresh, reply); })),
      ticket.keep(foundation::guard(weak_from_this(),
                                    [this, isFresh](const net::NetError&) { handleFailure(!isFresh, kTimeoutToast); })),
      false);
}

void RecommendViewController::getBookInfoRankIsFresh(bool isFresh) {
  NVXfrNetworkAPI::getLabelRankByUserid(
      Value("0"), Value("0"), Value("0"), Value("0"), Value("0"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, isFresh](Value& reply) { handleListReply(ListKind::labelRank, isFresh, reply); }),
      foundation::guard(weak_from_this(),
                        [this, isFresh](const net::NetError&) { handleFailure(!isFresh, kTimeoutToast); }),
      false);
}

// Serves both the first page and the footer, with _endid alone deciding where to start: 0 before
// any page has come, then the last nonzero end. A retry through sendFirstPage therefore also
// continues from _endid.
void RecommendViewController::getAuthorWorksRequest() {
  const std::string userid = UserManager::userid().empty() ? "0" : UserManager::userid();
  const std::string start = std::to_string(foundation::integerValue(_endid));
  NVXfrNetworkAPI::getAuthorBooksByUserid(
      Value(userid), Value(_author_bookid), Value("1"), Value("1"), Value(start), Value("作者更多小说"), Value("0"),
      foundation::guard(weak_from_this(), [this](Value& reply) { handleAuthorWorksReply(reply); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { handleFailure(authorWorksFirstPage(), kTimeoutToast); }),
      true);
}

// --- Replies ---

void RecommendViewController::handleListReply(ListKind kind, bool isFresh, const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    handleFailure(!isFresh, MHXfrReply::message(reply));
    return;
  }
  ui::StatusHUD::dismiss();
  showsContent();
  const Value& data = novelListData(reply);
  const Value end = data.is_object() && data.contains("end") ? data["end"] : Value();
  const bool lastPage = novelListEndIsZero(end);
  if (isFresh) {
    // The closing page of a longer list does not overwrite the cursor: with _endid at 40 and an
    // end of 0, it stays 40. A first page always stores its end, even 0, so that no cursor of an
    // earlier list is left over.
    if (!lastPage) _endid = end;
  } else {
    _endid = end;
    // Only the tag list is emptied, because a filter change asks for a first page while the rows
    // of the previous filter are still showing. Clearing here and not when the request is sent
    // keeps those rows visible until the new ones are ready.
    if (kind == ListKind::tagBooks) _dataArray.clear();
    // The previous filter may have run to its end, and endFooterRefreshing leaves a footer in
    // noMoreData alone, so the footer has to be reopened before the new list can load further
    // pages.
    if (auto footer = _recommendTableView->refreshFooter()) RefreshFooterEnd::reopen(*footer);
  }
  // The page that ends the list shows its rows too.
  appendItems(foundation::arrayValue(data, "data"));
  // The rows are appended before the footer is updated, because footerNoMoreData passes on whether
  // _dataArray has any.
  showRows();
  if (lastPage) {
    footerNoMoreData();
  } else {
    endFooterRefreshing();
  }
}

// Unlike the other lists, this one has a section header fed by the reply's data object. Both
// header values are set before showRows so that the reload picks them up.
void RecommendViewController::handleTopicReply(bool isFresh, const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    handleFailure(!isFresh, MHXfrReply::message(reply));
    return;
  }
  ui::StatusHUD::dismiss();
  showsContent();
  const Value& data = novelListData(reply);
  appendItems(foundation::arrayValue(data, "data"));
  _recommendTableView->setIsSectionHeader(true);
  if (data.is_object()) _recommendTableView->setZhuantiDic(data);
  showRows();
  const Value end = data.is_object() && data.contains("end") ? data["end"] : Value();
  if (isFresh) {
    const Value start = data.is_object() && data.contains("start") ? data["start"] : Value();
    // _endid still holds the start this page was asked with, so the comparison must come before
    // _endid is replaced below. The list ends when the reply's start matches it or when end is
    // zero.
    if (foundation::looselyEqual(_endid, start) || novelListEndIsZero(end)) {
      footerNoMoreData();
    } else {
      endFooterRefreshing();
    }
    // A zero or missing end leaves the earlier cursor in place.
    if (foundation::integerValue(end) != 0) _endid = end;
  } else {
    _endid = end;
    if (novelListEndIsZero(end)) {
      footerNoMoreData();
    } else {
      endFooterRefreshing();
    }
  }
}

void RecommendViewController::handleAuthorWorksReply(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    // _endid has not been changed yet, so authorWorksFirstPage still describes the request that
    // failed.
    handleFailure(authorWorksFirstPage(), MHXfrReply::message(reply));
    return;
  }
  endFooterRefreshing();
  ui::StatusHUD::dismiss();
  showsContent();
  const Value& data = novelListData(reply);
  const Value end = data.is_object() && data.contains("end") ? data["end"] : Value();
  // Only a nonzero end is stored, since zero is what authorWorksFirstPage reads as no page loaded
  // yet.
  if (foundation::integerValue(end) != 0) _endid = end;
  // The page that ends the list shows its rows too.
  appendItems(foundation::arrayValue(data, "data"));
  showRows();
  if (novelListEndIsZero(end)) footerNoMoreData();
}

// Passes on whether rows are already showing as well as whether a first page failed, since the two
// differ: after a filter change a first page can fail while the old filter's rows are still there.
void RecommendViewController::handleFailure(bool firstPage, const std::string& words) {
  ui::StatusHUD::dismiss();
  if (!_recommendTableView) return;
  ReplyStates::showListFailure(*this, *_recommendTableView, !_dataArray.empty(), firstPage, words,
                               foundation::guard(weak_from_this(), [this] { sendFirstPage(); }));
}

void RecommendViewController::showsContent() {
  ReplyStates::showContent(*this);
  if (auto footer = _recommendTableView->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
}

bool RecommendViewController::authorWorksFirstPage() const { return foundation::integerValue(_endid) == 0; }

// A reply whose list is not an array adds nothing, and the rows already loaded stay.
void RecommendViewController::appendItems(const Value& items) {
  if (!items.is_array()) return;
  for (const Value& item : items) _dataArray.push_back(NVListModel::initWithDic(item));
}

// Changing _dataArray does not by itself refresh the screen: each change is followed by handing
// the array over and then reloading, in that order.
void RecommendViewController::showRows() {
  _recommendTableView->setDataArray(_dataArray);
  _recommendTableView->reloadData();
}

void RecommendViewController::endFooterRefreshing() {
  if (!_recommendTableView) return;
  if (auto footer = _recommendTableView->refreshFooter()) {
    // noMoreData is left as it is, because ending the refresh would take the footer out of its end
    // state.
    if (footer->state() != ui::RefreshState::noMoreData) footer->endRefreshing();
  }
}

void RecommendViewController::footerNoMoreData() {
  if (!_recommendTableView) return;
  if (auto footer = _recommendTableView->refreshFooter()) RefreshFooterEnd::showEnd(*footer, !_dataArray.empty());
}

// --- Class filter ---

void RecommendViewController::layoutRightBaritem() {
  _rightButton = ui::Button::create({0, 0, 40, 40});
  _rightButton->setTag(kNovelFilterButtonTag);
  _rightButton->setTitle("最近");
  _rightButton->titleLabel()->setFont(graphics::Font::systemFont(18));
  _rightButton->setTitleColor(graphics::Color::black());
  _rightButton->setAccessibilityIdentifier("novelListFilterButton");
  _rightButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { rightButtonClick(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_rightButton));
}

// The menu is built at its full size, then collapsed and hidden. The button frames are computed
// from the full size, so the collapse must come last.
void RecommendViewController::layoutCheckView() {
  const double width = novelListScreenWidth();
  _selectView = ui::View::create({width - width / 4, 0, width / 4, width / 3 - 5});
  _selectView->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  _selectView->layer()->setCornerRadius(5);
  _selectView->setClipsToBounds(true);
  _selectView->setUserInteractionEnabled(true);
  _selectView->setAccessibilityIdentifier("novelListFilterMenu");
  view()->addSubview(_selectView);
  view()->bringSubviewToFront(_selectView);

  const double w = _selectView->frame().width();
  const double h = _selectView->frame().height();
  const struct {
    const char* title;
    long tag;
  } kChoices[] = {{"最近", kNovelFilterRecentTag}, {"人气", kNovelFilterPopularTag}, {"完结", kNovelFilterFinishedTag}};
  double y = 5;
  // Each separator takes 10.5 in height: 4.5 above, 1 for the line and 5 below. On a screen 720
  // wide h is 235, so the first button is 67.83 high and the other two 67.33; the last one ends at
  // 228.5, inside the menu.
  const double firstHeight = h / 3 - 10.5;
  for (std::size_t i = 0; i < std::size(kChoices); ++i) {
    auto button = ui::Button::create({7, y, w - 14, i == 0 ? firstHeight : firstHeight - 0.5});
    button->setTitle(std::string(kChoices[i].title));
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("ffffff"));
    button->titleLabel()->setFont(graphics::Font::systemFont(16));
    button->setBackgroundImage(graphics::Image::named("grouplist_item_bg_normal"), ui::ControlState::highlighted);
    button->setTag(kChoices[i].tag);
    button->onClick = foundation::guard(weak_from_this(), [this](ui::Control& sender) {
      imageSelectCheck(static_cast<ui::Button&>(sender));
    });
    _selectView->addSubview(button);
    y = button->frame().maxY();
    if (i + 1 < std::size(kChoices)) {
      auto separator = ui::ImageView::create(ui::Rect{5, y + 4.5, w - 10, 1});
      separator->setImage(graphics::Image::named("newxian"));
      _selectView->addSubview(separator);
      y = separator->frame().maxY() + 5;
    }
  }
  _selectView->setFrame({width, 0, 0, 0});
  _selectView->setHidden(true);
}

void RecommendViewController::rightButtonClick() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
  }
  if (!_selectView) return;
  if (!_selectView->isHidden()) {
    hiddenSelectView();
    return;
  }
  const double width = novelListScreenWidth();
  // The view is unhidden before the animation so that its growth from the right edge can be seen.
  // The target frame must equal the one in layoutCheckView, because the buttons were placed for
  // that size.
  _selectView->setHidden(false);
  auto selectView = _selectView;
  ui::View::animate(0.1, [selectView, width] { selectView->setFrame({width - width / 4, 0, width / 4, width / 3 - 5}); });
}

void RecommendViewController::hiddenSelectView() {
  if (!_selectView) return;
  const double width = novelListScreenWidth();
  std::weak_ptr<ui::View> weakView = _selectView;
  // Hiding waits for the animation to end, or the menu would vanish before it shrank. isHidden
  // therefore stays false while it closes.
  ui::View::animate(
      0.1, [selectView = _selectView, width] { selectView->setFrame({width, 0, 0, 0}); },
      [weakView](bool) {
        if (auto selectView = weakView.lock()) selectView->setHidden(true);
      });
}

void RecommendViewController::imageSelectCheck(ui::Button& button) {
  std::string filter;
  std::string title;
  switch (button.tag()) {
    case kNovelFilterRecentTag: filter = "0"; title = "最近"; break;
    case kNovelFilterPopularTag: filter = "1"; title = "人气"; break;
    case kNovelFilterFinishedTag: filter = "2"; title = "完结"; break;
    default: return;
  }
  hiddenSelectView();
  // The button's title is the record of the active filter, so it is compared before being replaced
  // at the end. Choosing "最近" while the button already says "最近" just closes the menu, without a
  // request.
  if (_rightButton && _rightButton->currentTitle() != title) {
    _type = filter;
    getTagListRequestByTag(_labelTag, false, "0", _type);
    _recommendTableView->setContentOffset({0, 0});
  }
  if (_rightButton) _rightButton->setTitle(title);
}
