/*
 * Holds one screen's bar content and tells observers when it changes. Setters store the new value
 * and then call changed(), so observers read the updated state. Title, title view and flag setters
 * return early on an equal value, while the button setters notify on every call. Those also run
 * watchItems(), which passes changes inside a button on as changes of this item.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace ui {

std::shared_ptr<NavigationItem> NavigationItem::create(std::string title) {
  // The constructor is protected, so std::make_shared could not call it.
  std::shared_ptr<NavigationItem> item(new NavigationItem());
  item->_title = std::move(title);
  return item;
}

void NavigationItem::setTitle(std::string title) {
  if (title == _title) return;
  _title = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  if (view == _titleView) return;
  _titleView = std::move(view);
  changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
  return _leftItems.empty() ? nullptr : _leftItems.front();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  Items items;
  // Null leaves the list empty, which clears the left side.
  if (item) items.push_back(std::move(item));
  setLeftBarButtonItems(std::move(items), animated);
}

void NavigationItem::setLeftBarButtonItems(Items items, bool /*animated*/) {
  // watchItems() dereferences each entry, so nulls must go first: {a, null, b} is stored as {a,
  // b}.
  std::erase(items, nullptr);
  _leftItems = std::move(items);
  watchItems();
  changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
  return _rightItems.empty() ? nullptr : _rightItems.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  Items items;
  if (item) items.push_back(std::move(item));
  setRightBarButtonItems(std::move(items), animated);
}

void NavigationItem::setRightBarButtonItems(Items items, bool /*animated*/) {
  std::erase(items, nullptr);
  _rightItems = std::move(items);
  // Runs after the assignment because it reads the stored lists.
  watchItems();
  changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  _backItem = std::move(item);
  watchItems();
  changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool /*animated*/) {
  if (hides == _hidesBackButton) return;
  _hidesBackButton = hides;
  changed();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool supplements) {
  if (supplements == _leftItemsSupplementBackButton) return;
  _leftItemsSupplementBackButton = supplements;
  changed();
}

foundation::Subscription NavigationItem::observeChanges(std::function<void()> observer) {
  return _observers.add(std::move(observer));
}

void NavigationItem::changed() { _observers.notify(); }

void NavigationItem::watchItems() {
  // Without this, replaced buttons would keep reporting and kept ones would be subscribed twice.
  _itemSubscriptions.clear();
  auto watch = [this](const std::shared_ptr<BarButtonItem>& item) {
    // The item's subscription ends with this one, so this stays valid.
    _itemSubscriptions.push_back(item->observeChanges([this] { changed(); }));
  };
  for (const auto& item : _leftItems) watch(item);
  for (const auto& item : _rightItems) watch(item);
  // Unlike the list entries, the back item may be null.
  if (_backItem) watch(_backItem);
}

}  // namespace ui
