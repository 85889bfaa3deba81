#include "platform/ui/testing/ScreenCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <typeinfo>

#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshComponent.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/DrawnParts.h"
#include "platform/ui/testing/GridRows.h"
#include "platform/ui/testing/SeenViews.h"
#include "platform/ui/testing/WindowDriver.h"

namespace ui::testing {

namespace {

using foundation::Rect;

// A font shrunk to fit below this part of its size is too small to read.
constexpr double kSmallestReadableScale = 0.5;
// A picture or a bordered view drawn narrower or lower than this (points)
// shows nothing, or a sliver.
constexpr double kSmallestDrawnSide = 1;
// Pixels of a text's strokes (at 2 a point) that paint may cover unseen:
// the edge of an antialiased stroke.
constexpr std::size_t kCoveredInkPixels = 3;
// A rounded clip that keeps less than this part of a picture cuts it away.
constexpr double kLeastKeptPicture = 0.5;
// A veil at or above this alpha hides what is under it.
constexpr double kOpaqueVeil = 0.99;
// The status bar and a navigation bar: a page's own content starts below.
constexpr double kTopBarsHeight = 64;
// A list narrower or lower than this (points) is a strip, not a page's list.
constexpr double kLeastListSide = 100;

// The class name of an object without its namespace.
std::string typeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

std::string rounded(double value) { return std::to_string(static_cast<long>(std::lround(value))); }

std::string rectText(const Rect& rect) {
  return "(" + rounded(rect.x()) + "," + rounded(rect.y()) + " " + rounded(rect.width()) + "x" +
         rounded(rect.height()) + ")";
}

// Text on one line, cut to kMaxNamedCharacters, in double quotes.
std::string quoted(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::string shown = foundation::text::prefix(text, kMaxNamedCharacters);
  if (shown.size() < text.size()) shown += "...";
  return "\"" + shown + "\"";
}

std::shared_ptr<Button> owningButton(const View& view) {
  auto button = std::dynamic_pointer_cast<Button>(view.superview());
  if (!button || button->partOf(view) == Button::Part::none) return nullptr;
  return button;
}

// How a line names a view: its id, else its text, else its type and frame.
std::string viewName(const View& view, const Rect& frame) {
  if (auto button = owningButton(view)) {
    const char* part = button->partOf(view) == Button::Part::title ? " title" : " image";
    return viewName(*button, button->convertRect(button->bounds(), nullptr)) + part;
  }
  if (!view.accessibilityIdentifier().empty()) return "#" + view.accessibilityIdentifier();
  if (std::string text = view.visibleText(); !text.empty()) return quoted(std::move(text));
  if (auto button = dynamic_cast<const Button*>(&view)) {
    if (auto title = button->currentTitle(); title && !title->empty()) return quoted(*title);
  }
  return typeName(typeid(view)) + "@" + rectText(frame);
}

// The screen a window shows, by its visible controller's class.
std::string screenName(const std::shared_ptr<View>& root) {
  if (auto window = std::dynamic_pointer_cast<Window>(root)) {
    if (auto controller = visibleViewController(*window)) return typeName(typeid(*controller));
  }
  return typeName(typeid(*root));
}

// About where a row's glyphs are: a line's ascent and descent leave room
// above and below them. Chinese glyphs fill the em square, 0.88 em above the
// baseline and 0.12 em below, and the system font's ascent is 1.16 em and its
// descent 0.288 em.
Rect glyphBox(const Label::DrawnRow& row) {
  const double top = row.baseline - row.ascent * (0.88 / 1.16);
  const double bottom = row.baseline + row.descent * (0.12 / 0.288);
  return Rect(row.rect.x(), top, row.rect.width(), bottom - top);
}

bool sticksOut(const Rect& inner, const Rect& outer) {
  return inner.minX() < outer.minX() - kOverlapTolerance || inner.maxX() > outer.maxX() + kOverlapTolerance ||
         inner.minY() < outer.minY() - kOverlapTolerance || inner.maxY() > outer.maxY() + kOverlapTolerance;
}

bool isTappable(const View& view) {
  if (auto control = dynamic_cast<const Control*>(&view)) return control->isEnabled();
  return std::any_of(view.gestureRecognizers().begin(), view.gestureRecognizers().end(), [](const auto& recognizer) {
    return recognizer->isEnabled() && dynamic_cast<const TapGestureRecognizer*>(recognizer.get());
  });
}

// The view or a view inside it shows text.
bool showsText(const View& view) {
  if (view.isHidden() || view.alpha() <= 0.01) return false;
  if (!view.visibleText().empty()) return true;
  return std::any_of(view.subviews().begin(), view.subviews().end(),
                     [](const auto& subview) { return showsText(*subview); });
}

// The nearest scroll view around the view and its subview that holds the
// view (a row, a cell, the content): views that scroll together. Both null
// outside scroll views.
std::pair<const View*, const View*> scrolledContentOf(const View& view) {
  const View* child = &view;
  for (auto parent = view.superview(); parent; parent = parent->superview()) {
    if (dynamic_cast<const ScrollView*>(parent.get())) return {parent.get(), child};
    child = parent.get();
  }
  return {nullptr, nullptr};
}

// A HUD or a toast: drawn over the screen for a moment, on purpose.
bool insideHud(const View& view) {
  for (const View* at = &view; at; at = at->superview().get()) {
    if (dynamic_cast<const ProgressHUD*>(at) || dynamic_cast<const StatusHUD*>(at)) return true;
  }
  return false;
}

// The picture, inside its frame, reaches the round ends of a rounded clip
// of half the frame's shorter side: it is not all in the straight middle.
bool reachesRoundEnds(const Rect& picture, const Rect& frame) {
  const double radius = std::min(frame.width(), frame.height()) / 2;
  const Rect middle = frame.width() >= frame.height() ? frame.insetBy(radius, 0) : frame.insetBy(0, radius);
  return !middle.insetBy(-kOverlapTolerance, -kOverlapTolerance).contains(picture);
}

// A layer over the whole screen, on a dimming, that lets touches through to
// the screen under it (a guide): that screen stays in use.
bool isSeeThroughLayer(const SeenView& seen, const Rect& screen) {
  const double veil = seen.view->backgroundColor().alpha;
  return !seen.view->isUserInteractionEnabled() && veil > kUnseenPaintAlpha && veil < kOpaqueVeil &&
         seen.frame.insetBy(-kOverlapTolerance, -kOverlapTolerance).contains(screen);
}

// The row or cell of a list that holds the view, and the list.
std::pair<const View*, const View*> cellAndList(const View& view) {
  for (auto at = view.superview(); at; at = at->superview()) {
    if (dynamic_cast<const TableViewCell*>(at.get()) || dynamic_cast<const CollectionViewCell*>(at.get())) {
      const auto list = at->superview();
      return {at.get(), list ? list.get() : nullptr};
    }
  }
  return {nullptr, nullptr};
}

// The places of the view and its superviews among their siblings, from
// the view up to (not counting) ancestor.
std::vector<std::size_t> placesBelow(const View& ancestor, const View& view) {
  std::vector<std::size_t> places;
  const View* at = &view;
  for (auto parent = view.superview(); parent && at != &ancestor; at = parent.get(), parent = parent->superview()) {
    const auto& siblings = parent->subviews();
    const auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& v) { return v.get() == at; });
    places.push_back(static_cast<std::size_t>(found - siblings.begin()));
  }
  return places;
}

