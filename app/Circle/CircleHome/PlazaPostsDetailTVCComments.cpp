// The post page's comment rows: pages by "end", the list around one
// comment, the load-earlier strip, the flash of the comment opened at, and
// the removal of a comment deleted on its own page.
#include <algorithm>
#include <cstdlib>

#include "app/Circle/CircleHome/CircleListFooter.h"
#include "app/Circle/CircleHome/PlazaCommentPage.h"
#include "app/Circle/CircleHome/PlazaPostsCommentDetailVC.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCell.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using foundation::Value;

void PlazaPostsDetailTVC::setUpTableViewRefresh() {
  _tableView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { loadMoreData(); })));
}

// A failed request is repeated before the list moves on: first the list around the start comment,
// then the failed page, then the page at _end. If the start comment has been cleared and no page
// start is recorded, "0" loads the first page.
void PlazaPostsDetailTVC::loadMoreData() {
  if (_aroundFailed && !_startCommentID.empty()) {
    requestCommentListWithType3(_startCommentID);
  } else if (_aroundFailed || _failedCommentStart) {
    requestPostDetailCommentDataWithStart(_failedCommentStart.value_or("0"));
  } else if (_end != 0) {
    requestPostDetailCommentDataWithStart(std::to_string(_end));
  } else {
    // Nothing is known to follow: the pull ends at once.
    endFooter(false);
  }
}

void PlazaPostsDetailTVC::endFooter(bool noMore) {
  CircleListFooter::end(_tableView.get(), noMore, CircleListFooter::NoMore::stays);
}

// Both failure marks are cleared up front, so afterwards they describe this request only. The
// fifth argument, "1", asks for plain pages; the list around a comment uses "3".
void PlazaPostsDetailTVC::requestPostDetailCommentDataWithStart(const std::string& start) {
  _failedCommentStart.reset();
  _aroundFailed = false;
  // Suppose page "40" was asked for and the load-earlier strip then set _end to 0: "0" differs
  // from "40", so the late failure isn't recorded. A first page, start "0", skips this test and is
  // always recorded.
  const auto failed = [this, start] {
    // A page answered after the list started again belongs to the old list.
    if (std::atoll(start.c_str()) != 0 && std::to_string(_end) != start) return;
    _failedCommentStart = start;
  };
  MHXfrNetworkAPI::getPlazaCommentListByUserid(
      Value(UserManager::userid()), Value(_worksID), Value(start), Value("0"), Value("1"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, start, failed](Value& reply) {
                          if (MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
                            applyCommentPage(reply, start);
                            return;
                          }
                          // Has to run before commentsFailed, which reads the marks to choose
                          // between offering a retry and just ending the footer.
                          failed();
                          commentsFailed(MHXfrReply::message(reply));
                        }),
      foundation::guard(weak_from_this(),
                        [this, failed](const net::NetError&) {
                          failed();
                          commentsFailed({});
                        }),
      true);
}

// The rows already shown stay; the footer offers the page again.
void PlazaPostsDetailTVC::commentsFailed(const std::string& serverMessage) {
  // No mark means the failure belonged to an outdated page, so the pull ends without an error
  // message.
  if (!_failedCommentStart && !_aroundFailed) {
    endFooter(false);
    return;
  }
  if (auto footer = _tableView->refreshFooter()) RefreshFooterRetry::showFailure(*footer, serverMessage);
}

void PlazaPostsDetailTVC::commentsCame() {
  _failedCommentStart.reset();
  _aroundFailed = false;
  if (auto footer = _tableView->refreshFooter()) RefreshFooterRetry::clearFailure(*footer);
}

// Puts one page into the list: the first replaces the rows, later ones are appended. A later page
// is accepted only while _end still equals the start it was requested with.
void PlazaPostsDetailTVC::applyCommentPage(const Value& reply, const std::string& start) {
  const PlazaCommentPage page(foundation::dictValue(reply, "data"));
  const bool lastPage = page.lastPage();
  const bool firstPage = std::atoll(start.c_str()) == 0;
  // A page answered after the list started again belongs to the old list.
  if (!firstPage && std::to_string(_end) != start) return;
  // Comes after the outdated-page check, so a late answer can't clear a failure that belongs to
  // the current list.
  commentsCame();
  if (!lastPage) _end = page.end();
  // The comment just sent was appended locally and may also be in the server's pages, so it's
  // removed before the new rows come in. Pointers are compared, so only that very object goes.
  if (_myCommentModel) std::erase(_dataArr, _myCommentModel);
  if (firstPage) _dataArr.clear();
  for (const Value& item : page.list())
    _dataArr.push_back(PlazaPostsDetailCommentModel::initDataWithDic(item));
  _tableView->reloadData();
  if (lastPage) {
    endFooter(true);
    // A first page that is also the last gives no toast, so opening a post with few comments stays
    // quiet.
    if (start != "0") toast("没有更多了");
  } else {
    endFooter(false);
    // After a restart the footer may still be in the no-more-data state of the previous list;
    // without the reset it would stay there although more pages follow.
    if (auto footer = _tableView->refreshFooter(); footer && footer->state() == ui::RefreshState::noMoreData && firstPage)
      footer->resetNoMoreData();
  }
}

// Loads the part of the list around one comment. On failure only _aroundFailed is set, and
// loadMoreData then repeats this request as long as _startCommentID is still there.
void PlazaPostsDetailTVC::requestCommentListWithType3(const std::string& startCommentID) {
  _failedCommentStart.reset();
  _aroundFailed = false;
  MHXfrNetworkAPI::getPlazaCommentListByUserid(
      Value(UserManager::userid()), Value(_worksID), Value(startCommentID), Value("0"), Value("3"), Value("0"),
      Value("0"), "", foundation::guard(weak_from_this(), [this](Value& reply) { applyCommentsAround(reply); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          _aroundFailed = true;
                          commentsFailed({});
                        }),
      false);
}

