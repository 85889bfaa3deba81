/*
 * Keeps a two-tab strip in step with a paged scroll view. The owner creates the strip, puts its
 * tab buttons into topView and only then adds the underline, because the methods here find the
 * buttons by tag. After a tap or a swipe the owner hands one tag to both the colour and the
 * underline method.
 */
#include "app/MessageCenter/View/MessageTabStrip.h"

#include <cmath>

#include "app/MessageCenter/View/MessageViews.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace {

constexpr double kUnderlineAnimation = 0.15;

}  // namespace

std::shared_ptr<MessageTabStrip> MessageTabStrip::create(const std::shared_ptr<ui::View>& parent, double width,
                                                         double height, long firstTag) {
  auto strip = std::shared_ptr<MessageTabStrip>(new MessageTabStrip());
  strip->_firstTag = firstTag;
  strip->_topView = ui::View::create({0, 5, width, height});
  strip->_topView->setBackgroundColor(graphics::Color::whiteColor());
  parent->addSubview(strip->_topView);
  return strip;
}

void MessageTabStrip::addUnderline() {
  _underline = ui::ImageView::create(graphics::Image::named("my_palza_03"));
  _underline->setContentMode(ui::ContentMode::scaleAspectFit);
  _topView->addSubview(_underline);
  changeIVFrameAnimationByTag(_firstTag, false);
}

void MessageTabStrip::changeButtonColorByTag(long tag) {
  for (long each : {_firstTag, _firstTag + 1}) {
    if (auto button = std::dynamic_pointer_cast<ui::Button>(_topView->viewWithTag(each))) button->setSelected(each == tag);
  }
}

void MessageTabStrip::changeIVFrameAnimationByTag(long tag, bool animated) {
  auto button = std::dynamic_pointer_cast<ui::Button>(_topView->viewWithTag(tag));
  // Without a button of that tag the underline keeps its old frame, so addUnderline has to follow
  // the buttons.
  if (!button || !_underline) return;
  const ui::Rect frame = button->frame();
  const double textWidth = MessageViews::textWidth(button->title(ui::ControlState::normal).value_or(""), 15);
  // A 60 wide title in a button at x 140, 180 wide, gives x 140 + 60 - 4 = 196 and width 73: 4
  // points past the title on the left, 9 on the right.
  const ui::Rect target{frame.minX() + (frame.width() - textWidth) / 2 - 4, _topView->frame().height() - 12,
                        textWidth + 13, 10};
  auto underline = _underline;
  if (!animated) {
    underline->setFrame(target);
    return;
  }
  ui::View::animate(kUnderlineAnimation, [underline, target] { underline->setFrame(target); });
}

long MessageTabStrip::tagForPage(const ui::ScrollView& pager) const {
  const double width = pager.frame().width();
  // Rounds to the nearest page. At width 320, offset 0 gives floor(-0.5) + 1 = 0 and offset 320
  // gives floor(0.5) + 1 = 1; the width must not be zero.
  return _firstTag + static_cast<long>(std::floor((pager.contentOffset().x - width / 2) / width)) + 1;
}
