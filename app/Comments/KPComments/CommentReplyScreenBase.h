// What the two comic comment detail screens share: the main comment as the
// reply table's header, the replies paged both ways (pull up for later ones,
// pull down for earlier ones), an input bar on the tab bar controller's view
// that answers the main comment or one reply, and delete / report alerts that
// a tap behind them cancels. The screens say which comment is the main one,
// how the first page is asked for and what they hand back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Comments/KPComments/CommentDeleteReportPrompt.h"
#include "app/Comments/KPComments/CommentReplyInputBar.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

namespace ui {
class GestureRecognizer;
class TapGestureRecognizer;
}  // namespace ui

class CommentPlugInTabBarView;
class CommentReplyTableView;
class KPCommentsDetailModel;
class TMCommentModel;
class TMCommentsDetailHeader;

class CommentReplyScreenBase : public FatherViewController, public ui::AlertViewDelegate {
 public:
  using Models = std::vector<std::shared_ptr<KPCommentsDetailModel>>;
  using PraiseBlock = std::function<void(const std::string& is_praise, const std::string& support)>;

  static constexpr double kInputBarHeight = CommentReplyInputBar::kHeight;
  static constexpr long kReportAlertTag = CommentDeleteReportPrompt::kReportTag;
  static constexpr long kDeleteAlertTag = CommentDeleteReportPrompt::kDeleteTag;
  static constexpr const char* kOfflineText = "网络连接失败，请检查网络设置";

  ~CommentReplyScreenBase() override;

  // After a reply was sent and after a successful delete.
  const std::function<void()>& rfBackBlock() const { return _rfBackBlock; }
  void setRfBackBlock(std::function<void()> rfBackBlock) { _rfBackBlock = std::move(rfBackBlock); }
  // The main comment's new is_praise and support after the header praised it.
  const PraiseBlock& is_praiseBlock() const { return _is_praiseBlock; }
  void setIs_praiseBlock(PraiseBlock is_praiseBlock) { _is_praiseBlock = std::move(is_praiseBlock); }
  // 2 when a login screen came back after a login: the bar's text is sent.
  long isCommentLogin() const { return _isCommentLogin; }
  void setIsCommentLogin(long isCommentLogin) { _isCommentLogin = isCommentLogin; }

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Views.
  void createCommentBar();
  // Created, with its header, on first read.
  std::shared_ptr<CommentReplyTableView> commentReplyTV();
  void createTableHeaderView();
  // The reply table without creating it: nullptr before the first page.
  const std::shared_ptr<CommentReplyTableView>& existingReplyTable() const { return _commentReplyTV; }
  std::shared_ptr<CommentPlugInTabBarView> plugInTabBar() const { return _inputBar.bar(); }
  std::shared_ptr<TMCommentsDetailHeader> tableHeader() const { return _tableHeader.lock(); }

  // The comment the next reply answers, and the paging marks.
  const std::string& replyCommentID() const { return _replyCommentID; }
  const std::string& start() const { return _start; }
  const std::string& end() const { return _end; }

  // Loading.
  void toRequest();
  void getMoreReplyData();
  // The footer after a page: the list's end when "end" says so, else ready for more.
  void showEndOrMore();
  void getPreReplyData();

  // Replying.
  void postCommentText(const std::string& text);
  void pleaseToLogin();
  void writeComment(const std::string& text);
  void changeTextFiledTipsTextByMainComment();
  void changeTextFiledTipsByReplyComment(const std::string& replyID);

  // Delete and report.
  void deleteComment(const std::string& commentID);
  void reportComment(const std::string& commentID);
  void deleteCommentWithCommentID(const std::string& commentID);
  void reportCommentWithCommentIDAndReportType(const std::string& commentID, const std::string& type);

  // Opens the personal page of the "userid" in the tapped view's userInfo.
  void imageViewDidClick(ui::GestureRecognizer& recognizer);
  // UserManager's user id, "0" without one.
  static std::string getUserid();
  static bool isTheCommentFromMyself(const std::string& userid, const std::string& myUserid) {
    return userid == myUserid;
  }

  // ui::AlertViewDelegate.
  void clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) override;
  void willDismissWithButtonIndex(ui::AlertView& alertView, long buttonIndex) override;

 protected:
  CommentReplyScreenBase() = default;

  // Steps shared by the openings after the title: false when offline (a
  // toast, nothing else); otherwise the HUD, the reply target and the bar.
  bool beginOpening();

  // The main comment's id and writer.
  virtual std::string mainID() const = 0;
  virtual std::string mainUserName() const = 0;
  // The header's model; nullptr while there is none.
  virtual std::shared_ptr<TMCommentModel> headerModel() = 0;
  // The bar's prompt at opening, and after a tap on the header.
  virtual std::string openingPrompt() const;
  virtual std::string mainCommentPrompt() const;
  // The first page: from start "0", type "1".
  virtual std::pair<std::string, std::string> firstPageStartAndType() const { return {"0", "1"}; }
  // The first page's models, before the table is added to the view.
  virtual void firstPageWillShow(const Models&) {}
  // The merged list after an earlier page, before the table reloads.
  virtual void earlierPageMerged(const Models&) {}
  // After a reply was sent (code 0), before the first page reloads.
  virtual void replySent() {}
  // A send that failed on the network.
  virtual void replySendFailed();
  // After the server agreed to a delete (code 0), before the screen reacts.
  virtual void deleteAgreed(const std::string&) {}

 private:
  // One model per reply of the page, its texts laid out; then ready.
  void buildReplyModels(const foundation::Value& items, std::function<void(Models)> ready);
  // A page that did not come: the first shows the failure (replies shown
  // stay under the words); a later one offers the retry at the list's end.
  void firstPageFailed(const std::string& serverMessage);
  void laterPageFailed(const std::string& serverMessage);
  void earlierPageFailed(const std::string& serverMessage);
  void stopBarEditing();
  bool isOffline() const;

  std::function<void()> _rfBackBlock;
  PraiseBlock _is_praiseBlock;
  long _isCommentLogin = 0;

  CommentReplyInputBar _inputBar;
  std::shared_ptr<CommentReplyTableView> _commentReplyTV;
  std::weak_ptr<TMCommentsDetailHeader> _tableHeader;
  std::string _replyCommentID;
  std::string _start;
  std::string _end;
  std::string _userid = "0";
  CommentDeleteReportPrompt _prompt;
};
