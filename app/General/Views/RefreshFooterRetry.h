// A list's load-more footer after a page failed to come: ready again (never
// "no more"), shown, and saying so with the server's message when it gave
// one; a tap or a pull at the end asks for the page again.
#pragma once

#include <string>

namespace ui {
class RefreshFooter;
}

class RefreshFooterRetry {
 public:
  static constexpr const char* kFailedText = "加载失败";
  static constexpr const char* kRetryText = "，点击重新加载";
  static constexpr const char* kRetryHint = "点击重新加载";
  // The footer's own words for "tap to load more".
  static constexpr const char* kIdleText = "点击加载更多";

  // "<message>，点击重新加载", "加载失败，点击重新加载" without a message;
  // showFailure cuts long words short so that the hint fits the footer.
  static std::string failureTitle(const std::string& serverMessage);
  static void showFailure(ui::RefreshFooter& footer, const std::string& serverMessage);
  // After a page came: the footer's words for more are back.
  static void clearFailure(ui::RefreshFooter& footer, const std::string& idleTitle = kIdleText);
  // Whether the footer shows the failure line now.
  static bool isShowingFailure(const ui::RefreshFooter& footer);
  // clearFailure where the footer shows the failure line; other words it
  // was given stay.
  static void clearShownFailure(ui::RefreshFooter& footer);
};
