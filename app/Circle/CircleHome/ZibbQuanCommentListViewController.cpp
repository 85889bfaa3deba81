/*
 * Shows the comments and replies addressed to the user as a paged table and opens the post or
 * thread behind a tapped row. Opening the screen or pulling down runs requestData, which replaces
 * the rows; pulling up runs loadMoreRequestDataByEndId, which appends the page after _endid. Both
 * turn the reply into frame models kept in _dataArr, from which the table takes its row count,
 * cells and heights. _listGeneration ties a reply to the list it was asked for, so a late one
 * cannot mix into a newer list. Taps come back from the cells through blocks and, except for the
 * avatar's, end in openMessage.
 */
#include "app/Circle/CircleHome/ZibbQuanCommentListViewController.h"

#include "app/Circle/CircleHome/CirclePostListActions.h"
#include "app/Circle/CircleHome/PlazaPostsCommentDetailVC.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/Circle/CircleHome/ZibbQuanCommentListFrameModel.h"
#include "app/Circle/CircleHome/ZibbQuanCommentListModel.h"
#include "app/Circle/CircleHome/ZibbQuanCommentTableViewCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

using foundation::Value;

// Wraps each entry of the reply's "data" array in a model and then in a frame model, keeping the
// server's order. An empty array gives an empty list, which on a first page clears the table.
std::vector<std::shared_ptr<ZibbQuanCommentListFrameModel>> messagesOf(const Value& data) {
  std::vector<std::shared_ptr<ZibbQuanCommentListFrameModel>> messages;
  for (const Value& message : foundation::arrayValue(data, "data")) {
    messages.push_back(ZibbQuanCommentListFrameModel::create(ZibbQuanCommentListModel::initWithDataDic(message)));
  }
  return messages;
}

}  // namespace

std::shared_ptr<ZibbQuanCommentListViewController> ZibbQuanCommentListViewController::create() {
  return std::shared_ptr<ZibbQuanCommentListViewController>(new ZibbQuanCommentListViewController());
}

// The table has to exist before requestData runs, because the reply handlers use _tableView
// without a null check.
void ZibbQuanCommentListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("圈子评论");
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("circleMessageList");
  _tableView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  // shared_from_this needs a shared_ptr that already owns the screen, which create() provides;
  // this could not be done in the constructor. The table gets weak pointers because the screen
  // owns the table, and a strong one back would keep both alive for good.
  auto self = std::static_pointer_cast<ZibbQuanCommentListViewController>(shared_from_this());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { refreshHeader(); })));
  _tableView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
  view()->addSubview(_tableView);
  requestData();
}

void ZibbQuanCommentListViewController::refreshHeader() {
  if (CirclePostListActions::refusesWhenOffline(*this)) {
    // No request starts on this path, so no reply handler will stop the spinner; it has to be
    // ended here.
    if (auto header = _tableView->refreshHeader()) header->endRefreshing();
    return;
  }
  requestData();
}

void ZibbQuanCommentListViewController::refreshFooter() {
  if (CirclePostListActions::refusesWhenOffline(*this)) {
    if (auto footer = _tableView->refreshFooter()) footer->endRefreshing();
    return;
  }
  // Continues from the end id of the last accepted reply, whether that was a first page or a later
  // one.
  loadMoreRequestDataByEndId(_endid);
}

void ZibbQuanCommentListViewController::requestData() {
  // Raising the count makes replies to all earlier requests outdated. If a load-more started at 3
  // and a pull down then makes it 4, the late page still ends the footer's spinner but its rows
  // are dropped instead of being added to the new list.
  const std::uint64_t generation = ++_listGeneration;
  MHXfrNetworkAPI::getCommentReplyUserCricleByUseridStart(
      Value(UserManager::userid()), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          // Ended before the checks below, so that an outdated or refused reply
                          // also stops the spinner.
                          if (auto header = _tableView->refreshHeader()) header->endRefreshing();
                          // Leaving here keeps the old rows together with the old _endid, so
                          // paging can go on from where it was.
                          if (generation != _listGeneration || !MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          _endid = foundation::stringValue(data, "end");
                          _dataArr = messagesOf(data);
                          // The footer may still be in its no-more-data state from the previous
                          // list. A new first page with further pages has to reset it, or pulling
                          // up would stay ended.
                          if (auto footer = _tableView->refreshFooter()) {
                            if (MHXfrReply::isLastPage(_endid)) {
                              footer->endRefreshingWithNoMoreData();
                            } else {
                              footer->resetNoMoreData();
                            }
                          }
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          // A network failure keeps the rows. The count was already raised when
                          // the request started, so a load-more that was under way is dropped all
                          // the same.
                          if (auto header = _tableView->refreshHeader()) header->endRefreshing();
                        }),
      false);
}

