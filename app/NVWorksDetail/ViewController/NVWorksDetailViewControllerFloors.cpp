// The comment floors of a work's page: the paged request, the table of
// floors (section headers) and replies (rows), the more-replies footer and
// deleting one's own reply.
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/NVWorksDetail/WorkDetailLook.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/NVWorksDetail/FullScreen/FullScreenViewController.h"
#include "app/NVWorksDetail/Model/WorkFloorFrameModel.h"
#include "app/NVWorksDetail/Model/WorkFloorModel.h"
#include "app/NVWorksDetail/View/WorkCommentTableViewCell.h"
#include "app/NVWorksDetail/View/WorkHeaderView.h"
#include "app/NVWorksDetail/ViewController/NVCommentDetailViewController.h"
#include "app/Shared/CommentKit/AddCommentImageView.h"
#include "app/Shared/CommentKit/ChatFaceView.h"
#include "app/Shared/CommentKit/NVWorkCommentPlugInTabBarView.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"

using foundation::Value;

using workdetail::hex;
using workdetail::screenWidth;

namespace {

// A closed floor shows three replies and an open one seven. The footer code compares with 4 and 8,
// one more than each limit, so these numbers have to change together.
constexpr std::size_t kClosedReplies = 3;
constexpr std::size_t kOpenReplies = 7;

// The limit never exceeds what the floor has. With ten replies it gives 3 when closed and 7 when
// open; with two replies it gives 2 either way.
std::size_t shownReplies(const WorkFloorModel& floor) {
  return std::min(floor.replyArr.size(), floor.isOpen ? kOpenReplies : kClosedReplies);
}

}  // namespace

void NVWorksDetailViewController::createTable() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The height is the screen's less 120, so a screen 667 high gives a table of 547.
  _workDetailTableView = ui::TableView::create({0, 0, screen.width, screen.height - 64 - 56}, ui::TableViewStyle::grouped);
  _workDetailTableView->setAccessibilityIdentifier("workDetailTable");
  _workDetailTableView->setBackgroundColor(hex("f6f6f6"));
  _workDetailTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _workDetailTableView->setShowsVerticalScrollIndicator(false);
  _workDetailTableView->setShowsHorizontalScrollIndicator(false);
  auto me = self();
  // The table gets weak pointers to this page as data source and delegate. The page owns the
  // table, so strong ones would form a cycle and neither would be released.
  _workDetailTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(std::static_pointer_cast<ui::TableViewDataSource>(me)));
  _workDetailTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(std::static_pointer_cast<ui::TableViewDelegate>(me)));
  view()->addSubview(_workDetailTableView);
  _workDetailTableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { refreshHeader(); })));
  _workDetailTableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
}

// Ends both controls, because callers such as the offline check do not know whether the pull came
// from the top or the bottom.
void NVWorksDetailViewController::endRefreshing() {
  if (auto header = _workDetailTableView->refreshHeader()) header->endRefreshing();
  if (auto footer = _workDetailTableView->refreshFooter()) footer->endRefreshing();
}

void NVWorksDetailViewController::commentRequestWithStartid(const std::string& startid, bool isFromSend, bool isFirst,
                                                             const std::string& author, const std::string& sort) {
  // A first page (a refresh, another order, the author's floors only) starts
  // the floors again: replies for the floors before are dropped. A later
  // page on its way is not asked for again, or its floors would show twice.
  const bool firstPage = startid == "0";
  // Forgets any later page still on its way. Its reply will be dropped along with the old ticket
  // and so can't clear the mark itself; left in place, the mark could block a later page of the
  // new list.
  if (firstPage) {
    _nextFloorPage.came();
  } else if (!_nextFloorPage.ask(startid)) {
    return;
  }
  // A first page takes a new ticket, which outdates the ones before it. A later page shares the
  // current ticket, since it belongs to the same list and is only valid as long as that list is
  // shown.
  const auto ticket = firstPage ? _floorPages.next() : _floorPages.current();
  MHXfrNetworkAPI::plazaGetCommentUserByUserid(
      Value(_userid), Value(_works_id), Value("0"), Value("0"), Value(startid), Value(author), Value(sort), Value("0"),
      Value("0"), requestURL("Plaza/PlazaComment", "plaza_get_comment"),
      ticket.keep(foundation::guard(weak_from_this(),
                                    [this, isFromSend, isFirst, firstPage](Value& reply) {
                                      // The mark is cleared before the page is applied, so even a
                                      // refused page can be asked for again from the footer.
                                      if (!firstPage) _nextFloorPage.came();
                                      applyFloorPage(reply, isFromSend, isFirst);
                                    })),
      ticket.keep(foundation::guard(weak_from_this(),
                                    [this, firstPage](const net::NetError&) {
                                      if (!firstPage) _nextFloorPage.came();
                                      ui::StatusHUD::dismiss();
                                      // A network error brings no server text, so the empty
                                      // message means no toast; only the footer shows the failure.
                                      floorsFailed({});
                                    })),
      false);
}

