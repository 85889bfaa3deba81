#include "app/Shared/Plaza/View/WorkPraiseAnimation.h"

#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

void WorkPraiseAnimation::addTo(ui::View& view) {
  auto bounce = ui::KeyframeAnimation::create("transform.scale");
  bounce->setValues({0.1, 1.0, 1.5});
  // Four key times for three values: the last one is not used.
  bounce->setKeyTimes({0, 0.5, 0.8, 1});
  bounce->setCalculationMode(ui::KeyframeAnimation::CalculationMode::linear);
  view.layer()->addAnimation(bounce, kKey);
}
