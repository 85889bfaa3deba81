/*
 * Shows the top of a stack of navigation items as a title, side items and a back button. Changes
 * to the stack, or to an item in it, end in reload, which takes down the old item views, builds or
 * reuses those of the top item and calls layoutSubviews. Layout places the left and right views
 * first and gives the title the room between them. Colours and images of the bar itself go through
 * updateBackground, which needs no rebuild of the items.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace ui {

namespace {

constexpr double kBackButtonX = 8;
constexpr double kBackChevronGap = 6;
// A back title longer than this (UTF-8 bytes of about eight CJK characters)
// gives way to "Back", as the platform shortens long back titles.
constexpr std::size_t kLongBackTitle = 24;

// The "<" of the back button, drawn once as a template picture so it takes
// the bar's tint.
std::shared_ptr<const graphics::Image> backChevron() {
  static std::shared_ptr<const graphics::Image> chevron = [] {
    auto bitmap = graphics::BitmapContext::begin({13, 21}, false, 2);
    if (!bitmap) return graphics::Image::empty();
    graphics::BezierPath path;
    path.moveTo({11, 1.5});
    path.lineTo({2, 10.5});
    path.lineTo({11, 19.5});
    path.setLineWidth(3);
    path.setLineCap(graphics::BezierPath::LineCap::round);
    path.setLineJoin(graphics::BezierPath::LineJoin::round);
    bitmap->context().strokePath(path, graphics::Color::black());
    return bitmap->image()->asTemplate(true);
  }();
  return chevron;
}

// A view whose frame has no width or no height, such as a custom view never given a size, is
// measured with sizeThatFits instead, and both dimensions are then replaced.
Size itemViewSize(const std::shared_ptr<View>& view) {
  Size size = view->frame().size;
  if (size.width <= 0 || size.height <= 0) size = view->sizeThatFits({0, 0});
  return size;
}

}  // namespace

std::shared_ptr<NavigationBar> NavigationBar::create(const Rect& frame) {
  std::shared_ptr<NavigationBar> bar(new NavigationBar(frame));
  bar->setup();
  return bar;
}

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {}

// Runs after construction because sharedView needs an owner. The background is added first so that
// it lies behind everything else, and the last two calls come at the end because they use the
// subviews made above them.
void NavigationBar::setup() {
  _background = View::create();
  _background->setUserInteractionEnabled(false);
  addSubview(_background);
  _backgroundImageView = ImageView::create(Rect());
  _backgroundImageView->setContentMode(ContentMode::scaleToFill);
  _backgroundImageView->setHidden(true);
  _background->addSubview(_backgroundImageView);
  _hairline = View::create();
  _hairline->setUserInteractionEnabled(false);
  addSubview(_hairline);

  _titleLabel = Label::create(Rect());
  _titleLabel->setTextAlignment(graphics::TextAlignment::center);
  addSubview(_titleLabel);

  _backButton = Button::create(ButtonType::system);
  _backButton->setImage(backChevron());
  _backButton->titleLabel()->setFont(graphics::Font::systemFont(17));
  // The two title insets cancel out, so they move the title away from the chevron without changing
  // its room; the content inset adds the same 6 points so that the moved title still fits in the
  // button.
  _backButton->setTitleEdgeInsets({0, kBackChevronGap, 0, -kBackChevronGap});
  _backButton->setContentEdgeInsets({0, 0, 0, kBackChevronGap});
  _backButton->setAccessibilityLabel("Back");
  // The bar owns the button, so a strong pointer in the button's handler would keep both alive for
  // good.
  std::weak_ptr<View> weak = sharedView();
  _backButton->addTarget(ControlEvents::touchUpInside, [weak](Control&) {
    auto self = std::static_pointer_cast<NavigationBar>(weak.lock());
    if (self && self->onBackButton) self->onBackButton();
  });
  _backButton->setHidden(true);
  addSubview(_backButton);

  updateBackground();
  reload();
}

// --- Items ---

std::shared_ptr<NavigationItem> NavigationBar::topItem() const { return _items.empty() ? nullptr : _items.back(); }

// The item just below the top one; an empty stack or a single item has none.
std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
  return _items.size() < 2 ? nullptr : _items[_items.size() - 2];
}

// Null entries are dropped first, since the code below and reload call into the items unchecked.
// The subscriptions are replaced along with the items, so a removed item no longer triggers a
// reload.
void NavigationBar::setItems(Items items, bool /*animated*/) {
  std::erase(items, nullptr);
  _items = std::move(items);
  _itemSubscriptions.clear();
  for (const auto& item : _items) {
    // The subscription ends with this bar, so this stays valid.
    _itemSubscriptions.push_back(item->observeChanges([this] { reload(); }));
  }
  reload();
}

