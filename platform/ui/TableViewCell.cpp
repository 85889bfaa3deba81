/*
 * Builds one table row from views made on demand, lays them out by style, and turns a tap into a
 * message to its table. Getters create and attach a view on first use, and changes that affect
 * positions ask for a layout pass, where layoutSubviews works out the frames again from the
 * bounds. The selected and highlighted flags are separate, and updateSelectionBackground combines
 * them to show or hide the background behind the content. Touch handlers feed a tracker that
 * decides whether a lift was a tap. The mark of an accessory type is no view but a shape set in
 * renderContent.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/RenderNode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Touch.h"

namespace ui {

namespace {

// Also places the accessory marks, while the room kept for them is the separate kAccessoryWidth,
// so changing one may call for changing the other.
constexpr double kMargin = 15;
constexpr graphics::Color kSelectedBackground = graphics::Color::hex(0xd9d9d9);
constexpr graphics::Color kDetailColor = graphics::Color::hex(0x8e8e93);
constexpr graphics::Color kChevronColor = graphics::Color::hex(0xc7c7cc);

}  // namespace

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style, std::string reuseIdentifier) {
  return std::shared_ptr<TableViewCell>(new TableViewCell(style, std::move(reuseIdentifier)));
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), _style(style), _reuseIdentifier(std::move(reuseIdentifier)) {
  setBackgroundColor(graphics::Color::whiteColor());
}

std::shared_ptr<View> TableViewCell::contentView() {
  if (!_contentView) {
    _contentView = View::create(Rect(0, 0, bounds().width() - accessoryWidth(), bounds().height()));
    // Keeps the order from back to front: background, selected background, content. With both
    // backgrounds present the content goes in at index 2.
    std::size_t index = 0;
    if (_backgroundView) ++index;
    if (_selectedBackgroundView) ++index;
    insertSubview(_contentView, index);
  }
  return _contentView;
}

std::shared_ptr<Label> TableViewCell::textLabel() {
  if (!_textLabel) {
    _textLabel = Label::create(Rect());
    _textLabel->setFont(graphics::Font::systemFont(17));
    contentView()->addSubview(_textLabel);
    // The label starts with an empty frame and gets its real one only in layoutSubviews.
    setNeedsLayout();
  }
  return _textLabel;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
  if (_style == TableViewCellStyle::defaultStyle) return nullptr;
  if (!_detailTextLabel) {
    _detailTextLabel = Label::create(Rect());
    switch (_style) {
      case TableViewCellStyle::subtitle:
        _detailTextLabel->setFont(graphics::Font::systemFont(12));
        _detailTextLabel->setTextColor(graphics::Color::black());
        break;
      case TableViewCellStyle::value1:
        _detailTextLabel->setFont(graphics::Font::systemFont(17));
        _detailTextLabel->setTextColor(kDetailColor);
        _detailTextLabel->setTextAlignment(graphics::TextAlignment::right);
        break;
      // Only value2 gets here, as the default style has already returned.
      default:
        _detailTextLabel->setFont(graphics::Font::systemFont(15));
        break;
    }
    contentView()->addSubview(_detailTextLabel);
    setNeedsLayout();
  }
  return _detailTextLabel;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
  if (!_imageView) {
    _imageView = ImageView::create(Rect());
    _imageView->setContentMode(ContentMode::center);
    // Index 0 puts the image behind the labels even when they were made first.
    contentView()->insertSubview(_imageView, 0);
    setNeedsLayout();
  }
  return _imageView;
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (_backgroundView == view) return;
  if (_backgroundView) _backgroundView->removeFromSuperview();
  _backgroundView = std::move(view);
  if (_backgroundView) insertSubview(_backgroundView, 0);
  setNeedsLayout();
}

// Makes the grey view through the setter, which also sets its place and hidden state. With
// selection style none nothing is made, but a view set earlier is still returned.
std::shared_ptr<View> TableViewCell::selectedBackgroundView() {
  if (!_selectedBackgroundView && _selectionStyle != TableViewCellSelectionStyle::none) {
    auto view = View::create(bounds());
    view->setBackgroundColor(kSelectedBackground);
    setSelectedBackgroundView(view);
  }
  return _selectedBackgroundView;
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (_selectedBackgroundView == view) return;
  if (_selectedBackgroundView) _selectedBackgroundView->removeFromSuperview();
  // Must be stored before updateSelectionBackground runs: that calls the getter again, which would
  // otherwise make another view and recurse without end.
  _selectedBackgroundView = std::move(view);
  if (_selectedBackgroundView) {
    insertSubview(_selectedBackgroundView, _backgroundView ? 1 : 0);
    updateSelectionBackground();
  }
  setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  _selectionStyle = style;
  updateSelectionBackground();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  if (_accessoryType == type) return;
  _accessoryType = type;
  // Layout, because the accessory's width is taken from the content; display, because the mark
  // itself is drawn by renderContent.
  setNeedsLayout();
  setNeedsDisplay();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (_accessoryView == view) return;
  if (_accessoryView) _accessoryView->removeFromSuperview();
  _accessoryView = std::move(view);
  if (_accessoryView) addSubview(_accessoryView);
  setNeedsLayout();
  setNeedsDisplay();
}

void TableViewCell::setSeparatorInset(const EdgeInsets& inset) {
  _separatorInset = inset;
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
  _selected = selected;
  updateSelectionBackground();
}

void TableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
  _highlighted = highlighted;
  updateSelectionBackground();
  // Either label is null until its getter was first called. A selected row keeps its labels
  // highlighted after the finger lifts.
  for (const auto& label : {_textLabel, _detailTextLabel}) {
    if (label) label->setHighlighted(highlighted || _selected);
  }
}

void TableViewCell::setEditing(bool editing, bool /*animated*/) {
  _editing = editing;
  setNeedsLayout();
}

