// The author zone and comments block of the novel detail page: two tabs
// ("作者专区" and "评论" with the comment count badge), the first three
// entries of the selected tab and a button under them.
//
// The page makes a new block whenever it has new comments or author-zone
// entries, adds it to its scroll view, and places it (placeBelowComments)
// and the two book strips under the reward block. Switching tabs changes the
// block's height and calls onHeightChange, where the page re-places the
// strips below it. Taps and row actions go to the delegate.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Shared/BookDetail/CommentBlockTabs.h"
#include "app/Shared/BookDetail/RowsWhenShown.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentView.h"
#include "app/Shared/CommentKit/KPComments/CommentView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class AuthorCommentModel;
class CommentModel;
namespace ui {
class AlertView;
class AlertViewDelegate;
class Button;
class Label;
class ScrollView;
}  // namespace ui

// What the page does with the block's taps. The comment rows' delete or
// report (CommentViewDelegate) and the author rows' delegate methods
// (AuthorCommentViewDelegate) also arrive here.
class NVDetailAuthorCommentViewDelegate : public CommentViewDelegate, public AuthorCommentViewDelegate {
 public:
  // An author-zone row; entry is the row's reply dictionary.
  virtual void jumpToAuthorReply(const foundation::Value& /*entry*/) {}
  virtual void goToMoreAuthorComments() {}
  // A comment row; comment is the row's user info of the comment's fields.
  virtual void goToCommentReplyVC(const foundation::Value& /*comment*/) {}
  virtual void goToMoreComments() {}
};

class NVDetailAuthorCommentView : public ui::View {
 public:
  static constexpr double kTabBarHeight = 45;
  static constexpr double kFixedHeight = 113;
  static constexpr std::size_t kRowsShown = 3;
  // The comments' place when they did not come.
  static constexpr double kFailureHeight = 60;

  struct Content {
    std::optional<std::string> commentNum;
    std::string commentEnd;
    std::vector<std::shared_ptr<CommentModel>> commentsArray;
    std::vector<std::shared_ptr<AuthorCommentModel>> authorCommentsArray;
    // The same entries as reply dictionaries, in the same order.
    std::vector<foundation::Value> authorCommentsArr;
    // The comments did not come: the words ("" for none), shown in their
    // place with retryComments on a tap.
    std::optional<std::string> commentsFailure;
    std::function<void()> retryComments;
    // The scroll view the block shows in: its rows are made once their place
    // shows there (the page asks checkRows after placing the block). Without
    // it they are made at once.
    std::weak_ptr<ui::ScrollView> shownIn;
  };

  // A block width wide at y 0, with the author zone selected or the comments.
  static std::shared_ptr<NVDetailAuthorCommentView> create(double width, Content content, bool selectAuthorView,
                                                           std::weak_ptr<NVDetailAuthorCommentViewDelegate> delegate);

  // The badge text of a count: absent "0"; above 9999 and below 99999
  // "%.1f万", from 99999 on "%.0f万"; else as given.
  static std::string badgeText(const std::optional<std::string>& commentNum);
  // An author-zone row's height at a screen width.
  static double authorRowHeight(const AuthorCommentModel& entry, double width);
  static double commentRowHeight(const CommentModel& comment, double width);
  // The face texts the rows of content lay out at a screen width, as
  // {"commentStr", "width"} entries for SelectFaceString's pre-builds.
  static foundation::Value rowTexts(const Content& content, double width);

  // The report (type 1: tag 0, "举报原因选择" with 取消, 色情, 灌水, 广告, 其他)
  // or delete (type 0: tag 1, "提示" / "是否删除该评论？" with 取消, 删除) alert
  // of a comment row, with the user info {"commentid"}; nullptr for other
  // types. The caller checks the login, keeps and shows it.
  static std::shared_ptr<ui::AlertView> deleteOrReportAlert(long type, const std::string& commentid,
                                                            std::weak_ptr<ui::AlertViewDelegate> delegate);

  // Places the two book strips under the block and sets the scroll view's
  // content size (the similar strip's bottom + 5).
  static void placeBelowComments(ui::ScrollView& scrollView, ui::View& block, ui::View* sameAuthorStrip,
                                 ui::View* similarStrip);

  const Content& content() const { return _content; }
  // commentNum as the badge shows it (the short form above 9999).
  const std::optional<std::string>& commentNum() const { return _content.commentNum; }
  bool isAuthorAreaSelected() const;
  double commentContainerHeight() const { return _commentContainerHeight; }
  double authorContainerHeight() const { return _authorContainerHeight; }
  // The selected tab's list height + 113.
  double blockHeight() const;

  std::function<void()> onHeightChange;
  // Makes the rows waiting for their place if it shows now.
  void checkRows() { _rowsWhenShown.check(); }

  // Tab switching.
  void authorOrCommentsAreaBtnClick();
  void commentsAreaBtnViewAction();

  std::shared_ptr<ui::Button> authorAreaBtn() const { return _tabs.authorButton.lock(); }
  std::shared_ptr<ui::View> commentsAreaBtnView() const { return _commentsAreaBtnView.lock(); }
  std::shared_ptr<ui::Label> badgeLabel() const { return _tabs.badge.lock(); }
  std::shared_ptr<ui::View> containerView() const { return _containerView.lock(); }
  std::shared_ptr<ui::Button> goToMoreBtn() const { return _goToMoreBtn.lock(); }

 protected:
  NVDetailAuthorCommentView(double width, Content content, std::weak_ptr<NVDetailAuthorCommentViewDelegate> delegate);

 private:
  void build(bool selectAuthorView);
  void layoutAuthorCommentView();
  void layoutCommentView();
  void removeList();
  // Makes the rows of list by build, at once or once list shows (shownIn).
  void showRows(const std::shared_ptr<ui::View>& list, std::function<void()> build);
  // An empty list under the tabs in place of the old one and its button.
  std::shared_ptr<ui::View> replaceList(const char* identifier);
  // Shows the list height high and, under it, the button that tells the
  // delegate moreTapped; returns the button to dress.
  std::shared_ptr<ui::Button> showList(const std::shared_ptr<ui::View>& list, double height,
                                       std::function<void(NVDetailAuthorCommentViewDelegate&)> moreTapped);
  void setHeight(double height);

  Content _content;
  std::weak_ptr<NVDetailAuthorCommentViewDelegate> _delegate;
  double _commentContainerHeight = 0;
  double _authorContainerHeight = 0;
  CommentBlockTabs _tabs;
  std::weak_ptr<ui::View> _commentsAreaBtnView;
  std::weak_ptr<ui::View> _separatorView;
  std::weak_ptr<ui::View> _containerView;
  std::weak_ptr<ui::Button> _goToMoreBtn;
  RowsWhenShown _rowsWhenShown;
};
