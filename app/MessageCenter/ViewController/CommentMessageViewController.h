// "评论消息": the replies others wrote to the user's comments ("评论回复") and
// the user's own comments ("我的评论"), side by side in a paging scroll view
// under two tab buttons, on the comic or the novel side for the screen's
// life. Each list pages by "start" and the reply's "end", loads the next
// page when its seventh row from the end shows (once until that page comes),
// and greys the row from which
// a thread was opened once the user comes back.
//
// The reply bar answers a reply; a row's button deletes the user's own
// comment or reply, or reports another's; a row opens its comment thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shared/CommentKit/AlertTapBehindWatch.h"
#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {
class Button;
class ImageView;
class RefreshComponent;
class ScrollView;
}  // namespace ui
class CommentPlugInTabBarView;
class MessageCommentModel;
class MessageTabStrip;
class MessageCommentReplyModel;

class CommentMessageViewController : public FatherViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::AlertViewDelegate {
 public:
  using Replies = std::vector<std::shared_ptr<MessageCommentModel>>;
  using MyComments = std::vector<std::shared_ptr<MessageCommentReplyModel>>;

  static constexpr const char* kTitle = "评论消息";
  static constexpr const char* kOfflineText = "网络连接失败，请检查网络设置";
  static constexpr const char* kNoMoreText = "没有更多消息了";
  static constexpr const char* kBlankReplyText = "回复内容不能为空~";
  static constexpr const char* kCommentDeletedText = "删除评论成功";
  static constexpr const char* kReplyDeletedText = "删除回复成功";
  static constexpr const char* kReportedText = "举报成功，我们会尽快核实";
  static constexpr long kRepliesTag = 1000;
  static constexpr long kMyCommentsTag = 1001;
  static constexpr long kPagerTag = 2000;
  static constexpr long kDeleteAlertTag = 1;
  static constexpr long kReportAlertTag = 0;
  static constexpr long kPrefetchDistance = 7;
  static constexpr double kReplyBarHeight = 51;

  static std::shared_ptr<CommentMessageViewController> create(bool isComic);
  ~CommentMessageViewController() override;

  bool isComic() const { return _isComic; }
  void setIsComic(bool isComic) { _isComic = isComic; }
  const std::string& userid() const { return _userid; }
  const Replies& messageCommentArr() const { return _messageCommentArr; }
  const MyComments& abouteMeCommentArr() const { return _abouteMeCommentArr; }
  const std::shared_ptr<ui::TableView>& commentTabelView() const { return _commentTabelView; }
  const std::shared_ptr<ui::TableView>& abountMeTableView() const { return _abountMeTableView; }
  const std::shared_ptr<ui::ScrollView>& bigScrollView() const { return _bigScrollView; }
  std::shared_ptr<CommentPlugInTabBarView> plugInTabBar() const { return _plugInTabBar.lock(); }
  bool ifLoadMore() const { return _ifLoadMore; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Pages.
  void commentRequestWithStartid(const std::string& start);
  void aboutMeRequestWithStartid(const std::string& start);
  void refreshHeader();
  void refreshFooter();
  void aboutRefreshHeader();
  void aboutRefreshFooter();

  // Tabs.
  void selectItemButtonClick(ui::Button& button);

  // The reply bar and the row actions.
  void postCommentText(const std::string& text);
  void startReply(const std::shared_ptr<MessageCommentModel>& model);
  void deleteOrReportReply(const std::shared_ptr<MessageCommentModel>& model, long row);
  void deleteMyComment(const std::shared_ptr<MessageCommentReplyModel>& model, long row);
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

  // Threads.
  void openReplyThread(const std::shared_ptr<MessageCommentModel>& model);
  void openAnsweredThread(const std::shared_ptr<MessageCommentModel>& model, const ui::IndexPath& indexPath);
  void openReplyUserThread(const std::shared_ptr<MessageCommentModel>& model, const ui::IndexPath& indexPath);
  void openMyComment(const std::shared_ptr<MessageCommentReplyModel>& model, const ui::IndexPath& indexPath,
                     bool fromContentButton);
  // A thread's deletion: with flag the replies of that id; without it the
  // replies answering that comment and the user's comment of that id.
  void removeDeletedComment(const std::string& commentID, bool flag);

  // Table and scroll views.
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  explicit CommentMessageViewController(bool isComic) : _isComic(isComic) {}

 private:
  enum class List { replies, myComments };

  void getUserid();
  void showUIHUD();
  void createScrollView(double top);
  std::shared_ptr<ui::TableView> makeTable(double x, const char* identifier);
  void createCommentBar();
  void setUpRefresh();
  void hideReplyBar();
  bool isOffline() const;
  // Offline, a pull shows the failure toast and stops; answers whether it did.
  bool pullWithoutNetwork(ui::RefreshComponent& pull);
  void applyPage(List list, const foundation::Value& reply, bool firstPage);
  // A page did not come: the list's own page says so with a retry.
  void pageFailed(List list, bool firstPage, const std::string& serverMessage);
  void endRefreshing(List list);
  std::shared_ptr<ui::TableView> tableFor(List list) const;
  void showMessage(const std::string& text);
  void showAlert(const std::shared_ptr<ui::AlertView>& alert);
  void sendDelete(const foundation::Value& info);
  void sendReport(const foundation::Value& info, long index);
  // A toast with a failed transfer's words on the comic side; nothing on the novel side.
  MHXfrFailureBlock sideFailureToast();
  // Fetches the thread's main comment; done gets the reply and whether the
  // server accepted (nothing on a transfer failure).
  void fetchThread(const MessageCommentModel& model, bool defaultAction,
                   std::function<void(const foundation::Value& firstItem, bool accepted)> done);
  void push(const std::shared_ptr<ui::ViewController>& screen);

  bool _isComic = true;
  std::string _userid = "0";
  Replies _messageCommentArr;
  MyComments _abouteMeCommentArr;
  foundation::Value _commentEnd = 0;
  foundation::Value _aboutEnd = 0;
  bool _ifLoadMore = true;       // the replies' prefetch may run
  bool _aboutIfLoadMore = true;  // my comments' prefetch may run
  // The start of the page each list is waiting for.
  std::optional<std::string> _repliesAsked;
  std::optional<std::string> _mineAsked;
  std::optional<ui::IndexPath> _commentIndexPathRow;
  std::optional<ui::IndexPath> _aboutIndexPathRow;
  std::shared_ptr<MessageTabStrip> _tabs;
  std::shared_ptr<ui::ScrollView> _bigScrollView;
  std::shared_ptr<ui::TableView> _commentTabelView;
  std::shared_ptr<ui::TableView> _abountMeTableView;
  std::weak_ptr<CommentPlugInTabBarView> _plugInTabBar;
  std::shared_ptr<MessageCommentModel> _replyCommentModel;
  std::weak_ptr<ui::AlertView> _alert;
  AlertTapBehindWatch _tapBehind;
  std::string _confirmedRow;
};