// Reached from a network error and from a refused reply. It touches neither the floor lists nor
// _endid, so a retry asks for the same page and the reader keeps their place.
void NVWorksDetailViewController::floorsFailed(const std::string& serverMessage) {
  if (auto header = _workDetailTableView->refreshHeader()) header->endRefreshing();
  if (!serverMessage.empty()) toast(serverMessage);
  // The floors shown stay; the footer asks for the page again.
  if (auto footer = _workDetailTableView->refreshFooter()) RefreshFooterRetry::showFailure(*footer, serverMessage);
}

void NVWorksDetailViewController::applyFloorPage(const Value& reply, bool isFromSend, bool isFirst) {
  // viewForHeaderInSection clears this flag when it fetches ahead; a reply arms it again. It is
  // set before the reply is checked, so a refused page does not switch fetching ahead off.
  _ifLoadMore = true;
  auto footer = _workDetailTableView->refreshFooter();
  auto header = _workDetailTableView->refreshHeader();
  ui::StatusHUD::dismiss();
  // A refused page, or one without its list of floors, did not come.
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    floorsFailed(MHXfrReply::message(reply));
    return;
  }
  // Only a usable page takes the failure text off the footer, so this has to come after the check
  // above.
  if (footer) RefreshFooterRetry::clearShownFailure(*footer);
  const Value& data = foundation::dictValue(reply, "data");
  const Value* floors = foundation::find(data, "data");
  // No further floors: the footer says so at the list's end, and a later
  // page says so in a toast too.
  const auto endWithNoMore = [&] {
    endRefreshing();
    if (footer) RefreshFooterEnd::showEnd(*footer, !_headerDataArr.empty());
    if (isFirst) return;
    _ifLoadMore = false;
    toast(kNoMoreText);
  };
  // A reply can be valid and still hold no array of floors. That counts as the end of the list,
  // and the floors already shown are kept.
  if (!floors || !floors->is_array()) {
    endWithNoMore();
    return;
  }
  // Decides between replacing and adding. A pull from the top passes isFromSend as false, so the
  // spinning header is the only sign of it and must be read before endRefreshing stops it.
  // Clearing this late, after the checks, means a failed refresh leaves the old floors on screen.
  if (isFromSend || (header && header->isRefreshing())) {
    _notHotCommentArr.clear();
    _headerDataArr.clear();
  }
  // A missing "end" is passed on as a null value, leaving isLastPage to judge it like any other.
  const Value end = foundation::find(data, "end") ? data["end"] : Value();
  const bool lastPage = MHXfrReply::isLastPage(end);
  if (!lastPage) {
    // This is the start id the footer sends for the next page. It moves on only when there is one.
    // A page whose start is 0 is the beginning of a list, so the table scrolls back to its top.
    _endid = foundation::stringValue(end);
    if (foundation::integerValue(data, "start") == 0) _workDetailTableView->setContentOffset({0, 0}, true);
  }
  // The page that ends the list shows its floors too.
  for (const Value& object : *floors) {
    auto frame = WorkFloorFrameModel::create();
    frame->setModel(WorkFloorModel::initWithDataDic(object));
    _notHotCommentArr.push_back(frame);
  }
  // Pages are gathered in _notHotCommentArr and then copied over the list the table reads. Both
  // hold the same frame objects, so a change to a floor's model is seen through either. The table
  // is reloaded only after the copy, as its row counts come from _headerDataArr.
  _headerDataArr = _notHotCommentArr;
  _workDetailTableView->reloadData();
  // An empty list ends here too, even if the server did not mark the page as the last.
  if (lastPage || _headerDataArr.empty()) {
    endWithNoMore();
    return;
  }
  endRefreshing();
  if (footer) RefreshFooterEnd::reopen(*footer);
}

