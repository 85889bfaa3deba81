// The comment input bar at the bottom of a screen: a text box with a
// placeholder, a face button that swaps the keyboard for the face panel, and
// a send button. It keeps the text within MaxLenth UTF-16 units, removes a
// face token with one backspace, sends once 1 s after the last of a burst of
// taps, masks sensitive words and hands the text to goToCommentButtonBlock.
// The owner posts it and calls StopEdit when the post succeeded.
//
// From the first keyboard or panel move on, the bar is as high as the
// screen: the input row at its top, the face panel right below it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/General/Categorys/BaseView.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/TextViewDelegate.h"

namespace ui {
class Button;
class Label;
class TextView;
class ViewController;
}  // namespace ui
class ChatFaceView;

class CommentPlugInTabBarView : public BaseView, public ui::TextViewDelegate {
 public:
  static constexpr int kRowHeight = 51;
  static constexpr double kSendDelay = 1.0;
  static constexpr double kMoveDuration = 0.25;
  static constexpr double kCenterMessageSeconds = 0.7;
  static constexpr const char* kBlankMessage = "评论内容不能为空~";
  static constexpr const char* kEmptiedMessage = "请输入评论";
  static constexpr const char* kLimitMessage = "最多输入%d个字哦~";

  ~CommentPlugInTabBarView() override;

  std::function<void(const std::string& text)> goToCommentButtonBlock;
  void setGoToCommentButtonBlock(std::function<void(const std::string&)> block) {
    goToCommentButtonBlock = std::move(block);
  }

  // Created on first access.
  std::shared_ptr<ui::TextView> plugInTextField();
  const std::shared_ptr<ui::Label>& placeHolder() const { return _placeHolder; }
  const std::shared_ptr<ui::Button>& faceButton() const { return _faceButton; }
  const std::shared_ptr<ui::Button>& commentButton() const { return _commentButton; }
  const std::shared_ptr<ui::View>& bgView() const { return _bgView; }
  const std::shared_ptr<ChatFaceView>& faceView() const { return _faceView; }
  const std::shared_ptr<ui::View>& separatorLine() const { return _lineView; }

  int MaxLenth() const { return _maxLenth; }
  void setMaxLenth(int length) { _maxLenth = length; }
  int MaxHeight() const { return _maxHeight; }
  int ChangedPosY() const { return _changedPosY; }
  bool isShowFace() const { return _isShowFace; }
  bool isEditing() const { return _isEditing; }
  bool isPlazza() const { return _isPlazza; }
  bool isMessageCenter() const { return _isMessageCenter; }
  void setIsMessageCenter(bool messageCenter) { _isMessageCenter = messageCenter; }

  void SetPlaceHolderText(const std::string& text);
  virtual void SetPlazzaParam();
  void SetMsgCenterParam();
  std::string GetCommentStr();
  // The reset after a successful send.
  virtual void StopEdit();

  // Unhides the face panel, building the faces that come into view.
  void showFacePanel();
  // The face panel's two keys.
  void EnterFaceText(const std::string& token);
  void EnterBackText();
  // Hides the placeholder while there is text; in the plaza look the row
  // grows with the text.
  void TextChangedDoSth();
  static bool isBlankString(const std::optional<std::string>& text);
  // The screen showing the bar.
  std::shared_ptr<ui::ViewController> viewController() const;

  // ui::TextViewDelegate
  bool shouldChangeTextInRange(ui::TextView& textView, foundation::text::Range range,
                               const std::string& text) override;
  void textViewDidChange(ui::TextView& textView) override;

 protected:
  friend class BaseView;
  CommentPlugInTabBarView() = default;

  void loadSubViews() override;
  // The pieces of loadSubViews, for the variants.
  void loadInputRow();
  void loadFacePanel();
  void observeKeyboard();

  virtual void handleToCommentButtonAction();
  virtual void sendComment();
  virtual void handleToFaceButtonAction();
  virtual void keyboardWillShow(double keyboardHeight);
  virtual void keyboardWillHide();
  // The plaza look's row layout at the current MaxHeight.
  virtual void layoutGrownRow();
  // Room between the input row and the face panel (the share row).
  virtual double facePanelGap() const { return 0; }
  // Room between the input row and the keyboard.
  virtual double keyboardGap() const { return 0; }
  // A toast on the key window for 0.7 s; the time given is not used.
  static void showCenterMessage(const std::string& message, double seconds);
  void showLimitMessage() const;
  void moveTo(double top, bool animated);
  double screenWidth() const;
  double screenHeight() const;
  // The height the text box needs for one line.
  double oneLineTextHeight();
  std::weak_ptr<CommentPlugInTabBarView> weakBar();

  std::shared_ptr<ui::TextView> _plugInTextField;
  std::shared_ptr<ui::Label> _placeHolder;
  std::shared_ptr<ui::Button> _faceButton;
  std::shared_ptr<ui::Button> _commentButton;
  std::shared_ptr<ui::View> _bgView;
  std::shared_ptr<ChatFaceView> _faceView;
  std::shared_ptr<ui::View> _lineView;
  int _maxLenth = 140;
  int _maxHeight = kRowHeight;
  int _changedPosY = 0;
  bool _isShowFace = false;
  bool _isEditing = false;
  bool _isPlazza = false;
  bool _isMessageCenter = false;
  foundation::Timer _sendTimer;
  foundation::Subscription _keyboardShowObserver;
  foundation::Subscription _keyboardHideObserver;
};
