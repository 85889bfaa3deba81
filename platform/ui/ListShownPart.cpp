#include "platform/ui/ListShownPart.h"

#include "platform/ui/ScrollView.h"

namespace ui {

foundation::Rect shownPartOfList(const ScrollView& list) {
  foundation::Rect shown = list.bounds();
  if (!list.window()) return shown;
  // Where the list's origin lies in the ancestor reached so far, while no
  // view on the way is transformed; past one, the general conversion.
  foundation::Point origin;
  bool plain = list.transform().isIdentity();
  const View* below = &list;
  for (auto ancestor = list.superview(); ancestor; ancestor = ancestor->superview()) {
    if (plain) {
      origin.x += below->frame().x() - below->bounds().x();
      origin.y += below->frame().y() - below->bounds().y();
      plain = ancestor->transform().isIdentity();
    }
    below = ancestor.get();
    const auto* scroll = dynamic_cast<const ScrollView*>(ancestor.get());
    if (!scroll || scroll->isList()) continue;
    const foundation::Rect through = plain ? scroll->bounds().offsetBy(-origin.x, -origin.y)
                                           : list.convertRectFrom(scroll->bounds(), scroll);
    if (!shown.intersects(through)) return {shown.origin, {0, 0}};
    shown = shown.intersection(through);
  }
  return shown;
}

void retileListsWithin(View& scrollView) {
  for (const auto& subview : scrollView.subviews()) {
    if (auto* scroll = dynamic_cast<ScrollView*>(subview.get())) scroll->shownPartMayHaveChanged();
    retileListsWithin(*subview);
  }
}

}  // namespace ui