// One label's text as seen: its glyph rows on the screen.
struct SeenText {
  const SeenView* seen;
  std::vector<Rect> rows;
};

// A table or collection view without a single row or item.
bool isEmptyList(View& view) {
  if (auto table = dynamic_cast<TableView*>(&view)) {
    for (long section = 0; section < table->numberOfSections(); ++section) {
      if (table->numberOfRowsInSection(section) > 0) return false;
    }
    return true;
  }
  if (auto collection = dynamic_cast<CollectionView*>(&view)) {
    for (long section = 0; section < collection->numberOfSections(); ++section) {
      if (collection->numberOfItemsInSection(section) > 0) return false;
    }
    return true;
  }
  return false;
}

class Checker {
 public:
  // Trees are added lowest first.
  void add(const std::shared_ptr<View>& root, std::string screen) {
    _seen.add(root);
    _screens.push_back({std::move(screen), root->convertRect(root->bounds(), nullptr)});
  }

  std::vector<Finding> run(ReplyContext context = ReplyContext::any) {
    if (context == ReplyContext::afterFailedReply) checkFailureAsContent();
    std::vector<SeenText> texts;
    std::map<std::pair<std::size_t, std::string>, std::vector<const SeenView*>> tappableById;
    for (const SeenView& seen : _seen.views()) {
      const View& view = *seen.view;
      if (auto imageView = dynamic_cast<const ImageView*>(&view)) {
        checkPicture(seen, *imageView);
        checkPictureShape(seen, *imageView);
      }
      checkBorderSliver(seen);
      if (!_seen.shows(seen)) continue;
      if (auto label = dynamic_cast<const Label*>(&view)) {
        if (auto text = checkLabel(seen, *label)) texts.push_back(std::move(*text));
      }
      if (seen.touchable && isTappable(view)) {
        if (!view.accessibilityIdentifier().empty()) {
          tappableById[{seen.tree, view.accessibilityIdentifier()}].push_back(&seen);
        } else if (!showsText(view)) {
          report(FindingKind::unnamedControl, seen, "no text and no accessibility id");
        }
      }
    }
    checkOverlaps(texts);
    checkCovers(texts);
    checkSeeThroughLayers(texts);
    checkGrids();
    checkEdges(texts);
    for (const auto& [key, views] : tappableById) {
      if (views.size() < 2) continue;
      report(FindingKind::duplicateId, *views[1], std::to_string(views.size()) + " tappable views have this id");
    }
    // Top tree first, drawing order within one.
    std::stable_sort(_findings.begin(), _findings.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Finding> findings;
    for (auto& [tree, finding] : _findings) findings.push_back(std::move(finding));
    return findings;
  }

 private:
  std::string name(const SeenView& seen) const { return viewName(*seen.view, seen.frame); }

  // The top screen right after a reply failed: a list without rows, or a
  // page below its bars with no text and no picture, reads as content.
  void checkFailureAsContent() {
    if (_screens.empty()) return;
    const std::size_t top = _screens.size() - 1;
    const Rect& bounds = _screens[top].bounds;
    const double contentTop = bounds.minY() + kTopBarsHeight;
    const SeenView* root = nullptr;
    bool somethingShows = false;
    for (const SeenView& seen : _seen.views()) {
      if (seen.tree != top) continue;
      if (!root) root = &seen;
      if (insideHud(*seen.view) || !_seen.shows(seen) || seen.visible.maxY() <= contentTop) continue;
      View& view = *seen.view;
      if (!view.visibleText().empty()) somethingShows = true;
      if (auto imageView = dynamic_cast<const ImageView*>(&view); imageView && imageView->displayedImage()) {
        somethingShows = true;
      }
      if (seen.visible.width() >= kLeastListSide && seen.visible.height() >= kLeastListSide && isEmptyList(view) &&
          !offersTapWithWords(view)) {
        report(FindingKind::failureAsContent, seen, "a list without rows after a failed reply");
      }
    }
    if (root && !somethingShows) {
      report(FindingKind::failureAsContent, *root, "nothing below the bars after a failed reply", "blank-page");
    }
  }

  // Whether something inside the list shows words that a tap acts on: the
  // failure's own view in the list's place (under a header that came). The
  // list's pulls ("点击加载更多") are no such view.
  bool offersTapWithWords(const View& list) const {
    for (const SeenView& seen : _seen.views()) {
      if (!seen.view->isDescendantOf(&list) || !seen.touchable || !_seen.shows(seen)) continue;
      bool tapWithWords = false;
      bool inPull = false;
      for (const View* view = seen.view.get(); view && view != &list; view = view->superview().get()) {
        if (dynamic_cast<const RefreshComponent*>(view)) inPull = true;
        if (isTappable(*view) && showsText(*view)) tapWithWords = true;
      }
      if (tapWithWords && !inPull) return true;
    }
    return false;
  }

  void report(FindingKind kind, const SeenView& seen, std::string detail, std::string viewText = {}) {
    Finding finding;
    finding.kind = kind;
    finding.view = seen.view;
    finding.line = std::string(findingKindName(kind)) + " " + _screens[seen.tree].name + " " +
                   (viewText.empty() ? name(seen) : viewText);
    finding.detail = std::move(detail);
    _findings.emplace_back(seen.tree, std::move(finding));
  }

  // A picture view may show its picture in a layer of its own (a round
  // avatar's inner circle) instead of its image.
  static ImageView::ImagePtr layerPicture(const ImageView& view) {
    for (const auto& layer : view.layer()->sublayers()) {
      if (!layer->ownerView() && !layer->isHidden() && layer->contents()) return layer->contents();
    }
    return nullptr;
  }

  void checkPicture(const SeenView& seen, const ImageView& view) {
    const bool shows = seen.frame.isEmpty() ? _seen.showsPoint(seen) : _seen.shows(seen);
    if (!shows) return;
    const ImageView::ImagePtr picture = view.image() ? view.image() : layerPicture(view);
    ImageView::ImagePtr image = view.image() ? view.displayedImage() : picture;
    if (image && !image->missingName().empty()) {
      report(FindingKind::missingPicture, seen, "image \"" + image->missingName() + "\" is not in the resources");
      return;
    }
    const auto& load = view.lastLoad();
    const ImageView::ImagePtr placeholder = load.placeholder.lock();
    const bool showsPlaceholder = placeholder && picture == placeholder;
    using State = net::ImageTarget::LoadRecord::State;
    if (load.state == State::failed && (!picture || picture->isEmpty() || showsPlaceholder)) {
      report(FindingKind::missingPicture, seen, "the picture at " + load.url + " did not load");
    } else if (load.state == State::arrived && showsPlaceholder) {
      report(FindingKind::missingPicture, seen, "the placeholder is still up after " + load.url + " came");
    } else if (load.state == State::arrived && !picture) {
      report(FindingKind::missingPicture, seen, "shows nothing though " + load.url + " came");
    }
  }

  // A button's picture or a picture layer squeezed to nothing; a picture
  // that its own rounded clip cuts flat or cuts mostly away.
  void checkPictureShape(const SeenView& seen, const ImageView& view) {
    const std::optional<DrawnPicture> picture = drawnPicture(view);
    if (!picture) return;
    if (picture->rect.width() < kSmallestDrawnSide || picture->rect.height() < kSmallestDrawnSide) {
      const auto button = owningButton(view);
      const bool buttonPicture = button && button->partOf(view) == Button::Part::image &&
                                 button->bounds().width() >= kSmallestDrawnSide &&
                                 button->bounds().height() >= kSmallestDrawnSide;
      const bool layerPicture = !view.image() && !seen.frame.isEmpty();
      const bool shows = seen.frame.isEmpty() ? _seen.showsPoint(seen) : _seen.shows(seen);
      if ((buttonPicture || layerPicture) && shows) {
        report(FindingKind::squeezedView, seen,
               "its picture is drawn " + rectText(picture->rect) + ", at no size");
      }
      return;
    }
    if (!_seen.shows(seen)) return;
    const Rect bounds = view.bounds();
    const double radius = view.clipsToBounds() ? std::max(view.layer()->cornerRadius(), 0.0) : 0;
    const Rect inFrame = view.clipsToBounds() ? (picture->rect.intersects(bounds) ? picture->rect.intersection(bounds)
                                                                                   : Rect())
                                              : picture->rect;
    if (const auto flat = cutFlat(inFrame, bounds, radius)) {
      report(FindingKind::cutPicture, seen, *flat);
      return;
    }
    if (const auto flat = cutFlat(picture->rect, picture->layerClip, picture->layerRadius)) {
      report(FindingKind::cutPicture, seen, "its picture layer's " + *flat);
      return;
    }
    // A layer picture is meant to show whole; an image is meant to fill its frame.
    const Rect measured = view.image() ? inFrame : picture->rect;
    double kept = measured.isEmpty() ? 0 : 1;
    if (view.clipsToBounds()) kept = std::min(kept, partInsideRoundedClip(measured, bounds, radius));
    if (!picture->layerClip.isEmpty()) {
      kept = std::min(kept, partInsideRoundedClip(measured, picture->layerClip, picture->layerRadius));
    }
    if (kept < kLeastKeptPicture) {
      report(FindingKind::cutPicture, seen,
             "its rounded clip keeps " + rounded(kept * 100) + "% of its picture " + rectText(picture->rect));
    }
  }

  // What is wrong when a rounded clip asks for more round than its frame
  // has (a radius above half the shorter side of a frame that is not
  // square) and the picture reaches the round ends: a disc cut flat.
  static std::optional<std::string> cutFlat(const Rect& picture, const Rect& frame, double radius) {
    const double shorter = std::min(frame.width(), frame.height());
    const double longer = std::max(frame.width(), frame.height());
    if (picture.isEmpty() || shorter <= 0 || longer - shorter <= kOverlapTolerance) return std::nullopt;
    if (radius <= shorter / 2 + kOverlapTolerance || !reachesRoundEnds(picture, frame)) return std::nullopt;
    return "corner radius " + rounded(radius) + " on a " + rounded(frame.width()) + "x" + rounded(frame.height()) +
           " frame: a round picture cut flat";
  }

  // A border on a view without width or height draws a sliver.
  void checkBorderSliver(const SeenView& seen) {
    const View& view = *seen.view;
    const double border = view.layer()->borderWidth();
    if (border <= 0 || seen.alpha * view.layer()->borderColor().alpha <= kUnseenPaintAlpha) return;
    const Rect frame = seen.frame;
    const bool narrow = frame.width() < kSmallestDrawnSide;
    const bool low = frame.height() < kSmallestDrawnSide;
    if (narrow == low) return;
    const Rect sliver(frame.x(), frame.y(), std::max(frame.width(), 0.5), std::max(frame.height(), 0.5));
    if (!sliver.intersects(seen.clip) || !_seen.shows(seen.order, sliver.intersection(seen.clip))) return;
    report(FindingKind::squeezedView, seen, "a border drawn on a frame " + rectText(frame) + ": a sliver");
  }

  std::optional<SeenText> checkLabel(const SeenView& seen, const Label& label) {
    if (label.text().empty()) return std::nullopt;
    const Label::DrawnText drawn = label.drawnText();
    if (!drawn.known || drawn.rows.empty()) return std::nullopt;
    SeenText text{&seen, {}};
    Rect glyphs;
    for (const Label::DrawnRow& row : drawn.rows) {
      text.rows.push_back(label.convertRect(glyphBox(row), nullptr));
      glyphs = text.rows.size() == 1 ? text.rows.back() : glyphs.unionWith(text.rows.back());
    }
    const auto button = owningButton(label);
    if (drawn.cut && !label.truncatesOnPurpose()) {
      std::string detail = std::to_string(drawn.rows.size()) + " of " + std::to_string(drawn.rowsNeeded) +
                           " rows shown";
      if (label.adjustsFontSizeToFitWidth()) detail += ", even at its smallest font";
      report(FindingKind::cutText, seen, detail);
    } else if (label.adjustsFontSizeToFitWidth() && drawn.fontScale < kSmallestReadableScale) {
      report(FindingKind::cutText, seen,
             "font shrunk to " + rounded(drawn.fontScale * 100) + "% of its size to fit");
    } else if (const Rect buttonFrame = button ? button->convertRect(button->bounds(), nullptr) : Rect();
               button && sticksOut(glyphs, buttonFrame)) {
      report(FindingKind::titleOutside, seen,
             "the title " + rectText(glyphs) + " reaches outside its button " + rectText(buttonFrame));
    } else if (sticksOut(glyphs, seen.ownClip)) {
      const bool offScreen = !seen.inScrollView && sticksOut(glyphs, _screens[seen.tree].bounds);
      report(button ? FindingKind::titleOutside : FindingKind::cutText, seen,
             offScreen ? "drawn " + rectText(glyphs) + ", off the screen"
                       : "drawn " + rectText(glyphs) + ", cut off by a clipping view around it");
    }
    for (Rect& row : text.rows) row = row.intersects(seen.clip) ? row.intersection(seen.clip) : Rect();
    return text;
  }

  void checkOverlaps(const std::vector<SeenText>& texts) {
    for (std::size_t lower = 0; lower < texts.size(); ++lower) {
      for (std::size_t upper = lower + 1; upper < texts.size(); ++upper) {
        if (const auto overlap = overlapOf(texts[lower], texts[upper])) {
          const SeenView& below = *texts[lower].seen;
          const SeenView& above = *texts[upper].seen;
          report(FindingKind::overlappingText, above, "overlap " + rectText(*overlap),
                 name(above) + " over " + name(below));
        }
      }
    }
  }

  // Views drawn over part of a text: the paint of a view above the label in
  // drawing order, in the same scrolled content (what scrolls under a fixed
  // bar or header is scrolling), not of a HUD. A view above that holds the
  // whole text (a sheet, a dimming) lays another layer over the screen:
  // what lies above it is not checked against the text.
  void checkCovers(const std::vector<SeenText>& texts) {
    struct Paint {
      const SeenView* seen;
      std::vector<Rect> rects;
      std::pair<const View*, const View*> content;
    };
    std::vector<Paint> paints;
    for (const SeenView& seen : _seen.views()) {
      if (!_seen.shows(seen) || insideHud(*seen.view)) continue;
      Paint paint{&seen, {}, scrolledContentOf(*seen.view)};
      for (const Rect& rect : ownPaintOnScreen(*seen.view, seen.alpha)) {
        if (rect.intersects(seen.clip)) paint.rects.push_back(rect.intersection(seen.clip));
      }
      if (!paint.rects.empty()) paints.push_back(std::move(paint));
    }
    for (const SeenText& text : texts) {
      std::optional<Rect> glyphs;
      for (const Rect& row : text.rows) {
        if (!row.isEmpty()) glyphs = glyphs ? glyphs->unionWith(row) : row;
      }
      if (!glyphs) continue;
      const auto content = scrolledContentOf(*text.seen->view);
      for (const Paint& paint : paints) {
        if (paint.seen->order <= text.seen->order || paint.seen->tree != text.seen->tree) continue;
        if (paint.content != content) continue;
        const auto holdsText = [&](const Rect& rect) { return rect.contains(*glyphs); };
        if (std::any_of(paint.rects.begin(), paint.rects.end(), holdsText)) break;
        if (const auto overlap = coveredPart(text, paint.seen->order, paint.rects)) {
          report(FindingKind::coveredText, *text.seen, "covered " + rectText(*overlap),
                 name(*text.seen) + " under " + name(*paint.seen));
          break;
        }
      }
    }
  }

  // A layer over the screen that lets touches through: what it holds may
  // not cover the screen's text beneath, nor its pictures one another.
  void checkSeeThroughLayers(const std::vector<SeenText>& texts) {
    for (const SeenView& layer : _seen.views()) {
      if (!_seen.shows(layer) || !isSeeThroughLayer(layer, _screens[layer.tree].bounds)) continue;
      std::vector<std::pair<const SeenView*, std::vector<Rect>>> paints;
      std::vector<SeenText> pictures;
      for (const SeenView& seen : _seen.views()) {
        if (seen.order <= layer.order || seen.tree != layer.tree || !seen.view->isDescendantOf(layer.view.get())) {
          continue;
        }
        if (!_seen.shows(seen)) continue;
        std::vector<Rect> rects;
        for (const Rect& rect : ownPaintOnScreen(*seen.view, seen.alpha)) {
          if (rect.intersects(seen.clip)) rects.push_back(rect.intersection(seen.clip));
        }
        if (rects.empty()) continue;
        if (dynamic_cast<const ImageView*>(seen.view.get())) pictures.push_back({&seen, rects});
        paints.emplace_back(&seen, std::move(rects));
      }
      for (const SeenText& text : texts) {
        if (text.seen->tree != layer.tree || text.seen->order >= layer.order) continue;
        reportFirstCover(text, paints);
      }
      for (const SeenText& picture : pictures) reportFirstCover(picture, paints);
    }
  }

  // Reports the first paint drawn after the text that covers strokes of it.
  void reportFirstCover(const SeenText& text, const std::vector<std::pair<const SeenView*, std::vector<Rect>>>& paints) {
    for (const auto& [paint, rects] : paints) {
      if (paint->order <= text.seen->order || paint->view->isDescendantOf(text.seen->view.get())) continue;
      if (const auto overlap = coveredPart(text, paint->order, rects)) {
        report(FindingKind::coveredText, *text.seen, "covered " + rectText(*overlap) + " by a layer over the screen",
               name(*text.seen) + " under " + name(*paint));
        return;
      }
    }
  }

  // Grids whose last row leaves the columns of the rows above.
  void checkGrids() {
    for (const SeenView& seen : _seen.views()) {
      const auto* grid = dynamic_cast<const CollectionView*>(seen.view.get());
      if (!grid || !_seen.shows(seen)) continue;
      std::map<long, std::vector<Rect>> sections;
      for (const auto& subview : grid->subviews()) {
        const auto* cell = dynamic_cast<const CollectionViewCell*>(subview.get());
        if (!cell || cell->isHidden() || cell->alpha() <= 0.01) continue;
        if (const auto path = grid->indexPathForCell(*cell)) sections[path->section].push_back(cell->frame());
      }
      for (const auto& [section, cells] : sections) {
        if (const auto row = spreadLastRow(cells)) {
          report(FindingKind::spreadRow, seen,
                 "the last row of section " + std::to_string(section) + " " + rectText(*row) +
                     " leaves the columns of the rows above");
          break;
        }
      }
    }
  }

  // Views on a screen edge whose counterparts in the other rows of their
  // list (the same place in a row of the same column) keep a margin.
  void checkEdges(const std::vector<SeenText>& texts) {
    std::map<const View*, Rect> drawnText;
    for (const SeenText& text : texts) {
      std::optional<Rect> glyphs;
      for (const Rect& row : text.rows) {
        if (!row.isEmpty()) glyphs = glyphs ? glyphs->unionWith(row) : row;
      }
      if (glyphs) drawnText[text.seen->view.get()] = *glyphs;
    }
    struct Placed {
      const SeenView* seen;
      Rect drawn;
    };
    std::map<std::tuple<const View*, long, long, std::vector<std::size_t>>, std::vector<Placed>> roles;
    for (const SeenView& seen : _seen.views()) {
      if (!_seen.shows(seen)) continue;
      const auto [cell, list] = cellAndList(*seen.view);
      if (!cell || !list) continue;
      std::optional<Rect> drawn;
      const auto paint = ownPaintOnScreen(*seen.view, seen.alpha);
      if (!paint.empty()) {
        drawn = seen.frame;
      } else if (const auto text = drawnText.find(seen.view.get()); text != drawnText.end()) {
        drawn = text->second;
      }
      if (!drawn) continue;
      // A view from edge to edge (a band, a line) spans the row on purpose.
      const Rect screen = _screens[seen.tree].bounds;
      if (std::abs(drawn->minX() - screen.minX()) < kFlushDistance &&
          std::abs(screen.maxX() - drawn->maxX()) < kFlushDistance) {
        continue;
      }
      const Rect cellFrame = cell->frame();
      roles[{list, std::lround(cellFrame.x()), std::lround(cellFrame.width()), placesBelow(*cell, *seen.view)}]
          .push_back({&seen, *drawn});
    }
    for (const auto& [role, placed] : roles) {
      if (placed.size() < 2) continue;
      const Rect screen = _screens[placed.front().seen->tree].bounds;
      const auto left = [&](const Placed& p) { return p.drawn.minX() - screen.minX(); };
      const auto right = [&](const Placed& p) { return screen.maxX() - p.drawn.maxX(); };
      for (const auto& distance : {std::function<double(const Placed&)>(left), std::function<double(const Placed&)>(right)}) {
        const auto flush = [&](const Placed& p) { return std::abs(distance(p)) < kFlushDistance; };
        const auto kept = [&](const Placed& p) { return distance(p) >= kKeptMargin; };
        const std::size_t flushCount = static_cast<std::size_t>(std::count_if(placed.begin(), placed.end(), flush));
        const std::size_t keptCount = static_cast<std::size_t>(std::count_if(placed.begin(), placed.end(), kept));
        if (flushCount == 0 || keptCount == 0 || flushCount + keptCount != placed.size()) continue;
        for (const Placed& p : placed) {
          if (!flush(p)) continue;
          report(FindingKind::edgeFlush, *p.seen,
                 "drawn " + rectText(p.drawn) + ", " + rounded(distance(p)) + " from the screen's edge while " +
                     std::to_string(keptCount) + " like it keep " + rounded(kKeptMargin) + " or more");
        }
      }
    }
  }

  // Where paint drawn at order covers a text's rows visibly, if it does.
  std::optional<Rect> coveredPart(const SeenText& text, std::size_t order, const std::vector<Rect>& paint) const {
    for (const Rect& row : text.rows) {
      for (const Rect& rect : paint) {
        if (!row.intersects(rect)) continue;
        const Rect overlap = row.intersection(rect);
        if (overlap.width() <= kCoveredTolerance || overlap.height() <= kCoveredTolerance) continue;
        if (!_seen.shows(order, overlap)) continue;
        // Glyphs leave some of their box empty: only covered strokes count.
        const View& label = *text.seen->view;
        if (inkPixelsIn(label, label.convertRectFrom(overlap, nullptr)) >= kCoveredInkPixels) return overlap;
      }
    }
    return std::nullopt;
  }

  // Where two texts' rows overlap visibly, if they do.
  std::optional<Rect> overlapOf(const SeenText& below, const SeenText& above) const {
    for (const Rect& a : below.rows) {
      for (const Rect& b : above.rows) {
        if (!a.intersects(b)) continue;
        const Rect overlap = a.intersection(b);
        if (overlap.width() <= kOverlapTolerance || overlap.height() <= kOverlapTolerance) continue;
        // An opaque view drawn over the lower text (the upper label's own
        // background too) hides it there.
        if (!_seen.shows(below.seen->order, overlap)) continue;
        return overlap;
      }
    }
    return std::nullopt;
  }

  struct Screen {
    std::string name;
    Rect bounds;
  };
  std::vector<Screen> _screens;
  SeenViews _seen;
  std::vector<std::pair<std::size_t, Finding>> _findings;
};

}  // namespace

