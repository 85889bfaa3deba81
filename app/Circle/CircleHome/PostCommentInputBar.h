// The white bar at the bottom of the post and comment pages: a one-line
// field with its hint lying over it, and a "发送" button. The bar rides on
// the keyboard: when one is about to show, its bottom moves over 0.25 s to
// the keyboard's top; when it hides, the bar drops back at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Subscription.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class TextField;
}  // namespace ui

class PostCommentInputBar : public ui::View {
 public:
  static constexpr double kHeight = 54;
  static constexpr const char* kHint = "说点什么吧";

  static std::shared_ptr<PostCommentInputBar> create(double width);

  std::shared_ptr<ui::TextField> commentTF() const { return _commentTF; }
  std::shared_ptr<ui::Label> placeLabel() const { return _placeLabel; }
  std::shared_ptr<ui::Button> sendButton() const { return _sendButton; }

  // A tap on "发送".
  std::function<void()> onSend;
  // Every edit of the field (and the start of editing).
  std::function<void()> onEditing;

 private:
  explicit PostCommentInputBar(double width);
  void build(double width);

  std::shared_ptr<ui::TextField> _commentTF;
  std::shared_ptr<ui::Label> _placeLabel;
  std::shared_ptr<ui::Button> _sendButton;
  foundation::Subscription _keyboardShow;
  foundation::Subscription _keyboardHide;
};
