// Rasterizes the glyphs of labels' and rows' text just laid out or measured
// (TextLayout, TextMeasure; not a book's pages, most of which are never
// shown) on a thread of its own, into the fonts every thread draws with
// (PangoThreadState::sharedScaledFont) at the scale the screen's frames are
// drawn at (text drawn in a scaled view does not move it).
// A row laid out before it shows (its height measured, or prepared ahead of
// the scroll) then draws with its glyphs ready, and the frame it enters does
// not rasterize them: a first glyph costs FreeType far more than drawing it
// again. Each glyph is warmed once per scale; a glyph drawn first is not
// rasterized again (Cairo keeps it per scaled font).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/graphics/TextLine.h"

namespace graphics {

class GlyphWarmer {
 public:
  // The warmer of the process (its thread runs for the program).
  static GlyphWarmer& shared();
  // The name of its thread.
  static constexpr const char* kThreadName = "glyph warmer";

  GlyphWarmer(const GlyphWarmer&) = delete;
  GlyphWarmer& operator=(const GlyphWarmer&) = delete;

  // On by default; off, nothing is warmed (drawing rasterizes as it meets
  // glyphs).
  static void setEnabled(bool enabled);
  static bool isEnabled();
  // The device pixels per point frames are drawn at (the compositor tells).
  static void noteDrawingScale(double scale);
  // As before the first frame: no scale known (for tests).
  static void forgetDrawingScale();

  // Queues the glyphs of lines not warmed yet at the drawing scale; glyphs
  // met before any frame was drawn are queued once the first frame notes its
  // scale.
  void warm(const std::vector<TextLine>& lines);
  // Whether every queued glyph is warm.
  bool isIdle();
  // Waits until the queued glyphs are warm (for tests and benchmarks).
  void waitUntilIdle();

 private:
  GlyphWarmer() = default;

  struct Job {
    int fontId = -1;
    double scale = 0;
    std::vector<unsigned> glyphs;
  };
  void warmUnscaled();
  // Called with the mutex held.
  void queue(std::map<int, std::vector<unsigned>> fresh, double scale);
  void run();
  static void rasterize(const Job& job);

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Job> _jobs;
  bool _busy = false;
  std::unordered_set<std::uint64_t> _warmed;  // font id, glyph and scale
  std::map<int, std::set<unsigned>> _unscaled;  // glyphs by font id met before any scale was known
  bool _started = false;  // its one thread
};

}  // namespace graphics
