#include "platform/ui/WindowCompositor.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/foundation/Device.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/GlyphWarmer.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PreparationQueue.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/graphics/RenderDamage.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeptDrawingAhead.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAhead.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

bool isWholePixels(double points, double scale) {
  const double pixels = points * scale;
  return std::isfinite(pixels) && pixels == std::round(pixels);
}

// Whether a window's picture lands on whole pixels at its own size, so it
// can be drawn in place instead of as a picture of its own.
bool landsOnPixels(const Window& window, double scale) {
  const Rect frame = window.frame();
  const AffineTransform& transform = window.transform();
  const bool untransformed =
      transform.a == 1 && transform.b == 0 && transform.c == 0 && transform.d == 1 && transform.tx == 0 && transform.ty == 0;
  return untransformed && isWholePixels(frame.x(), scale) && isWholePixels(frame.y(), scale) &&
         isWholePixels(frame.width(), scale) && isWholePixels(frame.height(), scale);
}

// A device area in points of the screen, rounded out to whole pixels and one
// more on each side (edges smoothed into the next pixel), within bounds.
Rect pointsAround(const Rect& device, double scale, Point origin, const Rect& bounds) {
  const double left = (std::floor(device.minX()) - 1) / scale + origin.x;
  const double top = (std::floor(device.minY()) - 1) / scale + origin.y;
  const double right = (std::ceil(device.maxX()) + 1) / scale + origin.x;
  const double bottom = (std::ceil(device.maxY()) + 1) / scale + origin.y;
  return Rect(left, top, right - left, bottom - top).intersection(bounds);
}

std::optional<Rect> unionOf(const std::optional<Rect>& first, const std::optional<Rect>& second) {
  if (!first) return second;
  if (!second) return first;
  return first->unionWith(*second);
}

// A place in screen points rounded out to whole pixels, one more on each
// side (edges smoothed into the next pixel, content placed on whole pixels
// as it scrolls), within bounds.
Rect wholePixelsAround(const Rect& place, double scale, const Rect& bounds) {
  const double left = (std::floor(place.minX() * scale) - 1) / scale;
  const double top = (std::floor(place.minY() * scale) - 1) / scale;
  const double right = (std::ceil(place.maxX() * scale) + 1) / scale;
  const double bottom = (std::ceil(place.maxY() * scale) + 1) / scale;
  return Rect(left, top, right - left, bottom - top).intersection(bounds);
}

bool onWholePixels(const Rect& area, double scale) {
  return isWholePixels(area.x(), scale) && isWholePixels(area.y(), scale) && isWholePixels(area.width(), scale) &&
         isWholePixels(area.height(), scale);
}

// Places that meet become one, so a frame draws each pixel once.
std::vector<Rect> merged(std::vector<Rect> places) {
  std::erase_if(places, [](const Rect& place) { return place.isEmpty(); });
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t first = 0; first < places.size() && !joined; ++first) {
      for (std::size_t second = first + 1; second < places.size(); ++second) {
        if (!places[first].intersects(places[second])) continue;
        places[first] = places[first].unionWith(places[second]);
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(second));
        joined = true;
        break;
      }
    }
  }
  return places;
}

bool keeps(const graphics::BitmapContext* bitmap, Size size, double scale, bool opaque) {
  return bitmap && bitmap->size().width == size.width && bitmap->size().height == size.height &&
         bitmap->scale() == scale && bitmap->isOpaque() == opaque;
}

}  // namespace

WindowCompositor& WindowCompositor::shared() {
  static WindowCompositor* compositor = new WindowCompositor;  // the screen's, for the whole run
  return *compositor;
}

WindowCompositor::WindowCompositor() = default;
WindowCompositor::~WindowCompositor() = default;

void WindowCompositor::reset() {
  _frame.reset();
  _window.reset();
  _shownTrees.clear();
  _provisional.reset();
  _coveredLeft.reset();
}

bool WindowCompositor::showsAlready(const std::vector<std::shared_ptr<graphics::RenderNode>>& trees) const {
  if (!graphics::RenderCaches::isEnabled() || trees.size() != _shownTrees.size() ||
      graphics::RenderCaches::generation() != _shownCachesGeneration) {
    return false;
  }
  for (std::size_t index = 0; index < trees.size(); ++index) {
    if (!graphics::RenderNode::drawsAlike(*_shownTrees[index], *trees[index])) return false;
  }
  return true;
}

