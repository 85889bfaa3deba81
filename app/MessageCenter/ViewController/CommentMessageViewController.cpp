/*
 * Runs two paged comment lists side by side: replies to the user and the user's own comments, each
 * a table on its own page of a horizontal pager. Each list has its own rows, end marker, request
 * in flight and prefetch flag, so neither waits for the other. An answer goes through applyPage,
 * which appends models, has the text layouts prepared and only then reloads the table. Taps on a
 * row's parts call the methods that reply, delete, report or open a thread, with the row's model.
 */
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"

#include <cmath>

#include "app/General/Categorys/UINavigationControllerIOS7Support.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/MessageCenter/Model/MessageCommentModel.h"
#include "app/MessageCenter/Model/MessageCommentReplyModel.h"
#include "app/MessageCenter/View/CommentAboutMeTableViewCell.h"
#include "app/MessageCenter/View/CommentMessageTableViewCell.h"
#include "app/MessageCenter/View/MessageTabStrip.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

using foundation::Value;

namespace {

constexpr double kTabAnimation = 0.2;

ui::Rect commentMessageScreen() { return ui::Screen::mainScreen().bounds(); }

// "%f" writes six decimals, so a width of 250 becomes "250.000000".
std::string widthText(double width) { return foundation::StringFormat::format("%f", {Value(width)}); }

}  // namespace

std::shared_ptr<CommentMessageViewController> CommentMessageViewController::create(bool isComic) {
  return std::shared_ptr<CommentMessageViewController>(new CommentMessageViewController(isComic));
}

CommentMessageViewController::~CommentMessageViewController() {
  // The tap watch and the reply bar are attached outside this screen's own members, so they are
  // taken down here instead of going with it.
  _tapBehind.remove();
  if (auto bar = _plugInTabBar.lock()) bar->removeFromSuperview();
}

void CommentMessageViewController::showMessage(const std::string& text) {
  UIViewControllerKP_helper::showMessage(*this, text);
}

bool CommentMessageViewController::isOffline() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

void CommentMessageViewController::getUserid() {
  const std::string userid = UserManager::userid();
  // Both list requests send this id, so a blank one is replaced by "0" before the first request.
  _userid = isBlankString(userid) ? "0" : userid;
}

// --- Loading ---

void CommentMessageViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _commentEnd = 0;
  _aboutEnd = 0;
  _ifLoadMore = true;
  _aboutIfLoadMore = true;
  setATitleView(kTitle);
  _messageCommentArr.clear();
  _abouteMeCommentArr.clear();
  // The order counts from here on: the requests need the user id and the tables, and the refresh
  // controls are hung on tables that showUIHUD creates.
  getUserid();
  showUIHUD();
  setUpRefresh();
  commentRequestWithStartid("0");
  aboutMeRequestWithStartid("0");
  if (auto navigation = navigationController()) {
    if (auto edge = UINavigationControllerIOS7Support::screenEdgePanGestureRecognizer(*navigation)) {
      // The pager's pan waits until the screen-edge gesture has failed. Otherwise a swipe from the
      // edge to go back could be taken for a page turn.
      _bigScrollView->panGestureRecognizer()->requireGestureRecognizerToFail(edge);
    }
  }
}

void CommentMessageViewController::showUIHUD() {
  const double width = commentMessageScreen().width();
  const double stripHeight = width * 73 / 720;
  _tabs = MessageTabStrip::create(view(), width, stripHeight, kRepliesTag);
  // On a screen 720 wide the strip is 73 high, the buttons 180 wide and the gap 100: the first
  // starts at (720 - 360 - 100) / 2 + 10 = 140, the second at 140 + 180 + 100 = 420.
  const double buttonWidth = width / 4;
  const double gap = width * 100 / 720;
  const double firstX = (width - 2 * width / 4 - gap) / 2 + 10;
  // The strip looks for its buttons at its first tag and the one after, so kMyCommentsTag has to
  // be kRepliesTag + 1.
  auto replies = MessageViews::tabButton({firstX, 0, buttonWidth, stripHeight}, "评论回复", kRepliesTag);
  auto mine = MessageViews::tabButton({firstX + buttonWidth + gap, 0, buttonWidth, stripHeight}, "我的评论",
                                      kMyCommentsTag);
  replies->setSelected(true);
  for (const auto& button : {replies, mine}) {
    button->setAccessibilityIdentifier(button->tag() == kRepliesTag ? "commentMessage.tab.replies"
                                                                    : "commentMessage.tab.mine");
    button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control& sender) {
                        selectItemButtonClick(static_cast<ui::Button&>(sender));
                      }));
    _tabs->topView()->addSubview(button);
  }
  // Has to come after the buttons, since it takes its first position from the replies button.
  _tabs->addUnderline();
  // The pager must exist before makeTable, which reads its height and adds the table to it.
  createScrollView(_tabs->topView()->frame().maxY());
  _commentTabelView = makeTable(0, "commentMessage.replies");
  _abountMeTableView = makeTable(width, "commentMessage.mine");
  createCommentBar();
}

