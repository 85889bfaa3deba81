// "%@楼": one comment of a circle post (the header) with its replies (the
// rows), paged by pulling up. Opened at a reply, it loads the part of the
// thread around it, keeps three replies above it, scrolls to it and flashes
// it. Readers answer the comment or a reply in the bar at the bottom; the
// writer deletes, others report, moderators open the comment sheet. Changes
// reach the post page's rows through notifications.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleHome/PlazaCommentPage.h"
#include "app/Circle/CircleManage/CircleCommentSheetViewController.h"
#include "app/General/Utility/RowHeightCache.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaPostsDetailCommentModel;
class PostCommentInputBar;
namespace ui {
class Button;
class ImageView;
class Label;
class RichTextLabel;
class TableView;
}  // namespace ui

// Acts as the table's data source and delegate and receives the answers of the report alert and
// the comment sheet. Instances come from create() because the callbacks need shared ownership.
class PlazaPostsCommentDetailVC : public FatherViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ui::AlertViewDelegate,
                                  public CircleCommentSheetDelegate {
 public:
  // Posted when the main comment is deleted, with the post's id under "workId".
  static constexpr const char* kDeleteCommentNotification = "circlePostsDetailDeleteComment";
  // Posted for each deleted reply, with the main comment's id under "mainCommentId", not the
  // reply's.
  static constexpr const char* kDeleteReplyNotification = "circlePostsDetailDeleteCommentReply";
  // Posted right after kDeleteCommentNotification, with the controller as sender and the comment's
  // id under "commentID".
  static constexpr const char* kMainCommentDeletedNotification = "PostDetailMainCommentID";
  // Marks the report alert, so clickedButtonAtIndex can ignore other alerts.
  static constexpr long kReportAlertTag = 5;

  static std::shared_ptr<PlazaPostsCommentDetailVC> create();
  ~PlazaPostsCommentDetailVC() override;

  // Has to be set before the view loads, because viewDidLoad requests the comment by this id.
  void setMainID(std::string value) { _mainID = std::move(value); }
  // A reply to open at; none when it is not a positive number.
  void setStartCommentID(std::string value);
  const std::string& mainID() const { return _mainID; }
  // Becomes empty once the reply has been flashed or the thread is reloaded from its beginning, so
  // it does not tell later where the page was opened.
  const std::string& startCommentID() const { return _startCommentID; }

  const std::vector<std::shared_ptr<PlazaPostsDetailCommentModel>>& dataArray() const { return _dataArray; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  std::shared_ptr<PostCommentInputBar> inputBar() const { return _inputBar; }
  std::shared_ptr<ui::View> headerView() const { return _headerView; }
  std::shared_ptr<ui::Button> deleteOrReportButton() const { return _deleteOrReportButton; }
  std::shared_ptr<ui::Label> commentCountLabel() const { return _commentCountLabel; }
  bool needShowLoadMoreBtn() const { return _needShowLoadMoreBtn; }
  const std::string& masterType() const { return _masterType; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

  void circleCommentSheetChooseDeleteAndProhibit_15DayWithReturnData(const foundation::Value& reply,
                                                                    const std::string& commentID) override;
  void circleCommentSheetChooseDeleteAndProhibit_1DayWithReturnData(const foundation::Value& reply,
                                                                   const std::string& commentID) override;
  void circleCommentSheetChooseDeleteWithReturnData(const foundation::Value& reply,
                                                    const std::string& commentID) override;

 protected:
  PlazaPostsCommentDetailVC() = default;

 private:
  std::shared_ptr<PlazaPostsCommentDetailVC> self();
  void toast(const std::string& text);
  void createTable();
  void createInputBar();
  std::shared_ptr<ui::View> buildHeader();
  void installHeader();

  void requestMainComment();
  void applyMainComment(const foundation::Value& reply);
  // Type "3" loads the page around `start`, and "1" loads onward from it, with "0" standing for
  // the beginning.
  void requestReplies(const std::string& start, const std::string& type);
  // The page a reply brings, its end kept; nothing, with the loader stopped,
  // when the reply failed.
  std::optional<PlazaCommentPage> acceptedPage(const foundation::Value& reply);
  void applyReplyPage(const foundation::Value& reply, const std::string& start);
  void applyAnchoredPage(const foundation::Value& reply);
  void loadMoreData();
  void loadEarlier();
  void stopLoader(bool noMore);

  void sendReply();
  void applySentReply(const foundation::Value& reply, const std::string& text, const std::string& targetID);
  void headerActionTapped();
  void rowActionTapped(const std::string& replyID);
  void deleteMainComment();
  void deleteChildCommentAndRefreshUIWithDeleteID(const std::string& replyID);
  void removeReplyAndLowerCount(const std::string& replyID);
  void report(const std::string& targetID);
  void refreshDeleteCommentWithReturnData(const foundation::Value& reply, const std::string& commentID,
                                          const std::string& tip);
  // `animated` is passed to the pop: false after the page's own deletion, true after one made
  // through the sheet.
  void mainCommentDeleted(const std::string& workID, bool animated);
  void setHeaderReplyCount(long long count);
  void dismissKeyboard();

  std::string _mainID;
  std::string _startCommentID;
  // An empty model until the main comment arrives, so the header can be built without a null test.
  // It is replaced as a whole, not filled in.
  std::shared_ptr<PlazaPostsDetailCommentModel> _model;
  // Kept as the server's string, because empty (not loaded yet) and "0" must stay distinct for the
  // header's button.
  std::string _masterType;
  // Author of the main comment, handed to the comment sheet along with `_mainID`.
  std::string _mainCommentUserid;
  // The rows in display order. Table callbacks index it directly, so it has to be reloaded into
  // the table after a change.
  std::vector<std::shared_ptr<PlazaPostsDetailCommentModel>> _dataArray;
  // Keeps measured text heights between calls, so scrolling does not measure every reply again.
  RowHeightCache _rowHeights;
  // Replies sent from this page, sharing their objects with `_dataArray`. The next ordinary page
  // of replies removes them from the rows.
  std::vector<std::shared_ptr<PlazaPostsDetailCommentModel>> _myCommentModelArray;
  // Where the next page starts. 0 means no following page is known, and a pull then ends without a
  // request.
  long long _end = 0;
  // True while replies above the first row have been cut off. It adds the strip to row 0 and is
  // cleared by loadEarlier.
  bool _needShowLoadMoreBtn = false;
  // Row of the reply being answered, empty for the main comment. It is a position, so it is
  // checked against the list's size before use.
  std::optional<long> _indexPath;
  std::string _commentID;
  std::shared_ptr<PlazaPostsDetailCommentModel> _myCommentModel;
  // Held as a number apart from the label, so it can be raised or lowered by one and still be
  // there when the header is rebuilt.
  long long _headerReplyCount = 0;

  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<ui::View> _headerView;
  std::shared_ptr<ui::Button> _deleteOrReportButton;
  std::shared_ptr<ui::Label> _commentCountLabel;
  std::shared_ptr<PostCommentInputBar> _inputBar;
  std::shared_ptr<CircleCommentSheetViewController> _sheet;
  std::shared_ptr<ui::AlertView> _reportAlert;
  // Id of the comment or reply being reported, valid from report() until the alert is answered.
  std::string _reportTargetID;
};
