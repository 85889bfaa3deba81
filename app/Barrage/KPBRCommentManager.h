// The barrage input sheet: a black panel in which the user picks one of five
// colours and types a comment of at most 20 characters, then confirms or
// cancels. It sends nothing itself: a confirmed comment goes to the delegate,
// which closes the sheet when it is done with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Subscription.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class Label;
class Layer;
class TextView;
}  // namespace ui

class KPBRCommentManagerDelegate {
 public:
  virtual ~KPBRCommentManagerDelegate() = default;
  // A comment that is not blank, with the colour text of the chosen colour
  // ("0xFFFFFF" ...), confirmed while the network is reachable.
  virtual void submitText(const std::string& text, const std::string& colorStr) = 0;
};

class KPBRCommentManager : public ui::ViewController, public ui::TextViewDelegate {
 public:
  static constexpr std::size_t kMaximumLength = 20;
  static constexpr const char* kSelectionColor = "ffc107";
  // The colour texts by button tag: white, blue, green, yellow, red.
  static const std::vector<std::string>& colorTexts();

  static std::shared_ptr<KPBRCommentManager> create();
  ~KPBRCommentManager() override;

  std::shared_ptr<KPBRCommentManagerDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPBRCommentManagerDelegate> delegate) { _delegate = std::move(delegate); }
  const std::shared_ptr<ui::TextView>& textView() const { return _textView; }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> placeHolderLabel() const { return _placeHolderLabel.lock(); }
  std::shared_ptr<ui::View> bgView() const { return _bgView.lock(); }
  std::shared_ptr<ui::Button> colorButton(std::size_t tag) const;
  std::shared_ptr<ui::Button> cancelBtn() const { return _cancelBtn.lock(); }
  std::shared_ptr<ui::Button> commitBtn() const { return _commitBtn.lock(); }
  std::shared_ptr<ui::Button> selectColorBtn() const { return _selectColorBtn.lock(); }
  std::shared_ptr<ui::Layer> shapeLayer() const { return _shapeLayer.lock(); }
  const std::string& content() const { return _content; }
  void setContent(std::string content);

  // Closes the sheet: its view leaves the screen and it leaves its parent.
  void close();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // --- TextViewDelegate ---
  void textViewDidChange(ui::TextView& textView) override;

 private:
  KPBRCommentManager() = default;
  void buildPanel();
  void colorBtnClick(ui::Button& button);
  void sendBtnClick(ui::Button& button);
  void ringButton(const std::shared_ptr<ui::Button>& button);
  void keyboardWillChangeFrame(const foundation::Rect& endFrame);
  void keyboardWillHide();

  std::weak_ptr<KPBRCommentManagerDelegate> _delegate;
  std::shared_ptr<ui::TextView> _textView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _placeHolderLabel;
  std::weak_ptr<ui::View> _bgView;
  std::vector<std::weak_ptr<ui::Button>> _colorBtns;
  std::weak_ptr<ui::Button> _cancelBtn;
  std::weak_ptr<ui::Button> _commitBtn;
  std::weak_ptr<ui::Layer> _shapeLayer;
  std::weak_ptr<ui::Button> _selectColorBtn;
  std::string _content;
  std::vector<foundation::Subscription> _observations;
};
