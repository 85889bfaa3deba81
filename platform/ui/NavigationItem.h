// What a navigation bar shows for one screen: a title or a title view, the
// items on the left and on the right, and the back button that the next
// screen's bar shows for it. Every controller has one (ViewController).
//
// Left items run from the left edge inwards, right items from the right edge
// inwards (the first right item is the rightmost). The bar follows changes
// through observeChanges().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/Forward.h"

namespace ui {

class BarButtonItem;

class NavigationItem : public std::enable_shared_from_this<NavigationItem> {
 public:
  using Items = std::vector<std::shared_ptr<BarButtonItem>>;

  static std::shared_ptr<NavigationItem> create(std::string title = {});

  NavigationItem(const NavigationItem&) = delete;
  NavigationItem& operator=(const NavigationItem&) = delete;

  const std::string& title() const { return _title; }
  void setTitle(std::string title);
  // Shown in place of the title when set.
  const std::shared_ptr<View>& titleView() const { return _titleView; }
  void setTitleView(std::shared_ptr<View> view);

  // The first left (right) item, or nullptr.
  std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  const Items& leftBarButtonItems() const { return _leftItems; }
  void setLeftBarButtonItems(Items items, bool animated = false);
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  const Items& rightBarButtonItems() const { return _rightItems; }
  void setRightBarButtonItems(Items items, bool animated = false);

  // The item the next screen's back button shows; by default a button with
  // this item's title.
  const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return _backItem; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
  bool hidesBackButton() const { return _hidesBackButton; }
  void setHidesBackButton(bool hides, bool animated = false);
  // Left items beside the back button instead of in its place.
  bool leftItemsSupplementBackButton() const { return _leftItemsSupplementBackButton; }
  void setLeftItemsSupplementBackButton(bool supplements);

  // Called after any change of the item or of one of its bar button items.
  [[nodiscard]] foundation::Subscription observeChanges(std::function<void()> observer);

 protected:
  NavigationItem() = default;

 private:
  void changed();
  void watchItems();

  std::string _title;
  std::shared_ptr<View> _titleView;
  Items _leftItems;
  Items _rightItems;
  std::shared_ptr<BarButtonItem> _backItem;
  bool _hidesBackButton = false;
  bool _leftItemsSupplementBackButton = false;
  foundation::ObserverList<> _observers;
  std::vector<foundation::Subscription> _itemSubscriptions;
};

}  // namespace ui