void CommentMessageViewController::createScrollView(double top) {
  const ui::Rect screen = commentMessageScreen();
  _bigScrollView = ui::ScrollView::create({0, top, screen.width(), screen.height() - top - 64});
  // Tells the pager from the two tables when scrolling ends, as this screen is the delegate of all
  // three.
  _bigScrollView->setTag(kPagerTag);
  _bigScrollView->setPagingEnabled(true);
  _bigScrollView->setShowsHorizontalScrollIndicator(false);
  _bigScrollView->setShowsVerticalScrollIndicator(false);
  // Two pages wide but no higher than its own frame, so the pager moves only sideways and leaves
  // vertical scrolling to the tables.
  _bigScrollView->setContentSize({screen.width() * 2, _bigScrollView->frame().height()});
  _bigScrollView->setContentOffset({0, 0});
  _bigScrollView->setAccessibilityIdentifier("commentMessage.pages");
  _bigScrollView->setDelegate(
      std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<CommentMessageViewController>(sharedController())));
  view()->addSubview(_bigScrollView);
}

std::shared_ptr<ui::TableView> CommentMessageViewController::makeTable(double x, const char* identifier) {
  auto table = ui::TableView::create({x, 0, commentMessageScreen().width(), _bigScrollView->frame().height()},
                                     ui::TableViewStyle::plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setShowsVerticalScrollIndicator(false);
  table->setShowsHorizontalScrollIndicator(false);
  table->setBackgroundColor(MessageViews::color("efefef"));
  table->setAccessibilityIdentifier(identifier);
  // One object serves both tables, so the row methods below compare the table's address to know
  // which list is meant.
  auto self = std::static_pointer_cast<CommentMessageViewController>(sharedController());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _bigScrollView->addSubview(table);
  return table;
}

void CommentMessageViewController::setUpRefresh() {
  // The tables own these controls and the screen owns the tables; a strong reference to the screen
  // in the blocks would close a circle.
  auto weak = weak_from_this();
  _commentTabelView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak, [this] { refreshHeader(); })));
  _commentTabelView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak, [this] { refreshFooter(); })));
  _abountMeTableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak, [this] { aboutRefreshHeader(); })));
  _abountMeTableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak, [this] { aboutRefreshFooter(); })));
}

// --- Pages ---