std::string_view findingKindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::cutText: return "cut-text";
    case FindingKind::overlappingText: return "overlapping-text";
    case FindingKind::titleOutside: return "title-outside";
    case FindingKind::missingPicture: return "missing-picture";
    case FindingKind::unnamedControl: return "unnamed-control";
    case FindingKind::duplicateId: return "duplicate-id";
    case FindingKind::coveredText: return "covered-text";
    case FindingKind::squeezedView: return "squeezed-view";
    case FindingKind::cutPicture: return "cut-picture";
    case FindingKind::spreadRow: return "spread-row";
    case FindingKind::edgeFlush: return "edge-flush";
    case FindingKind::failureAsContent: return "failure-as-content";
  }
  return "";
}

std::vector<Finding> checkScreen(ReplyContext context) {
  Checker checker;
  for (const auto& window : Application::shared()->windows()) {
    if (!window->isVisible()) continue;
    window->layoutIfNeeded();
    checker.add(window, screenName(window));
  }
  return checker.run(context);
}

std::vector<Finding> checkViewTree(const std::shared_ptr<View>& root, const std::string& screen) {
  if (!root) return {};
  root->layoutIfNeeded();
  Checker checker;
  checker.add(root, screen.empty() ? screenName(root) : screen);
  return checker.run();
}