// Returns true when the caller has to stop. The pull that led here has already set the header or
// footer spinning, and with no request sent no reply would end it, so it is ended here.
bool NVWorksDetailViewController::stopsOffline() {
  if (!networkIsDown()) return false;
  if (_commentBar && _commentBar->plugInTextField()->isFirstResponder()) _commentBar->plugInTextField()->resignFirstResponder();
  endRefreshing();
  toast(UIViewControllerKP_helper::kOfflineText);
  return true;
}

void NVWorksDetailViewController::refreshHeader() {
  if (stopsOffline()) return;
  commentRequestWithStartid("0", false, false, authorParameter(), sortParameter());
}

void NVWorksDetailViewController::refreshFooter() {
  if (stopsOffline()) return;
  commentRequestWithStartid(_endid, false, false, authorParameter(), sortParameter());
}

// Loads the first page with isFromSend set, which makes applyFloorPage replace the floors although
// nobody pulled the header. The owner filter and the sort order stay as chosen.
void NVWorksDetailViewController::reloadFloorsFresh() {
  commentRequestWithStartid("0", true, false, authorParameter(), sortParameter());
}

// --- Table ---

long NVWorksDetailViewController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<long>(_headerDataArr.size());
}

// A section is a floor and its rows are the visible replies. This count is what keeps the row
// index within replyArr in the cell and height methods, which do not check it themselves.
long NVWorksDetailViewController::numberOfRowsInSection(ui::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return 0;
  return static_cast<long>(shownReplies(*_headerDataArr[static_cast<std::size_t>(section)]->model()));
}

std::shared_ptr<ui::TableViewCell> NVWorksDetailViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<WorkCommentTableViewCell>(
      tableView.dequeueReusableCell(WorkCommentTableViewCell::kReuseIdentifier));
  if (!cell) cell = WorkCommentTableViewCell::create();
  const auto& floor = *_headerDataArr[static_cast<std::size_t>(indexPath.section)]->model();
  const auto& reply = floor.replyArr[static_cast<std::size_t>(indexPath.row)];
  cell->setDataModel(reply);
  // Cells are reused, so the button has to be set for every row, hidden or not; otherwise one
  // shown for the viewer's own reply could turn up beside someone else's.
  cell->deleteButton()->setHidden(reply->rUserid != _userid);
  const long section = indexPath.section;
  const long row = indexPath.row;
  // Replaces the block left from the cell's earlier row, so a tap always refers to the position
  // the cell has now.
  cell->commentDeleteButtonBlock = foundation::guard(weak_from_this(), [this, section, row](ui::Button&) {
    askToDeleteReply(section, row);
  });
  return cell;
}

double NVWorksDetailViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto& floor = *_headerDataArr[static_cast<std::size_t>(indexPath.section)]->model();
  const auto& reply = floor.replyArr[static_cast<std::size_t>(indexPath.row)];
  return WorkCommentTableViewCell::heightForCellMainStr(reply->mainCommentStr(), WorkCommentModel::maxWidth());
}

double NVWorksDetailViewController::heightForHeaderInSection(ui::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return 0;
  return _headerDataArr[static_cast<std::size_t>(section)]->cellHeight;
}

