/*
 * Builds one tab's picture, title and badge and keeps them in place. create() runs setup(), which
 * makes the subviews that update() and layoutSubviews() later use without null checks. update()
 * copies the item's values into those subviews and lays them out at once, because the picture's
 * and badge's sizes depend on what was just set. Nothing here observes the item, so whoever owns
 * the button calls update() after a change.
 */
#include "platform/ui/TabBarButton.h"

#include <algorithm>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TabBarItem.h"

namespace ui {

namespace {

constexpr double kImageCenterY = 20;
constexpr double kTitleHeight = 12;
constexpr double kTitleBottom = 3;
constexpr double kBadgeOffsetX = 6;
constexpr double kBadgeTop = 2;
constexpr double kBadgePadding = 5;

}  // namespace

std::shared_ptr<TabBarButton> TabBarButton::create(std::shared_ptr<TabBarItem> item) {
  // The constructor is protected, so std::make_shared could not reach it.
  std::shared_ptr<TabBarButton> button(new TabBarButton(std::move(item)));
  button->setup();
  return button;
}

TabBarButton::TabBarButton(std::shared_ptr<TabBarItem> item) : Control(Rect()), _item(std::move(item)) {}

void TabBarButton::setup() {
  _imageView = ImageView::create(Rect());
  _imageView->setContentMode(ContentMode::center);
  _imageView->setUserInteractionEnabled(false);
  addSubview(_imageView);
  _titleLabel = Label::create(Rect());
  _titleLabel->setFont(graphics::Font::systemFont(10));
  _titleLabel->setTextAlignment(graphics::TextAlignment::center);
  _titleLabel->setUserInteractionEnabled(false);
  addSubview(_titleLabel);
  _badgeView = View::create();
  _badgeView->setUserInteractionEnabled(false);
  _badgeView->layer()->setCornerRadius(kBadgeHeight / 2);
  _badgeView->setHidden(true);
  addSubview(_badgeView);
  _badgeLabel = Label::create(Rect());
  _badgeLabel->setFont(graphics::Font::systemFont(13));
  _badgeLabel->setTextColor(graphics::Color::whiteColor());
  _badgeLabel->setTextAlignment(graphics::TextAlignment::center);
  _badgeView->addSubview(_badgeLabel);
}

void TabBarButton::update(bool selected, const graphics::Color& selectedColor,
                          const graphics::Color& unselectedColor) {
  setSelected(selected);
  setEnabled(_item->isEnabled());
  graphics::Color tint = selected ? selectedColor : unselectedColor;
  _imageView->setTintColor(tint);
  _imageView->setImage(selected && _item->selectedImage() ? _item->selectedImage() : _item->image());
  // The title's fallback is per state: an item with just a normal title colour still gets
  // selectedColor while selected.
  std::optional<graphics::Color> titleColor = selected ? _item->selectedTitleColor() : _item->titleColor();
  _titleLabel->setTextColor(titleColor.value_or(tint));
  _titleLabel->setFont(_item->titleFont().value_or(graphics::Font::systemFont(10)));
  _titleLabel->setText(_item->title());
  setAccessibilityLabel(_item->title());

  const std::optional<std::string>& badge = _item->badgeValue();
  _badgeView->setHidden(!badge.has_value());
  _badgeView->setBackgroundColor(_item->badgeColor().value_or(graphics::Color::rgb255(255, 59, 48)));
  // No badge and an empty badge both leave an empty text here; the hidden flag set above tells
  // them apart, and layoutSubviews() draws the dot for the empty one.
  _badgeLabel->setText(badge.value_or(""));
  layoutSubviews();
}

void TabBarButton::layoutSubviews() {
  Control::layoutSubviews();
  Rect bounds = this->bounds();
  const EdgeInsets& insets = _item->imageInsets();
  Size imageSize{kImageSide, kImageSide};
  if (auto image = _imageView->image()) {
    imageSize = image->size();
    // Each side is capped on its own: a 40 x 60 picture in a button 75 x 49 gets a 40 x 49 frame.
    imageSize.width = std::min(imageSize.width, bounds.width());
    imageSize.height = std::min(imageSize.height, bounds.height());
  }
  // Insets move the picture and never resize it. Left 6 and right 0 shift it 6 to the right; equal
  // insets cancel out.
  double imageX = bounds.midX() - imageSize.width / 2 + insets.left - insets.right;
  double imageY = kImageCenterY - imageSize.height / 2 + insets.top - insets.bottom;
  _imageView->setFrame({imageX, imageY, imageSize.width, imageSize.height});

  Point adjust = _item->titlePositionAdjustment();
  // In a button 49 high the title spans 34 to 46 before the item's adjustment.
  _titleLabel->setFrame(
      {adjust.x, bounds.height() - kTitleHeight - kTitleBottom + adjust.y, bounds.width(), kTitleHeight});

  if (!_badgeView->isHidden()) {
    bool dot = _badgeLabel->text().empty();
    double height = dot ? kDotSide : kBadgeHeight;
    // A text 20 wide gives a badge of 30; one 6 wide would give 16 and is raised to 18, a full
    // circle.
    double width = dot ? kDotSide
                       : std::max(kBadgeHeight, _badgeLabel->sizeThatFits({200, kBadgeHeight}).width + 2 * kBadgePadding);
    _badgeView->layer()->setCornerRadius(height / 2);
    _badgeView->setFrame({bounds.midX() + kBadgeOffsetX, kBadgeTop, width, height});
    _badgeLabel->setFrame({0, 0, width, height});
  }
}

}  // namespace ui
