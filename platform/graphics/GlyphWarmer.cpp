#include "platform/graphics/GlyphWarmer.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <map>

#include <pthread.h>

#include "platform/graphics/LineContent.h"
#include "platform/graphics/PangoThreadState.h"

namespace graphics {

namespace {

std::atomic<bool> warmerEnabled{true};
std::atomic<double> drawingScale{0};

// Room for one glyph of any size the app draws, its pen at kScratchOrigin
// points from the left and 60% down.
constexpr int kScratchPixels = 160;
constexpr double kScratchOrigin = 8;

std::uint64_t warmedKey(int fontId, unsigned glyph, double scale) {
  const auto scaleBits = static_cast<std::uint64_t>(std::lround(scale * 64)) & 0xFFFF;
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(fontId)) << 48 ^ scaleBits << 32 ^ glyph;
}

}  // namespace

GlyphWarmer& GlyphWarmer::shared() {
  static GlyphWarmer* warmer = new GlyphWarmer;  // kept for the program: its thread never ends
  return *warmer;
}

void GlyphWarmer::setEnabled(bool enabled) { warmerEnabled = enabled; }

bool GlyphWarmer::isEnabled() { return warmerEnabled; }

void GlyphWarmer::noteDrawingScale(double scale) {
  if (!(scale > 0) || scale == drawingScale.load(std::memory_order_relaxed)) return;
  const bool first = drawingScale.exchange(scale) <= 0;
  if (first) shared().warmUnscaled();
}

void GlyphWarmer::forgetDrawingScale() { drawingScale = 0; }

void GlyphWarmer::warm(const std::vector<TextLine>& lines) {
  if (!isEnabled()) return;
  std::lock_guard lock(_mutex);
  // Read under the lock: text laid out while the first scale is noted goes
  // either to the glyphs kept for it or to the jobs at that scale.
  const double scale = drawingScale.load(std::memory_order_relaxed);
  std::map<int, std::vector<unsigned>> fresh;
  for (const TextLine& line : lines) {
    if (!line.content) continue;
    for (const GlyphRun& run : line.content->runs) {
      if (run.fontId < 0) continue;
      for (const PangoGlyphInfo& glyph : run.glyphs) {
        if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG || glyph.glyph == PANGO_GLYPH_EMPTY) continue;
        if (scale <= 0) {
          _unscaled[run.fontId].insert(glyph.glyph);
        } else if (_warmed.insert(warmedKey(run.fontId, glyph.glyph, scale)).second) {
          fresh[run.fontId].push_back(glyph.glyph);
        }
      }
    }
  }
  queue(std::move(fresh), scale);
}

// Text laid out before the first frame (a screen built and measured while
// the launch's first frame is not drawn yet) is warmed once its scale is
// known, rather than met by the frame that first draws it.
void GlyphWarmer::warmUnscaled() {
  std::lock_guard lock(_mutex);
  const double scale = drawingScale.load(std::memory_order_relaxed);
  std::map<int, std::vector<unsigned>> fresh;
  for (const auto& [fontId, glyphs] : _unscaled) {
    for (unsigned glyph : glyphs) {
      if (_warmed.insert(warmedKey(fontId, glyph, scale)).second) fresh[fontId].push_back(glyph);
    }
  }
  _unscaled.clear();
  queue(std::move(fresh), scale);
}

void GlyphWarmer::queue(std::map<int, std::vector<unsigned>> fresh, double scale) {
  if (fresh.empty()) return;
  for (auto& [fontId, glyphs] : fresh) _jobs.push_back({fontId, scale, std::move(glyphs)});
  if (!_started) {
    _started = true;
    std::thread([this] {
      pthread_setname_np(pthread_self(), kThreadName);
      run();
    }).detach();
  }
  _wake.notify_one();
}

bool GlyphWarmer::isIdle() {
  std::lock_guard lock(_mutex);
  return _jobs.empty() && !_busy;
}

void GlyphWarmer::waitUntilIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void GlyphWarmer::run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return !_jobs.empty(); });
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    _busy = true;
    lock.unlock();
    rasterize(job);
    lock.lock();
    _busy = false;
    if (_jobs.empty()) _idle.notify_all();
  }
}

// Draws each glyph once with the shared font at the scale on each kind of
// surface frames draw text on: Cairo keeps glyphs per scaled font, and a
// scaled font is picked by the target's font options too, so the recording a
// kept drawing is measured with (BackingStore) has fonts of its own, whose
// glyph metrics it loads again unless they were warmed there as well.
void GlyphWarmer::rasterize(const Job& job) {
  cairo_scaled_font_t* font = PangoThreadState::sharedScaledFont(job.fontId);
  if (!font) return;
  cairo_surface_t* targets[] = {
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kScratchPixels, kScratchPixels),
      cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr),
  };
  const double baseline = kScratchPixels / job.scale * 0.6;
  for (cairo_surface_t* target : targets) {
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, job.scale, job.scale);
    cairo_set_scaled_font(cr, font);
    for (unsigned glyph : job.glyphs) {
      const cairo_glyph_t placed{glyph, kScratchOrigin, baseline};
      cairo_show_glyphs(cr, &placed, 1);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
  }
}

}  // namespace graphics