double NVWorksDetailViewController::heightForFooterInSection(ui::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return 0.5;
  // Must use the same limit as viewForFooterInSection. Three replies all fit in a closed floor and
  // leave a gap of 0.5; from four on there is a 20 high footer for the button.
  return _headerDataArr[static_cast<std::size_t>(section)]->model()->replyArr.size() < 4 ? 0.5 : 20;
}

std::shared_ptr<ui::View> NVWorksDetailViewController::viewForHeaderInSection(ui::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return nullptr;
  // Fetch the next page when the seventh floor from the end comes into view.
  if (_ifLoadMore && _notHotCommentArr.size() >= 8 && static_cast<long>(_headerDataArr.size()) == section + 7) {
    // Cleared before the request, because the table may ask for this header again before the page
    // arrives. With 20 floors the fetch starts at section 13, leaving 13 to 19 still to read; with
    // fewer than 8 floors it does not start at all.
    _ifLoadMore = false;
    refreshFooter();
  }
  const auto& frame = _headerDataArr[static_cast<std::size_t>(section)];
  const double w = screenWidth();
  auto container = ui::View::create({0, 0, w, frame->cellHeight});
  // Both views carry their section in the tag, from different bases: section 3 gives 1003 for the
  // container and 5003 for the floor view inside it.
  container->setTag(kFloorHeaderTagBase + static_cast<int>(section));
  container->setAccessibilityIdentifier("workFloor" + std::to_string(section));
  container->setBackgroundColor(hex("f6f6f6"));
  // The floor view is inset by 9 on each side, so the container's grey shows as a margin: a width
  // of 375 leaves 357.
  auto header = WorkHeaderView::initWithFrame({9, 0, w - 18, frame->cellHeight});
  header->setTag(kFloorViewTagBase + static_cast<int>(section));
  header->setBackgroundColor(graphics::Color::whiteColor());
  header->setFrameModel(frame);
  header->hotIV()->setHidden(true);
  // The section is captured as a number, which holds because each change to the list is followed
  // by reloadData and the headers are built anew.
  header->tapCommentImageBlock = foundation::guard(weak_from_this(), [this, section](long index) {
    openFloorPictures(section, index);
  });
  container->addSubview(header);
  container->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this, section](ui::GestureRecognizer&) { tapHeaderViewAction(section); })));
  const bool last = static_cast<std::size_t>(section) + 1 == _headerDataArr.size();
  // The line separates a floor from its replies or from the next floor, so it is hidden when the
  // floor has no replies or is the last one.
  if (frame->model()->replyArr.empty() || last) header->lineView()->setHidden(true);
  return container;
}

std::shared_ptr<ui::View> NVWorksDetailViewController::viewForFooterInSection(ui::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return nullptr;
  const WorkFloorModel& floor = *_headerDataArr[static_cast<std::size_t>(section)]->model();
  if (floor.replyArr.size() < 4) return nullptr;
  const double w = screenWidth();
  // The left indent grows with the screen. At a width of 360 it is 37, so the button starts at 57
  // and is 285 wide, ending at 342, exactly the right edge of the white strip.
  const double a = w * 74 / 720;
  auto footer = ui::View::create({0, 0, w, 20});
  footer->setBackgroundColor(hex("f6f6f6"));
  auto white = ui::View::create({9, 0, w - 18, 20});
  white->setBackgroundColor(graphics::Color::whiteColor());
  footer->addSubview(white);
  auto more = ui::Button::create({a + 20, 0, w - a - 20 - 18, 19});
  more->setAccessibilityIdentifier("moreReplies" + std::to_string(section));
  more->setTitleColor(hex("53c6fc"));
  more->titleLabel()->setFont(graphics::Font::systemFont(12));
  // A closed floor offers more replies. An open one offers the full list only from eight replies
  // on, as with four to seven all of them are already visible and no title is set.
  if (!floor.isOpen) {
    more->setTitle("查看更多");
  } else if (floor.replyArr.size() >= 8) {
    more->setTitle("查看全部");
  }
  // The button carries its section as text, which moreReplyButtonClick reads back as a number.
  more->userInfo() = Value{{"section", std::to_string(section)}};
  more->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control& control) {
                    moreReplyButtonClick(static_cast<ui::Button&>(control));
                  }));
  white->addSubview(more);
  white->addSubview(UIViewLineView::createLineViewWithXYWidth(a + 20, 19.5, w - a - 20 - 18));
  return footer;
}

