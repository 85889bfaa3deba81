// The prompt a comment's delete or report action opens (the alerts of
// CommentDeleteReport), kept while it shows. The prompt carries its
// tag and the comment's userInfo back to the delegate; a tap behind it
// closes it as its cancel button until removeTapBehind().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "app/Shared/CommentKit/AlertTapBehindWatch.h"
#include "platform/foundation/Value.h"

namespace ui {
class AlertView;
class AlertViewDelegate;
}  // namespace ui

class CommentDeleteReportPrompt {
 public:
  static constexpr long kReportTag = CommentDeleteReport::kReportAlertTag;
  static constexpr long kDeleteTag = CommentDeleteReport::kDeleteAlertTag;

  void showDelete(std::weak_ptr<ui::AlertViewDelegate> delegate, foundation::Value userInfo);
  void showReport(std::weak_ptr<ui::AlertViewDelegate> delegate, foundation::Value userInfo);
  // The screens call it on any dismissal of the prompt.
  void removeTapBehind() { _tapBehind.remove(); }
  std::shared_ptr<ui::AlertView> alert() const { return _alert.lock(); }
  // A tap on one of the prompt's buttons: ends the tap-behind watch and,
  // unless it is cancel, hands the comment's id to onDelete (the delete
  // prompt) or, with the reason's type, to onReport.
  void answer(const ui::AlertView& alert, long buttonIndex, const std::function<void(const std::string&)>& onDelete,
              const std::function<void(const std::string&, const std::string&)>& onReport);

  // The report type a reason button stands for: "0" for the first reason.
  static std::string reportType(long buttonIndex) { return std::to_string(buttonIndex - 1); }

 private:
  void show(const std::shared_ptr<ui::AlertView>& alert, foundation::Value userInfo);

  std::weak_ptr<ui::AlertView> _alert;
  AlertTapBehindWatch _tapBehind;
};
