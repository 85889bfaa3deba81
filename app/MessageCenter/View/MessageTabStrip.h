// The tab strip of the two-page message screens: a white strip whose two tab
// buttons take tags firstTag and firstTag + 1, and an underline below the
// selected tab's title that slides to the tab the user picks.
#pragma once

#include <memory>

#include "platform/ui/Forward.h"

namespace ui {
class ScrollView;
}

class MessageTabStrip {
 public:
  // The strip across the parent at y 5, height high.
  static std::shared_ptr<MessageTabStrip> create(const std::shared_ptr<ui::View>& parent, double width, double height,
                                                 long firstTag);

  const std::shared_ptr<ui::View>& topView() const { return _topView; }

  // The underline over the views added so far, below the first tab's title.
  void addUnderline();
  // The tab of tag shows selected, the other not.
  void changeButtonColorByTag(long tag);
  // The underline moves below the title of the tab of tag.
  void changeIVFrameAnimationByTag(long tag, bool animated);
  // The tab of the page a paging scroll view has come to rest on.
  long tagForPage(const ui::ScrollView& pager) const;

 private:
  MessageTabStrip() = default;

  long _firstTag = 0;
  std::shared_ptr<ui::View> _topView;
  std::shared_ptr<ui::ImageView> _underline;
};
