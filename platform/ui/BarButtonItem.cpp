/*
 * Holds what one button or gap on a bar consists of, and tells observers when it changes. The
 * create functions fill the fields directly, before anyone can observe the item; later changes go
 * through the setters, which store the value and then call changed(). A bar can follow an item
 * with observeChanges() and run its action with trigger().
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace ui {

std::shared_ptr<BarButtonItem> BarButtonItem::create(std::string title, BarButtonItemStyle style, Action action) {
  std::shared_ptr<BarButtonItem> item(new BarButtonItem());
  item->_title = std::move(title);
  item->_style = style;
  item->_action = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::create(ImagePtr image, BarButtonItemStyle style, Action action) {
  std::shared_ptr<BarButtonItem> item(new BarButtonItem());
  item->_image = std::move(image);
  item->_style = style;
  item->_action = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::create(BarButtonSystemItem systemItem, Action action) {
  std::shared_ptr<BarButtonItem> item(new BarButtonItem());
  item->_systemItem = systemItem;
  // The title is copied from the system item once; setTitle() can replace it later without
  // changing which system item this is.
  item->_title = systemItemTitle(systemItem);
  item->_style = systemItem == BarButtonSystemItem::done ? BarButtonItemStyle::done : BarButtonItemStyle::plain;
  item->_action = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithCustomView(std::shared_ptr<View> customView) {
  std::shared_ptr<BarButtonItem> item(new BarButtonItem());
  item->_customView = std::move(customView);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
  auto item = create(BarButtonSystemItem::fixedSpace);
  item->_width = width;
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() { return create(BarButtonSystemItem::flexibleSpace); }

std::string BarButtonItem::systemItemTitle(BarButtonSystemItem item) {
  switch (item) {
    case BarButtonSystemItem::done: return "Done";
    case BarButtonSystemItem::cancel: return "Cancel";
    case BarButtonSystemItem::edit: return "Edit";
    case BarButtonSystemItem::save: return "Save";
    case BarButtonSystemItem::add: return "+";
    case BarButtonSystemItem::undo: return "Undo";
    case BarButtonSystemItem::redo: return "Redo";
    // The spaces end up here, as does any other system item without a text above, and get an empty
    // title.
    default: return {};
  }
}

bool BarButtonItem::isSpace() const {
  // Decided by the system item alone, so a space with a title or a custom view still counts as a
  // space.
  return _systemItem == BarButtonSystemItem::fixedSpace || _systemItem == BarButtonSystemItem::flexibleSpace;
}

void BarButtonItem::setTitle(std::string title) {
  // An equal value returns early, so observers are not made to update for nothing.
  if (title == _title) return;
  _title = std::move(title);
  changed();
}

void BarButtonItem::setImage(ImagePtr image) {
  if (image == _image) return;
  _image = std::move(image);
  changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
  // Compares pointers, so another view object counts as a change even if it looks the same.
  if (view == _customView) return;
  _customView = std::move(view);
  changed();
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
  if (style == _style) return;
  _style = style;
  changed();
}

void BarButtonItem::setWidth(double width) {
  if (width == _width) return;
  _width = width;
  changed();
}

void BarButtonItem::setEnabled(bool enabled) {
  if (enabled == _enabled) return;
  _enabled = enabled;
  changed();
}

void BarButtonItem::setTintColor(std::optional<graphics::Color> color) {
  // Unlike the setters above, this one and the two after it do not compare, so observers are
  // notified on each call, even with the same value.
  _tintColor = color;
  changed();
}

void BarButtonItem::setTitleFont(std::optional<graphics::Font> font) {
  _titleFont = std::move(font);
  changed();
}

void BarButtonItem::setTitleColor(std::optional<graphics::Color> color) {
  _titleColor = color;
  changed();
}

void BarButtonItem::trigger() {
  if (!_enabled || !_action) return;
  // The action may replace the bar's items and so release this one; the extra reference keeps it
  // valid until the action returns.
  auto protector = shared_from_this();
  _action(*this);
}

foundation::Subscription BarButtonItem::observeChanges(std::function<void()> observer) {
  // The observer is not told what changed, so it has to read the item again; the setters store the
  // new value before notifying.
  return _observers.add(std::move(observer));
}

void BarButtonItem::changed() { _observers.notify(); }

}  // namespace ui
