// The button a tab bar shows for one tab item: its picture, its title under
// it and its badge at the picture's top right. Made and updated by TabBar.
#pragma once

#include <memory>

#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

namespace ui {

class TabBarItem;

class TabBarButton : public Control {
 public:
  static constexpr double kImageSide = 30;
  static constexpr double kBadgeHeight = 18;
  static constexpr double kDotSide = 10;

  static std::shared_ptr<TabBarButton> create(std::shared_ptr<TabBarItem> item);

  const std::shared_ptr<TabBarItem>& item() const { return _item; }
  // Shows the item's current values for the selected state and colours.
  void update(bool selected, const graphics::Color& selectedColor, const graphics::Color& unselectedColor);

  const std::shared_ptr<ImageView>& imageView() const { return _imageView; }
  const std::shared_ptr<Label>& titleLabel() const { return _titleLabel; }
  // Hidden while the item has no badge.
  const std::shared_ptr<View>& badgeView() const { return _badgeView; }
  const std::shared_ptr<Label>& badgeLabel() const { return _badgeLabel; }

  void layoutSubviews() override;

 protected:
  explicit TabBarButton(std::shared_ptr<TabBarItem> item);

 private:
  void setup();

  std::shared_ptr<TabBarItem> _item;
  std::shared_ptr<ImageView> _imageView;
  std::shared_ptr<Label> _titleLabel;
  std::shared_ptr<View> _badgeView;
  std::shared_ptr<Label> _badgeLabel;
};

}  // namespace ui