// Showing goes through the getter, which may create the view; hiding uses the field, so a cell
// that was never selected doesn't get a view just to hide it.
void TableViewCell::updateSelectionBackground() {
  bool shows = (_selected || _highlighted) && _selectionStyle != TableViewCellSelectionStyle::none;
  if (shows) {
    if (auto background = selectedBackgroundView()) background->setHidden(false);
  } else if (_selectedBackgroundView) {
    _selectedBackgroundView->setHidden(true);
  }
}

void TableViewCell::prepareForReuse() {
  // A finger still down on the old row must not count as a tap on the row shown next.
  _touch.cancel();
  // Selection is cleared before the highlight because setHighlighted gives the labels highlighted
  // or selected; the other way round they would stay highlighted.
  setSelected(false, false);
  setHighlighted(false, false);
  if (_editing) setEditing(false, false);
  setAlpha(1);
  setHidden(false);
}

// No colour hides the line but keeps its view for the next time one is wanted.
void TableViewCell::setSeparator(std::optional<graphics::Color> color) {
  if (!color) {
    if (_separatorView) _separatorView->setHidden(true);
    return;
  }
  if (!_separatorView) {
    _separatorView = View::create(Rect());
    // Lets touches on the line reach the cell instead.
    _separatorView->setUserInteractionEnabled(false);
    addSubview(_separatorView);
  }
  _separatorView->setBackgroundColor(*color);
  _separatorView->setHidden(false);
  setNeedsLayout();
}

// An accessory view wins over the type and gets a margin on both sides: one 20 wide takes 20 + 2 *
// 15 = 50.
double TableViewCell::accessoryWidth() const {
  if (_accessoryView) return _accessoryView->bounds().width() + 2 * kMargin;
  return _accessoryType == TableViewCellAccessoryType::none ? 0 : kAccessoryWidth;
}

void TableViewCell::layoutSubviews() {
  Rect bounds = this->bounds();
  if (_backgroundView) _backgroundView->setFrame(bounds);
  if (_selectedBackgroundView) _selectedBackgroundView->setFrame(bounds);
  double contentWidth = std::max(0.0, bounds.width() - accessoryWidth());
  // Uses the getter, so a cell that is laid out always has a content view.
  auto content = contentView();
  content->setFrame(Rect(0, 0, contentWidth, bounds.height()));
  if (_accessoryView) {
    Size size = _accessoryView->bounds().size;
    _accessoryView->setFrame(
        Rect(bounds.width() - kMargin - size.width, (bounds.height() - size.height) / 2, size.width, size.height));
  }
  if (_separatorView) {
    double thickness = 0.5;
    double left = _separatorInset.left;
    _separatorView->setFrame(Rect(left, bounds.height() - thickness,
                                  std::max(0.0, bounds.width() - left - _separatorInset.right), thickness));
    // Views added since the last layout would otherwise cover the line.
    bringSubviewToFront(_separatorView);
  }

  double x = kMargin;
  // An image view without an image takes no room. A 29 wide image moves the labels from x = 15 to
  // 15 + 29 + 15 = 59. Only the height is limited to the row; the width stays the image's own.
  if (_imageView && _imageView->image()) {
    Size size = _imageView->image()->size();
    size.height = std::min(size.height, bounds.height());
    _imageView->setFrame(Rect(x, (bounds.height() - size.height) / 2, size.width, size.height));
    x += size.width + kMargin;
  }
  double available = std::max(0.0, contentWidth - x - kMargin);
  switch (_style) {
    case TableViewCellStyle::defaultStyle:
      if (_textLabel) _textLabel->setFrame(Rect(x, 0, available, bounds.height()));
      break;
    // Centres both lines as one block: heights 20 and 14 in a 44 high row give top = 5 and the
    // detail at 25. An empty detail counts as 0, so the text alone is centred.
    case TableViewCellStyle::subtitle: {
      double textHeight = _textLabel ? _textLabel->font().lineHeight() : 0;
      double detailHeight =
          _detailTextLabel && !_detailTextLabel->text().empty() ? _detailTextLabel->font().lineHeight() : 0;
      double top = (bounds.height() - textHeight - detailHeight) / 2;
      if (_textLabel) _textLabel->setFrame(Rect(x, top, available, textHeight));
      if (_detailTextLabel) _detailTextLabel->setFrame(Rect(x, top + textHeight, available, detailHeight));
      break;
    }
    case TableViewCellStyle::value1: {
      // The detail keeps the width its text needs at the right; the text takes the rest.
      double detailWidth = 0;
      // In a 320 wide cell without image or accessory, available is 290. A detail 60.2 wide is
      // rounded up to 61, so it isn't cut by a fraction; the gap is 7.5, the text gets 221.5, and
      // the detail runs from 244 to 305. A long detail can take all of available and leave the
      // text none.
      if (_detailTextLabel && !_detailTextLabel->text().empty()) {
        detailWidth = std::min(available, std::ceil(_detailTextLabel->sizeThatFits(Size()).width));
      }
      const double gap = detailWidth > 0 ? kMargin / 2 : 0;
      if (_textLabel) _textLabel->setFrame(Rect(x, 0, std::max(0.0, available - detailWidth - gap), bounds.height()));
      if (_detailTextLabel) _detailTextLabel->setFrame(Rect(x + available - detailWidth, 0, detailWidth, bounds.height()));
      break;
    }
    case TableViewCellStyle::value2:
      if (_textLabel) {
        // Set on each layout, so another alignment given to this label doesn't last in this style.
        _textLabel->setTextAlignment(graphics::TextAlignment::right);
        _textLabel->setFrame(Rect(x, 0, available * 0.25, bounds.height()));
      }
      if (_detailTextLabel) {
        _detailTextLabel->setFrame(Rect(x + available * 0.25 + 6, 0, available * 0.75 - 6, bounds.height()));
      }
      break;
  }
}