// Works in two stages. The first tap opens the floor in place, from three replies to at most
// seven; a tap on a floor already open pushes the page with the whole thread. The state lives in
// the floor's model, so it survives reloadData and reuse of the views.
void NVWorksDetailViewController::moreReplyButtonClick(ui::Button& button) {
  const long section = foundation::integerValue(button.userInfo(), "section");
  if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return;
  auto& floor = *_headerDataArr[static_cast<std::size_t>(section)]->model();
  const bool wasClosed = !floor.isOpen;
  floor.isOpen = true;
  if (wasClosed) {
    _workDetailTableView->reloadData();
    return;
  }
  auto detail = NVCommentDetailViewController::create();
  detail->setWorks_id(_works_id);
  detail->setCommentid(floor.ids);
  detail->setCid(floor.ids);
  detail->setReplyUserName(floor.nikeName);
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// Dragging the floors puts the input away. With the face or picture panel up, the text field is
// first made first responder, because the last step closes the input only for a field that is.
// Scrolling of any other view is ignored.
void NVWorksDetailViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  if (&scrollView != _workDetailTableView.get() || !_commentBar) return;
  auto field = _commentBar->plugInTextField();
  if (_commentBar->faceButton()->isSelected()) {
    _commentBar->faceButton()->setSelected(false);
    _commentBar->addPicButton()->setSelected(false);
    field->becomeFirstResponder();
    _commentBar->showFacePanel();
    _commentBar->commentImageView()->setHidden(true);
  } else if (_commentBar->addPicButton()->isSelected()) {
    _commentBar->addPicButton()->setSelected(false);
    _commentBar->faceButton()->setSelected(false);
    field->becomeFirstResponder();
    _commentBar->faceView()->setHidden(true);
    _commentBar->commentImageView()->setHidden(false);
  }
  if (field->isFirstResponder()) field->resignFirstResponder();
}

// The viewer gets all pictures of the floor and the tapped index as its starting point. The
// section is checked again because the tap comes later than the building of the header.
void NVWorksDetailViewController::openFloorPictures(long section, long index) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return;
  const WorkFloorModel& floor = *_headerDataArr[static_cast<std::size_t>(section)]->model();
  auto viewer = FullScreenViewController::create();
  viewer->setVcTitle(floor.nikeName);
  viewer->setImageCount(static_cast<long>(floor.commentPicArr.size()));
  viewer->setBigPicArray(floor.picUrlArr);
  viewer->setPicModelArr(floor.commentPicArr);
  viewer->setWorks_id(_works_id);
  viewer->setCurrentIndex(index);
  if (auto navigation = navigationController()) navigation->pushViewController(viewer, true);
}

