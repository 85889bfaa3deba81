// The bar of tabs at the bottom of a tab bar controller: one button per tab
// item, side by side in equal widths, the selected one in the tint colour.
//
// A tap on an enabled tab calls onSelectItem with its index; the owner
// decides whether to select it (setSelectedItem). The bar follows changes of
// its items at once. Its background is its first subview, with a hairline
// along its top edge.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Subscription.h"
#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace ui {

class TabBarItem;
class TabBarButton;

class TabBar : public View {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;
  using Items = std::vector<std::shared_ptr<TabBarItem>>;

  static constexpr double kHeight = 49;

  static std::shared_ptr<TabBar> create(const Rect& frame = {});

  const Items& items() const { return _items; }
  void setItems(Items items, bool animated = false);
  std::shared_ptr<TabBarItem> selectedItem() const { return _selectedItem; }
  // An item not on the bar selects none.
  void setSelectedItem(const std::shared_ptr<TabBarItem>& item);
  std::optional<std::size_t> selectedIndex() const;

  // Grey when unset.
  const std::optional<graphics::Color>& unselectedItemTintColor() const { return _unselectedTint; }
  void setUnselectedItemTintColor(std::optional<graphics::Color> color);
  const std::optional<graphics::Color>& barTintColor() const { return _barTintColor; }
  void setBarTintColor(std::optional<graphics::Color> color);
  bool isTranslucent() const { return _translucent; }
  void setTranslucent(bool translucent);
  const ImagePtr& backgroundImage() const { return _backgroundImage; }
  void setBackgroundImage(ImagePtr image);
  const ImagePtr& shadowImage() const { return _shadowImage; }
  void setShadowImage(ImagePtr image);

  const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return _buttons; }
  const std::shared_ptr<View>& backgroundView() const { return _background; }

  // A tap on the tab at this index.
  std::function<void(std::size_t index)> onSelectItem;

  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;

 protected:
  explicit TabBar(const Rect& frame);
  void tintColorDidChange() override;

 private:
  void setup();
  void rebuild();
  void refresh();
  void updateBackground();

  Items _items;
  std::shared_ptr<TabBarItem> _selectedItem;
  std::vector<foundation::Subscription> _itemSubscriptions;
  std::vector<std::shared_ptr<TabBarButton>> _buttons;
  std::optional<graphics::Color> _unselectedTint;
  std::optional<graphics::Color> _barTintColor;
  bool _translucent = true;
  ImagePtr _backgroundImage;
  ImagePtr _shadowImage;
  std::shared_ptr<View> _background;
  std::shared_ptr<ImageView> _backgroundImageView;
  std::shared_ptr<View> _hairline;
};

}  // namespace ui
