// The drop-down of a tag list's filter: "最近", "人气" and "完结" on a dark
// panel under the filter button. Closed it is a small hidden square at the
// right edge; opening and closing animate in 0.1 s.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class TagFilterPanel : public ui::View {
 public:
  static constexpr double kAnimationDuration = 0.1;
  static constexpr const char* kTitles[] = {"最近", "人气", "完结"};

  static std::shared_ptr<TagFilterPanel> create();

  // Called with the chosen entry (0 最近, 1 人气, 2 完结) after the panel closes.
  std::function<void(int entry)> onChoose;

  bool isOpen() const { return !isHidden(); }
  // Opens a closed panel, closes an open one.
  void toggle();
  void open();
  void close();
  // The open and closed frames on a screen this wide.
  static ui::Rect openFrame(double screenWidth);
  static ui::Rect closedFrame(double screenWidth);

 protected:
  TagFilterPanel();

 private:
  void buildEntries();
};