void TableViewCell::touchesBegan(const TouchSet& touches, const Event* /*event*/) {
  // Tracking starts even when no highlight is allowed, so a tap on a cell with selection style
  // none still reaches the table.
  _touch.begin(touches);
  auto table = tableView();
  if (table && table->allowsSelection() && _selectionStyle != TableViewCellSelectionStyle::none) {
    setHighlighted(true, false);
  }
}

void TableViewCell::touchesMoved(const TouchSet& touches, const Event* /*event*/) {
  if (_touch.isTracking() && !_touch.move(touches)) setHighlighted(false, false);
}

void TableViewCell::touchesEnded(const TouchSet& touches, const Event* /*event*/) {
  if (!_touch.isTracking()) return;
  const bool tapped = _touch.end(touches, *this);
  // Holds the cell until the method returns, as the table's handling of the tap may drop it.
  auto alive = sharedView();
  // Comes before the tap test so that a lift that isn't a tap clears the highlight too.
  setHighlighted(false, false);
  if (!tapped) return;
  if (auto table = tableView()) table->cellWasTapped(*this);
}

void TableViewCell::touchesCancelled(const TouchSet& /*touches*/, const Event* /*event*/) {
  _touch.cancel();
  setHighlighted(false, false);
}

void TableViewCell::renderContent(graphics::RenderNode& node) const {
  View::renderContent(node);
  if (_accessoryView) return;
  Rect bounds = this->bounds();
  double midY = bounds.height() / 2;
  graphics::RenderNode::Shape mark;
  // Without a fill the marks are drawn as lines only.
  mark.fillColor = std::nullopt;
  switch (_accessoryType) {
    case TableViewCellAccessoryType::disclosureIndicator:
    case TableViewCellAccessoryType::detailDisclosureButton: {
      // In a 320 by 44 cell the chevron runs from (297, 15.5) over (303.5, 22) to (297, 28.5).
      // Both disclosure types draw just this.
      double x = bounds.width() - kMargin - 8;
      mark.path.moveTo({x, midY - 6.5});
      mark.path.lineTo({x + 6.5, midY});
      mark.path.lineTo({x, midY + 6.5});
      mark.path.setLineWidth(2);
      mark.strokeColor = kChevronColor;
      break;
    }
    case TableViewCellAccessoryType::checkmark: {
      double x = bounds.width() - kMargin - 14;
      mark.path.moveTo({x, midY});
      mark.path.lineTo({x + 5, midY + 5});
      mark.path.lineTo({x + 14, midY - 6});
      mark.path.setLineWidth(2);
      mark.strokeColor = tintColor();
      break;
    }
    case TableViewCellAccessoryType::detailButton:
      mark.path = graphics::BezierPath::circle({bounds.width() - kMargin - 11, midY}, 10);
      mark.strokeColor = tintColor();
      break;
    case TableViewCellAccessoryType::none:
      // Leaves before node.shape is assigned, so no empty mark is set.
      return;
  }
  node.shape = std::move(mark);
}

}  // namespace ui
