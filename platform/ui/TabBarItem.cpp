/*
 * Holds one tab's values and tells the observers when they are set. Setters store first and notify
 * afterwards, so an observer reading the item sees the new value. Title, pictures, badge text and
 * enabled state notify only on a real change; colours, font, title offset and insets notify on
 * every call.
 */
#include "platform/ui/TabBarItem.h"

namespace ui {

std::shared_ptr<TabBarItem> TabBarItem::create(std::string title, ImagePtr image, ImagePtr selectedImage) {
  std::shared_ptr<TabBarItem> item(new TabBarItem());
  // Fields are filled directly, as nobody can observe the item yet.
  item->_title = std::move(title);
  item->_image = std::move(image);
  item->_selectedImage = std::move(selectedImage);
  return item;
}

void TabBarItem::setTitle(std::string title) {
  if (title == _title) return;
  _title = std::move(title);
  changed();
}

void TabBarItem::setImage(ImagePtr image) {
  // Compares pointers: another image object with the same pixels counts as a change.
  if (image == _image) return;
  _image = std::move(image);
  changed();
}

void TabBarItem::setSelectedImage(ImagePtr image) {
  if (image == _selectedImage) return;
  _selectedImage = std::move(image);
  changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> value) {
  // Unset and empty differ, so going from no badge to the dot notifies.
  if (value == _badgeValue) return;
  _badgeValue = std::move(value);
  changed();
}

void TabBarItem::setBadgeColor(std::optional<graphics::Color> color) {
  _badgeColor = color;
  changed();
}

void TabBarItem::setEnabled(bool enabled) {
  if (enabled == _enabled) return;
  _enabled = enabled;
  changed();
}

void TabBarItem::setTitleColor(std::optional<graphics::Color> color) {
  _titleColor = color;
  changed();
}

void TabBarItem::setSelectedTitleColor(std::optional<graphics::Color> color) {
  _selectedTitleColor = color;
  changed();
}

void TabBarItem::setTitleFont(std::optional<graphics::Font> font) {
  _titleFont = std::move(font);
  changed();
}

void TabBarItem::setTitlePositionAdjustment(foundation::Point offset) {
  _titlePositionAdjustment = offset;
  changed();
}

void TabBarItem::setImageInsets(const foundation::EdgeInsets& insets) {
  _imageInsets = insets;
  changed();
}

foundation::Subscription TabBarItem::observeChanges(std::function<void()> observer) {
  return _observers.add(std::move(observer));
}

}  // namespace ui