// A null item is ignored. The new stack goes through setItems, so subscriptions and views are
// renewed in one place.
void NavigationBar::pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool animated) {
  if (!item) return;
  Items items = _items;
  items.push_back(item);
  setItems(std::move(items), animated);
}

// Can take the last item too, which leaves the bar empty; nullptr means there was nothing to pop.
std::shared_ptr<NavigationItem> NavigationBar::popNavigationItem(bool animated) {
  if (_items.empty()) return nullptr;
  Items items = _items;
  std::shared_ptr<NavigationItem> popped = items.back();
  items.pop_back();
  setItems(std::move(items), animated);
  return popped;
}

// A back bar button item decides first, even with an empty title. Otherwise the length in bytes
// counts: eight CJK characters of 3 bytes make 24 and stay, a ninth makes 27 and gives "Back".
std::string NavigationBar::backTitle() const {
  std::shared_ptr<NavigationItem> back = backItem();
  if (!back) return {};
  if (back->backBarButtonItem()) return back->backBarButtonItem()->title();
  if (back->title().empty()) return "Back";
  if (back->title().size() > kLongBackTitle) return "Back";
  return back->title();
}

std::shared_ptr<View> NavigationBar::shownTitleView() const {
  if (_titleView) return _titleView;
  return _titleLabel;
}

// Gives an item its custom view untouched, or a button kept in _itemViews. A kept button is
// brought up to date with the item on each call, so a reload caused by a changed title or colour
// needs no new button.
std::shared_ptr<View> NavigationBar::viewForItem(const std::shared_ptr<BarButtonItem>& item) {
  if (item->customView()) return item->customView();
  std::shared_ptr<Button> button;
  for (const auto& [weakItem, view] : _itemViews) {
    if (weakItem.lock() == item) button = std::dynamic_pointer_cast<Button>(view);
  }
  if (!button) {
    button = Button::create(ButtonType::system);
    // Held weakly so that neither the button nor its entry in _itemViews keeps the item alive;
    // reload drops the entry once the item is gone.
    std::weak_ptr<BarButtonItem> weakItem = item;
    button->addTarget(ControlEvents::touchUpInside, [weakItem](Control&) {
      if (auto item = weakItem.lock()) item->trigger();
    });
    _itemViews.emplace_back(item, button);
  }
  bool done = item->style() == BarButtonItemStyle::done;
  graphics::Font font = item->titleFont().value_or(done ? graphics::Font::boldSystemFont(17)
                                                        : graphics::Font::systemFont(17));
  button->titleLabel()->setFont(font);
  // An image takes the place of the title, which still serves as the accessibility label below.
  button->setTitle(item->image() ? std::nullopt : std::optional<std::string>(item->title()));
  button->setImage(item->image());
  std::optional<graphics::Color> color = item->titleColor() ? item->titleColor() : item->tintColor();
  button->setTitleColor(color);
  button->setTintColor(item->tintColor());
  button->setEnabled(item->isEnabled());
  button->setAccessibilityLabel(item->title());
  Size size = button->sizeThatFits({0, 0});
  // A positive item width replaces the fitted one, but neither may go under 22. The height is held
  // between 30 and 44: a fitted 20 becomes 30 and 60 becomes 44.
  size.width = std::max(item->width() > 0 ? item->width() : size.width, 22.0);
  size.height = std::min(std::max(size.height, 30.0), kHeight);
  button->setFrame({button->frame().origin, size});
  return button;
}

