/*
 * Turns stretches of a label's text into coloured, tappable links. addLink finds a text in
 * _plainText and stores its UTF-16 range, and applyColours rebuilds the attributed text from the
 * stored links. A tap goes from the gesture recognizer to tapAt and on to linkAt, which lays the
 * displayed text out again and tests the point against each link's rectangles. pointInside runs
 * the same search, so hit testing and tapping agree. Set the text before adding links, because
 * setLinkText clears them.
 */
#include "platform/ui/LinkLabel.h"

#include <algorithm>

#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ui {

namespace {

// The width of a piece of one row, laid out on its own without wrapping.
double pieceWidth(const graphics::AttributedString& text, foundation::text::Range range) {
  if (range.length == 0) return 0;
  auto layout = graphics::TextLayout::create(text.substring(range), 0);
  return layout ? layout->size().width : 0;
}

}  // namespace

std::shared_ptr<LinkLabel> LinkLabel::create(const Rect& frame) {
  auto label = std::shared_ptr<LinkLabel>(new LinkLabel(frame));
  label->setup();
  return label;
}

LinkLabel::LinkLabel(const Rect& frame) : Label(frame) {}

// Called by create rather than the constructor, as shared_from_this needs an owner. The closure
// holds a weak pointer so that the label is not kept alive by its own recognizer.
void LinkLabel::setup() {
  setUserInteractionEnabled(true);
  std::weak_ptr<LinkLabel> weak = std::static_pointer_cast<LinkLabel>(shared_from_this());
  addGestureRecognizer(TapGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
    if (auto view = weak.lock()) view->tapAt(recognizer.locationInView(view.get()));
  }));
}

void LinkLabel::setLinkText(std::string text) {
  _plainText = std::move(text);
  _links.clear();
  setText(_plainText);
}

bool LinkLabel::addLink(const std::string& linkText, const graphics::Color& color, foundation::Value parameter,
                        LinkAction action) {
  if (linkText.empty()) return false;
  std::size_t from = 0;
  // Links already registered under this text tell how many occurrences to pass over: with one
  // registered, skip is 1 and the loop's second find supplies the place.
  std::size_t skip = static_cast<std::size_t>(std::count_if(_links.begin(), _links.end(), [&](const Link& link) {
    return graphics::AttributedString(_plainText).plainSubstring(link.range) == linkText;
  }));
  std::size_t at = std::string::npos;
  for (std::size_t n = 0; n <= skip; ++n) {
    at = _plainText.find(linkText, from);
    if (at == std::string::npos) return false;
    // Resuming after the whole match keeps occurrences from overlapping: "aa" is found once in
    // "aaa".
    from = at + linkText.size();
  }
  // find counts bytes but ranges count UTF-16 units: after "é " a link starts at byte 3 and
  // location 2.
  const std::size_t location = foundation::text::utf16Length(std::string_view(_plainText).substr(0, at));
  _links.push_back({{location, foundation::text::utf16Length(linkText)}, color, std::move(parameter), std::move(action)});
  applyColours();
  return true;
}

void LinkLabel::applyColours() {
  graphics::AttributedString text(_plainText);
  for (const Link& link : _links) text.setForegroundColor(link.range, link.color);
  setAttributedText(text);
}

std::vector<Rect> LinkLabel::rectsOfLink(std::size_t index) const {
  std::vector<Rect> rects;
  if (index >= _links.size()) return rects;
  const foundation::text::Range range = _links[index].range;
  const graphics::AttributedString text = displayedText();
  auto layout = graphics::TextLayout::create(text, bounds().width(), static_cast<std::size_t>(std::max(0, numberOfLines())));
  if (!layout) return rects;
  const std::size_t visibleEnd = layout->visibleRange().location + layout->visibleRange().length;
  for (const graphics::TextLine& line : layout->lines()) {
    const std::size_t lineStart = line.range.location;
    const std::size_t lineEnd = lineStart + line.range.length;
    const std::size_t start = std::max(lineStart, range.location);
    const std::size_t end = std::min({lineEnd, range.location + range.length, visibleEnd});
    // Leaves out rows the link does not reach and the row cut short by truncation.
    if (start >= end || line.truncated) continue;
    // The text before the link on this row is measured to find its left edge: for a row from 10
    // and a link from 14, units 10 to 13.
    const double x = line.rect.x() + pieceWidth(text, {lineStart, start - lineStart});
    const double width = pieceWidth(text, {start, end - start});
    rects.push_back({x, line.rect.y(), width, line.rect.height()});
  }
  return rects;
}

std::optional<std::size_t> LinkLabel::linkAt(Point point) const {
  for (std::size_t index = 0; index < _links.size(); ++index) {
    for (const Rect& rect : rectsOfLink(index)) {
      if (rect.contains(point)) return index;
    }
  }
  return std::nullopt;
}

bool LinkLabel::tapAt(Point point) {
  const std::optional<std::size_t> index = linkAt(point);
  if (!index) return false;
  // The action may release the label or replace its links, so both the label and a copy of the
  // link are held while it runs.
  auto protector = shared_from_this();
  const Link link = _links[*index];
  if (link.action) link.action(link.parameter);
  return true;
}

bool LinkLabel::pointInside(Point point, const Event* event) const {
  return Label::pointInside(point, event) && linkAt(point).has_value();
}

}  // namespace ui
