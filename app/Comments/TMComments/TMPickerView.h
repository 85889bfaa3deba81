// The full-screen chapter picker of the comment list: a dimmed backdrop, a
// wheel at the bottom and a bar with "取消", "请选择章节" and "确定" above it.
// It reports taps to its delegate and never removes itself.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class PickerView;
}  // namespace ui

class TMPickerView;

class TMPickerViewDelegate {
 public:
  virtual ~TMPickerViewDelegate() = default;
  // index 0 is "取消", 1 "确定".
  virtual void didSelectBtnWithView(ui::View& /*toolView*/, long /*index*/) {}
  // A tap on the dimmed area above the wheel.
  virtual void didEndRemoveView(TMPickerView& /*picker*/) {}
};

class TMPickerView : public ui::View {
 public:
  static constexpr double kToolBarHeight = 35;

  static std::shared_ptr<TMPickerView> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<ui::PickerView> pickerView() const { return _pickerView.lock(); }
  std::shared_ptr<ui::View> toolView() const { return _toolView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Button> cancelBtn() const { return _cancelBtn.lock(); }
  std::shared_ptr<ui::Button> rightBtn() const { return _rightBtn.lock(); }

  std::shared_ptr<TMPickerViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMPickerViewDelegate> delegate) { _delegate = std::move(delegate); }

  void layoutSubviews() override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event* event) override;

 protected:
  explicit TMPickerView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void setupSubviews();
  void cancelBtnClick();
  void rightBtnClick();

  std::weak_ptr<ui::PickerView> _pickerView;
  std::weak_ptr<ui::View> _toolView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Button> _cancelBtn;
  std::weak_ptr<ui::Button> _rightBtn;
  std::weak_ptr<ui::View> _lineView;
  std::weak_ptr<TMPickerViewDelegate> _delegate;
};
