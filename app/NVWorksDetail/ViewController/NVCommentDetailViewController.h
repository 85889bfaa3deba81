// "评论详情": one comment of a plaza work with its replies, paged as the list
// is pulled up, and a reply bar at the bottom of the window. The reader can
// reply, praise the comment, delete it (its writer, or a writer of user type
// "1") or one of the replies (own ones, or any under an own comment), and
// report the work. The server decides every deletion: a refused one shows
// its message and keeps the row. Changes go back to the opener's floors
// through the three blocks.
//
// Opened from a plaza comment message (isFromMessageCenter), the replies
// start at the message's reply, page on from there, and, with
// isNeedRefresh, a "查看顶部" row above them pages back towards the first
// reply; the right button "查看作品" opens the work.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class CommentPlugInTabBarView;
class FL_Button;
class NVCommentDetailModel;
class NVCommetHeaderView;
class WorkCommentModel;
namespace ui {
class Button;
class TableView;
}  // namespace ui

class NVCommentDetailViewController : public FatherViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public ui::AlertViewDelegate {
 public:
  static constexpr const char* kTitle = "评论详情";
  static constexpr int kDeleteTag = 1000;
  static constexpr int kReportTag = 1001;
  static constexpr int kSeeWorkTag = 1002;
  static constexpr int kDeleteReplyTag = 1003;
  static constexpr const char* kNoMoreText = "没有更多消息了";
  static constexpr const char* kSeeTopText = "查看顶部";
  static constexpr double kSeeTopHeight = 40;

  static std::shared_ptr<NVCommentDetailViewController> create();
  ~NVCommentDetailViewController() override;

  void setWorks_id(std::string value) { _works_id = std::move(value); }
  void setCommentid(std::string value) { _commentid = std::move(value); }
  void setCid(std::string value) { _cid = std::move(value); }
  void setReplyUserName(std::string value) { _replyUserName = std::move(value); }
  void setIsFromMessageCenter(bool value) { _isFromMessageCenter = value; }
  void setIsNeedRefresh(bool value) { _isNeedRefresh = value; }
  std::function<void()> deleteDataBlock;
  std::function<void(const std::string& replyID)> deleteReplyBlock;
  std::function<void()> addPraiseDataBlock;

  const std::vector<std::shared_ptr<WorkCommentModel>>& dataArr() const { return _dataArr; }
  std::shared_ptr<ui::TableView> commentDetailTableView() const { return _commentDetailTableView; }
  std::shared_ptr<NVCommetHeaderView> commtView() const { return _commtView; }
  std::shared_ptr<ui::Button> rightButton() const { return _rightButton; }
  std::shared_ptr<CommentPlugInTabBarView> plugInTabBar() const { return _plugInTabBar; }
  std::int64_t support() const { return _support; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void postCommentText(const std::string& text);

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

 protected:
  NVCommentDetailViewController() = default;

 private:
  std::shared_ptr<NVCommentDetailViewController> self();
  std::string requestURL(const std::string& controller, const std::string& action) const;
  bool networkIsDown() const;
  void isLogin();
  void toast(const std::string& text);

  void getCommentRequest();
  void applyComment(const foundation::Value& reply);
  void getFirstReplies();
  // A failed comment or first page of replies: the failure over the page,
  // with the words and a retry that asks again for what failed.
  void commentFailed(const std::string& serverMessage);
  void showFailure(const std::string& serverMessage);
  void askAgain();
  void showContentIfWhole();
  // A later page (or a refresh with replies shown) keeps the rows, with the
  // retry at the list's end.
  void repliesFailed(const std::string& serverMessage, bool isFirst);
  // The first replies failed under the comment: the list's end says so.
  void showRepliesFailure();
  void repliesCame();
  void getCommentReplyRequest(bool isSend, const std::string& start, const std::string& type, bool isFirst);
  void applyReplyPage(const foundation::Value& reply, bool isSend, bool isFirst);
  void getMoreReplyDataByStart(const std::string& start);
  void applyMoreReplies(const foundation::Value& reply);
  void getPreReplyDataByStart(const std::string& start);
  void applyPreReplies(const foundation::Value& reply);
  void endFooter(bool listEnded);
  bool showsSeeTop() const;
  void createNavRightButton();
  void createTable();
  void createHeader();
  void createBar();
  void rightBtnClick();
  void praiseRequest(FL_Button& button);
  void replyCommentRequest(const std::string& text);
  void deleteComment(const std::string& commentid, bool isComment);
  void reportWork(long reason);
  void keyBoardDown();
  void keyboardHide();
  void pushViewer(long index);
  bool mayDeleteReply(const WorkCommentModel& reply) const;

  std::string _works_id;
  std::string _commentid;
  std::string _cid;
  std::string _replyUserName;
  std::string _userid = "0";
  std::string _isPraised;
  bool _isAddPraise = false;
  bool _commentFailed = false;
  bool _firstRepliesFailed = false;
  std::string _repliesFailureWords;
  std::int64_t _support = 0;
  bool _isFromMessageCenter = false;
  bool _isNeedRefresh = false;
  bool _isSeeTop = false;
  std::string _endid = "0";
  std::string _startid = "0";
  std::shared_ptr<NVCommentDetailModel> _commentModel;
  std::vector<std::shared_ptr<WorkCommentModel>> _dataArr;
  std::shared_ptr<ui::TableView> _commentDetailTableView;
  std::shared_ptr<NVCommetHeaderView> _commtView;
  std::shared_ptr<ui::Button> _rightButton;
  std::shared_ptr<CommentPlugInTabBarView> _plugInTabBar;
};
