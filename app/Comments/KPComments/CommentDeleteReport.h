// Deleting and reporting a comment from a comic's comment list: the two
// alerts that ask first, and the two requests with their toasts.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class AlertView;
class AlertViewDelegate;
class ViewController;
}  // namespace ui

class CommentDeleteReport {
 public:
  static constexpr long kReportAlertTag = 0;
  static constexpr long kDeleteAlertTag = 1;

  // "是否删除该评论？" with 取消 and 删除, tagged kDeleteAlertTag.
  static std::shared_ptr<ui::AlertView> deleteAlert(std::weak_ptr<ui::AlertViewDelegate> delegate);
  // The four report reasons after 取消, tagged kReportAlertTag.
  static std::shared_ptr<ui::AlertView> reportAlert(std::weak_ptr<ui::AlertViewDelegate> delegate);

  // Deletes the comment as userid. On success, and only while the screen is
  // alive, toasts on it and then calls deleted.
  static void sendDelete(ui::ViewController& screen, const std::string& userid, const std::string& commentid,
                         std::function<void()> deleted);
  // Reports the comment for the reason at buttonIndex of the report alert
  // (1 to 4); toasts on the screen on success.
  static void sendReport(ui::ViewController& screen, const std::string& userid, long buttonIndex,
                         const std::string& commentid);
};
