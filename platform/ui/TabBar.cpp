/*
 * Shows a row of equally wide buttons, one per item, over a background and a thin line at the top
 * edge. New items rebuild the buttons, while a change of item, selection or tint only refreshes
 * them. A tap is reported through onSelectItem and doesn't move the selection itself; the owner
 * does that with setSelectedItem().
 */
#include "platform/ui/TabBar.h"

#include <algorithm>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"

namespace ui {

std::shared_ptr<TabBar> TabBar::create(const Rect& frame) {
  std::shared_ptr<TabBar> bar(new TabBar(frame));
  bar->setup();
  return bar;
}

TabBar::TabBar(const Rect& frame) : View(frame) {}

void TabBar::setup() {
  _background = View::create();
  _background->setUserInteractionEnabled(false);
  addSubview(_background);
  _backgroundImageView = ImageView::create(Rect());
  _backgroundImageView->setHidden(true);
  _background->addSubview(_backgroundImageView);
  _hairline = View::create();
  _hairline->setUserInteractionEnabled(false);
  addSubview(_hairline);
  updateBackground();
}

void TabBar::setItems(Items items, bool /*animated*/) {
  // Null items are dropped first, so indexes count what is left: in {a, null, b}, b has index 1.
  std::erase(items, nullptr);
  _items = std::move(items);
  // The selection survives new items only if it is among them.
  if (_selectedItem && std::find(_items.begin(), _items.end(), _selectedItem) == _items.end()) _selectedItem.reset();
  // Ends the old subscriptions, so items no longer in the bar stop refreshing it.
  _itemSubscriptions.clear();
  for (const auto& item : _items) {
    // The subscription ends with this bar, so this stays valid.
    _itemSubscriptions.push_back(item->observeChanges([this] { refresh(); }));
  }
  rebuild();
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item) {
  // An item that isn't in the bar clears the selection.
  _selectedItem = std::find(_items.begin(), _items.end(), item) == _items.end() ? nullptr : item;
  refresh();
}

std::optional<std::size_t> TabBar::selectedIndex() const {
  auto it = std::find(_items.begin(), _items.end(), _selectedItem);
  if (!_selectedItem || it == _items.end()) return std::nullopt;
  return static_cast<std::size_t>(it - _items.begin());
}

void TabBar::rebuild() {
  for (const auto& button : _buttons) button->removeFromSuperview();
  _buttons.clear();
  // The bar owns the buttons and they own their actions, so a strong pointer here would keep the
  // bar alive for good.
  std::weak_ptr<View> weak = sharedView();
  for (std::size_t i = 0; i < _items.size(); ++i) {
    std::shared_ptr<TabBarButton> button = TabBarButton::create(_items[i]);
    // The index can be captured because a new list of items replaces every button.
    button->addTarget(ControlEvents::touchUpInside, [weak, i](Control&) {
      auto self = std::static_pointer_cast<TabBar>(weak.lock());
      if (self && self->onSelectItem) self->onSelectItem(i);
    });
    addSubview(button);
    _buttons.push_back(button);
  }
  layoutSubviews();
  refresh();
}

void TabBar::refresh() {
  graphics::Color selected = tintColor();
  graphics::Color unselected = _unselectedTint.value_or(graphics::Color::white(0.57));
  for (const auto& button : _buttons) button->update(button->item() == _selectedItem, selected, unselected);
}

void TabBar::tintColorDidChange() { refresh(); }

void TabBar::setUnselectedItemTintColor(std::optional<graphics::Color> color) {
  _unselectedTint = color;
  refresh();
}

void TabBar::setBarTintColor(std::optional<graphics::Color> color) {
  _barTintColor = color;
  updateBackground();
}

void TabBar::setTranslucent(bool translucent) {
  _translucent = translucent;
  updateBackground();
}

void TabBar::setBackgroundImage(ImagePtr image) {
  _backgroundImage = std::move(image);
  updateBackground();
}

void TabBar::setShadowImage(ImagePtr image) {
  _shadowImage = std::move(image);
  updateBackground();
}

void TabBar::updateBackground() {
  bool hasImage = _backgroundImage != nullptr;
  // An image without area shows nothing but still counts as a background, so it makes the bar
  // transparent.
  bool clearImage = hasImage && (_backgroundImage->size().width <= 0 || _backgroundImage->size().height <= 0);
  _backgroundImageView->setHidden(!hasImage || clearImage);
  _backgroundImageView->setImage(hasImage && !clearImage ? _backgroundImage : nullptr);
  if (hasImage) {
    _background->setBackgroundColor(graphics::Color::clear());
  } else {
    graphics::Color color = _barTintColor.value_or(graphics::Color::white(0.97));
    // Scales the colour's own alpha, so a tint at 0.5 ends at 0.46.
    if (_translucent) color = color.withAlpha(color.alpha * 0.92);
    _background->setBackgroundColor(color);
  }
  // A shadow image without area hides the line.
  bool noShadow = _shadowImage && (_shadowImage->size().width <= 0 || _shadowImage->size().height <= 0);
  _hairline->setHidden(noShadow);
  _hairline->setBackgroundColor(graphics::Color::black().withAlpha(0.3));
}

Size TabBar::sizeThatFits(Size size) const { return {size.width, kHeight}; }

void TabBar::layoutSubviews() {
  View::layoutSubviews();
  Rect bounds = this->bounds();
  _background->setFrame(bounds);
  _backgroundImageView->setFrame(_background->bounds());
  // Lies just above the bar, outside its bounds, so it covers none of the buttons.
  _hairline->setFrame({0, -0.5, bounds.width(), 0.5});
  // Also avoids dividing by zero below.
  if (_buttons.empty()) return;
  // Five buttons in 320 points are 64 wide each, and the third starts at 128.
  double width = bounds.width() / static_cast<double>(_buttons.size());
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    _buttons[i]->setFrame({width * static_cast<double>(i), 0, width, bounds.height()});
    _buttons[i]->layoutSubviews();
  }
}

}  // namespace ui