// Opens the floor's own page and gives it three blocks to report changes back. They hold the floor
// weakly and not by section, since a refresh or a deletion can move or replace floors while that
// page is open.
void NVWorksDetailViewController::tapHeaderViewAction(long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return;
  auto floorFrame = _headerDataArr[static_cast<std::size_t>(section)];
  const WorkFloorModel& floor = *floorFrame->model();
  auto detail = NVCommentDetailViewController::create();
  detail->setWorks_id(_works_id);
  detail->setCommentid(floor.ids);
  detail->setCid(floor.ids);
  detail->setReplyUserName(floor.nikeName);
  std::weak_ptr<WorkFloorFrameModel> weakFloor = floorFrame;
  detail->deleteDataBlock = foundation::guard(weak_from_this(), [this, weakFloor, commentID = floor.ids] {
    // The plaza comment messages drop the deleted comment when they show again.
    auto& defaults = foundation::UserDefaults::standardUserDefaults();
    // Stored before the floor is looked up, so the deleted id is recorded even when a refresh has
    // already taken the floor off this page.
    defaults.setString(kDeletedCommentKey, commentID);
    defaults.synchronize();
    auto gone = weakFloor.lock();
    auto it = std::find(_headerDataArr.begin(), _headerDataArr.end(), gone);
    // Also covers a floor that no longer exists: the null pointer matches no entry and nothing is
    // erased.
    if (it == _headerDataArr.end()) return;
    _headerDataArr.erase(it);
    // Both lists must lose the floor. The next page is added to _notHotCommentArr and copied over
    // _headerDataArr, which would otherwise bring the deleted floor back.
    _notHotCommentArr = _headerDataArr;
    _workDetailTableView->reloadData();
  });
  detail->deleteReplyBlock = foundation::guard(weak_from_this(), [this, weakFloor](const std::string& replyID) {
    auto changed = weakFloor.lock();
    if (!changed) return;
    auto& model = *changed->model();
    // The total is kept apart from replyArr, which may hold fewer replies than the floor has, so
    // it is lowered on its own and stops at 0.
    if (model.reply_count > 0) --model.reply_count;
    auto& replies = model.replyArr;
    replies.erase(std::remove_if(replies.begin(), replies.end(), [&](const auto& r) { return r->rid == replyID; }),
                  replies.end());
    _workDetailTableView->reloadData();
  });
  detail->addPraiseDataBlock = foundation::guard(weak_from_this(), [this, weakFloor] {
    if (auto changed = weakFloor.lock()) ++changed->model()->support;
    _workDetailTableView->reloadData();
  });
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// Only asks; the request is sent by deleteReply. The indexes are checked because the list may have
// changed since the cell was set up.
void NVWorksDetailViewController::askToDeleteReply(long section, long row) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return;
  const auto& replies = _headerDataArr[static_cast<std::size_t>(section)]->model()->replyArr;
  if (row < 0 || static_cast<std::size_t>(row) >= replies.size()) return;
  auto alert = ui::AlertView::create("提示", "删除后不可恢复，是否删除该回复",
                                     std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(self())),
                                     std::string("取消"), {"删除"});
  alert->setTag(kDeleteReplyAlertTag);
  // The alert carries what is needed for the deletion, with the numbers as text. The reply's id is
  // taken now, while the row is known to match it, so the deletion doesn't depend on the row
  // staying in place.
  alert->userInfo() = Value{{"indexSection", std::to_string(section)},
                            {"commentid", replies[static_cast<std::size_t>(row)]->rid},
                            {"indexRow", std::to_string(row)}};
  alert->show();
}

void NVWorksDetailViewController::deleteReply(long section, long row, const std::string& commentid) {
  MHXfrNetworkAPI::plazaDelCommentByUserid(
      Value(_userid), Value(commentid), Value("0"), Value("0"), requestURL("Plaza/PlazaComment", "plaza_del_comment"),
      foundation::guard(weak_from_this(),
                        [this, section, row, commentid](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            // The server decides; its refusal keeps the reply.
                            const std::string message = foundation::stringValue(reply, "msg");
                            if (!message.empty()) toast(message);
                            return;
                          }
                          toast("删除回复成功");
                          // The floors may have been reloaded while the request was running, so
                          // the section is checked again before it is used.
                          if (section < 0 || static_cast<std::size_t>(section) >= _headerDataArr.size()) return;
                          auto& floor = *_headerDataArr[static_cast<std::size_t>(section)]->model();
                          // Decided on the size before the reply is removed. A closed floor with
                          // six replies shows three; after the deletion it is open and shows the
                          // remaining five.
                          if (floor.replyArr.size() >= 4 && !floor.isOpen) floor.isOpen = true;
                          if (floor.reply_count > 0) --floor.reply_count;
                          auto& replies = floor.replyArr;
                          // By id: the row may have moved since the alert.
                          auto it = std::find_if(replies.begin(), replies.end(),
                                                 [&](const auto& r) { return r->rid == commentid; });
                          if (it != replies.end()) replies.erase(it);
                          (void)row;
                          _workDetailTableView->reloadData();
                        }),
      [](const net::NetError&) {}, false);
}