// Rebuilds what the bar shows for the top item: removes the old views, drops cached buttons no
// longer needed, then sets the title, back button and side items, and lays out last because
// placement depends on all of them.
void NavigationBar::reload() {
  for (const auto& view : _leftViews) {
    // A custom view may have been moved to another parent in the meantime, so it is removed only
    // while it is still in this bar.
    if (view->superview().get() == this) view->removeFromSuperview();
  }
  for (const auto& view : _rightViews) {
    if (view->superview().get() == this) view->removeFromSuperview();
  }
  if (_titleView && _titleView->superview().get() == this) _titleView->removeFromSuperview();
  _leftViews.clear();
  _rightViews.clear();
  _titleView.reset();

  std::shared_ptr<NavigationItem> top = topItem();
  // Cached buttons survive only for live items of the current top item, so covering an item with
  // another drops its buttons and uncovering it makes new ones.
  std::erase_if(_itemViews, [&](const auto& entry) {
    std::shared_ptr<BarButtonItem> item = entry.first.lock();
    if (!item || !top) return true;
    const auto& left = top->leftBarButtonItems();
    const auto& right = top->rightBarButtonItems();
    return std::find(left.begin(), left.end(), item) == left.end() &&
           std::find(right.begin(), right.end(), item) == right.end();
  });

  _titleLabel->setFont(_titleFont.value_or(graphics::Font::boldSystemFont(17)));
  _titleLabel->setTextColor(
      _titleColor.value_or(_barStyle == BarStyle::black ? graphics::Color::whiteColor() : graphics::Color::black()));
  // With an empty stack there is no item to read from, so the title and back button are cleared
  // and the rest is skipped.
  if (!top) {
    _titleLabel->setText("");
    _backButtonShown = false;
    _backButton->setHidden(true);
    layoutSubviews();
    return;
  }

  if (top->titleView()) {
    _titleView = top->titleView();
    _titleLabel->setText("");
    _titleLabel->setHidden(true);
    addSubview(_titleView);
  } else {
    _titleLabel->setText(top->title());
    _titleLabel->setHidden(false);
  }

  // Left items normally take the back button's place; both show only if the top item asks for that
  // with leftItemsSupplementBackButton.
  _backButtonShown = backItem() && !top->hidesBackButton() &&
                     (top->leftBarButtonItems().empty() || top->leftItemsSupplementBackButton());
  _backButton->setHidden(!_backButtonShown);
  if (_backButtonShown) {
    std::string title = backTitle();
    _backButton->setTitle(title);
    _backButton->setAccessibilityLabel(title.empty() ? "Back" : title);
    // Only the size matters here; layoutSubviews reads it to place the button and to find where
    // the left items start.
    _backButton->setFrame({_backButton->frame().origin, _backButton->sizeThatFits({0, 0})});
  }

  if (!top->hidesBackButton() || !top->leftBarButtonItems().empty()) {
    for (const auto& item : top->leftBarButtonItems()) {
      // Spaces get no view. placeItems must skip them in the same way, or its views would go out
      // of step with the items.
      if (item->isSpace()) continue;
      std::shared_ptr<View> view = viewForItem(item);
      addSubview(view);
      _leftViews.push_back(view);
    }
  }
  for (const auto& item : top->rightBarButtonItems()) {
    if (item->isSpace()) continue;
    std::shared_ptr<View> view = viewForItem(item);
    addSubview(view);
    _rightViews.push_back(view);
  }
  layoutSubviews();
}

// --- Appearance ---

void NavigationBar::setBarStyle(BarStyle style) {
  _barStyle = style;
  updateBackground();
  // The default title colour depends on the bar style, so the title has to be refreshed as well as
  // the background.
  reload();
}

void NavigationBar::setTranslucent(bool translucent) {
  _translucent = translucent;
  updateBackground();
}

void NavigationBar::setBarTintColor(std::optional<graphics::Color> color) {
  _barTintColor = color;
  updateBackground();
}

void NavigationBar::setBackgroundImage(ImagePtr image) {
  _backgroundImage = std::move(image);
  updateBackground();
}

void NavigationBar::setShadowImage(ImagePtr image) {
  _shadowImage = std::move(image);
  updateBackground();
}

void NavigationBar::setTitleFont(std::optional<graphics::Font> font) {
  _titleFont = std::move(font);
  reload();
}

void NavigationBar::setTitleColor(std::optional<graphics::Color> color) {
  _titleColor = color;
  reload();
}

