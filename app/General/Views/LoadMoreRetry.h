// The load-more footer of a list after a page that did not come: the rows
// shown stay, the footer rests (never "all loaded") with a line saying the
// load failed, and a tap on it, or scrolling to it, asks for the page again.
// Once a page comes, clear() gives the footer its usual line back. The lists
// that show no server message use this; RefreshFooterRetry does the work.
#pragma once

#include <memory>

namespace ui {
class RefreshFooter;
}

class LoadMoreRetry {
 public:
  // RefreshFooterRetry's title when the server gave no message.
  static constexpr const char* kFailedText = "加载失败，点击重新加载";
  static constexpr const char* kIdleText = "点击加载更多";

  static void offer(const std::shared_ptr<ui::RefreshFooter>& footer);
  static void clear(const std::shared_ptr<ui::RefreshFooter>& footer);
  // Whether the footer offers the retry now.
  static bool isOffered(const std::shared_ptr<ui::RefreshFooter>& footer);
};
