// The all-comments page of the vertical-comic comment container. loadType 0
// lists every comment of the comic with a chapter filter ("全部评论",
// "章节不限" or one chapter); any other value lists one chapter's comments.
// Rows open the comment's thread, the header picture opens a chapter, and
// the write button, the rows' report and delete actions lead to the flows
// of TMCommentsControllerActions.cpp.
//
// The opener sets every value before it reads the view. chapterArray is the
// container's own list: the two filter entries put at its head show there too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "app/Comments/TMComments/TMCommentsHeaderView.h"
#include "app/Comments/TMComments/TMPickerView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextViewDelegate.h"

class TMBookChapterModel;
class TMCommentModel;
class TMEmoticonTextView;

using TMChapterList = std::vector<std::shared_ptr<TMBookChapterModel>>;

class TMCommentsController : public FatherViewController,
                             public TMCommentsHeaderViewDelegate,
                             public TMPickerViewDelegate,
                             public ui::PickerViewDataSource,
                             public ui::PickerViewDelegate,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ui::AlertViewDelegate,
                             public ui::TextViewDelegate {
 public:
  static constexpr double kHeaderHeight = 54;
  static constexpr long kMaxCommentLength = 140;
  static constexpr const char* kCellIdentifier = "commentscell";
  static constexpr const char* kAllCommentsTitle = "全部评论";
  static constexpr const char* kAnyChapterTitle = "章节不限";
  static constexpr long kReportAlertTag = CommentDeleteReport::kReportAlertTag;
  static constexpr long kDeleteAlertTag = CommentDeleteReport::kDeleteAlertTag;

  static std::shared_ptr<TMCommentsController> create();
  ~TMCommentsController() override;

  // --- Set by the opener ---
  std::string bookid;
  std::string bookTitle;
  std::string bookThumb;
  std::string allCommentsNum;
  unsigned long loadType = 0;
  std::shared_ptr<TMChapterList> chapterArray;
  std::shared_ptr<TMBookChapterModel> firstChapterModel;
  std::string chapterid;
  std::string chapterTitle;
  std::string chapterThumb;
  std::string chapterCommentNum;
  double edgeTop = 0;

  // --- List state ---
  const std::vector<std::shared_ptr<TMCommentModel>>& dataArray() const { return _dataArray; }
  const std::string& end() const { return _end; }
  const std::string& requestType() const { return _requestType; }
  long pickerViewRow() const { return _pickerViewRow; }

  std::shared_ptr<TMCommentsHeaderView> headerView() const { return _headerView.lock(); }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }
  std::shared_ptr<TMPickerView> pickerView() const { return _pickerView.lock(); }
  std::shared_ptr<ui::View> emptyImageView() const { return _emptyImageView.lock(); }
  std::shared_ptr<ui::Button> writeButton() const { return _writeButton.lock(); }

  bool scrollViewToTop() const { return _scrollViewToTop; }
  void setScrollViewToTop(bool scrollViewToTop);

  void downloadNewData();
  void downloadMoreData();

  // --- Writing, reporting and deleting ---
  void commentBtnClick();
  std::shared_ptr<TMEmoticonTextView> emoKeyBoard();
  void submitButtonClick();
  void postCommentWithContent(const std::string& content);
  void reportComment(const std::string& commentid);
  void deleteComment(const std::string& commentid);
  void deleteCommentWithCommentID(const std::string& commentid);
  void reportCommentWithCommentIDAndReportType(const std::string& commentid, const std::string& type);
  void PleaseGotoLogin();

  // --- Screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // --- TMCommentsHeaderViewDelegate ---
  void didSelectChapterBtnClick(ui::Button& button) override;
  void didThumbImageViewClick(ui::View& thumb) override;

  // --- TMPickerViewDelegate ---
  void didSelectBtnWithView(ui::View& toolView, long index) override;
  void didEndRemoveView(TMPickerView& picker) override;

  // --- Picker wheel ---
  long numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
  long numberOfRowsInComponent(ui::PickerView& pickerView, long component) override;
  std::string titleForRow(ui::PickerView& pickerView, long row, long component) override;
  std::shared_ptr<ui::View> viewForRow(ui::PickerView& pickerView, long row, long component,
                                       const std::shared_ptr<ui::View>& reusing) override;

  // --- Table ---
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidScrollToTop(ui::ScrollView& scrollView) override;

  // --- Alerts and the comment sheet ---
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  void textViewDidChange(ui::TextView& textView) override;

  // The first page again (and the chapter list when it failed), after a failure.
  void askAgain();
  // askAgain when the page shows its failure, else the chapter list alone when it failed.
  void askAgainIfFailed();

 protected:
  TMCommentsController() = default;

 private:
  // The chapter list for the filter did not come: the page's retry asks it again.
  bool _chapterListFailed = false;
  void createWriteButton();
  void createHeaderView();
  void createTableView();
  void insertFilterEntries();
  void downloadChapterList();
  void downloadTMCommentList230WithBid(const std::string& bid, const std::string& start, const std::string& type,
                                       const std::string& userid, const std::string& chapterid);
  void parsingTMCommentsListData(const foundation::Value& reply);
  void applyPage(const foundation::Value& data, std::vector<std::shared_ptr<TMCommentModel>> records);
  void reloadHeaderView();
  void pickerViewDidHidden();
  void showEmptyImageView();
  // A page that did not come: the failure with the words and a retry over
  // the page, or, with rows shown, the words and the retry at the list's end.
  void showloadFailueCommentImageView(const std::string& serverMessage);
  void removeStatePictures();
  void showSpinner();
  void hideSpinner();
  void endFooterLoading();
  void slideHeader(bool in, bool animated);
  // Removes the first row of that comment; an id not listed changes nothing.
  void removeCommentRow(const std::string& commentid);
  std::string whatToCommentText() const;
  std::string chapterIdToPost() const;
  std::shared_ptr<TMCommentsController> sharedSelf();

  std::vector<std::shared_ptr<TMCommentModel>> _dataArray;
  std::string _end = "0";
  std::string _requestType = "0";
  long _pickerViewRow = 0;
  bool _scrollViewToTop = false;
  std::weak_ptr<TMCommentsHeaderView> _headerView;
  std::weak_ptr<ui::TableView> _tableView;
  std::weak_ptr<TMPickerView> _pickerView;
  std::weak_ptr<ui::View> _emptyImageView;
  std::weak_ptr<ui::View> _separator;
  std::weak_ptr<ui::Button> _writeButton;
  std::weak_ptr<TMEmoticonTextView> _emoKeyBoard;
};
