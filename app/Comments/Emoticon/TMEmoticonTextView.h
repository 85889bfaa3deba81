// The modal comment sheet: a title, what is being commented on, a text view
// and a send button, over a dimmed window. Its owner adds its own action to
// the send button, reads the text and dismisses the sheet. After a comment
// went out, commentShare hands it to the platforms toggled on in the sheet.
// A first form: text without the emoticon panel.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Forward.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class TextView;
class ViewController;
}  // namespace ui

class TMEmoticonTextView : public ui::View {
 public:
  static std::shared_ptr<TMEmoticonTextView> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<ui::TextView> textView() const { return _textView; }
  // The text with every emoticon written back as "[name]".
  std::string emoticonsText() const;
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel; }
  std::shared_ptr<ui::Label> whatToCommentLabel() const { return _whatToCommentLabel; }
  std::shared_ptr<ui::Button> submitButton() const { return _submitButton; }
  std::shared_ptr<ui::Button> closeButton() const { return _closeButton; }

  // What commentShare shares.
  std::string title;
  std::string text;
  std::string url;
  std::string commentContent;
  std::shared_ptr<const graphics::Image> image;
  std::weak_ptr<ui::ViewController> showViewController;

  // Shares the comment to the toggled platforms (none are toggled in this form).
  void commentShare();
  // Ends editing and removes the sheet.
  void dismiss();

 protected:
  explicit TMEmoticonTextView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();

  std::shared_ptr<ui::View> _panel;
  std::shared_ptr<ui::TextView> _textView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _whatToCommentLabel;
  std::shared_ptr<ui::Button> _submitButton;
  std::shared_ptr<ui::Button> _closeButton;
};
