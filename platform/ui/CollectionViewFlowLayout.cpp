/*
 * Arranges items in lines that wrap across the scrolling direction, section after section, each
 * with an optional header and footer. prepareLayout computes the frames in one pass from the
 * collection view's counts, its bounds size, and the sizes and spacings given by the delegate or
 * by the layout's own properties. The query methods read those stored sections, so they find
 * nothing until it has run. Only a pinned header is worked out at query time, from the current
 * scroll offset. The property setters invalidate the layout so that new values reach the frames.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>
#include <optional>

#include "platform/ui/CollectionView.h"

namespace ui {

namespace {

// Slack for rounding in sums of fractional sizes: three items of a third of the width can add up
// to a hair more than the width and must still share a line.
constexpr double kFitTolerance = 0.001;

// Null for a layout of another class; the delegate defaults below then answer with empty sizes and
// insets and zero spacing.
CollectionViewFlowLayout* flowLayout(CollectionViewLayout& layout) {
  return dynamic_cast<CollectionViewFlowLayout*>(&layout);
}

}  // namespace

// --- Delegate defaults ---

Size CollectionViewDelegateFlowLayout::sizeForItemAtIndexPath(CollectionView&, CollectionViewLayout& layout,
                                                              const IndexPath&) {
  // Falls back to the layout's property, so a delegate may override just some of these methods and
  // prepareLayout can still ask it for every value.
  auto* flow = flowLayout(layout);
  return flow ? flow->itemSize() : Size{};
}

EdgeInsets CollectionViewDelegateFlowLayout::insetForSectionAtIndex(CollectionView&, CollectionViewLayout& layout,
                                                                    long) {
  auto* flow = flowLayout(layout);
  return flow ? flow->sectionInset() : EdgeInsets{};
}

double CollectionViewDelegateFlowLayout::minimumLineSpacingForSectionAtIndex(CollectionView&,
                                                                             CollectionViewLayout& layout, long) {
  auto* flow = flowLayout(layout);
  return flow ? flow->minimumLineSpacing() : 0;
}

double CollectionViewDelegateFlowLayout::minimumInteritemSpacingForSectionAtIndex(CollectionView&,
                                                                                  CollectionViewLayout& layout,
                                                                                  long) {
  auto* flow = flowLayout(layout);
  return flow ? flow->minimumInteritemSpacing() : 0;
}

Size CollectionViewDelegateFlowLayout::referenceSizeForHeaderInSection(CollectionView&,
                                                                       CollectionViewLayout& layout, long) {
  auto* flow = flowLayout(layout);
  return flow ? flow->headerReferenceSize() : Size{};
}

Size CollectionViewDelegateFlowLayout::referenceSizeForFooterInSection(CollectionView&,
                                                                       CollectionViewLayout& layout, long) {
  auto* flow = flowLayout(layout);
  return flow ? flow->footerReferenceSize() : Size{};
}

// --- Layout ---

std::shared_ptr<CollectionViewFlowLayout> CollectionViewFlowLayout::create() {
  return std::shared_ptr<CollectionViewFlowLayout>(new CollectionViewFlowLayout());
}

void CollectionViewFlowLayout::setItemSize(Size size) {
  _itemSize = size;
  invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
  _minimumLineSpacing = spacing;
  invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
  _minimumInteritemSpacing = spacing;
  invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
  _sectionInset = inset;
  invalidateLayout();
}

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction) {
  _scrollDirection = direction;
  invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Size size) {
  _headerReferenceSize = size;
  invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(Size size) {
  _footerReferenceSize = size;
  invalidateLayout();
}

void CollectionViewFlowLayout::setSectionHeadersPinToVisibleBounds(bool pin) {
  _pinHeaders = pin;
  invalidateLayout();
}

void CollectionViewFlowLayout::prepareLayout() {
  // Cleared before the view check, so a layout without a collection view reports no elements and
  // an empty content size.
  _sections.clear();
  _contentSize = {};
  auto view = collectionView();
  if (!view) return;
  bool vertical = _scrollDirection == CollectionViewScrollDirection::vertical;
  Size bounds = view->bounds().size;
  double crossExtent = vertical ? bounds.width : bounds.height;
  // Null when there is no delegate or it does not implement the flow layout interface; the
  // layout's own properties are then used directly.
  auto d = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->collectionDelegate());
  // Rectangles are built along (main) and across (cross) the scrolling direction.
  auto rect = [vertical](double main, double cross, double mainLength, double crossLength) {
    return vertical ? Rect(cross, main, crossLength, mainLength) : Rect(main, cross, mainLength, crossLength);
  };

  double main = 0;
  long sections = view->numberOfSections();
  for (long s = 0; s < sections; ++s) {
    Section section;
    double start = main;
    EdgeInsets inset = d ? d->insetForSectionAtIndex(*view, *this, s) : _sectionInset;
    double lineSpacing = d ? d->minimumLineSpacingForSectionAtIndex(*view, *this, s) : _minimumLineSpacing;
    double itemSpacing = d ? d->minimumInteritemSpacingForSectionAtIndex(*view, *this, s) : _minimumInteritemSpacing;
    Size headerSize = d ? d->referenceSizeForHeaderInSection(*view, *this, s) : _headerReferenceSize;
    Size footerSize = d ? d->referenceSizeForFooterInSection(*view, *this, s) : _footerReferenceSize;

    double headerExtent = vertical ? headerSize.height : headerSize.width;
    if (headerExtent > 0) {
      auto header = Attributes::forSupplementaryView(CollectionView::kSectionHeader, IndexPath::forItem(0, s));
      header.setFrame(rect(main, 0, headerExtent, crossExtent));
      // A pinned header slides over the items of its section, so it is raised to be drawn above
      // them.
      header.setZIndex(10);
      section.header = header;
      main += headerExtent;
    }

    double crossStart = vertical ? inset.left : inset.top;
    double available = crossExtent - crossStart - (vertical ? inset.right : inset.bottom);
    main += vertical ? inset.top : inset.left;
    long items = view->numberOfItemsInSection(s);
    // The clamp matters because a negative count cast to size_t would become a huge reservation.
    section.items.reserve(static_cast<std::size_t>(std::max(0L, items)));

    std::vector<std::pair<long, Size>> line;
    double lineCross = 0;
    bool anyLine = false;
    // The spacing of the lines above: a last line with room to spare keeps
    // their columns rather than spreading its items over the width.
    std::optional<double> linesGap;
    // Places the collected line and starts the next. With 300 available and three items 90 wide,
    // the 30 left over makes two gaps of 15, so the items start at 0, 105 and 210 from the inset.
    // A last line of two then needs 90 + 15 + 90 = 195, which fits, so it keeps the gap of 15 and
    // lines up with the first two columns.
    auto flush = [&](bool lastLine) {
      if (line.empty()) return;
      double lineMain = 0;
      for (const auto& [item, size] : line) lineMain = std::max(lineMain, vertical ? size.height : size.width);
      double gap = line.size() > 1 ? (available - lineCross) / static_cast<double>(line.size() - 1) : 0;
      // A line of one item is centred, unless it is the last line below one that set a gap; then
      // it starts at the inset. An item wider than the space gets a negative offset here and
      // sticks out equally on both sides.
      double cross = line.size() > 1 ? crossStart : crossStart + (available - lineCross) / 2;
      const double keptWidth =
          linesGap ? lineCross + *linesGap * static_cast<double>(line.size() - 1) : available + kFitTolerance + 1;
      // With mixed item sizes the kept gap may not fit the last line; that line is then spread
      // over the width like the others.
      if (lastLine && linesGap && keptWidth <= available + kFitTolerance) {
        gap = *linesGap;
        cross = crossStart;
      } else if (line.size() > 1) {
        // Only lines of two or more have a gap to pass on, so a column of single items keeps its
        // last item centred too.
        linesGap = gap;
      }
      for (const auto& [item, size] : line) {
        double itemMain = vertical ? size.height : size.width;
        double itemCross = vertical ? size.width : size.height;
        auto attributes = Attributes::forCell(IndexPath::forItem(item, s));
        attributes.setFrame(rect(main + (lineMain - itemMain) / 2, cross, itemMain, itemCross));
        section.items.push_back(attributes);
        cross += itemCross + gap;
      }
      main += lineMain + lineSpacing;
      anyLine = true;
      line.clear();
      lineCross = 0;
    };
    for (long item = 0; item < items; ++item) {
      IndexPath path = IndexPath::forItem(item, s);
      Size size = d ? d->sizeForItemAtIndexPath(*view, *this, path) : _itemSize;
      double itemCross = vertical ? size.width : size.height;
      // lineCross holds item sizes alone, so the minimum gaps are added here: with three items of
      // 90 and a spacing of 10, a fourth needs 270 + 30 + 90 = 390. The first item of a line is
      // accepted whatever its size, which keeps an oversized item from flushing empty lines.
      double needed = line.empty() ? itemCross : lineCross + itemSpacing * static_cast<double>(line.size()) + itemCross;
      if (!line.empty() && needed > available + kFitTolerance) flush(false);
      line.emplace_back(item, size);
      lineCross += itemCross;
    }
    // The loop flushes a line only when the next item does not fit, so the final one is still
    // waiting here.
    flush(true);
    // Each flush adds spacing after its line; the last one has no line below it. A section without
    // items added none, so nothing is taken back, though its insets still count.
    if (anyLine) main -= lineSpacing;
    main += vertical ? inset.bottom : inset.right;

    double footerExtent = vertical ? footerSize.height : footerSize.width;
    if (footerExtent > 0) {
      auto footer = Attributes::forSupplementaryView(CollectionView::kSectionFooter, IndexPath::forItem(0, s));
      footer.setFrame(rect(main, 0, footerExtent, crossExtent));
      section.footer = footer;
      main += footerExtent;
    }
    // Spans header, insets, items and footer over the full cross extent. Pinning uses its far edge
    // as the header's limit, and the rectangle query uses it to skip whole sections.
    section.frame = rect(start, 0, main - start, crossExtent);
    _sections.push_back(std::move(section));
  }
  _contentSize = vertical ? Size{crossExtent, main} : Size{main, crossExtent};
}

Size CollectionViewFlowLayout::collectionViewContentSize() const { return _contentSize; }

CollectionViewFlowLayout::Attributes CollectionViewFlowLayout::pinnedHeader(const Section& section) const {
  Attributes header = *section.header;
  auto view = collectionView();
  if (!_pinHeaders || !view) return header;
  bool vertical = _scrollDirection == CollectionViewScrollDirection::vertical;
  Rect frame = header.frame();
  if (vertical) {
    double top = view->contentOffset().y + view->contentInset().top;
    // The header follows the top of the visible area but stays inside its section. For a header 40
    // high at 100 in a section ending at 500: a top of 50 leaves it at 100, 300 moves it to 300,
    // and 480 stops it at 460, where the next section pushes it out.
    double y = std::max(frame.minY(), std::min(top, section.frame.maxY() - frame.height()));
    header.setFrame(Rect(frame.x(), y, frame.width(), frame.height()));
  } else {
    double left = view->contentOffset().x + view->contentInset().left;
    double x = std::max(frame.minX(), std::min(left, section.frame.maxX() - frame.width()));
    header.setFrame(Rect(x, frame.y(), frame.width(), frame.height()));
  }
  return header;
}

std::vector<CollectionViewFlowLayout::Attributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const {
  std::vector<Attributes> found;
  for (const auto& section : _sections) {
    // A zero-area section still counts when it touches the rectangle.
    Rect frame = section.frame;
    bool touches = frame.intersects(rect) || (frame.isEmpty() && rect.contains(frame.origin));
    if (!touches) continue;
    if (section.header) {
      // The pinned frame is tested, not the stored one, which may have scrolled far out of the
      // rectangle while the header still shows.
      Attributes header = pinnedHeader(section);
      if (header.frame().intersects(rect)) found.push_back(header);
    }
    for (const auto& item : section.items) {
      if (item.frame().intersects(rect)) found.push_back(item);
    }
    if (section.footer && section.footer->frame().intersects(rect)) found.push_back(*section.footer);
  }
  return found;
}

std::optional<CollectionViewFlowLayout::Attributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) const {
  if (indexPath.section < 0 || indexPath.section >= static_cast<long>(_sections.size())) return std::nullopt;
  const auto& items = _sections[static_cast<std::size_t>(indexPath.section)].items;
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(items.size())) return std::nullopt;
  // The row serves directly as the index because prepareLayout appends a section's items in item
  // order.
  return items[static_cast<std::size_t>(indexPath.row)];
}

std::optional<CollectionViewFlowLayout::Attributes> CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const IndexPath& indexPath) const {
  if (indexPath.section < 0 || indexPath.section >= static_cast<long>(_sections.size())) return std::nullopt;
  const Section& section = _sections[static_cast<std::size_t>(indexPath.section)];
  // Goes through pinnedHeader so that this answer agrees with the rectangle query at the same
  // offset. The row is ignored, as a section has at most one header and one footer.
  if (kind == CollectionView::kSectionHeader && section.header) return pinnedHeader(section);
  if (kind == CollectionView::kSectionFooter && section.footer) return section.footer;
  return std::nullopt;
}

}  // namespace ui
