// A font a page asked for (family aside: pages draw with the app's family),
// laid out with Pango. Widths are kept per word, as pages repeat them. Used
// by one thread at a time: its Pango layout belongs to the thread that made
// it, and a font used on another thread makes a new one there.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/graphics/PangoThreadState.h"

namespace web {

struct PageFontMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;
  int xHeight = 0;
};

class PageFont {
 public:
  // size in pixels (a pixel is a point), CSS weight 100...900.
  PageFont(int size, int weight, bool italic, bool underline, bool lineThrough);
  PageFont(const PageFont&) = delete;
  PageFont& operator=(const PageFont&) = delete;

  const PageFontMetrics& metrics() const { return _metrics; }
  int textWidth(std::string_view text);
  // The text with the top of its line box at (x, top).
  void draw(cairo_t* cr, std::string_view text, double x, double top);
  // Lets go of the calling thread's Pango layout before another thread
  // takes the font over.
  void leaveThread();

 private:
  void setText(std::string_view text);

  graphics::FontDescriptionPtr _description;
  graphics::LayoutPtr _layout;
  const graphics::PangoThreadState* _layoutThread = nullptr;
  PageFontMetrics _metrics;
  double _underlinePosition = 0;
  double _underlineThickness = 1;
  bool _underline = false;
  bool _lineThrough = false;
  std::unordered_map<std::string, int> _widths;
};

}  // namespace web
