/*
 * Builds a full-screen overlay that points at a given view with a speech bubble, at most once per
 * key. The factory checks and records the key, then creates the cover and its subviews. Placement
 * waits for layout, which reads the reference view's frame each time, and a touch ends the cover.
 */
#include "app/Rewards/SnatchCoverView.h"

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<SnatchCoverView> SnatchCoverView::getInstanceWithCoverIamgesKey(
    const std::string& key, const std::shared_ptr<ui::View>& refrenceView) {
  if (NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(key)) return nullptr;
  // The key is recorded before the cover exists, so a cover that is created but never put on
  // screen still uses up its one showing.
  NSUserDefaultsCoverViewKey::setValueForKey(key);
  std::shared_ptr<SnatchCoverView> cover(new SnatchCoverView(ui::Screen::mainScreen().bounds()));
  cover->setKey(key);
  cover->_refrenceView = refrenceView;
  cover->build();
  return cover;
}

void SnatchCoverView::build() {
  setAccessibilityIdentifier("snatchGuide");
  _bubble = ui::ImageView::create(graphics::Image::named("bg_snatch_coverView_bg"));
  _textLabel = ui::Label::create();
  _textLabel->setText("想要我的宝藏吗？\n想要的话就去寻找吧！˙ω˙");
  _textLabel->setFont(graphics::Font::systemFont(13));
  _textLabel->setTextColor(graphics::Color::whiteColor());
  _textLabel->setNumberOfLines(2);
  _bubble->addSubview(_textLabel);
  addSubview(_bubble);
}

void SnatchCoverView::layoutSubviews() {
  BaseCoverView::layoutSubviews();
  if (!_refrenceView) return;
  const ui::Rect target = _refrenceView->frame();
  // The bubble ends 30 points right of the target's middle and 2 points below its top. A target
  // with midX 300 and y 500 gives x 130 and y 441. The frame is used unconverted, so the target's
  // superview must share the cover's origin.
  _bubble->setFrame({target.midX() + 30 - kBubbleWidth, target.y() + 2 - kBubbleHeight, kBubbleWidth, kBubbleHeight});
  _textLabel->sizeToFit();
  const ui::Size size = _textLabel->frame().size;
  _textLabel->setFrame({(kBubbleWidth - size.width) / 2, (kBubbleHeight - size.height) / 2 - 7, size.width, size.height});
}

void SnatchCoverView::touchesBegan(const ui::TouchSet&, const ui::Event*) { exit(); }
