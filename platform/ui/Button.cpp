/*
 * Keeps settings per control state in maps and shows those for the current state through a label
 * and two image views made when needed. Setters of titles, colours and pictures store a value and
 * call updateContent(), which also runs on a state change, refreshes the views and asks for
 * layout. layoutSubviews() then frames the parts through the overridable rectangle methods; the
 * default ones for title and image share placeContent().
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ui {

namespace {

// The platform's own picture of a contact-add button: a plus in a ring, in
// the default tint, 22 points square.
std::shared_ptr<const graphics::Image> contactAddImage() {
  // Drawn once, for the first contact-add button, and shared by later ones. A failed bitmap is
  // remembered as null as well, which leaves those buttons without a picture.
  static const std::shared_ptr<const graphics::Image> picture = [] {
    constexpr double side = 22;
    auto bitmap = graphics::BitmapContext::begin({side, side}, false, 2);
    if (!bitmap) return std::shared_ptr<const graphics::Image>();
    const graphics::Color tint = graphics::Color::rgb255(0, 122, 255);
    auto ring = graphics::BezierPath::circle({side / 2, side / 2}, side / 2 - 1);
    ring.setLineWidth(1.5);
    bitmap->context().strokePath(ring, tint);
    graphics::BezierPath plus;
    plus.moveTo({side / 2, 6});
    plus.lineTo({side / 2, side - 6});
    plus.moveTo({6, side / 2});
    plus.lineTo({side - 6, side / 2});
    plus.setLineWidth(1.5);
    bitmap->context().strokePath(plus, tint);
    return bitmap->image();
  }();
  return picture;
}

}  // namespace

std::shared_ptr<Button> Button::create(ButtonType type) { return create(Rect(), type); }

std::shared_ptr<Button> Button::create(const Rect& frame, ButtonType type) {
  auto button = std::shared_ptr<Button>(new Button(frame, type));
  if (type == ButtonType::contactAdd) button->setImage(contactAddImage());
  return button;
}

Button::Button(const Rect& frame, ButtonType type) : Control(frame), _type(type) { setOpaque(false); }

// The whole state is the key, so a combination has its own entry. Selected with highlighted tries
// that pair, then selected, then normal; highlighted with disabled goes from the pair straight to
// normal, without looking at either state alone.
template <class T>
std::optional<T> Button::lookup(const PerState<T>& values, ControlState state) {
  auto found = values.find(static_cast<unsigned>(state));
  if (found != values.end()) return found->second;
  // A selected button that is also highlighted or disabled shows the
  // selected setting before the normal one.
  if (contains(state, ControlState::selected) && state != ControlState::selected) {
    found = values.find(static_cast<unsigned>(ControlState::selected));
    if (found != values.end()) return found->second;
  }
  found = values.find(static_cast<unsigned>(ControlState::normal));
  if (found != values.end()) return found->second;
  return std::nullopt;
}

// Erasing the entry is what lets lookup() fall back. An empty string is still a value: set for
// highlighted, it hides the normal title in that state.
template <class T>
void Button::store(PerState<T>& values, std::optional<T> value, ControlState state) {
  if (value) {
    values[static_cast<unsigned>(state)] = std::move(*value);
  } else {
    values.erase(static_cast<unsigned>(state));
  }
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
  store(_titles, std::move(title), state);
  updateContent();
}

std::optional<std::string> Button::title(ControlState state) const {
  // An attributed title, even one found by falling back to normal, beats a plain one set for this
  // exact state.
  if (auto attributed = lookup(_attributedTitles, state)) return attributed->string();
  return lookup(_titles, state);
}

void Button::setAttributedTitle(std::optional<graphics::AttributedString> title, ControlState state) {
  store(_attributedTitles, std::move(title), state);
  updateContent();
}

std::optional<graphics::AttributedString> Button::attributedTitle(ControlState state) const {
  return lookup(_attributedTitles, state);
}

void Button::setTitleColor(std::optional<graphics::Color> color, ControlState state) {
  store(_titleColors, color, state);
  updateContent();
}

std::optional<graphics::Color> Button::titleColor(ControlState state) const { return lookup(_titleColors, state); }

void Button::setTitleShadowColor(std::optional<graphics::Color> color, ControlState state) {
  store(_titleShadowColors, color, state);
  updateContent();
}

std::optional<graphics::Color> Button::titleShadowColor(ControlState state) const {
  return lookup(_titleShadowColors, state);
}

void Button::setImage(ImagePtr image, ControlState state) {
  // A null picture must become a missing value: stored as it is, lookup() would find it and not go
  // on to the normal picture.
  store(_images, image ? std::optional<ImagePtr>(std::move(image)) : std::nullopt, state);
  updateContent();
}

Button::ImagePtr Button::image(ControlState state) const { return lookup(_images, state).value_or(nullptr); }

void Button::setBackgroundImage(ImagePtr image, ControlState state) {
  store(_backgroundImages, image ? std::optional<ImagePtr>(std::move(image)) : std::nullopt, state);
  updateContent();
}

Button::ImagePtr Button::backgroundImage(ControlState state) const {
  return lookup(_backgroundImages, state).value_or(nullptr);
}

// A colour set for the state or reached by fallback wins. Otherwise a custom button is white
// whatever its state, and other types are grey when disabled or show the tint, at a fifth of its
// alpha while highlighted (1.0 becomes 0.2).
graphics::Color Button::currentTitleColor() const {
  if (auto color = titleColor(state())) return *color;
  if (_type == ButtonType::custom) return graphics::Color::whiteColor();
  if (!isEnabled()) return graphics::Color::white(0.56);
  graphics::Color tint = tintColor();
  return isHighlighted() ? tint.withAlpha(tint.alpha * 0.2) : tint;
}

std::shared_ptr<Label> Button::titleLabel() {
  if (!_titleLabel) {
    _titleLabel = Label::create(Rect());
    _titleLabel->setFont(graphics::Font::systemFont(15));
    _titleLabel->setDefaultLineBreakMode(graphics::LineBreakMode::truncateMiddle);
    _titleLabel->setTextColor(currentTitleColor());
    addSubview(_titleLabel);
  }
  return _titleLabel;
}

std::shared_ptr<ImageView> Button::imageView() {
  if (!_imageView) {
    _imageView = ImageView::create(Rect());
    _imageView->setContentMode(ContentMode::center);
    // The picture goes above the background, which sits at index 0 when there is one, and under a
    // title label added earlier.
    std::size_t index = 0;
    if (_backgroundView) index = 1;
    insertSubview(_imageView, index);
  }
  return _imageView;
}

Button::Part Button::partOf(const View& view) const {
  if (&view == _titleLabel.get()) return Part::title;
  if (&view == _imageView.get()) return Part::image;
  if (&view == _backgroundView.get()) return Part::background;
  return Part::none;
}

// A part that exists is updated even when its value is gone, so an old title or picture does not
// stay on screen; a part that was not needed so far is not made.
void Button::updateContent() {
  auto attributed = attributedTitle(state());
  auto title = attributed ? std::nullopt : this->title(state());
  if (attributed || title || _titleLabel) {
    auto label = titleLabel();
    if (attributed) {
      label->setAttributedText(*attributed);
    } else {
      label->setText(title.value_or(""));
    }
    // An attributed title keeps its own colours.
    if (!attributed) label->setTextColor(currentTitleColor());
    label->setShadowColor(titleShadowColor(state()));
    label->setHidden(label->text().empty());
  }
  ImagePtr image = currentImage();
  if (image || _imageView) {
    auto view = imageView();
    view->setImage(image);
    view->setHidden(!image);
  }
  ImagePtr background = currentBackgroundImage();
  if (background || _backgroundView) {
    if (!_backgroundView) {
      _backgroundView = ImageView::create(Rect());
      insertSubview(_backgroundView, 0);
    }
    _backgroundView->setImage(background);
    _backgroundView->setHidden(!background);
  }
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

void Button::stateDidChange() { updateContent(); }

void Button::tintColorDidChange() {
  if (_titleLabel && !attributedTitle(state())) _titleLabel->setTextColor(currentTitleColor());
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  _contentEdgeInsets = insets;
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  // The title's own insets are not counted in sizeThatFits(), so the intrinsic size stays valid
  // and only the layout is redone.
  _titleEdgeInsets = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  _imageEdgeInsets = insets;
  setNeedsLayout();
}

// A width of 0 means no limit, so a label of several rows with no room at all is measured
// unwrapped; placeContent() then cuts the width to 0.
Size Button::titleSize(double width) const {
  if (!_titleLabel || _titleLabel->text().empty()) return {0, 0};
  // A title of several rows wraps in the room it has, as it is drawn.
  if (width > 0 && _titleLabel->numberOfLines() != 1) return _titleLabel->sizeThatFits({width, 0});
  return _titleLabel->sizeThatFits({0, 0});
}

Size Button::imageSize() const {
  ImagePtr image = currentImage();
  return image ? image->size() : Size();
}

Rect Button::backgroundRectForBounds(const Rect& bounds) const { return bounds; }

Rect Button::contentRectForBounds(const Rect& bounds) const { return bounds.insetBy(_contentEdgeInsets); }

// Either output may be null. Both are worked out from the same sizes, so separate calls for image
// and title agree. Centred in 100 by 40 with a 20 by 20 image, a 50 by 18 title and no insets, the
// pair is 70 wide and starts at x 15: the image lands at (15, 10) and the title at (35, 11).
void Button::placeContent(const Rect& content, Rect* imageRect, Rect* titleRect) const {
  Size image = imageSize();
  // The title's insets widen (negative) or narrow (positive) the room beside the image.
  const double titleRoom = content.width() - image.width - _titleEdgeInsets.left - _titleEdgeInsets.right;
  Size title = titleSize(std::max(0.0, titleRoom));
  title.width = std::min(title.width, std::max(0.0, titleRoom));
  title.height = std::min(title.height, content.height());
  // Filling gives the title all the width the image leaves, whatever its insets; those still move
  // it later through shift().
  if (contentHorizontalAlignment() == ContentHorizontalAlignment::fill) {
    title.width = std::max(0.0, content.width() - image.width);
  }
  double total = image.width + title.width;
  double x = content.x() + (content.width() - total) / 2;
  switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::left:
    case ContentHorizontalAlignment::fill:
      x = content.x();
      break;
    case ContentHorizontalAlignment::right:
      x = content.maxX() - total;
      break;
    case ContentHorizontalAlignment::center:
      break;
  }
  auto top = [&](double height) {
    switch (contentVerticalAlignment()) {
      case ContentVerticalAlignment::top:
      case ContentVerticalAlignment::fill:
        return content.y();
      case ContentVerticalAlignment::bottom:
        return content.maxY() - height;
      case ContentVerticalAlignment::center:
        break;
    }
    return content.y() + (content.height() - height) / 2;
  };
  if (contentVerticalAlignment() == ContentVerticalAlignment::fill) {
    image.height = content.height();
    title.height = content.height();
  }
  // Insets move each part: by half their difference when centred, by the
  // near side's inset when aligned to a side.
  auto shift = [&](const EdgeInsets& insets) {
    // Centred, a left inset of 10 with a right one of 0 moves the part 5 to the right, and equal
    // insets cancel out.
    double dx = (insets.left - insets.right) / 2;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::left) dx = insets.left;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::right) dx = -insets.right;
    double dy = (insets.top - insets.bottom) / 2;
    if (contentVerticalAlignment() == ContentVerticalAlignment::top) dy = insets.top;
    if (contentVerticalAlignment() == ContentVerticalAlignment::bottom) dy = -insets.bottom;
    return Point{dx, dy};
  };
  Point imageShift = shift(_imageEdgeInsets);
  Point titleShift = shift(_titleEdgeInsets);
  if (imageRect) {
    // The image's insets narrow (positive) or widen (negative) its room too:
    // an image larger than the room left beside the title is shrunk to it, to
    // nothing when the insets leave none.
    Size shown = image;
    // In a width of 100, a 60 wide image holds a long title to 40. Image insets of 10 on both
    // sides then cut the image's room from 60 to 40, so it is shown 40 wide.
    if (contentHorizontalAlignment() != ContentHorizontalAlignment::fill) {
      const double room = content.width() - title.width - _imageEdgeInsets.left - _imageEdgeInsets.right;
      shown.width = std::min(image.width, std::max(0.0, room));
    }
    if (contentVerticalAlignment() != ContentVerticalAlignment::fill) {
      const double room = content.height() - _imageEdgeInsets.top - _imageEdgeInsets.bottom;
      shown.height = std::min(image.height, std::max(0.0, room));
    }
    // The title is placed by the image's full width, so a shrunk image keeps its slot: it sits in
    // the middle when centred (60 shown as 40 moves by 10), at the slot's right end when aligned
    // right, and at its left end otherwise.
    double narrowed = 0;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::center) narrowed = (image.width - shown.width) / 2;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::right) narrowed = image.width - shown.width;
    *imageRect = Rect(x + imageShift.x + narrowed, top(shown.height) + imageShift.y, shown.width, shown.height);
  }
  if (titleRect) {
    *titleRect = Rect(x + image.width + titleShift.x, top(title.height) + titleShift.y, title.width, title.height);
  }
}

Rect Button::titleRectForContentRect(const Rect& contentRect) const {
  Rect title;
  placeContent(contentRect, nullptr, &title);
  return title;
}

Rect Button::imageRectForContentRect(const Rect& contentRect) const {
  Rect image;
  placeContent(contentRect, &image, nullptr);
  return image;
}

// The offered size is ignored, and a title of several rows is measured without a width limit. Only
// the content insets are added, so title and image insets do not enlarge the button.
Size Button::sizeThatFits(Size /*size*/) const {
  Size image = imageSize();
  Size title = titleSize();
  return {image.width + title.width + _contentEdgeInsets.left + _contentEdgeInsets.right,
          std::max(image.height, title.height) + _contentEdgeInsets.top + _contentEdgeInsets.bottom};
}

Size Button::intrinsicContentSize() const { return sizeThatFits(bounds().size); }

// Parts not made yet are skipped, not created. The title and image rectangles are asked for
// separately, so a subclass that overrides one does not move the other.
void Button::layoutSubviews() {
  Rect content = contentRectForBounds(bounds());
  if (_backgroundView) _backgroundView->setFrame(backgroundRectForBounds(bounds()));
  if (_imageView) _imageView->setFrame(imageRectForContentRect(content));
  if (_titleLabel) _titleLabel->setFrame(titleRectForContentRect(content));
}

}  // namespace ui
