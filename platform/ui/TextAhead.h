// Lays out the text of labels off the main thread as soon as it changes: a
// label whose text, attributes or size changed in a window is noted, and once
// the main loop's turn that changed it ends (a reply's content set into a
// screen and laid out) its text goes to the background queue at the width it
// will be drawn at. The lines land in the shared graphics::ParagraphCache and
// their glyphs go to the graphics::GlyphWarmer, so the frame that draws the
// labels finds both ready instead of laying out and rasterizing them all on
// the main thread. A label drawn before its text was reached lays it out
// itself, as it always could: the cache gives the same lines either way.
#pragma once

#include <memory>

#include "platform/ui/Forward.h"

namespace ui {

class Label;

class TextAhead {
 public:
  // On by default; off, labels lay their text out when drawn.
  static void setEnabled(bool enabled);
  static bool isEnabled();
  // Notes label for the end of the main loop's turn (main thread).
  static void schedule(const Label& label);
  // Whether no text noted is waiting to be laid out.
  static bool isIdle();

 private:
  struct Batch;
  // The batch of the main loop's turn under way; it ends with the task that
  // lays it out (or with the loop, should the loop be replaced first).
  static std::weak_ptr<Batch>& openBatch();
  static void layOut(const Batch& batch);
};

}  // namespace ui
