/*
 * Builds a toast straight onto the app window and takes it through one life: built at zero scale,
 * grown to full size, held, then removed. The factory stores the strings, then calls build, which
 * reads them into labels. The caller must then call show, whose completion starts the timer that
 * leads to end. The window's subview list keeps the toast alive meanwhile, so the closures need
 * only weak references.
 */
#include "app/General/Views/ScoreToast.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Constraint.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

std::shared_ptr<ScoreToast> ScoreToast::getInstanceWithcontent(const std::string& content, const std::string& score) {
  auto delegate = ui::Application::shared()->delegate();
  std::shared_ptr<ui::View> window = delegate ? delegate->window() : nullptr;
  if (!window) return nullptr;
  // Plain new is used because std::make_shared cannot reach the protected constructor.
  std::shared_ptr<ScoreToast> toast(new ScoreToast());
  toast->_score = score;
  toast->_content = content;
  toast->build(window);
  return toast;
}

std::string ScoreToast::captionText(const std::string& content) {
  // "Signed in,Day 3" becomes two lines, while "a,b,c" has three parts and keeps its commas.
  auto parts = foundation::text::components(content, ",");
  if (parts.size() == 2) return parts[0] + "\n" + parts[1];
  return content;
}

void ScoreToast::build(const std::shared_ptr<ui::View>& window) {
  setBackgroundColor(graphics::Color::rgb255(39, 39, 39, 0.8));
  layer()->setCornerRadius(5);
  setClipsToBounds(true);

  // The toast joins the window before its constraints are made, because centring on the window
  // needs both in one view tree.
  window->addSubview(sharedView());
  makeConstraints([&](ui::ConstraintMaker& make) {
    make.center().equalTo(window);
    make.size().equalTo(ui::Size{172, 80});
  });

  auto coin = ui::ImageView::create(graphics::Image::named("icon_score_money"));
  addSubview(coin);
  auto self = sharedView();
  // In the 172 by 80 card this leaves the coin a box 52 wide (172 - 30 - 90) and 48 high (80 -
  // 32).
  coin->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(self).offset(30);
    make.top().equalTo(self);
    make.right().equalTo(self).offset(-90);
    make.bottom().equalTo(self).offset(-32);
  });

  auto scoreLabel = ui::Label::create();
  scoreLabel->setText("+" + _score);
  scoreLabel->setFont(graphics::Font::boldSystemFont(20));
  scoreLabel->setTextColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  scoreLabel->setTextAlignment(graphics::TextAlignment::left);
  addSubview(scoreLabel);
  scoreLabel->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(ui::Size{80, 18});
    make.left().equalTo(coin, ui::LayoutAttribute::right).offset(15);
    make.bottom().equalTo(coin, ui::LayoutAttribute::bottom).offset(-3);
  });

  auto caption = ui::Label::create();
  caption->setText(captionText(_content));
  caption->setFont(graphics::Font::systemFont(12));
  caption->setTextColor(graphics::Color::whiteColor());
  caption->setTextAlignment(graphics::TextAlignment::center);
  caption->setNumberOfLines(2);
  addSubview(caption);
  // The caption starts at the coin's bottom, 48, and its 30 points end at 78, inside the card's
  // 80.
  caption->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(ui::Size{172, 30});
    make.left().equalTo(self);
    make.top().equalTo(coin, ui::LayoutAttribute::bottom);
  });

  // The zero scale is the start of the entrance; show animates from it to identity.
  setTransform(ui::AffineTransform::scale(0, 0));
}

void ScoreToast::show() {
  setHidden(false);
  std::weak_ptr<ScoreToast> weak = std::static_pointer_cast<ScoreToast>(sharedView());
  ui::View::transition(
      sharedView(), kEntranceDuration, ui::AnimationOptions::transitionNone,
      [weak] {
        if (auto toast = weak.lock()) toast->setTransform(ui::AffineTransform::identity());
      },
      [weak](bool) {
        if (auto toast = weak.lock()) {
          // The timer starts when the entrance completes, so the toast goes about 0.5 + 1.5 = 2
          // seconds after show. Keeping it in the member ties it to the toast.
          toast->_endTimer = foundation::Timer::once(kShowSeconds, foundation::guard(weak, [raw = toast.get()] {
                                                       raw->end();
                                                     }));
        }
      });
}

void ScoreToast::end() {
  setHidden(true);
  // Each award adds a toast; a finished one leaves the window.
  removeFromSuperview();
}
