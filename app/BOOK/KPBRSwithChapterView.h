// The chapter-switch bar of the vertical reader's chapter-end footers:
// "上一话" and "下一话" either side of a divider, between two hairlines.
// The footer's owner enables, dims or hides the buttons.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
}
class KPBRSwithChapterButton;

class KPBRSwithChapterViewDelegate {
 public:
  virtual ~KPBRSwithChapterViewDelegate() = default;
  virtual void preBtnDidClicked(ui::Button& /*button*/) {}
  virtual void nextBtnDidClicked(ui::Button& /*button*/) {}
};

class KPBRSwithChapterView : public ui::View {
 public:
  static constexpr double kHeight = 72;

  static std::shared_ptr<KPBRSwithChapterView> initWithFrame(const foundation::Rect& frame);

  std::shared_ptr<KPBRSwithChapterButton> preBtn() const { return _preBtn.lock(); }
  std::shared_ptr<KPBRSwithChapterButton> nextBtn() const { return _nextBtn.lock(); }
  std::shared_ptr<KPBRSwithChapterViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPBRSwithChapterViewDelegate> delegate) { _delegate = std::move(delegate); }

  void preBtnHandler(ui::Button& button);
  void nextBtnHandler(ui::Button& button);

 protected:
  explicit KPBRSwithChapterView(const foundation::Rect& frame) : ui::View(frame) {}

 private:
  void createUI();

  std::weak_ptr<KPBRSwithChapterButton> _preBtn;
  std::weak_ptr<KPBRSwithChapterButton> _nextBtn;
  std::weak_ptr<KPBRSwithChapterViewDelegate> _delegate;
};
