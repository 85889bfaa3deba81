// The author zone of a comic: the author's posts and answers to readers,
// an answer quoting the reader's comment in a grey box. It starts from the
// first page that the detail page hands over, pages by the reply's "end",
// opens the author comment detail on a tap, and deletes the viewer's own
// rows or reports anybody's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Utility/PageInFlight.h"
#include "app/Shared/CommentKit/AlertTapBehindWatch.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace graphics {
class Image;
}
class FacingViewBaseCell;

class AuthorCommentsViewController : public FatherViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::AlertViewDelegate {
 public:
  static std::shared_ptr<AuthorCommentsViewController> create();
  ~AuthorCommentsViewController() override;

  const std::vector<foundation::Value>& bookChapterArray() const { return _bookChapterArray; }
  void setBookChapterArray(std::vector<foundation::Value> bookChapterArray) {
    _bookChapterArray = std::move(bookChapterArray);
  }
  const foundation::Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  void setNovelInfoPlistDic(foundation::Value novelInfoPlistDic) { _novelInfoPlistDic = std::move(novelInfoPlistDic); }
  const std::shared_ptr<const graphics::Image>& shareImage() const { return _shareImage; }
  void setShareImage(std::shared_ptr<const graphics::Image> shareImage) { _shareImage = std::move(shareImage); }
  const std::string& bookId() const { return _bookId; }
  void setBookId(std::string bookId) { _bookId = std::move(bookId); }
  const std::vector<foundation::Value>& commentsArr() const { return _commentsArr; }
  void setCommentsArr(std::vector<foundation::Value> commentsArr) { _commentsArr = std::move(commentsArr); }
  const std::string& firstEnd() const { return _firstEnd; }
  void setFirstEnd(std::string firstEnd) { _firstEnd = std::move(firstEnd); }
  // Told after a successful delete.
  std::function<void()> refBlock;

  const std::shared_ptr<ui::TableView>& commentsTableView() const { return _commentsTableView; }
  const std::vector<foundation::Value>& storeCommentArray() const { return _storeCommentArray; }
  const std::string& end() const { return _end; }

  // Row height: the author text at the width minus 81 plus 70; with a quoted
  // comment plus its text at the width minus 91 plus 100 instead.
  static double rowHeight(const foundation::Value& item, double width);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void loadReplyLatestData();
  void loadReplyMoreData();

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // ui::AlertViewDelegate
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;

 protected:
  AuthorCommentsViewController() = default;

 private:
  // A page that did not come: the failure with no rows shown, else the words
  // and, for a later page, the retry at the list's end.
  void pageFailed(const std::string& serverMessage, bool nextPage);
  std::shared_ptr<AuthorCommentsViewController> self();
  void toRequestComments();
  void toLoadMoreComments();
  void requestPage(const std::string& start, bool nextPage);
  void refreshTableView();
  void prelayout(const std::vector<foundation::Value>& items, std::function<void()> complete);
  void loadCommentViewIndexPath(const foundation::Value& item, FacingViewBaseCell& cell);
  void openAnsweredComment(const std::string& replyID, const std::string& startID, bool fromRow);
  void jumpToAuthorCommentReply(const std::string& replyID);
  void handleDeleteOrInformComment(long tag, const foundation::Value& payload);
  void removeTapBehind();

  std::vector<foundation::Value> _bookChapterArray;
  foundation::Value _novelInfoPlistDic;
  std::shared_ptr<const graphics::Image> _shareImage;
  std::string _bookId;
  std::vector<foundation::Value> _commentsArr;
  std::string _firstEnd;

  std::shared_ptr<ui::TableView> _commentsTableView;
  std::vector<foundation::Value> _storeCommentArray;
  std::string _end;
  // The next page, asked once.
  PageInFlight _nextPage;
  std::string _userid = "0";
  bool _ifLoadMore = true;
  long _isCommentLogin = 0;
  std::weak_ptr<ui::AlertView> _alert;
  AlertTapBehindWatch _tapBehind;
};
