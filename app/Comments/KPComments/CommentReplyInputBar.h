// The input bar of a comment thread screen: made once, kHeight high at the
// bottom of the screen, on the view CommentInputBarHost names for the
// screen; it leaves that view when this goes.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class ViewController;
}

class CommentPlugInTabBarView;

class CommentReplyInputBar {
 public:
  static constexpr double kHeight = 40;

  CommentReplyInputBar() = default;
  CommentReplyInputBar(const CommentReplyInputBar&) = delete;
  CommentReplyInputBar& operator=(const CommentReplyInputBar&) = delete;
  ~CommentReplyInputBar();

  // Makes the bar the first time, with the prompt (the bar's own while the
  // prompt is empty) and send for its send button; then shows it.
  void show(ui::ViewController& screen, const std::string& prompt, std::function<void(const std::string&)> send);
  // Hides the bar and ends typing in it, for a screen that disappears.
  void hide();
  std::shared_ptr<CommentPlugInTabBarView> bar() const { return _bar.lock(); }

 private:
  std::weak_ptr<CommentPlugInTabBarView> _bar;
};
