// The vertical readers' top bar: back, the chapter title and the
// all-chapters button ("全集"). Made by showWithFrame, which adds it to a
// parent and slides it down from above; animationHide slides it up and
// removes it, so an owner that holds it weakly sees it gone afterwards.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class KPVCTopBarDelegate {
 public:
  virtual ~KPVCTopBarDelegate() = default;
  virtual void backBtnClicked(ui::Button& /*button*/) {}
  virtual void chapterBtnClicked(ui::Button& /*button*/) {}
};

class KPVCTopBar : public ui::View {
 public:
  static constexpr double kHeight = 64;
  static constexpr double kAnimationDuration = 0.35;

  // Side margin of both vertical bars: 12 pt on a 375 pt wide screen.
  static double sideMargin();

  static std::shared_ptr<KPVCTopBar> showWithFrame(const foundation::Rect& frame, const std::shared_ptr<ui::View>& parent,
                                                   const std::string& title,
                                                   std::weak_ptr<KPVCTopBarDelegate> delegate);

  std::shared_ptr<ui::Button> backBtn() const { return _backBtn.lock(); }
  std::shared_ptr<ui::Button> chapterBtn() const { return _chapterBtn.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<KPVCTopBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPVCTopBarDelegate> delegate) { _delegate = std::move(delegate); }

  // Slides up out of view, then leaves its parent (animated is not consulted).
  void animationHide(bool animated);
  void backBtnHandler(ui::Button& button);
  void chapterBtnHandler(ui::Button& button);

  void layoutSubviews() override;

 protected:
  explicit KPVCTopBar(const foundation::Rect& frame);

 private:
  void createUI();

  std::weak_ptr<ui::Button> _backBtn;
  std::weak_ptr<ui::Button> _chapterBtn;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::View> _line;
  std::weak_ptr<KPVCTopBarDelegate> _delegate;
};