void CommentMessageViewController::commentRequestWithStartid(const std::string& start) {
  // Holds the start of the request under way. Asking for the same start again is ignored until the
  // answer comes, while a different start goes through: "0" twice sends one request, "0" and then
  // "40" sends two.
  if (_repliesAsked == start) return;
  _repliesAsked = start;
  const bool first = start == "0";
  auto done = foundation::guard(weak_from_this(), [this, first](Value& reply) {
    // Cleared before the page is handled, so that a retry or a further pull can ask for the same
    // start again.
    _repliesAsked.reset();
    applyPage(List::replies, reply, first);
  });
  auto failed = foundation::guard(weak_from_this(), [this, first](const net::NetError&) {
    // A network failure reports no server message; pageFailed gets an empty text for it.
    _repliesAsked.reset();
    pageFailed(List::replies, first, {});
  });
  // The spinner is considered for the first page only; further pages load while the rows stay in
  // use.
  const bool showHUD = first && ReplyStates::waitsUnderSpinner(!_messageCommentArr.empty(), _commentTabelView.get());
  if (_isComic) {
    MHXfrNetworkAPI::getCommentReplyUserByUserid(
        Value(_userid), Value(start), Value("0"), Value("0"),
        MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment_reply_user", done, failed, showHUD);
  } else {
    NVXfrNetworkAPI::getCommentReplyUserByUserid(Value(_userid), Value(start), Value("0"), Value("0"), done, failed,
                                                 showHUD);
  }
}

void CommentMessageViewController::aboutMeRequestWithStartid(const std::string& start) {
  // Works like commentRequestWithStartid but with a marker of its own, so both first pages can be
  // under way together.
  if (_mineAsked == start) return;
  _mineAsked = start;
  const bool first = start == "0";
  auto done = foundation::guard(weak_from_this(), [this, first](Value& reply) {
    _mineAsked.reset();
    applyPage(List::myComments, reply, first);
  });
  auto failed = foundation::guard(weak_from_this(), [this, first](const net::NetError&) {
    _mineAsked.reset();
    pageFailed(List::myComments, first, {});
  });
  const bool showHUD = first && ReplyStates::waitsUnderSpinner(!_abouteMeCommentArr.empty(), _abountMeTableView.get());
  if (_isComic) {
    MHXfrNetworkAPI::getCommentuserByUserid(Value(_userid), Value(start), Value("0"), Value("0"),
                                            MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment_user",
                                            done, failed, showHUD);
  } else {
    NVXfrNetworkAPI::getCommentUserByUserid(Value(_userid), Value(start), Value("0"), Value("0"), done, failed,
                                            showHUD);
  }
}

// Reached both from a failed request and from applyPage when an answer holds no usable page; only
// the second can bring a message from the server.
void CommentMessageViewController::pageFailed(List list, bool firstPage, const std::string& serverMessage) {
  auto table = tableFor(list);
  const bool hasRows = list == List::replies ? !_messageCommentArr.empty() : !_abouteMeCommentArr.empty();
  // The prefetch may ask for the page again once the user scrolls.
  (list == List::replies ? _ifLoadMore : _aboutIfLoadMore) = true;
  // Each list says so in its own page: the tabs and the other list stay.
  ReplyStates::showPartListFailure(*this, *table, hasRows, firstPage, serverMessage,
                                   foundation::guard(weak_from_this(), [this, list] {
                                     // A retry starts again from the first page of the list that
                                     // failed, not from the page that was asked for.
                                     if (list == List::replies) {
                                       commentRequestWithStartid("0");
                                     } else {
                                       aboutMeRequestWithStartid("0");
                                     }
                                   }));
}

bool CommentMessageViewController::pullWithoutNetwork(ui::RefreshComponent& pull) {
  // Returns true when it has already dealt with the pull. The spinner is ended here because no
  // request follows that would end it.
  if (!isOffline()) return false;
  showMessage(kOfflineText);
  pull.endRefreshing();
  return true;
}

void CommentMessageViewController::refreshHeader() {
  if (!pullWithoutNetwork(*_commentTabelView->refreshHeader())) commentRequestWithStartid("0");
}

void CommentMessageViewController::refreshFooter() {
  if (!pullWithoutNetwork(*_commentTabelView->refreshFooter())) {
    // Goes on from the marker applyPage stored last. willDisplayCell calls this too, so it also
    // runs without a pull by the user.
    commentRequestWithStartid(foundation::stringValue(_commentEnd));
  }
}

void CommentMessageViewController::aboutRefreshHeader() {
  if (!pullWithoutNetwork(*_abountMeTableView->refreshHeader())) aboutMeRequestWithStartid("0");
}

void CommentMessageViewController::aboutRefreshFooter() {
  if (!pullWithoutNetwork(*_abountMeTableView->refreshFooter())) {
    // The same for the user's own comments, with their separate marker.
    aboutMeRequestWithStartid(foundation::stringValue(_aboutEnd));
  }
}

std::shared_ptr<ui::TableView> CommentMessageViewController::tableFor(List list) const {
  return list == List::replies ? _commentTabelView : _abountMeTableView;
}

void CommentMessageViewController::endRefreshing(List list) {
  auto table = tableFor(list);
  // A page may have been asked for by either control, so both are ended; a table may also lack one
  // of them.
  if (auto header = table->refreshHeader()) header->endRefreshing();
  if (auto footer = table->refreshFooter()) footer->endRefreshing();
}

// Turns one answer into rows: check its shape, drop old rows after a header pull, store the
// marker, append the models, then have the layouts prepared. The table is reloaded only in the
// last step.
void CommentMessageViewController::applyPage(List list, const Value& reply, bool firstPage) {
  // A page is a list of messages, or the end of the list without one.
  const Value& data = foundation::dictValue(reply, "data");
  const bool endOnly = MHXfrReply::hasData(reply, MHXfrReply::DataShape::object) && !foundation::hasKey(data, "data") &&
                       foundation::hasKey(data, "end") && MHXfrReply::isLastPage(data.at("end"));
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page) && !endOnly) {
    // Leaves before any row, marker or pull state is touched, so a bad answer costs the user
    // nothing already on screen.
    pageFailed(list, firstPage, MHXfrReply::message(reply));
    return;
  }
  auto shown = tableFor(list);
  ReplyStates::showPartListContent(*shown);
  if (auto footer = shown->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
  if (list == List::replies) {
    foundation::debugLog(std::string(_isComic ? "#pragma mark - 评论请求" : "小说用户评论列表   --- ") +
                         foundation::writeJSON(reply));
    // Prefetching is allowed again with every usable page. This must stay ahead of the last-page
    // check below, which may switch it off.
    _ifLoadMore = true;
  } else {
    _aboutIfLoadMore = true;
  }
  auto table = tableFor(list);
  auto header = table->refreshHeader();
  // A header that still spins means the user pulled to refresh. The old rows go only now, with the
  // new page in hand, and endRefreshing must not run before this test or the new rows would be
  // added to the old.
  if (header && header->isRefreshing()) {
    list == List::replies ? _messageCommentArr.clear() : _abouteMeCommentArr.clear();
  }
  const Value end = foundation::hasKey(data, "end") ? data.at("end") : Value();
  Value& marker = list == List::replies ? _commentEnd : _aboutEnd;
  // A missing or zero end keeps the previous marker: after an end of 40, an answer with 0 leaves
  // the next footer request at 40.
  if (foundation::integerValue(end) != 0) marker = end;
  const bool lastPage = MHXfrReply::isLastPage(end);
  if (lastPage) {
    showMessage(kNoMoreText);
    (list == List::replies ? _ifLoadMore : _aboutIfLoadMore) = false;
  }
  // Collects each text with the width it will be shown at. A reply row adds one entry, or two when
  // it quotes a comment; a row of the user's own comments adds one.
  Value layouts = Value::array();
  for (const Value& item : foundation::arrayValue(data, "data")) {
    if (list == List::replies) {
      auto model = MessageCommentModel::initWithDic(item);
      _messageCommentArr.push_back(model);
      layouts.push_back(Value{{"commentStr", model->mainCommentStr()}, {"width", widthText(model->maxWidth())}});
      if (auto quote = model->replyCommentStr()) {
        layouts.push_back(Value{{"commentStr", *quote}, {"width", widthText(model->replyMaxWidth().value_or(0))}});
      }
    } else {
      auto model = MessageCommentReplyModel::initWithDic(item);
      _abouteMeCommentArr.push_back(model);
      layouts.push_back(Value{{"commentStr", model->mainCommentStr()}, {"width", widthText(model->maxWidth())}});
    }
  }
  // The rows of the last page show too; a header pull that emptied the
  // list shows it empty rather than rows it no longer holds.
  SelectFaceString::asynAdvanceFacingCacheObject(layouts, foundation::guard(weak_from_this(), [this, list, lastPage] {
                                                   // Runs once the layouts are ready. The rows are
                                                   // reloaded before the footer is set, because its end
                                                   // state depends on whether the table has any rows.
                                                   auto shown = tableFor(list);
                                                   shown->reloadData();
                                                   endRefreshing(list);
                                                   if (auto footer = shown->refreshFooter()) {
                                                     if (lastPage) {
                                                       RefreshFooterEnd::showEnd(*footer, shown->numberOfRowsInSection(0) > 0);
                                                     } else {
                                                       // A footer closed by an earlier last page has to be
                                                       // opened again, for instance after a refresh brings
                                                       // a list with more pages.
                                                       RefreshFooterEnd::reopen(*footer);
                                                     }
                                                   }
                                                 }));
}

