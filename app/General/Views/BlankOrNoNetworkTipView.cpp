/*
 * Builds a tip from a picture and a caption and adds it to a controller's view, wired in one of
 * two ways. With an action, a tap only runs it and the tip stays until someone removes it. With a
 * block, a tap goes through targetComplete, which runs the block, waits, and then has
 * dismissTipsViewController fade the tip and remove it.
 */
#include "app/General/Views/BlankOrNoNetworkTipView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<BlankOrNoNetworkTipView> BlankOrNoNetworkTipView::create(const ui::Rect& frame) {
  std::shared_ptr<BlankOrNoNetworkTipView> tip(new BlankOrNoNetworkTipView(frame));
  tip->layoutViews();
  return tip;
}

void BlankOrNoNetworkTipView::layoutViews() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  const double width = screen.width();
  const double height = screen.height();

  _tipsPictureImageView = ui::ImageView::create(ui::Rect{});
  // On a screen 400 wide and 1000 high the side is 180, so the picture starts at x 110 and y 310
  // and ends at y 490.
  double side = 0.18 * height;
  _tipsPictureImageView->setFrame({0.5 * width - side / 2, 0.4 * height - side / 2, side, side});

  // 0.09 of the height is half the picture's side, so the caption starts 15 points below the
  // picture: 400 + 90 + 15 = 505 on a screen 1000 high.
  _tipsTextLabel = ui::Label::create({0, 0.4 * height + 0.09 * height + 15, width, 30});
  _tipsTextLabel->setTextAlignment(graphics::TextAlignment::center);
  _tipsTextLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _tipsTextLabel->setFont(graphics::Font::systemFont(13));
  _tipsTextLabel->setNumberOfLines(1);

  addSubview(_tipsPictureImageView);
  addSubview(_tipsTextLabel);
}

std::shared_ptr<BlankOrNoNetworkTipView> BlankOrNoNetworkTipView::make(const ui::Rect& frame,
                                                                       const std::string& tipTitle,
                                                                       const std::string& tipImageName) {
  auto tip = create(frame);
  tip->_tipsTextLabel->setText(tipTitle);
  tip->_tipsPictureImageView->setImage(graphics::Image::named(tipImageName));
  // The tap recognisers sit on the picture itself, not on the tip, so the picture must accept
  // touches.
  tip->_tipsPictureImageView->setUserInteractionEnabled(true);
  return tip;
}

void BlankOrNoNetworkTipView::showTipsViewOnViewController(const std::shared_ptr<ui::ViewController>& controller,
                                                           const ui::Rect& frame, const std::string& tipTitle,
                                                           const std::string& tipImageName,
                                                           std::function<void()> action) {
  if (!controller) return;
  auto tip = make(frame, tipTitle, tipImageName);
  // The tip ends up inside the controller's view, so a strong pointer held by the recogniser could
  // keep the controller alive through its own view.
  std::weak_ptr<ui::ViewController> screen = controller;
  tip->_tipsPictureImageView->setAccessibilityIdentifier("tipsPicture");
  tip->_tipsPictureImageView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(screen, [action = std::move(action)](ui::GestureRecognizer&) {
        if (action) action();
      })));
  controller->view()->addSubview(tip);
}

void BlankOrNoNetworkTipView::showTipsViewOnViewControllerWithBlock(
    const std::shared_ptr<ui::ViewController>& controller, const ui::Rect& frame, const std::string& tipTitle,
    const std::string& tipImageName, Block block) {
  if (!controller) return;
  auto tip = make(frame, tipTitle, tipImageName);
  // An empty block is allowed: targetComplete tests for it, and the tip still fades out after a
  // tap.
  if (block) tip->_block = std::move(block);
  tip->_tipsPictureImageView->setAccessibilityIdentifier("tipsPicture");
  // The recogniser belongs to the tip's own picture; a strong pointer here would make the tip own
  // itself.
  std::weak_ptr<BlankOrNoNetworkTipView> weak = tip;
  tip->_tipsPictureImageView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak, [raw = tip.get()](ui::GestureRecognizer&) { raw->targetComplete(); })));
  controller->view()->addSubview(tip);
}

void BlankOrNoNetworkTipView::targetComplete() {
  // The block may take the tip off the screen, so this reference keeps it alive until the timer
  // has been set.
  auto protector = sharedView();
  if (_block) _block();
  std::weak_ptr<BlankOrNoNetworkTipView> weak = std::static_pointer_cast<BlankOrNoNetworkTipView>(sharedView());
  // The wait of 0.3 seconds and the fade of 0.2 put the removal about half a second after the tap.
  // The timer holds the tip weakly, so it does not prolong its life.
  foundation::dispatch::after(kDismissWait, foundation::guard(weak, [this] { dismissTipsViewController(); }));
}

void BlankOrNoNetworkTipView::dismissTipsViewController() {
  std::weak_ptr<BlankOrNoNetworkTipView> weak = std::static_pointer_cast<BlankOrNoNetworkTipView>(sharedView());
  // Both closures lock the weak pointer afresh, since the tip may be gone by the time either runs.
  // Removal is left to the completion, as doing it earlier would cut the fade short.
  ui::View::animate(
      kFadeDuration, [weak] {
        if (auto tip = weak.lock()) tip->setAlpha(0);
      },
      [weak](bool) {
        if (auto tip = weak.lock()) tip->removeFromSuperview();
      });
}
