// The author zone of a novel: the author's comments, each with the reader
// comment it answers, from the rows the detail page handed over and then
// page by page. A row opens its thread; its button deletes the user's own
// comment or reports another's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Comments/KPComments/CommentDeleteReportPrompt.h"
#include "app/General/Utility/PageInFlight.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class FacingViewBaseCell;
class NVAuthorReplyViewController;
namespace ui {
class Button;
class GestureRecognizer;
class TableView;
class TapGestureRecognizer;
}  // namespace ui

class NVAuthorCommentsViewController : public FatherViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public ui::AlertViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "myCell";
  static constexpr long kDeleteTag = CommentDeleteReportPrompt::kDeleteTag;
  static constexpr long kReportTag = CommentDeleteReportPrompt::kReportTag;
  // A row this far from the end of a list of at least kAutoLoadMinimum rows
  // loads the next page.
  static constexpr std::size_t kAutoLoadDistance = 7;
  static constexpr std::size_t kAutoLoadMinimum = 21;

  static std::shared_ptr<NVAuthorCommentsViewController> create();

  std::string bookId;
  std::vector<foundation::Value> commentsArr;
  std::string firstEnd;
  // Called after a delete.
  std::function<void()> refBlock;

  const std::vector<foundation::Value>& storeCommentArray() const { return _storeCommentArray; }
  const std::string& end() const { return _end; }
  bool ifLoadMore() const { return _ifLoadMore; }
  std::shared_ptr<ui::TableView> commentsTableView() const { return _commentsTableView; }
  std::shared_ptr<ui::AlertView> alert() const { return _prompt.alert(); }

  void loadReplyLatestData();
  void loadReplyMoreData();
  void refreshTableView();
  void handleDeleteOrInformComment(ui::Button& button);

  // The layout width of both the comment and the answered comment.
  static double textWidth();
  static double heightForRow(const foundation::Value& row);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  ~NVAuthorCommentsViewController() override;

  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  NVAuthorCommentsViewController() = default;

 private:
  enum class PageKind { first, next };

  std::shared_ptr<NVAuthorCommentsViewController> self();
  void requestPage(PageKind kind);
  void handlePage(const foundation::Value& reply, PageKind kind);
  // A page that did not come: the failure with no rows shown, else the words
  // and, for a later page, the retry at the list's end.
  void pageFailed(const std::string& serverMessage, PageKind kind);
  // Lays out the rows' texts in the background, then runs done on the main queue.
  static void layOutRows(const std::vector<foundation::Value>& rows, std::function<void()> done);
  void loadCommentViewIndexPath(const ui::IndexPath& indexPath, FacingViewBaseCell& cell);
  void openThread(const std::string& commentid, const std::string& startID, bool reloadOnReturn);
  void jumpToAuthorCommentReply(const std::string& replyId);
  void pushThread(const std::shared_ptr<NVAuthorReplyViewController>& thread);

  std::vector<foundation::Value> _storeCommentArray;
  std::string _end;
  // The next page, asked once.
  PageInFlight _nextPage;
  bool _ifLoadMore = true;
  std::string _userid = "0";
  std::shared_ptr<ui::TableView> _commentsTableView;
  bool _tableAdded = false;
  CommentDeleteReportPrompt _prompt;
};