// --- Appearing ---

void CommentMessageViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Back from a thread, the row that opened it is marked read and the table redrawn. A row without
  // a cell at the moment is skipped.
  if (_commentIndexPathRow && _commentTabelView->cellForRowAtIndexPath(*_commentIndexPathRow)) {
    const auto row = static_cast<std::size_t>(_commentIndexPathRow->row);
    // The list may have become shorter since the row was opened, so the index is checked against
    // it again.
    if (row < _messageCommentArr.size()) _messageCommentArr[row]->read_state = "1";
    _commentTabelView->reloadData();
  }
  // The user's own comments are treated alike; here only openMyComment from the content button has
  // set the row.
  if (_aboutIndexPathRow && _abountMeTableView->cellForRowAtIndexPath(*_aboutIndexPathRow)) {
    const auto row = static_cast<std::size_t>(_aboutIndexPathRow->row);
    if (row < _abouteMeCommentArr.size()) _abouteMeCommentArr[row]->read_state = "1";
    _abountMeTableView->reloadData();
  }
}

void CommentMessageViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // The bar belongs to the host view and would not leave with this screen's own view, so it is
  // hidden and its keyboard dismissed here.
  if (auto bar = _plugInTabBar.lock()) {
    bar->setHidden(true);
    if (auto field = bar->plugInTextField()) field->resignFirstResponder();
  }
}

