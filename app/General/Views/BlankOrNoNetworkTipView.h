// A tip of a picture and a caption line laid on a screen, for an empty list
// or a failed load; the picture reacts to a tap. Sizes follow the main
// screen, whatever the tip's own frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class BlankOrNoNetworkTipView : public ui::View {
 public:
  using Block = std::function<void()>;

  static constexpr double kDismissWait = 0.3;
  static constexpr double kFadeDuration = 0.2;

  static std::shared_ptr<BlankOrNoNetworkTipView> create(const ui::Rect& frame);

  // A tap on the picture runs action (the screen's method).
  static void showTipsViewOnViewController(const std::shared_ptr<ui::ViewController>& controller,
                                           const ui::Rect& frame, const std::string& tipTitle,
                                           const std::string& tipImageName, std::function<void()> action);
  // A tap on the picture runs block (may be empty) and then fades the tip out.
  static void showTipsViewOnViewControllerWithBlock(const std::shared_ptr<ui::ViewController>& controller,
                                                    const ui::Rect& frame, const std::string& tipTitle,
                                                    const std::string& tipImageName, Block block);

  void targetComplete();
  void dismissTipsViewController();

  const std::shared_ptr<ui::Label>& tipsTextLabel() const { return _tipsTextLabel; }
  const std::shared_ptr<ui::ImageView>& tipsPictureImageView() const { return _tipsPictureImageView; }

 protected:
  explicit BlankOrNoNetworkTipView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  static std::shared_ptr<BlankOrNoNetworkTipView> make(const ui::Rect& frame, const std::string& tipTitle,
                                                       const std::string& tipImageName);
  void layoutViews();

  std::shared_ptr<ui::Label> _tipsTextLabel;
  std::shared_ptr<ui::ImageView> _tipsPictureImageView;
  Block _block;
};
