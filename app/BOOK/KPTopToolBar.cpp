/*
 * Builds a dark bar with back, title, share and comment controls, and places them by hand on each
 * layout pass. The buttons share one handler, which uses the tag to pick the delegate call. The
 * bar holds its controls and its delegate weakly: the view tree owns the controls, and someone
 * else must keep the delegate alive. The count badge has no setter of its own; its width and
 * visibility are worked out from its text during layout.
 */
#include "app/BOOK/KPTopToolBar.h"

#include <cstdlib>

#include "app/BOOK/ReaderPanelSlide.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorHelp.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<KPTopToolBar> KPTopToolBar::create(const foundation::Rect& frame) {
  std::shared_ptr<KPTopToolBar> bar(new KPTopToolBar(frame));
  // The subviews are built after construction because makeButton calls sharedView(), which needs a
  // shared_ptr that already owns the bar.
  bar->setUpSubviews();
  return bar;
}

KPTopToolBar::KPTopToolBar(const foundation::Rect& frame) : ui::View(frame) {}

std::shared_ptr<ui::Button> KPTopToolBar::makeButton(const char* image, long tag, const char* identifier) {
  auto button = ui::Button::create(ui::ButtonType::custom);
  button->setImage(graphics::Image::named(image));
  button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  button->setTag(tag);
  button->setAccessibilityIdentifier(identifier);
  // The bar owns the button and the button owns this handler, so a strong capture would keep the
  // bar alive for good.
  std::weak_ptr<KPTopToolBar> weak = std::static_pointer_cast<KPTopToolBar>(sharedView());
  button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->btnClickHandler(static_cast<ui::Button&>(sender));
  });
  // Adding the button gives it its lasting owner; the bar's own fields are weak and would be empty
  // once the local pointer goes.
  addSubview(button);
  return button;
}

void KPTopToolBar::setUpSubviews() {
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.8));
  // Taps on the bar stay on the bar.
  addGestureRecognizer(ui::TapGestureRecognizer::create());

  auto back = makeButton("icon_returnw", kBackTag, "readerBackButton");
  // The arrow is only 22.5 by 20 points, so its touch area reaches 40 points further up and 20 on
  // the other sides.
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*back, 40, 20, 20, 20);
  _backBtn = back;

  auto title = ui::Label::create();
  title->setTextColor(graphics::Color::whiteColor());
  title->setTextAlignment(graphics::TextAlignment::center);
  title->setFont(graphics::Font::systemFont(15));
  // A chapter name too long for the bar ends in an ellipsis.
  title->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  title->setAccessibilityIdentifier("readerBarTitle");
  addSubview(title);
  _titleLabel = title;

  _shareBtn = makeButton("icon_Reader_share", kShareTag, "readerShareButton");
  auto comment = makeButton("icon_Comment_Commic", kCommentTag, "readerCommentButton");
  comment->setImage(graphics::Image::named("icon_Comment_Commic"), ui::ControlState::highlighted);
  _commentBtn = comment;

  auto badge = ui::Label::create();
  badge->setBackgroundColor(UIColorHelp::colorWithHex(0xf8696c));
  badge->setTextColor(UIColorHelp::colorWithHex(0xffffff));
  badge->setFont(graphics::Font::systemFont(9));
  badge->setTextAlignment(graphics::TextAlignment::center);
  // The rounded corners show only because clipping is turned on in the next line.
  badge->layer()->setCornerRadius(6);
  badge->setClipsToBounds(true);
  badge->setAccessibilityIdentifier("readerCommentCount");
  // As a child of the comment button, the badge moves with it and is placed in the button's
  // coordinates.
  comment->addSubview(badge);
  _commentNumLabel = badge;
}

void KPTopToolBar::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  const double line = bounds().height() * 0.5 + 11;
  auto back = backBtn();
  back->setFrame({10, line - 10, 22.5, 20});
  auto title = titleLabel();
  title->setFrame({width * 0.5 - 100, line - 11.25, 200, 22.5});
  auto share = shareBtn();
  share->setFrame({width - 10 - 22.5, line - 10, 22.5, 20});
  auto comment = commentBtn();
  // Measured from the share button, which must be placed first. In a bar 375 wide, share starts at
  // 342.5 and comment at 305, leaving 15 points between them.
  comment->setFrame({UIViewFrame::left(*share) - 15 - 22.5, line - 10, 22.5, 20});

  auto badge = commentNumLabel();
  badge->sizeToFit();
  // The count is read back from the label, so a new text takes effect at the bar's next layout
  // pass. Empty or non-numeric text counts as 0 and hides the badge; "99+" reads as 99.
  const long count = std::strtol(badge->text().c_str(), nullptr, 10);
  const double fitted = badge->frame().width();
  // One digit gets more padding than several, so short counts do not look pinched: a fitted width
  // of 5 for "7" becomes 20, and 10 for "12" also becomes 20. The badge sticks out 10 points above
  // the button, so the button must not clip its children.
  badge->setFrame({10, -10, fitted + (count > 9 ? 10 : 15), 15});
  badge->setHidden(count == 0);
}

void KPTopToolBar::showToolBar() {
  setHidden(false);
  std::weak_ptr<KPTopToolBar> weak = std::static_pointer_cast<KPTopToolBar>(sharedView());
  ui::View::animate(kAnimationDuration, [weak] {
    // Only the top edge is animated, so the slide starts from wherever the frame given to create
    // put the bar.
    if (auto self = weak.lock()) UIViewFrame::setTop(*self, 0);
  });
}

void KPTopToolBar::hideToolBar() {
  ReaderPanelSlide::slideUpAndRemove(sharedView(), kAnimationDuration);
}

void KPTopToolBar::btnClickHandler(ui::Button& button) {
  // The delegate is held strongly for the length of the call. Without one the tap is dropped.
  auto owner = delegate();
  if (!owner) return;
  switch (button.tag()) {
    case kCommentTag:
      owner->commentBtnDidClick(button);
      break;
    case kShareTag:
      owner->shareBtnDidClick(button);
      break;
    case kBackTag:
      owner->backBtnDidClick(button);
      break;
    default:
      break;
  }
}