// Replaces the whole list with the rows around _startCommentID and scrolls to that comment.
// willDisplayCell later does the flash, so the id must not be cleared here.
void PlazaPostsDetailTVC::applyCommentsAround(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
    _aroundFailed = true;
    commentsFailed(MHXfrReply::message(reply));
    return;
  }
  commentsCame();
  const PlazaCommentPage page(foundation::dictValue(reply, "data"));
  const bool lastPage = page.lastPage();
  if (!lastPage) _end = page.end();
  _dataArr.clear();
  const auto anchor = page.appendAround(_dataArr, _startCommentID);
  // Rows left out by appendAround are what the load-earlier strip on row 0 stands for; both the
  // height and the cell of that row depend on this flag.
  if (anchor.trimmed) _needShowLoadMoreBtn = true;
  // A page without the comment shows from its top.
  const long p = std::max(anchor.row, 0L);
  // The table has to know the new rows before it can scroll to one. If the list is empty, p is 0
  // and not below the size 0, so no scroll happens.
  _tableView->reloadData();
  if (p < static_cast<long>(_dataArr.size()))
    _tableView->scrollToRowAtIndexPath({0, p}, ui::TableViewScrollPosition::bottom, true);
  if (lastPage) {
    endFooter(true);
    toast("没有更多了");
  } else {
    endFooter(false);
  }
}

long PlazaPostsDetailTVC::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(_dataArr.size()); }

// The strip condition must match the one in cellForRowAtIndexPath, or row 0 would get a height
// that doesn't fit its content.
double PlazaPostsDetailTVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const PlazaPostsDetailCommentModel& comment = *_dataArr[static_cast<std::size_t>(indexPath.row)];
  return PlazaPostsDetailCell::rowHeight(comment.commentID, comment.content, indexPath.row == 0 && _needShowLoadMoreBtn,
                                         _rowHeights);
}

double PlazaPostsDetailTVC::heightForFooterInSection(ui::TableView&, long) { return 0.1; }

std::shared_ptr<ui::TableViewCell> PlazaPostsDetailTVC::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  // The strip has its own reuse identifier, so a cell made with it isn't dequeued for an ordinary
  // row.
  const bool strip = indexPath.row == 0 && _needShowLoadMoreBtn;
  const std::string identifier =
      strip ? PlazaPostsDetailCell::kLoadMoreReuseIdentifier : PlazaPostsDetailCell::kReuseIdentifier;
  auto cell = std::dynamic_pointer_cast<PlazaPostsDetailCell>(tableView.dequeueReusableCell(identifier));
  if (!cell) cell = PlazaPostsDetailCell::create(identifier);
  // A reused cell may still carry the flash colour from willDisplayCell, so the background is set
  // back each time.
  cell->contentView()->setBackgroundColor(graphics::Color::whiteColor());
  cell->setType(static_cast<unsigned long>(std::max(0LL, std::atoll(_is_administer.c_str()))));
  cell->setNeedShowLoadMoreButton(strip);
  if (strip) {
    // Starts over from the first page. Setting _end to 0 outdates later pages still on their way,
    // and clearing _startCommentID stops the flash and keeps a retry from asking for the list
    // around that comment again.
    cell->loadMoreBlock = foundation::guard(weak_from_this(), [this] {
      _startCommentID.clear();
      _dataArr.clear();
      _needShowLoadMoreBtn = false;
      _end = 0;
      requestPostDetailCommentDataWithStart("0");
    });
  }
  cell->setPostDetailModel(_dataArr[static_cast<std::size_t>(indexPath.row)]);
  // The callbacks are set on each pass because a dequeued cell may come from another row. They
  // receive ids, not indexes, so they still fit after the list has changed.
  cell->tapCommentAvatarBlock = foundation::guard(weak_from_this(), [this](const std::string& userid) {
    push(AppScreens::shared().personalHomePage(userid));
  });
  cell->deleteOrReportBlock =
      foundation::guard(weak_from_this(), [this](const std::string& commentID) { commentAction(commentID); });
  return cell;
}

// Flashes the comment the page was opened at: 0.75 seconds to the tint, then 0.75 back to white.
// The id is cleared before the animation, so scrolling the row away and back doesn't flash it
// again.
void PlazaPostsDetailTVC::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, const ui::IndexPath& indexPath) {
  if (_startCommentID.empty()) return;
  if (_dataArr[static_cast<std::size_t>(indexPath.row)]->commentID != _startCommentID) return;
  _startCommentID.clear();
  // Both animation steps hold the content view itself and not the cell reference, which is valid
  // only during this call.
  auto content = cell.contentView();
  ui::View::animate(0.75, [content] { content->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fffce9")); },
                    [content](bool) {
                      ui::View::animate(0.75, [content] { content->setBackgroundColor(graphics::Color::whiteColor()); });
                    });
}

void PlazaPostsDetailTVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  auto detail = PlazaPostsCommentDetailVC::create();
  detail->setMainID(_dataArr[static_cast<std::size_t>(indexPath.row)]->commentID);
  push(detail);
}

// Removes at most one row and returns right after the erase, so the shifted indexes are never
// used. Without a match the table isn't reloaded.
void PlazaPostsDetailTVC::removeFirstRow(const std::function<bool(const PlazaPostsDetailCommentModel&)>& matches) {
  for (std::size_t i = 0; i < _dataArr.size(); ++i) {
    if (!matches(*_dataArr[i])) continue;
    _dataArr.erase(_dataArr.begin() + static_cast<long>(i));
    _tableView->reloadData();
    return;
  }
}
