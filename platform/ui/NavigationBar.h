// The bar at the top of a navigation controller: the top navigation item's
// title (or title view) in the middle, narrowed to the room the items leave;
// its left items or a back button on the left, its right items on the right.
//
// The bar keeps a stack of navigation items; the back button shows the item
// below the top one (its back item's title, else its title, else "Back") and
// calls onBackButton when tapped. The bar rebuilds what it shows whenever the
// stack or one of its items changes, so the texts are current at once.
//
// Its background is its first subview (apps fade it to make the bar
// transparent) and extends upwards under the status bar; a background image
// of zero size makes it clear, a shadow image of zero size removes the
// hairline under the bar.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Subscription.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace ui {

class NavigationItem;
class BarButtonItem;

enum class BarStyle { defaultStyle, black };

class NavigationBar : public View {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;
  using Items = std::vector<std::shared_ptr<NavigationItem>>;

  static constexpr double kHeight = 44;
  // From each side to the first item, and between items.
  static constexpr double kEdgeMargin = 16;
  static constexpr double kItemSpacing = 8;

  static std::shared_ptr<NavigationBar> create(const Rect& frame = {});

  const Items& items() const { return _items; }
  void setItems(Items items, bool animated = false);
  void pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool animated = false);
  std::shared_ptr<NavigationItem> popNavigationItem(bool animated = false);
  std::shared_ptr<NavigationItem> topItem() const;
  std::shared_ptr<NavigationItem> backItem() const;

  BarStyle barStyle() const { return _barStyle; }
  void setBarStyle(BarStyle style);
  bool isTranslucent() const { return _translucent; }
  void setTranslucent(bool translucent);
  const std::optional<graphics::Color>& barTintColor() const { return _barTintColor; }
  void setBarTintColor(std::optional<graphics::Color> color);
  const ImagePtr& backgroundImage() const { return _backgroundImage; }
  void setBackgroundImage(ImagePtr image);
  const ImagePtr& shadowImage() const { return _shadowImage; }
  void setShadowImage(ImagePtr image);
  // The title's font and colour (bold 17, black or white by bar style).
  const std::optional<graphics::Font>& titleFont() const { return _titleFont; }
  void setTitleFont(std::optional<graphics::Font> font);
  const std::optional<graphics::Color>& titleColor() const { return _titleColor; }
  void setTitleColor(std::optional<graphics::Color> color);

  // What the bar shows now.
  const std::shared_ptr<View>& backgroundView() const { return _background; }
  const std::shared_ptr<Label>& titleLabel() const { return _titleLabel; }
  // The top item's title view when it has one, else the title label.
  std::shared_ptr<View> shownTitleView() const;
  // nullptr when no back button shows.
  std::shared_ptr<Button> backButton() const { return _backButtonShown ? _backButton : nullptr; }
  // The views of the left and right items, spaces left out, in item order.
  const std::vector<std::shared_ptr<View>>& leftItemViews() const { return _leftViews; }
  const std::vector<std::shared_ptr<View>>& rightItemViews() const { return _rightViews; }

  // Called when the back button is tapped (the navigation controller pops).
  std::function<void()> onBackButton;

  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;

 protected:
  explicit NavigationBar(const Rect& frame);

 private:
  void setup();
  void reload();
  void updateBackground();
  std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item);
  double placeItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool fromLeft, double start);
  std::string backTitle() const;

  Items _items;
  std::vector<foundation::Subscription> _itemSubscriptions;
  BarStyle _barStyle = BarStyle::defaultStyle;
  bool _translucent = true;
  std::optional<graphics::Color> _barTintColor;
  ImagePtr _backgroundImage;
  ImagePtr _shadowImage;
  std::optional<graphics::Font> _titleFont;
  std::optional<graphics::Color> _titleColor;

  std::shared_ptr<View> _background;
  std::shared_ptr<ImageView> _backgroundImageView;
  std::shared_ptr<View> _hairline;
  std::shared_ptr<Label> _titleLabel;
  std::shared_ptr<View> _titleView;
  std::shared_ptr<Button> _backButton;
  bool _backButtonShown = false;
  std::vector<std::shared_ptr<View>> _leftViews;
  std::vector<std::shared_ptr<View>> _rightViews;
  // Views made for items, keyed by item, so a rebuild keeps them.
  std::vector<std::pair<std::weak_ptr<BarButtonItem>, std::shared_ptr<View>>> _itemViews;
};

}  // namespace ui
