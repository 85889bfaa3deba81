/*
 * Shows the posts of one tag as a paged list on top of the shared post list controller. The cursor
 * _start begins at "0", goes out with each request and is replaced by the one in a successful
 * reply that is not the last page. A header refresh empties the list and resets the cursor, while
 * a footer refresh just asks for the next page. A reply is checked against the list generation
 * noted when its request went out, and dropped if that list is no longer current.
 */
#include "app/Circle/CircleHome/TagsListViewController.h"

#include "app/Circle/CircleHome/CirclePostRowHeight.h"
#include "app/Circle/CircleHome/PlazaAnnouncementCell.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TableView.h"

std::shared_ptr<TagsListViewController> TagsListViewController::create(std::string tagID, std::string tagName) {
  return std::shared_ptr<TagsListViewController>(new TagsListViewController(std::move(tagID), std::move(tagName)));
}

TagsListViewController::TagsListViewController(std::string tagID, std::string tagName)
    : _tagID(std::move(tagID)), _tagName(std::move(tagName)) {}

void TagsListViewController::viewDidLoad() {
  CirclePostListViewController::viewDidLoad();
  _start = "0";
  setTitle(_tagName);
  // The list starts below the navigation bar, so no row hides under it.
  setEdgesForExtendedLayout(ui::RectEdge::none);
  // The table has to exist before the request, because the reply handler reloads it.
  createPostTable(view()->bounds());
  requestData();
  AnalyticsEvents::kp_eventPV("event_plaza_circle_tag_read_pv", "event_plaza_circle_tag_read_uv",
                              foundation::Value{{"广场_Zibb圈_标签详情", "广场_Zibb圈_标签详情"}});
}

void TagsListViewController::viewWillAppear(bool animated) {
  CirclePostListViewController::viewWillAppear(animated);
  // Done at each appearance and not once in viewDidLoad, so the bar is shown again even if another
  // page has hidden it meanwhile.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void TagsListViewController::requestData() {
  const std::uint64_t generation = listGeneration();
  MHXfrNetworkAPI::getTagWorksByTagID(
      foundation::Value(_tagID), foundation::Value(_start), foundation::Value("0"), foundation::Value("0"),
      foundation::guard(weak_from_this(),
                        [this, generation](foundation::Value& reply) {
                          // A stale reply returns before it touches posts, cursor or refresh
                          // indicators, which by now belong to the newer list.
                          if (!isCurrentList(generation)) return;
                          if (!MHXfrReply::isCodeZero(reply)) {
                            // The first load, the header and the footer share this handler, so
                            // both indicators are ended whichever one started the request. The
                            // cursor stays as it was, so the next footer refresh asks for the same
                            // page again.
                            endHeaderRefreshing();
                            endFooterRefreshing();
                            return;
                          }
                          const foundation::Value& data = foundation::dictValue(reply, "data");
                          // Pages are appended; after a header refresh _posts is already empty, so
                          // the first page needs no case of its own.
                          for (auto& post : postsOfPage(data)) _posts.push_back(std::move(post));
                          _tableView->reloadData();
                          const foundation::Value* end = foundation::find(data, "end");
                          endHeaderRefreshing();
                          // A reply without "end" counts as the last page. Otherwise an end of
                          // "20" becomes the cursor that the next request sends.
                          if (!end || MHXfrReply::isLastPage(*end)) {
                            endFooterWithNoMoreData();
                          } else {
                            _start = foundation::stringValue(*end);
                            endFooterRefreshing();
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this, generation](const net::NetError&) {
                          // A network failure is treated like a refused reply: posts and cursor
                          // are kept, so the page can be asked for again.
                          if (!isCurrentList(generation)) return;
                          endHeaderRefreshing();
                          endFooterRefreshing();
                        }),
      false);
}

void TagsListViewController::refreshHeader() {
  // Has to come before requestData, which notes the list generation; a request sent first would
  // belong to the old list and its reply would be dropped.
  startNewList();
  _posts.clear();
  // Reloading right after the clear keeps the table from asking for rows whose posts are gone.
  _tableView->reloadData();
  resetFooter();
  _start = "0";
  requestData();
}

void TagsListViewController::refreshFooter() { requestData(); }

unsigned TagsListViewController::rowType(const PlazaAnnounceModel&) const { return PlazaAnnouncementCell::kNoAction; }

CirclePostListActions::RowOptions TagsListViewController::rowOptions() const {
  // Keep these options in step with rowType, which gives each row the type kNoAction.
  CirclePostListActions::RowOptions options;
  options.avatarOpensHome = false;
  options.actionButton = false;
  return options;
}

double TagsListViewController::rowWithoutPictures() const { return CirclePostRowHeight::kOwnWithoutPictures; }
