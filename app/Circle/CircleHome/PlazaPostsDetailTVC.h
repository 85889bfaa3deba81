// A circle post's page: the post as the table's header (author, text with
// its links, pictures, up to three tags, "1楼"), its comments as the rows,
// and a bar at the bottom with the comment field and the praise button.
// The header's corner button deletes, reports or moderates the post; each
// row's button does the same for its comment. Opened at a comment, the list
// loads around it and flashes it. A post that cannot be had shows the
// network-error picture; comments that cannot, the retry at the list's end.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleManage/CircleCommentSheetViewController.h"
#include "app/Circle/CircleManage/CirclePostSheetViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/RowHeightCache.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

// This header uses these types only through pointers and references, so declaring them is enough;
// the .cpp includes the full headers.
class PlazaPostsDetailCommentModel;
class PostCommentInputBar;
class WorkPicModel;
namespace ui {
class Button;
class ImageView;
class Label;
class RichTextLabel;
class TableView;
}  // namespace ui

// The page acts as data source and delegate for its table and as delegate for its alerts and
// sheets. It has to be owned by a shared_ptr, because callbacks are guarded by weak_from_this and
// the table is given a shared pointer from self().
class PlazaPostsDetailTVC : public FatherViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ui::AlertViewDelegate,
                            public CirclePostSheetDelegate,
                            public CircleCommentSheetDelegate,
                            public KPNetErrorRefreshing {
 public:
  // The text of this name is close to that of kMainCommentDeletedNotification below, but they are
  // two separate notifications. Use the constants rather than the strings.
  static constexpr const char* kPostDeletedNotification = "PlazaPostsDetailMainCommentID";
  static constexpr const char* kSetAnnouncementNotification = "PlazaPostsDetailSetAnnouncement";
  static constexpr const char* kDeleteCommentNotification = "circlePostsDetailDeleteComment";
  // The page listens to this one itself: it takes "commentID" from the userInfo and removes the
  // row with that id.
  static constexpr const char* kMainCommentDeletedNotification = "PostDetailMainCommentID";
  static constexpr double kDeletedPopDelay = 1.0;

  // The way to make a page, as the constructor is protected. The views do not exist until
  // viewDidLoad, so the view getters return null before that.
  static std::shared_ptr<PlazaPostsDetailTVC> create();
  ~PlazaPostsDetailTVC() override;

  // Set this before the view loads: viewDidLoad sends the request with it at once, and a later
  // change takes effect only with the next request.
  void setWorksID(std::string value) { _worksID = std::move(value); }
  // Has to be in place before the post's reply arrives, because applyPostDetail then decides by it
  // where the comment list starts. Leave it empty to start at the first page.
  void setStartCommentID(std::string value) { _startCommentID = std::move(value); }
  const std::string& worksID() const { return _worksID; }
  const std::string& startCommentID() const { return _startCommentID; }

  // Empty until a post has been accepted. A failed request later on does not clear it.
  const foundation::Value& workInfoDic() const { return _workInfoDic; }
  const std::string& is_administer() const { return _is_administer; }
  const std::vector<std::shared_ptr<PlazaPostsDetailCommentModel>>& dataArr() const { return _dataArr; }
  bool needShowLoadMoreBtn() const { return _needShowLoadMoreBtn; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  // Each accepted reply brings a new header. Ask again instead of keeping the view, or the button,
  // text, picture and tag views that belong to it.
  std::shared_ptr<ui::View> headerView() const { return _backView; }
  std::shared_ptr<ui::Button> deleteOrReportButton() const { return _deleteOrReportButton; }
  std::shared_ptr<ui::RichTextLabel> contentLabel() const { return _contentLabel; }
  const std::vector<std::shared_ptr<ui::ImageView>>& pictureViews() const { return _pictureViews; }
  const std::vector<std::shared_ptr<ui::Button>>& tagButtons() const { return _tagButtons; }
  std::shared_ptr<PostCommentInputBar> commentBar() const { return _toolView; }
  std::shared_ptr<ui::Label> existCommentLabel() const { return _existCommentLabel; }
  std::shared_ptr<ui::Button> praiseButton() const { return _praiseButton; }
  std::shared_ptr<ui::Label> praiseCountLabel() const { return _praiseCountLabel; }

  // The praise badge: "%.1f万" from 10000, "100+" from 100, else as it is.
  static std::string convertPraiseNumFormetWithString(const std::string& text);

  // Also serves as the retry. A failure replaces the page with the error picture only as long as
  // no post has been shown.
  void requestPostDetailData();
  // KPNetErrorRefreshing: asks for the post again.
  void netErrorRefreshRequest() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

  void circlePostSheetSetAnnouncementWithReturnData(const foundation::Value& reply) override;
  void circlePostSheetUnsetAnnouncementWithReturnData(const foundation::Value& reply) override;
  void circlePostSheetChooseDeleteAndProhibit_15DayWithReturnData(const foundation::Value& reply,
                                                                 const std::string& postId) override;
  void circlePostSheetChooseDeleteAndProhibit_1DayWithReturnData(const foundation::Value& reply,
                                                                const std::string& postId) override;
  void circlePostSheetChooseDeleteWithReturnData(const foundation::Value& reply, const std::string& postId) override;
  void circleCommentSheetChooseDeleteAndProhibit_15DayWithReturnData(const foundation::Value& reply,
                                                                    const std::string& commentID) override;
  void circleCommentSheetChooseDeleteAndProhibit_1DayWithReturnData(const foundation::Value& reply,
                                                                   const std::string& commentID) override;
  void circleCommentSheetChooseDeleteWithReturnData(const foundation::Value& reply,
                                                    const std::string& commentID) override;

 protected:
  PlazaPostsDetailTVC() = default;

 private:
  // The page as a shared pointer of its own type, needed where the table takes its data source and
  // delegate.
  std::shared_ptr<PlazaPostsDetailTVC> self();
  void toast(const std::string& text);
  void push(const std::shared_ptr<ui::ViewController>& screen);
  void pushLogin();

  // The page and its header.
  void applyPostDetail(const foundation::Value& reply);
  // Builds from _workInfoDic and _is_administer, so set both first. The caller has to store the
  // result in _backView and hand it to the table.
  std::shared_ptr<ui::View> viewForTableHeadView();
  // top is where the first picture starts; the result is the lower edge of the last one, or top
  // unchanged when none is shown.
  double addPictures(const std::shared_ptr<ui::View>& header, double top);
  std::shared_ptr<ui::View> createBottomToolBarWithTags(const foundation::Value& tags);
  // index counts the pictures shown, from 0, and not the entries in the post's works_pic.
  void openPicture(long index);
  void openLink(const std::string& url);

  // The comment list.
  void requestPostDetailCommentDataWithStart(const std::string& start);
  // Used in place of the paged request when the page was opened at a comment.
  void requestCommentListWithType3(const std::string& startCommentID);
  void applyCommentPage(const foundation::Value& reply, const std::string& start);
  void applyCommentsAround(const foundation::Value& reply);
  void commentsFailed(const std::string& serverMessage);
  void commentsCame();
  void setUpTableViewRefresh();
  void loadMoreData();
  void endFooter(bool noMore);

  // The comment bar.
  void bottomToolForComment();
  void showPraiseButton(bool shows);
  void dismissKeyboard();
  void sendComment();
  void applyWrittenComment(const foundation::Value& reply, const std::string& text);
  void praise();
  void applyPraise(const foundation::Value& reply);
  void setPraised(bool praised);

  // Actions.
  void deleteOrReportButtonClick();
  void commentAction(const std::string& commentID);
  void report(const std::string& targetID, bool isComment);
  void deleteOwnPost();
  void deleteOwnComment(const std::string& commentID);
  // The caller supplies the test, so a row can be found by something other than its id text; the
  // deletion observer compares ids as numbers.
  void removeFirstRow(const std::function<bool(const PlazaPostsDetailCommentModel&)>& matches);
  void refreshDeletePostWithReturnData(const foundation::Value& reply, const std::string& postId,
                                       const std::string& tip);
  void refreshDeleteCommentWithReturnData(const foundation::Value& reply, const std::string& commentID,
                                          const std::string& tip);
  void pinChanged(const foundation::Value& reply, const std::string& tip);
  void postDeleted(const std::string& postId, bool popLater);

  std::string _worksID;
  std::string _startCommentID;
  // The whole post as the server sent it. Being empty is itself a state: no post shown yet, so a
  // failure shows the error picture and the corner button stays hidden.
  foundation::Value _workInfoDic;
  // A number kept as text. From 1 upwards the corner button turns into the moderator's arrow;
  // empty or non-numeric text reads as 0.
  std::string _is_administer = "0";
  // The text the header shows: the post's content, or a single space if that is blank.
  std::string _mainPostContent = " ";
  std::vector<std::shared_ptr<PlazaPostsDetailCommentModel>> _dataArr;
  RowHeightCache _rowHeights;
  // Where a comment page starts when the post's reply asks for one; viewDidLoad sets it to 0.
  long long _end = 0;
  // Kept as a number because the badge text loses digits: 12345 is shown as "1.2万", and 150 as
  // "100+", from which the count cannot be had back.
  long long _praiseCount = 0;
  // Set to false before the list is loaded from its start rather than around a comment.
  bool _needShowLoadMoreBtn = false;
  // What the footer asks for again after a comment page failed: the list
  // around the comment opened at, or the page from this start.
  bool _aroundFailed = false;
  std::optional<std::string> _failedCommentStart;
  std::shared_ptr<PlazaPostsDetailCommentModel> _myCommentModel;

  std::shared_ptr<ui::TableView> _tableView;
  // The table's current header, in spite of the name. Whoever replaces it has to call
  // setTableHeaderView as well, or the table goes on showing the old one.
  std::shared_ptr<ui::View> _backView;
  // Belongs to the current header. Its tag is 1 on one's own post and 0 on another's; the
  // moderator's arrow has no tag set.
  std::shared_ptr<ui::Button> _deleteOrReportButton;
  std::shared_ptr<ui::RichTextLabel> _contentLabel;
  // Runs in step with _bigPicArray and _picModelArr: entry i of each is the same picture, and the
  // view's tag is i. Clear and extend the three together, or a tap opens the wrong picture.
  std::vector<std::shared_ptr<ui::ImageView>> _pictureViews;
  // Three at most, in the order of the post's works_tag, and refilled with each new header.
  std::vector<std::shared_ptr<ui::Button>> _tagButtons;
  // Full addresses for the viewer, which can differ from the sized ones that the header's views
  // load.
  std::vector<std::string> _bigPicArray;
  std::vector<std::shared_ptr<WorkPicModel>> _picModelArr;
  // Null until viewDidLoad, so code that may run earlier has to check it, as viewWillDisappear
  // does.
  std::shared_ptr<PostCommentInputBar> _toolView;
  std::shared_ptr<ui::Label> _existCommentLabel;
  std::shared_ptr<ui::Button> _praiseButton;
  std::shared_ptr<ui::Label> _praiseCountLabel;
  std::shared_ptr<CirclePostSheetViewController> _postSheet;
  std::shared_ptr<CircleCommentSheetViewController> _commentSheet;
  std::shared_ptr<ui::AlertView> _reportAlert;
  foundation::Value _reportTarget;
  // Has to stay a member: the observer behind it uses the page through a bare this and may not
  // outlive it.
  foundation::Subscription _mainCommentDeleted;
};
