/*
 * Lays out the title and buttons once, in initWithFrame, and passes each tap to whatever delegate
 * is set at that moment. The right-hand buttons are placed from the right edge inwards, each
 * measured from the one before, and the title takes the room left over, so the order of creation
 * matters. The fields are weak and rely on the subview tree to keep the controls alive. Showing
 * and hiding shift the frame by one bar height from its present place, so calls should alternate,
 * show first.
 */
#include "app/NVReader/NVReaderCore/View/E_SettingTopBar.h"

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

graphics::Color settingTopBarBackground() { return graphics::Color::rgba(59.0 / 255, 59.0 / 255, 59.0 / 255, 0.65); }

}  // namespace

std::shared_ptr<E_SettingTopBar> E_SettingTopBar::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<E_SettingTopBar> bar(new E_SettingTopBar(frame));
  bar->loadSubViews();
  return bar;
}

E_SettingTopBar::E_SettingTopBar(const ui::Rect& frame) : ui::View(frame) {}

// Adds the button to the bar before returning it, so the weak field the caller stores it in stays
// valid. The frame is left to the caller.
std::shared_ptr<ui::Button> E_SettingTopBar::makeButton(const char* image, const char* identifier) {
  auto button = ui::Button::create(ui::ButtonType::custom);
  button->setImage(graphics::Image::named(image));
  button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  button->setAccessibilityIdentifier(identifier);
  addSubview(button);
  return button;
}

void E_SettingTopBar::loadSubViews() {
  setBackgroundColor(settingTopBarBackground());
  setUserInteractionEnabled(true);
  // Taps on the bar stay on the bar.
  addGestureRecognizer(ui::TapGestureRecognizer::create());

  std::weak_ptr<E_SettingTopBar> weak = std::static_pointer_cast<E_SettingTopBar>(sharedView());
  const double width = bounds().width();

  auto back = makeButton("icon_returnw", "nvReaderBackButton");
  back->setFrame({10, 30, 22.5, 20});
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*back, 20, 40, 10, 40);
  back->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->goBack();
  });
  _backBtn = back;

  auto share = makeButton("icon_Reader_share", "nvReaderShareButton");
  // Start of the chain from the right. On a bar 375 wide, share starts at 345, the bookmark at
  // 307.5 and the comment button at 270, with gaps of 15 between them.
  share->setFrame({width - 30, 30, 22.5, 20});
  share->setTitleColor(graphics::Color::whiteColor());
  share->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    // The cast holds because this handler is registered on a ui::Button, so the sender is one.
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->shareAction(static_cast<ui::Button&>(sender));
  });
  _shareBtn = share;

  auto mark = makeButton("icon_NV_bookmark_normal", "nvReaderBookmarkButton");
  // Only the picture for the selected state is set here. The bar does not switch the state itself;
  // the delegate receives the button and can do so.
  mark->setImage(graphics::Image::named("icon_NV_bookmark_selected"), ui::ControlState::selected);
  mark->setFrame({UIViewFrame::left(*share) - 15 - 22.5, 30, 22.5, 20});
  mark->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->markBookAction(static_cast<ui::Button&>(sender));
  });
  _markBookBtn = mark;

  auto comment = makeButton("icon_NVReader_comment", "nvReaderCommentButton");
  comment->setFrame({UIViewFrame::left(*mark) - 15 - 22.5, 30, 22.5, 20});
  comment->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock())
      if (auto owner = self->delegate()) owner->commentAction(static_cast<ui::Button&>(sender));
  });
  _commentBtn = comment;

  // Runs from 50 to 10 short of the comment button: with that button at 270 the width is 210 and
  // the title ends at 260.
  auto title = ui::Label::create({50, 30, UIViewFrame::left(*comment) - 60, 20});
  title->setTextAlignment(graphics::TextAlignment::center);
  title->setTextColor(graphics::Color::whiteColor());
  title->setAccessibilityIdentifier("nvReaderBarTitle");
  addSubview(title);
  _titleLabel = title;
}

void E_SettingTopBar::setTitle(const std::string& title) {
  if (auto label = titleLabel()) label->setText(title);
}

void E_SettingTopBar::showToolBar() {
  // hideToolBar leaves the bar hidden, so it has to be made visible before it slides.
  setHidden(false);
  std::weak_ptr<E_SettingTopBar> weak = std::static_pointer_cast<E_SettingTopBar>(sharedView());
  // A bar waiting at -64 ends at 0. The target is worked out once, outside the animation block,
  // from the frame at the time of the call.
  const double target = frame().origin.y + kHeight;
  ui::View::animate(kAnimationDuration, [weak, target] {
    if (auto self = weak.lock()) UIViewFrame::setTop(*self, target);
  });
}

void E_SettingTopBar::hideToolBar() {
  std::weak_ptr<E_SettingTopBar> weak = std::static_pointer_cast<E_SettingTopBar>(sharedView());
  const double target = frame().origin.y - kHeight;
  ui::View::animate(
      kAnimationDuration,
      [weak, target] {
        if (auto self = weak.lock()) UIViewFrame::setTop(*self, target);
      },
      [weak](bool) {
        if (auto self = weak.lock()) {
          // Hiding and removal belong in the completion; done before the animation, they would
          // leave nothing to see sliding away.
          self->setHidden(true);
          self->removeFromSuperview();
        }
      });
}
