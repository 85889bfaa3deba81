// One tab of a tab bar: a title, a picture and a picture for the selected
// state, and a badge (a short text in a red bubble at the picture's top
// right). Every controller has one (ViewController); the tab bar follows its
// changes through observeChanges().
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Forward.h"

namespace ui {

class TabBarItem : public std::enable_shared_from_this<TabBarItem> {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;

  static std::shared_ptr<TabBarItem> create(std::string title = {}, ImagePtr image = nullptr,
                                            ImagePtr selectedImage = nullptr);

  TabBarItem(const TabBarItem&) = delete;
  TabBarItem& operator=(const TabBarItem&) = delete;

  const std::string& title() const { return _title; }
  void setTitle(std::string title);
  const ImagePtr& image() const { return _image; }
  void setImage(ImagePtr image);
  // The picture while selected; the normal picture when unset.
  const ImagePtr& selectedImage() const { return _selectedImage; }
  void setSelectedImage(ImagePtr image);
  // No badge when unset; an empty text shows a small dot.
  const std::optional<std::string>& badgeValue() const { return _badgeValue; }
  void setBadgeValue(std::optional<std::string> value);
  // Red by default.
  const std::optional<graphics::Color>& badgeColor() const { return _badgeColor; }
  void setBadgeColor(std::optional<graphics::Color> color);
  bool isEnabled() const { return _enabled; }
  void setEnabled(bool enabled);
  long tag() const { return _tag; }
  void setTag(long tag) { _tag = tag; }

  // Title colours and font for the normal and selected states; the tab bar's
  // own colours when unset.
  const std::optional<graphics::Color>& titleColor() const { return _titleColor; }
  void setTitleColor(std::optional<graphics::Color> color);
  const std::optional<graphics::Color>& selectedTitleColor() const { return _selectedTitleColor; }
  void setSelectedTitleColor(std::optional<graphics::Color> color);
  const std::optional<graphics::Font>& titleFont() const { return _titleFont; }
  void setTitleFont(std::optional<graphics::Font> font);
  // Moves the title from its place under the picture.
  foundation::Point titlePositionAdjustment() const { return _titlePositionAdjustment; }
  void setTitlePositionAdjustment(foundation::Point offset);
  const foundation::EdgeInsets& imageInsets() const { return _imageInsets; }
  void setImageInsets(const foundation::EdgeInsets& insets);

  [[nodiscard]] foundation::Subscription observeChanges(std::function<void()> observer);

 protected:
  TabBarItem() = default;

 private:
  void changed() { _observers.notify(); }

  std::string _title;
  ImagePtr _image;
  ImagePtr _selectedImage;
  std::optional<std::string> _badgeValue;
  std::optional<graphics::Color> _badgeColor;
  bool _enabled = true;
  long _tag = 0;
  std::optional<graphics::Color> _titleColor;
  std::optional<graphics::Color> _selectedTitleColor;
  std::optional<graphics::Font> _titleFont;
  foundation::Point _titlePositionAdjustment;
  foundation::EdgeInsets _imageInsets;
  foundation::ObserverList<> _observers;
};

}  // namespace ui
