// "我的帖子": every circle post the logged-in user wrote, paged by pulling
// up and refreshed by pulling down. A page that cannot be had (refused, or
// not a page of posts) with no post shown brings the network-error picture
// with the server's message, if any, over the list, and a tap asks again;
// posts shown stay, and a later page offers the retry at the list's end.
#pragma once

#include <memory>
#include <string>

#include "app/Circle/CircleHome/CirclePostListViewController.h"

class MyWorksViewController : public CirclePostListViewController {
 public:
  static std::shared_ptr<MyWorksViewController> create();

  void viewDidLoad() override;

  void getData();
  void getMoreData();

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
  void pageFailed(const std::string& serverMessage, bool firstPage);

  std::string _end = "0";
};
