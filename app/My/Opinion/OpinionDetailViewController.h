// One suggestion's conversation: the user's messages at the right in yellow
// and the operators' replies at the left in grey, each under its time,
// newest at the bottom; older pages come with a pull-down. The input bar at
// the bottom adds a message; it lives in this screen's view and goes with it.
// While the keyboard shows, the bar sits on it and a long conversation is
// lifted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/Opinion/OpinionMessageFrameModel.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class InputTabView;

class OpinionDetailViewController : public FatherViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr const char* kSentText = "反馈成功";
  static constexpr const char* kSpacesText = "不允许发送纯空格回复";
  static constexpr const char* kNoMoreText = "没有更多消息了";

  static std::shared_ptr<OpinionDetailViewController> create();

  void setUserid(std::string userid) { _userid = std::move(userid); }
  void setTargetid(std::string targetid) { _targetid = std::move(targetid); }
  const std::vector<OpinionMessageFrameModel>& messageFramesArray() const { return _messageFramesArray; }
  std::shared_ptr<InputTabView> plugInTabBar() const { return _plugInTabBar; }

  void viewDidLoad() override;
  void getData();
  void getMoreData();
  void postCommentText(const std::string& text);

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // keyboardTop: the top edge of the keyboard in screen coordinates.
  void keyboardWillShow(double keyboardTop, double keyboardHeight);
  void keyboardWillHide(double duration);
  // How far the view is lifted (0 when not).
  double liftedBy() const { return _liftedBy; }

 protected:
  OpinionDetailViewController() = default;

 private:
  void request(const std::string& start, bool newest);
  void pageReply(const foundation::Value& reply, bool newest);
  void scrollToBottom(bool animated);
  // Places the bar's top at the screen position y.
  void placeBarAt(double screenY);

  std::string _userid;
  std::string _targetid;
  std::vector<OpinionMessageFrameModel> _messageFramesArray;
  std::string _end;
  std::string _cacheForCommentText;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<InputTabView> _plugInTabBar;
  double _liftedBy = 0;
  foundation::Subscription _keyboardShowObserver;
  foundation::Subscription _keyboardHideObserver;
};