std::optional<WindowCompositor::Damage> WindowCompositor::damage(
    const std::vector<std::optional<Rect>>& frames, const std::vector<std::shared_ptr<graphics::RenderNode>>& trees,
    double scale) const {
  if (frames != _shownFrames || trees.size() != _shownTrees.size() ||
      graphics::RenderCaches::generation() != _shownCachesGeneration) {
    return std::nullopt;
  }
  Damage result;
  // A scroll is moved on the frame only in the lowest window, drawn straight in.
  std::optional<graphics::RenderDamage::Scroll> scroll;
  for (std::size_t index = 0; index < trees.size(); ++index) {
    if (!frames[index]) return std::nullopt;
    const Rect& frame = *frames[index];
    const std::optional<Rect> changed =
        graphics::RenderDamage::between(*_shownTrees[index], *trees[index], index == 0 ? &scroll : nullptr);
    if (!changed) return std::nullopt;
    if (changed->isEmpty()) continue;
    result.places.push_back(wholePixelsAround(changed->offsetBy(frame.x(), frame.y()), scale, frame));
  }
  if (!scroll) return result;
  const Rect& frame = *frames.front();
  const Rect area = scroll->area.offsetBy(frame.x(), frame.y()).intersection(frame);
  if (area.isEmpty()) return result;
  // The content is placed on whole pixels at each offset (the renderer's
  // ScrolledContent), so it moves by the difference of the rounded offsets.
  const double dx = std::round(scroll->earlierOrigin.x * scale) - std::round(scroll->laterOrigin.x * scale);
  const double dy = std::round(scroll->earlierOrigin.y * scale) - std::round(scroll->laterOrigin.y * scale);
  const double pixelWidth = area.width() * scale;
  const double pixelHeight = area.height() * scale;
  if (!onWholePixels(area, scale) || std::abs(dx) >= pixelWidth || std::abs(dy) >= pixelHeight) {
    result.places.push_back(wholePixelsAround(area, scale, frame));
    return result;
  }
  if (dx == 0 && dy == 0) {
    // Only the content changed: what lies over it is drawn with it.
    for (const Rect& changed : scroll->changed) {
      result.places.push_back(wholePixelsAround(changed.offsetBy(frame.x(), frame.y()), scale, frame));
    }
    return result;
  }
  const double moveX = dx / scale;
  const double moveY = dy / scale;
  const auto movedInArea = [&](const Rect& place) {
    return place.intersection(area).offsetBy(moveX, moveY).intersection(area);
  };
  // The strips the move uncovers.
  std::vector<Rect> strips;
  if (dy > 0) strips.push_back(Rect(area.x(), area.y(), area.width(), moveY));
  if (dy < 0) strips.push_back(Rect(area.x(), area.maxY() + moveY, area.width(), -moveY));
  if (dx > 0) strips.push_back(Rect(area.x(), area.y(), moveX, area.height()));
  if (dx < 0) strips.push_back(Rect(area.maxX() + moveX, area.y(), -moveX, area.height()));
  for (const Rect& strip : strips) result.places.push_back(wholePixelsAround(strip, scale, frame));
  // What lay over the content moved with it: drawn again there and where it is.
  for (const Rect& before : scroll->overlaysBefore) {
    const Rect place = movedInArea(before.offsetBy(frame.x(), frame.y()));
    if (!place.isEmpty()) result.places.push_back(wholePixelsAround(place, scale, frame));
  }
  for (const Rect& changed : scroll->changed) {
    result.places.push_back(wholePixelsAround(changed.offsetBy(frame.x(), frame.y()), scale, frame));
  }
  for (const Rect& after : scroll->overlaysAfter) {
    result.places.push_back(wholePixelsAround(after.offsetBy(frame.x(), frame.y()), scale, frame));
  }
  for (std::size_t index = 1; index < frames.size(); ++index) {
    const Rect above = frames[index]->intersection(area);
    if (above.isEmpty()) continue;
    result.places.push_back(wholePixelsAround(above, scale, frame));
    result.places.push_back(wholePixelsAround(movedInArea(above), scale, frame));
  }
  result.move = Move{area, static_cast<int>(dx), static_cast<int>(dy)};
  return result;
}