// --- Tabs ---

void CommentMessageViewController::selectItemButtonClick(ui::Button& button) {
  hideReplyBar();
  const double width = commentMessageScreen().width();
  // The distance from the first tag is the page number: on a screen 320 wide the second tab
  // scrolls to 1 * 320.
  _bigScrollView->setContentOffset({static_cast<double>(button.tag() - kRepliesTag) * width, 0}, kTabAnimation);
  // The strip is set here at once, from the button's tag; scrollViewDidEndDecelerating does the
  // same after a swipe.
  _tabs->changeButtonColorByTag(button.tag());
  _tabs->changeIVFrameAnimationByTag(button.tag(), true);
}

void CommentMessageViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // The tables report here as well, and their vertical scrolling must neither move the tabs nor
  // close the reply bar.
  if (scrollView.tag() != kPagerTag) return;
  hideReplyBar();
  const long tag = _tabs->tagForPage(scrollView);
  _tabs->changeButtonColorByTag(tag);
  _tabs->changeIVFrameAnimationByTag(tag, true);
}

// --- Rows ---

long CommentMessageViewController::numberOfRowsInSection(ui::TableView& tableView, long) {
  // Any table other than the replies table is taken for the user's own comments.
  return static_cast<long>(&tableView == _commentTabelView.get() ? _messageCommentArr.size()
                                                                 : _abouteMeCommentArr.size());
}

double CommentMessageViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (&tableView == _commentTabelView.get()) {
    // The list can shrink before its table is reloaded, so a row beyond the end gets no height
    // instead of a read past the array.
    if (row >= _messageCommentArr.size()) return 0;
    const MessageCommentModel& model = *_messageCommentArr[row];
    // The texts and widths have to be those applyPage sent for layout, or the height would not
    // match the text shown. A row without a quote passes 0 for its width.
    return CommentMessageTableViewCell::heightForCellMainStr(model.mainCommentStr(), model.maxWidth(),
                                                             model.replyCommentStr(),
                                                             model.replyMaxWidth().value_or(0)) +
           10;
  }
  if (row >= _abouteMeCommentArr.size()) return 0;
  const MessageCommentReplyModel& model = *_abouteMeCommentArr[row];
  return CommentAboutMeTableViewCell::heightForCellMainStr(model.mainCommentStr(), model.maxWidth()) + 10;
}

