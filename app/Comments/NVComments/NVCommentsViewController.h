// The comment list of a novel: an all page and a hot page side by side in a
// paging scroll view under a two-tab bar, each a table that refreshes on a
// pull-down and loads on a pull-up; an input bar at the bottom while the all
// page shows. Rows praise, delete or report; a row tap opens its thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Comments/KPComments/CommentDeleteReportPrompt.h"
#include "app/General/Utility/PageInFlight.h"
#include "app/General/Views/KPNaviBar.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class CommentSharePlugInTabBarView;
class FacingViewBaseCell;
class KPShowEmptyImgageView;
class NormalCommentBar;
class TMCommentModel;
namespace graphics {
class Image;
}
namespace ui {
class Button;
class GestureRecognizer;
class ScrollView;
class TableView;
class TapGestureRecognizer;
}  // namespace ui

class NVCommentsViewController : public FatherViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::AlertViewDelegate,
                                 public KPNaviBarDelegate {
 public:
  static constexpr const char* kAllCellIdentifier = "myCell";
  static constexpr const char* kHotCellIdentifier = "hotCell";
  static constexpr long kDeleteTag = CommentDeleteReportPrompt::kDeleteTag;
  static constexpr long kReportTag = CommentDeleteReportPrompt::kReportTag;
  static constexpr double kTabBarHeight = 40;
  static constexpr double kInputBarHeight = 51;
  // A row this far from the end of a list of at least as many loads the next page.
  static constexpr std::size_t kAutoLoadDistance = 7;
  static constexpr std::size_t kAutoLoadMinimum = 8;

  static std::shared_ptr<NVCommentsViewController> create();

  std::string bookId;
  // The first page of comments, as reply dictionaries.
  std::vector<foundation::Value> commentsArr;
  std::string firstEnd;
  std::string sharedUrl;
  std::string shareTitle;
  std::shared_ptr<const graphics::Image> shareImage;
  // Called after each comment the user posts, with the post reply's "data"
  // and its "content" set to the text sent.
  std::function<void(const foundation::Value& posted)> commentsVCBackToDetailBlock;
  // Called after a post and after a delete.
  std::function<void()> refBlock;

  // The lists as shown.
  const std::vector<std::shared_ptr<TMCommentModel>>& dataArray() const { return _dataArray; }
  const std::vector<std::shared_ptr<TMCommentModel>>& hotCommentArray() const { return _hotCommentArray; }
  const std::string& end() const { return _end; }
  const std::string& hotEnd() const { return _hotEnd; }
  bool ifLoadMore() const { return _ifLoadMore; }
  const std::string& userid() const { return _userid; }
  const std::string& hotCommentNum() const { return _hotCommentNum; }
  std::shared_ptr<NormalCommentBar> toolBar() const { return _toolBar.lock(); }
  std::shared_ptr<ui::ScrollView> bigScrollView() const { return _bigScrollView.lock(); }
  std::shared_ptr<ui::TableView> commentsTableView() const { return _commentsTableView; }
  std::shared_ptr<ui::TableView> commentsHotTableView() const { return _commentsHotTableView; }
  std::shared_ptr<CommentSharePlugInTabBarView> plugInTabBar() const { return _plugInTabBar.lock(); }
  std::shared_ptr<ui::View> emptyImageView() const { return _emptyImageView.lock(); }
  std::shared_ptr<ui::AlertView> alert() const { return _prompt.alert(); }

  void toRequestComments();
  void toLoadMoreComments();
  void toRequestHotCommentList();
  void loadHotReplyMoreData();
  void getHotCommentNum();
  void loadReplyLatestData();
  void loadReplyMoreData();
  void loadHotReplyLatestData();
  void refreshTableView();

  // Writing, praise, delete and report.
  void postCommentText(const std::string& text);
  void praiseBtnClick(ui::Button& button);
  void hotPraiseBtnClick(ui::Button& button);
  void postGive_comment_praiseWithcommentid(const std::string& commentid, const std::string& type,
                                            std::function<void()> complete);
  void handleDeleteOrInformComment(ui::Button& button);

  // Row height of a comment and the own-comment test.
  static double heightForComment(const TMCommentModel& comment);
  bool isTheCommentFromMyself(const TMCommentModel& comment) const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  ~NVCommentsViewController() override;

  // KPNaviBarDelegate
  void didSelectBtnAtIndex(long index) override;
  // AlertViewDelegate
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  // Tables and scroll views.
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 protected:
  NVCommentsViewController() = default;

 private:
  enum class CommentList { all, hot };
  enum class PageKind { first, next };

  std::shared_ptr<NVCommentsViewController> self();
  std::vector<std::shared_ptr<TMCommentModel>>& list(CommentList which);
  CommentList listOf(const ui::TableView& tableView) const;
  std::shared_ptr<ui::TableView> tableOf(CommentList which) const;

  // Set-up steps.
  void createToolBar();
  void createScrollView();
  std::shared_ptr<ui::TableView> makeTable(const ui::Rect& frame, const std::string& identifier);
  void finishSetUp();
  void createInputBar();
  void attachRefreshControls(CommentList which);

  // Replies.
  void requestAllPage(PageKind kind);
  void requestHotPage(PageKind kind);
  void handleAllPage(const foundation::Value& reply, PageKind kind);
  void handleHotPage(const foundation::Value& reply, PageKind kind);
  // A page that did not come: the all list's first shows the failure over
  // the screen, the hot list's in the hot page's place; rows shown stay and
  // a later page offers the retry at the list's end.
  void pageFailed(CommentList which, PageKind kind, const std::string& serverMessage);
  void pageCame(CommentList which);
  void hotCountFailed(const std::string& serverMessage);
  void handleNextPageLaidOut(CommentList which, bool hasComments);
  // Appends the comments and lays out their texts; then runs done on the main queue.
  void appendAndLayOut(CommentList which, const foundation::Value& items, std::function<void()> done);
  void endRefreshing(CommentList which, bool header, bool footer);
  // The list's end: its footer says no more follow.
  void showListEnd(CommentList which);
  // After a page: the end when "end" says so, else ready for more.
  void showEndOrMore(CommentList which);
  bool headerIsRefreshing(CommentList which) const;
  void showHotEmptyImage();
  void removeHotEmptyImage();
  bool networkIsDown() const;

  // Rows.
  void loadCommentViewIndexPath(const ui::IndexPath& indexPath, FacingViewBaseCell& cell, CommentList which);
  void praise(ui::Button& button, CommentList which);
  void slideInputBar(bool shown);
  void closeInput();
  void openComment(CommentList which, std::size_t row);
  void pushLogin();

  std::vector<std::shared_ptr<TMCommentModel>> _dataArray;
  std::vector<std::shared_ptr<TMCommentModel>> _hotCommentArray;
  std::string _end;
  std::string _hotEnd;
  // The next page each list waits for, asked once.
  PageInFlight _allNextPage;
  PageInFlight _hotNextPage;
  std::string _hotCommentNum;
  bool _ifLoadMore = true;
  bool _hotCountShown = false;
  std::string _userid = "0";

  std::weak_ptr<NormalCommentBar> _toolBar;
  std::weak_ptr<ui::ScrollView> _bigScrollView;
  std::shared_ptr<ui::TableView> _commentsTableView;
  std::shared_ptr<ui::TableView> _commentsHotTableView;
  bool _allTableAdded = false;
  std::weak_ptr<CommentSharePlugInTabBarView> _plugInTabBar;
  std::weak_ptr<ui::View> _emptyImageView;
  CommentDeleteReportPrompt _prompt;
};
