// One comment of a vertical comic with its replies. reloadTableBlock gets
// the id of a main comment deleted here (after the screen popped itself);
// is_praiseBlock the main comment's new praise state and count.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Comments/TMComments/TMCommentsDetailCell.h"
#include "app/Comments/TMComments/TMCommentsHeaderView.h"
#include "app/General/Utility/PageInFlight.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextViewDelegate.h"

namespace ui {
class TableView;
class ImageView;
}  // namespace ui

class TMBookChapterModel;
class TMCommentModel;
class TMCommentsDetailHeader;
class TMCommentsDetailModel;
class TMEmoticonTextView;

class TMCommentsDetailControler : public FatherViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ui::AlertViewDelegate,
                                  public ui::TextViewDelegate,
                                  public TMCommentsDetailCellDelegate,
                                  public TMCommentsHeaderViewDelegate {
 public:
  static std::shared_ptr<TMCommentsDetailControler> create();

  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string bookTitle) { _bookTitle = std::move(bookTitle); }
  const std::string& chapterid() const { return _chapterid; }
  void setChapterid(std::string chapterid) { _chapterid = std::move(chapterid); }
  const std::string& commentid() const { return _commentid; }
  void setCommentid(std::string commentid) { _commentid = std::move(commentid); }
  const std::string& chapterThumb() const { return _chapterThumb; }
  void setChapterThumb(std::string chapterThumb) { _chapterThumb = std::move(chapterThumb); }
  const std::string& user_type() const { return _user_type; }
  void setUser_type(std::string user_type) { _user_type = std::move(user_type); }
  const std::shared_ptr<TMBookChapterModel>& firstChapterModel() const { return _firstChapterModel; }
  void setFirstChapterModel(std::shared_ptr<TMBookChapterModel> firstChapterModel) {
    _firstChapterModel = std::move(firstChapterModel);
  }
  // "章节不限" when the opener sets none.
  const std::string& chapterTitle() const { return _chapterTitle; }
  void setChapterTitle(std::string chapterTitle) { _chapterTitle = std::move(chapterTitle); }

  using ReloadTableBlock = std::function<void(const std::string& commentid)>;
  using Is_praiseBlock = std::function<void(const std::string& is_praise, const std::string& support)>;
  const ReloadTableBlock& reloadTableBlock() const { return _reloadTableBlock; }
  void setReloadTableBlock(ReloadTableBlock reloadTableBlock) { _reloadTableBlock = std::move(reloadTableBlock); }
  const Is_praiseBlock& is_praiseBlock() const { return _is_praiseBlock; }
  void setIs_praiseBlock(Is_praiseBlock is_praiseBlock) { _is_praiseBlock = std::move(is_praiseBlock); }

  static constexpr const char* kCellIdentifier = "commentscell";
  static constexpr std::size_t kMaxReplyLength = 140;
  static constexpr double kChapterBarHeight = 54;

  const std::vector<std::shared_ptr<TMCommentsDetailModel>>& dataArray() const { return _dataArray; }
  const std::string& end() const { return _end; }
  const std::string& replyID() const { return _replyID; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }
  // The chapter bar above the list.
  std::shared_ptr<TMCommentsHeaderView> headerView() const { return _headerBar.lock(); }
  // The main comment, the list's header.
  std::shared_ptr<TMCommentsDetailHeader> mainCommentHeader() const { return _header.lock(); }
  std::shared_ptr<TMEmoticonTextView> emoKeyBoard() const { return _emoKeyBoard.lock(); }

  void viewDidLoad() override;

  void downloadTMCommentsWithCommentID(const std::string& commentid, const std::string& userid);
  void parsingTMCommentsListData(const foundation::Value& reply);
  void createTableViewHeaderViewWithModel(const std::shared_ptr<TMCommentModel>& model);
  // Puts chapterThumb and chapterTitle on the chapter bar.
  void reloadHeaderView();
  void downloadCommentDetailDataWithEnd(const std::string& end);
  // The load-more footer's pull: the page after the cursor, unless the last one came.
  void pullNextReplyPage();
  void parsingTMCommentsDetailData(const foundation::Value& reply);
  // 1: a reply to the main comment; 0: to the reply in replyID.
  void openTextViewWithType(unsigned long type);
  void commentBtnClick();
  void submitButtonClick();
  void postCommentWithContent(const std::string& content, const std::string& replyID);
  void PleaseGotoLogin();
  void deleteComment(const std::string& commentid);
  void reportComment(const std::string& commentid);
  void deleteCommentWithCommentID(const std::string& commentid);
  void reportCommentWithCommentIDAndReportType(const std::string& commentid, const std::string& type);
  // The main comment did not come: the failure with the words, and a retry.
  void showloadFailueCommentImageView(const std::string& serverMessage);
  // A page of replies did not come: the failure over the page with no
  // replies shown, else the words and the retry at the list's end.
  void repliesFailed(const std::string& serverMessage);

  // ui::TableViewDataSource / ui::TableViewDelegate
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double estimatedHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // The chapter bar slides out while the reader drags towards later replies
  // and back while dragging towards the top.
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidScrollToTop(ui::ScrollView& scrollView) override;
  // ui::AlertViewDelegate
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  // ui::TextViewDelegate: keeps the reply to 140 characters.
  void textViewDidChange(ui::TextView& textView) override;
  // TMCommentsHeaderViewDelegate: the bar's picture opens the chapter.
  void didThumbImageViewClick(ui::View& thumb) override;
  // TMCommentsDetailCellDelegate
  void didSelectAtSelectType(unsigned long selectType, const std::string& commentID) override;

 protected:
  TMCommentsDetailControler() = default;

 private:
  void slideChapterBar(bool in, bool animated);

  std::string _bookid;
  std::string _bookTitle;
  std::string _chapterid;
  std::string _commentid;
  std::string _chapterThumb;
  std::string _user_type;
  std::shared_ptr<TMBookChapterModel> _firstChapterModel;
  std::string _chapterTitle;
  std::vector<std::shared_ptr<TMCommentsDetailModel>> _dataArray;
  std::string _end = "0";
  // A reply page ended at 0: the cursor stays, but no page follows it.
  bool _lastPageCame = false;
  // The page asked for and not laid out yet.
  PageInFlight _pageOnItsWay;
  std::string _replyID = "0";
  std::string _mainCommentUserName;
  std::string _placeholderMainComment;
  bool _mainCommentArrived = false;
  std::weak_ptr<ui::TableView> _tableView;
  std::weak_ptr<TMCommentsDetailHeader> _header;
  std::weak_ptr<TMCommentsHeaderView> _headerBar;
  std::weak_ptr<TMEmoticonTextView> _emoKeyBoard;
  ReloadTableBlock _reloadTableBlock;
  Is_praiseBlock _is_praiseBlock;
};
