// The modal comment sheet: a dimmed layer over the window with a white
// panel at the bottom that rides with the keyboard. The panel holds a
// title, a line naming what is commented, the rich text view, close and
// send buttons, a button that swaps the system keyboard for the emoticon
// keyboard, and three share toggles (tags 1000-1002).
//
// The owner configures it, adds its own action to submitButton, reads
// textView()->emoticonsText() on send, and after a successful post fills the
// share fields, calls commentShare and dismiss. The window keeps the sheet
// until dismiss; the owner holds it weakly.
#pragma once

#include <memory>
#include <string>

#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonKeyboardDelegate.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
class ViewController;
}  // namespace ui
class TMEmotKeyboard;

class TMEmoticonTextView : public ui::View, public TMEmoticonKeyboardDelegate {
 public:
  static constexpr double kPanelHeight = 150;
  static constexpr double kRefocusDelay = 0.1;
  static constexpr long kSinaTag = 1000;
  static constexpr long kQQZoneTag = 1001;
  static constexpr long kWeChatFriendTag = 1002;

  static std::shared_ptr<TMEmoticonTextView> initWithFrame(const ui::Rect& frame);
  ~TMEmoticonTextView() override;

  std::shared_ptr<CFRTTextView> textView() const { return _textView.lock(); }
  // The text with every emoticon written back as "[name]".
  std::string emoticonsText() const;
  std::shared_ptr<ui::View> bgView() const { return _bgView.lock(); }
  std::shared_ptr<ui::ImageView> logoImageView() const { return _logoImageView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> whatToCommentLabel() const { return _whatToCommentLabel.lock(); }
  std::shared_ptr<ui::Button> submitButton() const { return _submitButton.lock(); }
  std::shared_ptr<ui::Button> closeButton() const { return _closeButton.lock(); }
  std::shared_ptr<ui::Button> emoticonButton() const { return _emoticonButton.lock(); }
  std::shared_ptr<ui::Label> shareTitleLabel() const { return _shareTitleLabel.lock(); }
  std::shared_ptr<ui::Button> sinaButton() const { return _sinaButton.lock(); }
  std::shared_ptr<ui::Button> qqZoneButton() const { return _qqZoneButton.lock(); }
  std::shared_ptr<ui::Button> weChatFriendButton() const { return _weChatFriendButton.lock(); }
  // Made when the emoticon button is first pressed.
  const std::shared_ptr<TMEmotKeyboard>& emoticonKeyboard() const { return _emoticonKeyboard; }

  // What commentShare shares.
  std::string title;
  std::string text;
  std::string url;
  std::string commentContent;
  std::shared_ptr<const graphics::Image> image;
  std::weak_ptr<ui::ViewController> showViewController;

  // Shares the comment to the toggled platforms.
  void commentShare();
  // Ends editing and removes the sheet.
  void dismiss();
  // Hides (true) or shows the emoticon button; the text takes its room.
  void emoticonBtnHidden(bool hidden);
  void hiddenShareButton();

  void closeBtnClick();
  void emoticonBtnClick();
  void commentShareAction(ui::Control& sender);
  // Puts the panel's bottom distance points above the sheet's bottom.
  void resetTextViewRect(double distance, double duration = 0);

  // TMEmoticonKeyboardDelegate
  void emoticonViewDidSelectEmoticon(TMEmoticonView& view, const std::shared_ptr<TMEmoticon>& emoticon) override;
  void emoticonViewDidSelectDelete(TMEmoticonView& view) override;

  void touchesEnded(const ui::TouchSet& touches, const ui::Event* event) override;

 protected:
  explicit TMEmoticonTextView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();
  void buildTextBox(ui::View& panel);
  void buildShareRow(ui::View& box);
  void layoutTextView();

  std::weak_ptr<ui::View> _bgView;
  std::weak_ptr<ui::ImageView> _logoImageView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _whatToCommentLabel;
  std::weak_ptr<ui::View> _textViewBgView;
  std::weak_ptr<CFRTTextView> _textView;
  std::weak_ptr<ui::Button> _closeButton;
  std::weak_ptr<ui::Button> _submitButton;
  std::weak_ptr<ui::Button> _emoticonButton;
  std::weak_ptr<ui::Label> _shareTitleLabel;
  std::weak_ptr<ui::Button> _sinaButton;
  std::weak_ptr<ui::Button> _qqZoneButton;
  std::weak_ptr<ui::Button> _weChatFriendButton;
  std::shared_ptr<TMEmotKeyboard> _emoticonKeyboard;
  foundation::Subscription _keyboardObserver;
  foundation::Timer _refocusTimer;
};
