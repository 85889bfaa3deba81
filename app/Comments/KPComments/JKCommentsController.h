// The older comment list of a comic: one table, either every comment of the
// comic (type 2, with an input bar, delete and report) or the author zone
// (type 1, delete of one's own). Rows are CommentsCell views, whose buttons
// send their events up the responder chain to this screen. A tap opens the
// comment detail, or in the author zone the author comment detail.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIResponderRouter.h"
#include "app/General/Utility/RowHeightCache.h"
#include "app/Shared/CommentKit/AlertTapBehindWatch.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {
class GestureRecognizer;
class TableView;
class TapGestureRecognizer;
}  // namespace ui

class CommentPlugInTabBarView;

class JKCommentsController : public FatherViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ui::AlertViewDelegate,
                             public UIResponderRouter {
 public:
  static constexpr int kAuthorZoneType = 1;
  static constexpr int kAllCommentsType = 2;
  static constexpr double kInputBarHeight = 40;
  static constexpr const char* kDefaultAuthorZonePath = "app/?c=Comment&a=get_author_comment";

  static std::shared_ptr<JKCommentsController> create();
  ~JKCommentsController() override;

  const std::string& bookId() const { return _bookId; }
  void setBookId(std::string bookId) { _bookId = std::move(bookId); }
  long isCommentLogin() const { return _isCommentLogin; }
  void setIsCommentLogin(long isCommentLogin) { _isCommentLogin = isCommentLogin; }
  // After one's own comment was posted or deleted.
  void setRefBlock(std::function<void()> refBlock) { _refBlock = std::move(refBlock); }
  // After a post: the reply's "data" with "content" the text posted.
  void setCommentsVCBackToDetailBlock(std::function<void(const foundation::Value&)> block) {
    _commentsVCBackToDetailBlock = std::move(block);
  }
  // The first page of comment dictionaries and the cursor after it.
  void setCommentsArr(foundation::Value commentsArr) { _commentsArr = std::move(commentsArr); }
  void setFirstEnd(std::string firstEnd) { _firstEnd = std::move(firstEnd); }
  int type() const { return _type; }
  void setType(int type) { _type = type; }
  // The author zone's request path after the comic API base.
  void setUrlString(std::string urlString) { _urlString = std::move(urlString); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  std::shared_ptr<ui::TableView> commentsTableView();
  std::shared_ptr<CommentPlugInTabBarView> plugInTabBar() const { return _plugInTabBar.lock(); }
  const std::vector<foundation::Value>& storeCommentArray() const { return _storeCommentArray; }
  const std::string& end() const { return _end; }
  const std::string& cacheForCommentText() const { return _cacheForCommentText; }

  // The list request's address.
  std::string combineUrlString() const;
  void toRequestComments();
  void toLoadMoreComments();
  void loadReplyLatestData();
  void loadReplyMoreData();
  void refreshTableView();
  void postCommentText(const std::string& text);
  double calculateCellHeight(ui::TableView& tableView, const ui::IndexPath& indexPath);
  bool isTheCommentFromMyself(const std::string& userid) const { return userid == _userid; }

  // UIResponderRouter: the rows' operation buttons.
  void routerEventWithName(const std::string& name, const foundation::Value& userInfo) override;

  // ui::TableViewDataSource / ui::TableViewDelegate.
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // ui::AlertViewDelegate.
  void clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) override;

 protected:
  JKCommentsController() = default;

 private:
  bool isOffline() const;
  void readUserid();
  void endInputEditing();
  void requestPage(const std::string& start, bool nextPage);
  void handleFirstPage(const foundation::Value& reply);
  void handleNextPage(const foundation::Value& reply);
  void showAlert(const std::shared_ptr<ui::AlertView>& alert);
  void removeTapBehindRecognizer();
  void openComment(const foundation::Value& comment);

  std::string _bookId;
  long _isCommentLogin = 0;
  std::function<void()> _refBlock;
  std::function<void(const foundation::Value&)> _commentsVCBackToDetailBlock;
  foundation::Value _commentsArr;
  std::string _firstEnd;
  int _type = kAllCommentsType;
  std::string _urlString = kDefaultAuthorZonePath;

  std::weak_ptr<ui::AlertView> _alert;
  AlertTapBehindWatch _tapBehind;
  std::shared_ptr<ui::TableView> _commentsTableView;
  std::vector<foundation::Value> _storeCommentArray;
  RowHeightCache _rowHeights;
  std::string _end;
  std::string _userid = "0";
  std::weak_ptr<CommentPlugInTabBarView> _plugInTabBar;
  std::string _cacheForCommentText;
  bool _ifLoadMore = true;
};