void ZibbQuanCommentListViewController::loadMoreRequestDataByEndId(const std::string& endid) {
  // Only read, not raised: a further page belongs to the current list and must not make a
  // first-page request outdated.
  const std::uint64_t generation = _listGeneration;
  MHXfrNetworkAPI::getCommentReplyUserCricleByUseridStart(
      Value(UserManager::userid()), Value(endid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          auto footer = _tableView->refreshFooter();
                          if (footer) footer->endRefreshing();
                          if (generation != _listGeneration || !MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          // Moves the paging position on together with the rows appended below;
                          // both are skipped for a refused or outdated reply, so the same page can
                          // be asked for again.
                          _endid = foundation::stringValue(data, "end");
                          for (auto& message : messagesOf(data)) _dataArr.push_back(std::move(message));
                          _tableView->reloadData();
                          if (MHXfrReply::isLastPage(_endid)) {
                            UIViewControllerKP_helper::showMessage(*this, "没有更多了");
                            // Has to come after the endRefreshing above, so that the no-more-data
                            // state is the one that stays.
                            if (footer) footer->endRefreshingWithNoMoreData();
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (auto footer = _tableView->refreshFooter()) footer->endRefreshing();
                        }),
      false);
}

// Chooses the screen by kind: 1 is a comment on a post, anything else goes to the comment thread.
// With kind "1", target "57" and commentID "31" it opens post 57 starting at comment 31; without a
// commentID, start is 0 and no start comment is set.
void ZibbQuanCommentListViewController::openMessage(const std::string& kind, const std::string& target,
                                                    const std::optional<std::string>& commentID) {
  const long long start = commentID ? foundation::integerValue(Value(*commentID)) : 0;
  if (foundation::integerValue(Value(kind)) == 1) {
    // A comment on the user's post: the post, from that comment.
    auto post = PlazaPostsDetailTVC::create();
    post->setWorksID(target);
    if (start != 0) post->setStartCommentID(*commentID);
    CirclePostListActions::pushScreen(*this, post);
    return;
  }
  // A reply to the user's comment: the comment's thread, from that reply.
  auto thread = PlazaPostsCommentDetailVC::create();
  thread->setMainID(target);
  if (start > 0) thread->setStartCommentID(*commentID);
  CirclePostListActions::pushScreen(*this, thread);
}

long ZibbQuanCommentListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArr.size());
}

std::shared_ptr<ui::TableViewCell> ZibbQuanCommentListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ZibbQuanCommentTableViewCell>(
      tableView.dequeueReusableCell(ZibbQuanCommentTableViewCell::kReuseIdentifier));
  // The cast gives null both when there is no cell to reuse and when the reused one has another
  // type; either way a new cell is made.
  if (!cell) cell = ZibbQuanCommentTableViewCell::create();
  cell->setFrameModel(_dataArr.at(static_cast<std::size_t>(indexPath.row)));
  cell->tapCommentAvatarBlock = foundation::guard(weak_from_this(), [this](const std::string& userid) {
    // An id that does not read as a positive number has no home page to open, so the user gets a
    // message instead.
    if (foundation::integerValue(Value(userid)) <= 0) {
      UIViewControllerKP_helper::showMessage(*this, "该用户不存在");
      return;
    }
    CirclePostListActions::pushScreen(*this, AppScreens::shared().personalHomePage(userid));
  });
  // This block passes the comment id first and the target last, while the grey box's block passes
  // the target first. All are strings, so the compiler will not notice a swap.
  cell->replyTapClickBlock = foundation::guard(
      weak_from_this(), [this](const std::string& commentID, const std::string& kind, const std::string& target) {
        openMessage(kind, target, commentID);
      });
  cell->grayTapClickBlock = foundation::guard(
      weak_from_this(), [this](const std::string& target, const std::string& kind, const std::optional<std::string>&) {
        // The quote box stands for what was answered, not for the message itself, so no start
        // comment is passed on.
        openMessage(kind, target, std::nullopt);
      });
  return cell;
}

double ZibbQuanCommentListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The height comes from the same frame model that places the cell's views, so the two agree.
  // at() throws if the table asks for a row that _dataArr does not have.
  return _dataArr.at(static_cast<std::size_t>(indexPath.row))->rowHeight();
}
