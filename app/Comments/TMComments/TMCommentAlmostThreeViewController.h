// The short comment section at the end of a chapter: at most three comments
// of the book (row style 0, paged reader) or of the chapter (row style 1,
// vertical reader) and a see-more button with the total count. It sends its
// list and count requests once, when it is made. Its view is a table that
// never scrolls and is always as tall as its rows and the button; every
// change of that height is told through frameAdjustBlock.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class FacingViewBaseCell;
class TMCommentModel;

class TMCommentAlmostThreeViewController : public ui::ViewController,
                                           public ui::TableViewDataSource,
                                           public ui::TableViewDelegate,
                                           public ui::AlertViewDelegate {
 public:
  using SelectCellBlock = std::function<void(const std::shared_ptr<TMCommentModel>&)>;
  using FrameAdjustBlock = std::function<void()>;
  using SearchMoreBlock = std::function<void(const std::string& commentNum)>;

  static constexpr double kEmptyRowHeight = 199;
  static constexpr double kFooterHeight = 49;
  static constexpr long kReportAlertTag = CommentDeleteReport::kReportAlertTag;
  static constexpr long kDeleteAlertTag = CommentDeleteReport::kDeleteAlertTag;

  // comicType: the row style, 0 for the paged reader, 1 for the vertical reader.
  static std::shared_ptr<TMCommentAlmostThreeViewController> VCWithBookId(
      const std::string& bookId, unsigned long comicType, const std::optional<std::string>& chapterId,
      SelectCellBlock selectCellBlock, FrameAdjustBlock frameAdjustBlock, SearchMoreBlock searchMoreBlock);

  unsigned long type() const { return _type; }
  const std::string& bookId() const { return _bookId; }
  const std::string& chapterId() const { return _chapterId; }
  const std::optional<std::string>& commentNum() const { return _commentNum; }
  const std::vector<std::shared_ptr<TMCommentModel>>& dataArray() const { return _dataArray; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  std::shared_ptr<ui::Button> footButton();

  void loadView() override;
  void viewDidLoad() override;

  // --- Table ---
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // --- Alerts ---
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

  void deleteCommentWithCommentID(const std::string& commentid);
  void reportCommentWithCommentIDAndReportType(const std::string& commentid, const std::string& type);

 protected:
  TMCommentAlmostThreeViewController() = default;

 private:
  void createUIWithChapteridBookId();
  void requestCount();
  void reloadTable();
  // Keeps the table and the view as tall as the table's content.
  void footerFrameDidChange();
  void showAlert(long tag, const foundation::Value& userInfo);
  void loadCommentViewIndexPath(const ui::IndexPath& indexPath, FacingViewBaseCell& cell,
                                const std::shared_ptr<TMCommentModel>& model);
  void praiseBtnClick(ui::Button& button);
  std::shared_ptr<TMCommentAlmostThreeViewController> sharedSelf();

  unsigned long _type = 0;
  std::string _bookId;
  std::string _chapterId = "0";
  std::optional<std::string> _commentNum;
  std::vector<std::shared_ptr<TMCommentModel>> _dataArray;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<ui::Button> _footButton;
  SelectCellBlock _selectCellBlock;
  FrameAdjustBlock _frameAdjustBlock;
  SearchMoreBlock _searchMoreBlock;
};
