// Report and delete of a comment row for a comment list screen: an alert
// asks for the report reason or confirms the deletion, then the request goes
// out under the screen's HUD and its toast shows there. A comment the server
// deleted is handed to the row-removal callback. The screen makes and owns
// this helper; the answers are dropped once the screen is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "platform/ui/AlertView.h"

namespace ui {
class ViewController;
}  // namespace ui

class TMCommentReportAndDelete : public ui::AlertViewDelegate,
                                 public std::enable_shared_from_this<TMCommentReportAndDelete> {
 public:
  using RemoveRow = std::function<void(const std::string& commentid)>;

  static constexpr long kReportAlertTag = CommentDeleteReport::kReportAlertTag;
  static constexpr long kDeleteAlertTag = CommentDeleteReport::kDeleteAlertTag;

  static std::shared_ptr<TMCommentReportAndDelete> create(ui::ViewController& screen, RemoveRow removeRow);

  void reportComment(const std::string& commentid);
  void deleteComment(const std::string& commentid);

  // ui::AlertViewDelegate
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

 private:
  TMCommentReportAndDelete(ui::ViewController& screen, RemoveRow removeRow)
      : _screen(screen), _removeRow(std::move(removeRow)) {}

  void deleteCommentWithCommentID(const std::string& commentid);
  void reportCommentWithCommentID(const std::string& commentid, const std::string& reportType);

  ui::ViewController& _screen;
  RemoveRow _removeRow;
};
