/*
 * Builds a label that animates its own layer across a rectangle and acts as the delegate of that
 * animation, so that it can remove itself at the end. Text and colour decoding is shared with
 * BarrageItem.
 */
#include "app/Barrage/DanmuLabel.h"

#include "app/Barrage/BarrageItem.h"
#include "platform/foundation/Random.h"
#include "platform/graphics/Font.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Layer.h"

std::shared_ptr<DanmuLabel> DanmuLabel::creatADanmuLabel(const foundation::Value& element, long number,
                                                         const foundation::Value& speed, const foundation::Rect& rect) {
  const double pointsPerSecond = foundation::doubleValue(speed);
  // Written as a negation so that NaN is rejected too; the speed is a divisor below.
  if (!(pointsPerSecond > 0)) return nullptr;
  auto label = std::shared_ptr<DanmuLabel>(new DanmuLabel({}));
  const foundation::Value* content = element.is_object() ? foundation::find(element, "content") : nullptr;
  const foundation::Value* rgb = element.is_object() ? foundation::find(element, "rgb") : nullptr;
  label->setFont(graphics::Font::systemFont(kFontSize));
  label->setText(content ? BarrageItem::decodeContent(*content) : std::string());
  label->setTextColor(BarrageItem::colorOfValue(rgb ? *rgb : foundation::Value()));
  label->setTextAlignment(graphics::TextAlignment::center);
  const foundation::Size text = label->intrinsicContentSize();
  const double width = text.width + 20;
  // In a rectangle 400 high with text 20 high, row 2 starts at 100 + 2 * 20 = 140.
  label->setFrame({rect.width() + creatAOffset(), rect.height() * 0.25 + static_cast<double>(number) * text.height, width,
                   text.height});

  auto slide = ui::BasicAnimation::create("position");
  // A centre at minus half the width puts the right edge at 0, just out of sight.
  slide->setToValue(foundation::Point{-width / 2, label->layer()->position().y});
  // With a width of 375, text of 80 and speed 50 this gives 455 / 50 * 0.8 = 7.28 seconds.
  slide->setDuration((rect.width() + text.width) / pointsPerSecond * 0.8);
  slide->setDelegate(std::weak_ptr<ui::AnimationDelegate>(label));
  label->layer()->addAnimation(slide, kTranslationKey);
  return label;
}

double DanmuLabel::creatAOffset() { return static_cast<double>(foundation::Random::integer(100, 199)); }

void DanmuLabel::animationDidStop(const ui::Animation& /*animation*/, bool finished) {
  // An interrupted slide leaves the label where it is.
  if (finished) removeFromSuperview();
}
