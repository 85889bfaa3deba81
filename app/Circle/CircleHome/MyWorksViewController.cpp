#include "app/Circle/CircleHome/MyWorksViewController.h"

#include "app/Circle/CircleHome/CirclePostRowHeight.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TableView.h"

std::shared_ptr<MyWorksViewController> MyWorksViewController::create() {
  return std::shared_ptr<MyWorksViewController>(new MyWorksViewController());
}

void MyWorksViewController::viewDidLoad() {
  CirclePostListViewController::viewDidLoad();
  setTitle("我的帖子");
  // The list starts below the navigation bar, so no row hides under it.
  setEdgesForExtendedLayout(ui::RectEdge::none);
  createPostTable(view()->bounds());
  _tableView->setScrollsToTop(false);
  _end = "0";
  getData();
}

void MyWorksViewController::sendPage(const std::string& start, std::function<void(foundation::Value& reply)> onReply,
                                     std::function<void()> onFailure) {
  MHXfrNetworkAPI::getPlazaWorksListByUserid(foundation::Value(UserManager::userid()), foundation::Value(start),
                                             foundation::Value("0"), foundation::Value("user_works_list"),
                                             foundation::Value("0"), foundation::Value("0"), "", std::move(onReply),
                                             [onFailure](const net::NetError&) { onFailure(); },
                                             start == "0" && ReplyStates::waitsUnderSpinner(!_posts.empty(), _tableView.get()));
}

void MyWorksViewController::takeEnd(const foundation::Value& data) {
  _end = foundation::stringValue(data, "end");
  if (MHXfrReply::isLastPage(_end)) {
    endFooterWithNoMoreData();
  } else {
    resetFooter();
  }
}

void MyWorksViewController::getData() {
  const std::uint64_t generation = startNewList();
  sendPage(
      "0",
      foundation::guard(weak_from_this(),
                        [this, generation](foundation::Value& reply) {
                          if (!isCurrentList(generation)) return;
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
                            pageFailed(MHXfrReply::message(reply), true);
                            return;
                          }
                          endHeaderRefreshing();
                          ReplyStates::showContent(*this);
                          const foundation::Value& data = foundation::dictValue(reply, "data");
                          takeEnd(data);
                          _posts = postsOfPage(data);
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(), [this, generation] {
        if (isCurrentList(generation)) pageFailed({}, true);
      }));
}

void MyWorksViewController::pageFailed(const std::string& serverMessage, bool firstPage) {
  // Posts shown stay; with none the failure covers the list.
  ReplyStates::showListFailure(*this, *_tableView, !_posts.empty(), firstPage, serverMessage,
                               foundation::guard(weak_from_this(), [this] { getData(); }));
}


void MyWorksViewController::getMoreData() {
  const std::uint64_t generation = listGeneration();
  sendPage(_end,
           foundation::guard(weak_from_this(),
                             [this, generation](foundation::Value& reply) {
                               if (!isCurrentList(generation)) return;
                               if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
                                 pageFailed(MHXfrReply::message(reply), false);
                                 return;
                               }
                               endFooterRefreshing();
                               if (auto footer = _tableView->refreshFooter()) RefreshFooterRetry::clearShownFailure(*footer);
                               const foundation::Value& data = foundation::dictValue(reply, "data");
                               takeEnd(data);
                               for (auto& post : postsOfPage(data)) _posts.push_back(std::move(post));
                               _tableView->reloadData();
                             }),
           foundation::guard(weak_from_this(), [this, generation] {
             if (isCurrentList(generation)) pageFailed({}, false);
           }));
}

unsigned MyWorksViewController::rowType(const PlazaAnnounceModel& post) const {
  return static_cast<unsigned>(foundation::intValue(foundation::Value(post.is_administer)));
}

CirclePostListActions::RowOptions MyWorksViewController::rowOptions() const {
  CirclePostListActions::RowOptions options;
  options.avatarOpensHome = false;
  options.reportReasons = {"色情", "灌水", "广告", "其他"};
  return options;
}

double MyWorksViewController::rowWithoutPictures() const { return CirclePostRowHeight::kOwnWithoutPictures; }
