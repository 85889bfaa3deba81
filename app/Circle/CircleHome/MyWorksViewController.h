// "我的帖子": every circle post the logged-in user wrote, paged by pulling
// up and refreshed by pulling down. When the first page cannot be had and no
// post shows, the network-error picture (with the server's message, if any)
// covers the list; a tap asks again.
#pragma once

#include <memory>
#include <string>

#include "app/Circle/CircleHome/CirclePostListViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"

class MyWorksViewController : public CirclePostListViewController, public KPNetErrorRefreshing {
 public:
  static std::shared_ptr<MyWorksViewController> create();

  void viewDidLoad() override;

  void getData();
  void getMoreData();

  // KPNetErrorRefreshing
  void netErrorRefreshRequest() override;

 protected:
  MyWorksViewController() = default;
  void refreshHeader() override { getData(); }
  void refreshFooter() override { getMoreData(); }
  unsigned rowType(const PlazaAnnounceModel& post) const override;
  CirclePostListActions::RowOptions rowOptions() const override;
  double rowWithoutPictures() const override;

 private:
  void sendPage(const std::string& start, std::function<void(foundation::Value& reply)> onReply,
                std::function<void()> onFailure);
  // The cursor and the footer's state from a page's "end".
  void takeEnd(const foundation::Value& data);
  void firstPageFailed(const std::string& serverMessage);

  std::string _end = "0";
};