const graphics::BitmapContext* WindowCompositor::drawFrame(double scale, Pictures pictures) {
  if (scale <= 0) scale = foundation::Device::current().screenScale();
  // Text laid out before any is drawn has its glyphs warmed at this scale.
  graphics::GlyphWarmer::noteDrawingScale(scale);
  const Rect screen = Screen::mainScreen().bounds();
  std::vector<std::pair<std::shared_ptr<Window>, std::shared_ptr<graphics::RenderNode>>> shown;
  for (const auto& window : Application::shared()->windows()) {
    if (!window->isVisible()) continue;
    window->layoutIfNeeded();
    shown.emplace_back(window, ViewRenderer::renderTree(*window));
  }
  std::vector<std::shared_ptr<graphics::RenderNode>> trees;
  // Each window's place on the screen when drawn in place, nullopt when drawn as a picture.
  std::vector<std::optional<Rect>> frames;
  for (const auto& [window, tree] : shown) {
    trees.push_back(tree);
    frames.push_back(landsOnPixels(*window, scale) ? std::optional<Rect>(window->frame()) : std::nullopt);
  }
  const bool kept = keeps(_frame.get(), screen.size, scale, true);
  // Pictures left out or drawn cheaply are drawn again once prepared
  // paintings arrived, or filtered now.
  const std::uint64_t landed = graphics::PreparationQueue::shared().landedCount();
  const bool swapping = landed != _shownLanded || pictures == Pictures::now;
  // What an opaque view covers has its kept drawings drawn ahead once the
  // text laid out and the drawings made ahead are done (drawing them sooner
  // would lay the text out and rasterize its glyphs here); places that left
  // them, or left drawings still being made ahead, are drawn again then.
  const bool aheadDone =
      TextAhead::isIdle() && graphics::GlyphWarmer::shared().isIdle() && KeptDrawingAhead::isIdle();
  if (kept && showsAlready(trees) && !(swapping && _provisional) && !(aheadDone && _coveredLeft)) {
    Application::shared()->didDrawFrame();
    return _frame.get();
  }
  std::optional<Damage> damaged =
      kept && graphics::RenderCaches::isEnabled() ? damage(frames, trees, scale) : std::nullopt;
  if (damaged && damaged->move) {
    // Places kept for pictures and drawings to come moved with the content.
    const Move& move = *damaged->move;
    const auto withMoved = [&](std::optional<Rect>& place) {
      if (!place) return;
      const Rect moved = place->intersection(move.area).offsetBy(move.dx / scale, move.dy / scale).intersection(move.area);
      if (!moved.isEmpty()) place = place->unionWith(moved);
    };
    withMoved(_provisional);
    withMoved(_coveredLeft);
    _frame->movePixels(static_cast<int>(std::lround(move.area.x() * scale)),
                       static_cast<int>(std::lround(move.area.y() * scale)),
                       static_cast<int>(std::lround(move.area.width() * scale)),
                       static_cast<int>(std::lround(move.area.height() * scale)), move.dx, move.dy);
  }
  const std::optional<Rect> swapIn = swapping ? _provisional : std::nullopt;
  const std::optional<Rect> coveredDue = aheadDone ? _coveredLeft : std::nullopt;
  const std::optional<Rect> again = unionOf(swapIn, coveredDue);
  if (damaged && again) damaged->places.push_back(*again);
  if (damaged) damaged->places = merged(std::move(damaged->places));
  if (damaged && damaged->places.empty()) {
    _shownTrees = std::move(trees);
    _shownFrames = std::move(frames);
    Application::shared()->didDrawFrame();
    return _frame.get();
  }
  _lastDrawnPlaces = damaged ? damaged->places : std::vector<Rect>{screen};
  _lastDrawnArea = _lastDrawnPlaces.front();
  for (const Rect& place : _lastDrawnPlaces) _lastDrawnArea = _lastDrawnArea.unionWith(place);
  // Black shows only where the lowest window leaves something uncovered.
  const bool covered = !shown.empty() && landsOnPixels(*shown.front().first, scale) &&
                       shown.front().first->frame() == screen &&
                       graphics::Renderer::paintsBoundsOpaquely(*shown.front().second);
  // Cheap copies of this frame, in screen points.
  std::optional<Rect> provisional;
  bool leftCovered = false;
  if (!kept) {
    _shownTrees.clear();
    _shownFrames.clear();
    _frame = graphics::BitmapContext::begin(screen.size, true, scale);
    if (!_frame) return nullptr;
    drawWindows(shown, std::nullopt, scale, pictures, aheadDone, provisional, leftCovered);
  } else if (damaged) {
    // Each place on its own, so the drawing of each is cut to it.
    for (const Rect& place : damaged->places) {
      drawWindows(shown, place, scale, pictures, aheadDone, provisional, leftCovered);
    }
  } else {
    if (covered) {
      _frame->restart();
    } else {
      _frame->clear();
    }
    drawWindows(shown, std::nullopt, scale, pictures, aheadDone, provisional, leftCovered);
  }
  // A frame drawn only in places keeps the places left for pictures elsewhere.
  _provisional = damaged && !swapIn ? unionOf(_provisional, provisional) : provisional;
  if (aheadDone || !damaged) _coveredLeft.reset();
  if (leftCovered) _coveredLeft = unionOf(_coveredLeft, _lastDrawnArea);
  _shownLanded = landed;
  _shownTrees = std::move(trees);
  _shownFrames = std::move(frames);
  _shownCachesGeneration = graphics::RenderCaches::generation();
  ++_drawnFrames;
  Application::shared()->didDrawFrame();
  return _frame.get();
}