std::shared_ptr<ui::TableViewCell> CommentMessageViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                       const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The cells are owned by the tables, which the screen owns, so the blocks below hold the screen
  // weakly.
  auto weak = std::weak_ptr<CommentMessageViewController>(
      std::static_pointer_cast<CommentMessageViewController>(sharedController()));
  if (&tableView == _commentTabelView.get()) {
    auto cell = std::dynamic_pointer_cast<CommentMessageTableViewCell>(
        tableView.dequeueReusableCell(CommentMessageTableViewCell::kReuseIdentifier));
    // A dequeued cell can still carry another message, so everything that depends on the row is
    // set again below; only the selection style is set once.
    if (!cell) {
      cell = CommentMessageTableViewCell::create();
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
    }
    if (row >= _messageCommentArr.size()) return cell;
    auto model = _messageCommentArr[row];
    cell->setIsComic(_isComic);
    cell->setDataModel(model);
    cell->setRow(row);
    // The block keeps the model itself, so a tap acts on the message shown even if the list has
    // changed since. The row number is only the one valid at display time.
    cell->deleteButtonBlock = [weak, model, indexPath](ui::Button&) {
      if (auto screen = weak.lock()) screen->deleteOrReportReply(model, indexPath.row);
    };
    cell->replyButtonBlock = [weak, model](ui::Button&) {
      if (auto screen = weak.lock()) screen->startReply(model);
    };
    // This block and the next pass the index path too, because the methods they call remember the
    // row to mark it read later.
    cell->userReplyButtonBlock = [weak, model, indexPath](ui::GestureRecognizer&) {
      if (auto screen = weak.lock()) screen->openAnsweredThread(model, indexPath);
    };
    cell->userButtonBlock = [weak, model, indexPath](const void*) {
      if (auto screen = weak.lock()) screen->openReplyUserThread(model, indexPath);
    };
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<CommentAboutMeTableViewCell>(
      tableView.dequeueReusableCell(CommentAboutMeTableViewCell::kReuseIdentifier));
  if (!cell) {
    cell = CommentAboutMeTableViewCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  }
  // A row past the end returns the cell without a model or new blocks.
  if (row >= _abouteMeCommentArr.size()) return cell;
  auto model = _abouteMeCommentArr[row];
  cell->setDataModel(model);
  cell->setRow(row);
  cell->deleteButtonBlock = [weak, model, indexPath](ui::Button&) {
    if (auto screen = weak.lock()) screen->deleteMyComment(model, indexPath.row);
  };
  cell->clickContentBlock = [weak, model, indexPath](ui::Button&) {
    if (auto screen = weak.lock()) screen->openMyComment(model, indexPath, true);
  };
  return cell;
}

void CommentMessageViewController::willDisplayCell(ui::TableView& tableView, ui::TableViewCell&,
                                                   const ui::IndexPath& indexPath) {
  // Each list prefetches from its own table and waits for its own page, so
  // no page is asked for twice.
  if (&tableView == _abountMeTableView.get()) {
    const auto mine = static_cast<long>(_abouteMeCommentArr.size());
    // With a distance of 5, say, and 20 rows, showing row 15 asks for the next page, as 15 + 5 =
    // 20. A list no longer than the distance never prefetches.
    if (_aboutIfLoadMore && mine > kPrefetchDistance && mine == indexPath.row + kPrefetchDistance) {
      // Lowered before the request, so showing the same row again doesn't ask again. applyPage and
      // pageFailed raise it.
      _aboutIfLoadMore = false;
      aboutRefreshFooter();
    }
    return;
  }
  const auto replies = static_cast<long>(_messageCommentArr.size());
  // The same rule for the replies, with their own count and flag.
  if (_ifLoadMore && replies > kPrefetchDistance && replies == indexPath.row + kPrefetchDistance) {
    _ifLoadMore = false;
    refreshFooter();
  }
}

void CommentMessageViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (&tableView == _commentTabelView.get()) {
    // A tap on the row passes no index path, so unlike the buttons inside the row it leaves
    // nothing for viewWillAppear to mark.
    if (row < _messageCommentArr.size()) openReplyThread(_messageCommentArr[row]);
    return;
  }
  if (row < _abouteMeCommentArr.size()) openMyComment(_abouteMeCommentArr[row], indexPath, false);
}

void CommentMessageViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
  // AppScreens may hand over no screen, and this one may not be in a navigation controller; in
  // both cases nothing happens.
  if (!screen) return;
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
