// The one-line bar at the bottom of the download screens: the free space
// with the size of the chosen chapters (pickers) or the space downloads use
// (download manager); remembers whether the last size fits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class KPDiskMemoryShower : public ui::View {
 public:
  // A one-pixel separator across the top unless lineViewHidden.
  static std::shared_ptr<KPDiskMemoryShower> initWithFrame(const ui::Rect& frame, bool lineViewHidden);

  std::shared_ptr<ui::Label> label() const { return _label.lock(); }
  // The size given to the last refresh is smaller than the free space.
  bool enough() const { return _enough; }

  // "%ld个章节共%@  剩余空间%@", or only the free space for no chapters.
  void refreshWithChapterCount(long count, std::int64_t size);
  // "已用空间%@  剩余空间%@"; "0M" for nothing used.
  void refreshWithSize(double size);

  static std::string sizeStringWithSize(double bytes);
  static bool enoughWithSize(double bytes);

 protected:
  explicit KPDiskMemoryShower(const ui::Rect& frame);

 private:
  void createUI();
  // Sets the text with the numbers emphasised, then fits and centres the label.
  void showText(const std::string& text, const std::vector<std::string>& emphasised);

  std::weak_ptr<ui::Label> _label;
  bool _enough = false;
};