void NavigationBar::updateBackground() {
  bool hasImage = _backgroundImage != nullptr;
  // Three cases: no image gives the tint colour, an image with an empty size gives a clear bar,
  // and a real image is stretched over a clear background.
  bool clearImage = hasImage && (_backgroundImage->size().width <= 0 || _backgroundImage->size().height <= 0);
  _backgroundImageView->setHidden(!hasImage || clearImage);
  _backgroundImageView->setImage(hasImage && !clearImage ? _backgroundImage : nullptr);
  if (hasImage) {
    _background->setBackgroundColor(graphics::Color::clear());
  } else {
    graphics::Color color = _barTintColor.value_or(_barStyle == BarStyle::black ? graphics::Color::white(0.11)
                                                                                 : graphics::Color::white(0.97));
    // Scales the colour's own alpha, so an opaque tint gets 0.92 and a half-transparent one 0.46.
    if (_translucent) color = color.withAlpha(color.alpha * 0.92);
    _background->setBackgroundColor(color);
  }
  // Without a shadow image the hairline stays; only an image of empty size hides it.
  bool noShadow = _shadowImage && (_shadowImage->size().width <= 0 || _shadowImage->size().height <= 0);
  _hairline->setHidden(noShadow);
  _hairline->setBackgroundColor(graphics::Color::black().withAlpha(0.3));
}

// --- Layout ---

Size NavigationBar::sizeThatFits(Size size) const { return {size.width, kHeight}; }

// Lays views out inwards from one side and returns the edge left for the next neighbour, spacing
// included. From the left at 16, a view 30 wide sits at 16 and the result is 54; from the right at
// 304 it sits at 274 and the result is 266.
double NavigationBar::placeItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool fromLeft,
                                 double start) {
  const std::vector<std::shared_ptr<View>>& views = fromLeft ? _leftViews : _rightViews;
  std::size_t next = 0;
  double x = start;
  double height = bounds().height();
  for (const auto& item : items) {
    // A fixed space moves the edge by its own width alone, with no item spacing added.
    if (item->systemItem() == BarButtonSystemItem::fixedSpace) {
      x += fromLeft ? item->width() : -item->width();
      continue;
    }
    // views holds no entry for a space, so next advances only for items that have a view.
    if (item->isSpace() || next >= views.size()) continue;
    const std::shared_ptr<View>& view = views[next++];
    Size size = itemViewSize(view);
    double left = fromLeft ? x : x - size.width;
    view->setFrame({left, (height - size.height) / 2, size.width, size.height});
    x = fromLeft ? x + size.width + kItemSpacing : x - size.width - kItemSpacing;
  }
  return x;
}

void NavigationBar::layoutSubviews() {
  View::layoutSubviews();
  Rect bounds = this->bounds();
  double width = bounds.width();
  double height = bounds.height();
  // The background reaches up under the status bar.
  double above = std::max(0.0, frame().y());
  // With the bar at y 20 this starts at -20 and is 64 high for a bar of 44; a bar at or above the
  // top edge adds nothing.
  _background->setFrame({0, -above, width, height + above});
  _backgroundImageView->setFrame(_background->bounds());
  _hairline->setFrame({0, height, width, 0.5});

  std::shared_ptr<NavigationItem> top = topItem();
  double leftEdge = kEdgeMargin;
  if (_backButtonShown) {
    Size size = _backButton->frame().size;
    _backButton->setFrame({kBackButtonX, (height - size.height) / 2, size.width, size.height});
    leftEdge = kBackButtonX + size.width + kItemSpacing;
  }
  double rightEdge = width - kEdgeMargin;
  if (top) {
    if (!_leftViews.empty()) leftEdge = placeItems(top->leftBarButtonItems(), true, leftEdge);
    if (!_rightViews.empty()) rightEdge = placeItems(top->rightBarButtonItems(), false, rightEdge);
  }

  std::shared_ptr<View> title = shownTitleView();
  // The label takes its text's width and the bar's full height; a title view keeps its own size,
  // cut to the bar's height.
  Size size = title == _titleLabel ? _titleLabel->sizeThatFits({width, height}) : itemViewSize(title);
  size.height = title == _titleLabel ? height : std::min(size.height, height);
  // Centred in the bar, then pushed clear of the left items. In a bar 320 wide a title of 200
  // starts at 60; with a left edge of 80 it moves to 80, and a right edge of 260 then narrows it
  // to 180.
  double x = (width - size.width) / 2;
  if (x < leftEdge) x = leftEdge;
  // A title, or a title view wider than the room, is narrowed to end where
  // the right items begin.
  if (x + size.width > rightEdge) size.width = std::max(0.0, rightEdge - x);
  title->setFrame({x, (height - size.height) / 2, size.width, size.height});
}

}  // namespace ui