void WindowCompositor::drawWindows(
    const std::vector<std::pair<std::shared_ptr<Window>, std::shared_ptr<graphics::RenderNode>>>& shown,
    const std::optional<Rect>& place, double scale, Pictures pictures, bool aheadDone,
    std::optional<Rect>& provisional, bool& leftCovered) {
  const Rect screen = Screen::mainScreen().bounds();
  const auto coveredDrawings =
      aheadDone ? graphics::Renderer::CoveredDrawings::keep : graphics::Renderer::CoveredDrawings::leave;
  std::optional<graphics::DrawingContext::SavedState> clipped;
  if (place) {
    // Black below, as a cleared frame has.
    _frame->restart();
    clipped.emplace(_frame->context());
    _frame->context().clipToRect(*place);
    _frame->context().fillRect(*place, graphics::Color::black());
  }
  graphics::DrawingContext& context = _frame->context();
  bool lowest = true;
  for (const auto& [window, tree] : shown) {
    if (landsOnPixels(*window, scale)) {
      const Rect frame = window->frame();
      if (lowest) {
        // Over black, drawing in place gives what drawing the window as a
        // picture of its own and laying that over black gives.
        graphics::DrawingContext::SavedState saved(context);
        context.clipToRect(frame);
        context.translate(frame.x(), frame.y());
        if (pictures == Pictures::now) {
          graphics::Renderer::drawRoot(*tree, context);
        } else {
          const auto ahead = graphics::Renderer::drawRootAhead(*tree, context, coveredDrawings);
          if (ahead.provisional) {
            provisional = unionOf(provisional, pointsAround(*ahead.provisional, scale, Point{}, screen));
          }
          leftCovered = leftCovered || ahead.leftCovered || ahead.leftForAhead;
        }
      } else {
        // A window above another is drawn as a picture of its own first, so
        // its translucent parts blend with what is below as one; in a frame
        // drawn only in places, only those places of it.
        std::optional<graphics::DrawingContext::SavedState> windowClipped;
        if (!keeps(_window.get(), frame.size, scale, false)) {
          _window = graphics::BitmapContext::begin(frame.size, false, scale);
        } else if (place) {
          _window->restart();
          const Rect inWindow = place->offsetBy(-frame.x(), -frame.y());
          windowClipped.emplace(_window->context());
          _window->context().clipToRect(inWindow);
          _window->context().clearRect(inWindow);
        } else {
          _window->clear();
        }
        if (_window) {
          if (pictures == Pictures::now) {
            graphics::Renderer::drawRoot(*tree, _window->context());
          } else {
            const auto ahead = graphics::Renderer::drawRootAhead(*tree, _window->context(), coveredDrawings);
            if (ahead.provisional) {
              provisional = unionOf(provisional, pointsAround(*ahead.provisional, scale, frame.origin, screen));
            }
            leftCovered = leftCovered || ahead.leftCovered || ahead.leftForAhead;
          }
          windowClipped.reset();
          _window->drawInto(context, frame.origin);
        }
      }
    } else if (auto picture = graphics::Renderer::render(*tree, scale)) {
      context.drawImage(*picture, window->frame());
    }
    lowest = false;
  }
}

std::shared_ptr<const graphics::Image> WindowCompositor::renderFrame(double scale) {
  const graphics::BitmapContext* frame = drawFrame(scale, Pictures::now);
  return frame ? frame->image() : nullptr;
}

}  // namespace ui
