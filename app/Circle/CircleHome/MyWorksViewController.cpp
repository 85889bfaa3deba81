#include "app/Circle/CircleHome/MyWorksViewController.h"

#include "app/Circle/CircleHome/CirclePostRowHeight.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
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
                                             [onFailure](const net::NetError&) { onFailure(); }, false);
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
                          endHeaderRefreshing();
                          if (!MHXfrReply::isCodeZero(reply)) {
                            firstPageFailed(MHXfrReply::message(reply));
                            return;
                          }
                          UIViewControllerKP_helper::removeErrorImage(*this);
                          const foundation::Value& data = foundation::dictValue(reply, "data");
                          takeEnd(data);
                          _posts = postsOfPage(data);
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(), [this, generation] {
        if (!isCurrentList(generation)) return;
        endHeaderRefreshing();
        firstPageFailed({});
      }));
}

void MyWorksViewController::firstPageFailed(const std::string& serverMessage) {
  // Posts shown before stay; with none the list would be blank.
  if (_posts.empty()) {
    UIViewControllerKP_helper::isRequestError(*this, serverMessage);
  } else if (!serverMessage.empty()) {
    toast(serverMessage);
  }
}

void MyWorksViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  getData();
}

void MyWorksViewController::getMoreData() {
  const std::uint64_t generation = listGeneration();
  sendPage(_end,
           foundation::guard(weak_from_this(),
                             [this, generation](foundation::Value& reply) {
                               endFooterRefreshing();
                               if (!isCurrentList(generation) || !MHXfrReply::isCodeZero(reply)) return;
                               const foundation::Value& data = foundation::dictValue(reply, "data");
                               takeEnd(data);
                               for (auto& post : postsOfPage(data)) _posts.push_back(std::move(post));
                               _tableView->reloadData();
                             }),
           foundation::guard(weak_from_this(), [this] { endFooterRefreshing(); }));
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
