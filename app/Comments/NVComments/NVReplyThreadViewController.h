// What the two novel reply screens share: a comment with its replies under
// the title "评论详情", the reply list with the comment as its header, the
// input bar over the bottom of the window, paging both ways by the server's
// positions, answering the comment or a reply, and deleting and reporting
// through prompts that a tap behind closes. Everything goes to the novel
// API. The subclasses say which comment heads the thread and where the
// first page opens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Comments/KPComments/CommentDeleteReportPrompt.h"
#include "app/Comments/KPComments/CommentReplyInputBar.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

class CommentPlugInTabBarView;
class CommentReplyTableView;
class KPCommentsDetailModel;
class TMCommentModel;
class TMCommentsDetailHeader;
namespace ui {
class GestureRecognizer;
class TapGestureRecognizer;
}  // namespace ui

class NVReplyThreadViewController : public FatherViewController, public ui::AlertViewDelegate {
 public:
  using Records = std::vector<std::shared_ptr<KPCommentsDetailModel>>;

  static constexpr long kReportTag = CommentDeleteReportPrompt::kReportTag;
  static constexpr long kDeleteTag = CommentDeleteReportPrompt::kDeleteTag;
  static constexpr double kInputBarHeight = CommentReplyInputBar::kHeight;
  static constexpr double kMessageDelay = 0.5;
  static constexpr const char* kNoMoreText = "没有更多消息了";
  static constexpr const char* kTopText = "已经到顶啦";
  static constexpr const char* kEarlierLoadedText = "加载数据成功";

  ~NVReplyThreadViewController() override;

  // Called after a reply was sent and after a delete.
  std::function<void()> rfBackBlock;
  // Called on each praise change of the main comment: state ("1" / "0"), count.
  std::function<void(const std::string& isPraise, const std::string& support)> is_praiseBlock;

  // State as shown.
  const std::string& replyCommentID() const { return _replyCommentID; }
  const std::string& start() const { return _start; }
  const std::string& end() const { return _end; }
  const std::string& userid() const { return _userid; }
  std::shared_ptr<CommentPlugInTabBarView> plugInTabBar() const { return _inputBar.bar(); }
  std::shared_ptr<ui::AlertView> alert() const { return _prompt.alert(); }
  // The reply list, none before its first use.
  std::shared_ptr<CommentReplyTableView> replyList() const { return _commentReplyTV; }
  std::shared_ptr<TMCommentsDetailHeader> mainHeader() const { return _header.lock(); }
  // The reply list, made with its header on first use.
  std::shared_ptr<CommentReplyTableView> commentReplyTV();

  // Replies: the first page, the later page (pull-up), the earlier page (pull-down).
  void toRequest();
  void getMoreReplyData();
  void getPreReplyData();

  // Whom the next reply answers.
  void changeTextFiledTipsTextByMainComment();
  void changeTextFiledTipsByReplyComment(const std::string& replyID);

  // The bar's send callback, and the reply request.
  void postCommentText(const std::string& text);
  void writeComment(const std::string& text);

  // The prompts and their requests.
  void reportComment(const std::string& commentID);
  void deleteComment(const std::string& commentID);
  void reportCommentWithCommentIDAndReportType(const std::string& commentID, const std::string& type);
  void deleteCommentWithCommentID(const std::string& commentID);

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // ui::AlertViewDelegate
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  void willDismissWithButtonIndex(ui::AlertView& alert, long index) override;

 protected:
  NVReplyThreadViewController() = default;

  // The thread's main comment: its id and writer's name.
  virtual std::string threadID() const = 0;
  virtual std::string threadUserName() const = 0;
  // The record the header shows.
  virtual std::shared_ptr<TMCommentModel> headerModel() = 0;
  // Where the first page opens: "start" and "type".
  virtual std::string firstPageStart() const = 0;
  virtual std::string firstPageType() const = 0;
  // The bar's prompt at opening and after a tap on the main comment.
  virtual std::string openingPlaceholder() const = 0;
  virtual std::string mainCommentPlaceholder() const = 0;
  // Runs on each appearance before the screen's own appearing steps.
  virtual void prepareToAppear() {}
  // A first or earlier page has been put in the list (before the reload).
  virtual void repliesPlaced() {}
  // After a reply was sent, before the first page is asked again.
  virtual void replySent() {}
  // After a delete that the server accepted.
  virtual void commentDeleted(const std::string& /*commentID*/) {}

  // Opening steps for the subclasses' viewDidLoad: the title, then false
  // when offline (after the toast). Then the HUD and the answer's target.
  bool openScreen();
  void createCommentBar();
  // Records of one reply page and the layouts to build for them.
  Records parsePage(const foundation::Value& items, foundation::Value& layouts) const;
  // The main comment or the first page did not come: the failure shows,
  // and a tap runs retry (the first page again when empty).
  void loadFailed(const std::string& serverMessage = {}, std::function<void()> retry = {});
  void laterPageFailed(const std::string& serverMessage);
  void addListToView();
  void replaceRecords(Records records);
  std::shared_ptr<NVReplyThreadViewController> self();

  std::string _replyCommentID;

 private:
  void createTableHeaderView(CommentReplyTableView& list);
  void handleFirstPage(const foundation::Value& reply);
  void handleLaterPage(const foundation::Value& reply);
  void handleEarlierPage(const foundation::Value& reply);
  void showReplyMessage(const foundation::Value& reply);
  void handleWriteReply(const foundation::Value& reply);
  void handleDeleteReply(const std::string& commentID, const foundation::Value& reply);
  void stopFooter(bool noMore);
  void stopHeader(bool hide);
  void pushLogin();
  bool networkIsDown() const;

  std::string _start;
  std::string _end;
  std::string _userid = "0";
  CommentReplyInputBar _inputBar;
  std::shared_ptr<CommentReplyTableView> _commentReplyTV;
  std::weak_ptr<TMCommentsDetailHeader> _header;
  CommentDeleteReportPrompt _prompt;
};