namespace {

// The view or one inside it is among those that show.
bool anyShows(const View& view, const std::set<const View*>& showing) {
  if (showing.count(&view) > 0) return true;
  return std::any_of(view.subviews().begin(), view.subviews().end(),
                     [&](const auto& subview) { return anyShows(*subview, showing); });
}

void addShowingChildren(const ViewController& controller, const std::set<const View*>& showing,
                        std::vector<std::string>& names) {
  for (const auto& child : controller.childViewControllers()) {
    const std::shared_ptr<View> view = child->viewIfLoaded();
    if (!view || !anyShows(*view, showing)) continue;
    names.push_back(typeName(typeid(*child)));
    addShowingChildren(*child, showing, names);
  }
}

}  // namespace

std::vector<std::string> checkedScreens() {
  std::vector<std::shared_ptr<Window>> windows;
  SeenViews seen;
  for (const auto& window : Application::shared()->windows()) {
    if (!window->isVisible()) continue;
    window->layoutIfNeeded();
    seen.add(window);
    windows.push_back(window);
  }
  std::set<const View*> showing;
  for (const SeenView& view : seen.views()) {
    if (seen.shows(view)) showing.insert(view.view.get());
  }
  std::vector<std::string> names;
  for (const auto& window : windows) {
    const std::shared_ptr<ViewController> controller = visibleViewController(*window);
    if (!controller || !anyShows(*window, showing)) continue;
    names.push_back(typeName(typeid(*controller)));
    addShowingChildren(*controller, showing, names);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string screenClassName(const ViewController& screen) { return typeName(typeid(screen)); }

std::string describe(const Finding& finding) {
  return finding.detail.empty() ? finding.line : finding.line + " (" + finding.detail + ")";
}

}  // namespace ui::testing
