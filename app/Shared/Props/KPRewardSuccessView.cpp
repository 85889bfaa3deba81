/*
 * Builds the card that reports how giving a reward went, from the "success" and "msg" entries of
 * param(). The parts are placed in order, each measured from the one before: title, mark, message,
 * bug picture, and finally the card's own height. The card is returned without being added to a
 * view here.
 */
#include "app/Shared/Props/KPRewardSuccessView.h"

#include <algorithm>

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kRewardCardWidth = 268;
constexpr double kRewardCardHeight = 105;
constexpr double kBugWidth = 24;

}  // namespace

std::shared_ptr<KPRewardSuccessView> KPRewardSuccessView::create(const ui::Rect& frame) {
  std::shared_ptr<KPRewardSuccessView> view(new KPRewardSuccessView(frame));
  view->setup();
  return view;
}

std::shared_ptr<ui::View> KPRewardSuccessView::infoView() {
  const ui::Rect bounds = this->bounds();
  // Centred across, with its bottom edge 30 above the bottom of the view.
  auto card = ui::View::create(
      {(bounds.width() - kRewardCardWidth) / 2, bounds.height() - 30 - kRewardCardHeight, kRewardCardWidth, kRewardCardHeight});
  card->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.65));
  card->layer()->setCornerRadius(8);
  card->setClipsToBounds(true);
  card->setAccessibilityIdentifier("rewardResultCard");

  auto title = ui::Label::create();
  title->setFont(graphics::Font::systemFont(20));
  title->setTextColor(graphics::Color::whiteColor());
  // Only 1 counts as success; any other value gives the failure title.
  title->setText(foundation::integerValue(param(), "success") == 1 ? "打赏成功" : "打赏失败");
  title->sizeToFit();
  title->setFrame({(kRewardCardWidth - title->frame().width()) / 2, 25, title->frame().width(), title->frame().height()});
  card->addSubview(title);
  auto mark = ui::ImageView::create(graphics::Image::named("icon_award_finish_ exclamation"));
  mark->setFrame({title->frame().maxX() + 9, title->frame().midY() - 8.5, 6, 17});
  card->addSubview(mark);

  auto message = ui::Label::create();
  message->setFont(graphics::Font::systemFont(17));
  message->setTextColor(graphics::Color::whiteColor());
  message->setAdjustsFontSizeToFitWidth(true);
  message->setText(foundation::stringValue(param(), "msg"));
  message->sizeToFit();
  const double widest = kRewardCardWidth - 7 - kBugWidth;
  // Centres picture, gap and message as one group. A message 100 wide starts at 149.5 - 50 = 99.5
  // and the bug at 68.5, which leaves 68.5 free on both sides.
  double left = (kRewardCardWidth + kBugWidth + 7) / 2 - message->frame().width() / 2;
  double width = message->frame().width();
  // The widest message is 268 - 7 - 24 = 237. Beyond that the label is cut to this width and
  // shrinks its font, and the bug sits at the card's left edge.
  if (width > widest) {
    width = widest;
    left = kBugWidth + 7;
  }
  message->setFrame({left, title->frame().maxY() + 19, width, message->frame().height()});
  card->addSubview(message);
  auto bug = ui::ImageView::create(graphics::Image::named("icon_award_finish_little_bug"));
  bug->setFrame({message->frame().x() - 7 - kBugWidth, message->frame().midY() - 8.5, kBugWidth, 17});
  card->addSubview(bug);
  // The card clips its content, so a message reaching below it would be cut off. The top stays put
  // and the card grows downwards, into the space of 30 beneath it.
  if (message->frame().maxY() > kRewardCardHeight) {
    card->setFrame({card->frame().x(), card->frame().y(), kRewardCardWidth, message->frame().maxY() + 5});
  }
  return card;
}
