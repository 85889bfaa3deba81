/*
 * Builds the bar's back button, title and save button, and passes each button's touch on to the
 * delegate. The delegate is held weakly and looked up at the moment of the touch, so a touch after
 * it has gone does nothing.
 */
#include "app/NVWorksDetail/FullScreen/TopMenuView.h"

#include "platform/foundation/Guard.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<TopMenuView> TopMenuView::initWithFrame(const ui::Rect& frame, const std::string& nikeName) {
  // build follows construction because its button handlers use weak_from_this(), which needs an
  // owning shared_ptr.
  auto bar = std::shared_ptr<TopMenuView>(new TopMenuView(frame));
  bar->build(nikeName);
  return bar;
}

TopMenuView::TopMenuView(const ui::Rect& frame) : ui::View(frame) {}

void TopMenuView::build(const std::string& nikeName) {
  // Positions follow the screen's width, not the frame's: at 320 the title starts at x = 60 and
  // the save button ends at 310.
  const double width = ui::Screen::mainScreen().bounds().size.width;
  _backButton = ui::Button::create({0, 20, 50, 40});
  _backButton->setAccessibilityIdentifier("fullScreenBack");
  _backButton->setImage(graphics::Image::named("icon_returnw"));
  // Leaves a 20 × 20 area for the icon while the touch area stays 50 × 40.
  _backButton->setImageEdgeInsets({10, 15, 10, 15});
  _backButton->addTarget(ui::ControlEvents::touchUpInside,
                         foundation::guard(weak_from_this(), [this](ui::Control&) {
                           // The locked pointer keeps the delegate alive until the call returns,
                           // even if going back releases its other owners.
                           if (auto target = delegate()) target->backButtonClicked();
                         }));
  addSubview(_backButton);

  _titleLabel = ui::Label::create({(width - 200) / 2, 25, 200, 30});
  _titleLabel->setTextAlignment(graphics::TextAlignment::center);
  _titleLabel->setFont(graphics::Font::systemFont(15));
  _titleLabel->setTextColor(graphics::Color::whiteColor());
  _titleLabel->setText(nikeName);
  addSubview(_titleLabel);

  _shareButton = ui::Button::create({width - 50, 30, 40, 20});
  _shareButton->setAccessibilityIdentifier("fullScreenSave");
  _shareButton->setTitle(kSaveTitle);
  _shareButton->titleLabel()->setFont(graphics::Font::systemFont(13));
  _shareButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  _shareButton->setTitleColor(graphics::Color::whiteColor());
  _shareButton->addTarget(ui::ControlEvents::touchUpInside,
                          foundation::guard(weak_from_this(), [this](ui::Control&) {
                            if (auto target = delegate()) target->shareButtonClicked();
                          }));
  addSubview(_shareButton);
}
