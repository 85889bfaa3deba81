// A push button: title, title colour, image and background image per control
// state (highlighted, selected, disabled fall back to normal when unset),
// laid out as image then title, centred in the content rectangle.
//
// The title shows in titleLabel(), the image in imageView() and the
// background image behind both; all three are subviews that take no touches,
// so a touch on any of them goes to the button. Subclasses may move the
// parts by overriding the rectangle methods.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"

namespace ui {

enum class ButtonType { custom, system, detailDisclosure, infoLight, infoDark, contactAdd };

class Button : public Control {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;

  static std::shared_ptr<Button> create(ButtonType type = ButtonType::custom);
  static std::shared_ptr<Button> create(const Rect& frame, ButtonType type = ButtonType::custom);

  ButtonType buttonType() const { return _type; }

  // A missing value clears that state's setting.
  void setTitle(std::optional<std::string> title, ControlState state = ControlState::normal);
  std::optional<std::string> title(ControlState state = ControlState::normal) const;
  void setAttributedTitle(std::optional<graphics::AttributedString> title, ControlState state = ControlState::normal);
  std::optional<graphics::AttributedString> attributedTitle(ControlState state = ControlState::normal) const;
  void setTitleColor(std::optional<graphics::Color> color, ControlState state = ControlState::normal);
  std::optional<graphics::Color> titleColor(ControlState state = ControlState::normal) const;
  void setTitleShadowColor(std::optional<graphics::Color> color, ControlState state = ControlState::normal);
  std::optional<graphics::Color> titleShadowColor(ControlState state = ControlState::normal) const;
  void setImage(ImagePtr image, ControlState state = ControlState::normal);
  ImagePtr image(ControlState state = ControlState::normal) const;
  void setBackgroundImage(ImagePtr image, ControlState state = ControlState::normal);
  ImagePtr backgroundImage(ControlState state = ControlState::normal) const;

  // The values for the current state.
  std::optional<std::string> currentTitle() const { return title(state()); }
  graphics::Color currentTitleColor() const;
  ImagePtr currentImage() const { return image(state()); }
  ImagePtr currentBackgroundImage() const { return backgroundImage(state()); }

  std::shared_ptr<Label> titleLabel();
  std::shared_ptr<ImageView> imageView();
  // Which of the button's own parts a view is (without making any part).
  enum class Part { none, title, image, background };
  Part partOf(const View& view) const;

  const EdgeInsets& contentEdgeInsets() const { return _contentEdgeInsets; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  const EdgeInsets& titleEdgeInsets() const { return _titleEdgeInsets; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  const EdgeInsets& imageEdgeInsets() const { return _imageEdgeInsets; }
  void setImageEdgeInsets(const EdgeInsets& insets);

  // Darkening of the image while highlighted or disabled (kept for callers;
  // the renderer draws the picture as it is).
  bool adjustsImageWhenHighlighted() const { return _adjustsImageWhenHighlighted; }
  void setAdjustsImageWhenHighlighted(bool adjusts) { _adjustsImageWhenHighlighted = adjusts; }
  bool adjustsImageWhenDisabled() const { return _adjustsImageWhenDisabled; }
  void setAdjustsImageWhenDisabled(bool adjusts) { _adjustsImageWhenDisabled = adjusts; }
  bool showsTouchWhenHighlighted() const { return _showsTouchWhenHighlighted; }
  void setShowsTouchWhenHighlighted(bool shows) { _showsTouchWhenHighlighted = shows; }

  virtual Rect backgroundRectForBounds(const Rect& bounds) const;
  virtual Rect contentRectForBounds(const Rect& bounds) const;
  virtual Rect titleRectForContentRect(const Rect& contentRect) const;
  virtual Rect imageRectForContentRect(const Rect& contentRect) const;

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 protected:
  Button(const Rect& frame, ButtonType type);
  void stateDidChange() override;
  void tintColorDidChange() override;

 private:
  template <class T>
  using PerState = std::map<unsigned, T>;
  template <class T>
  static std::optional<T> lookup(const PerState<T>& values, ControlState state);
  template <class T>
  static void store(PerState<T>& values, std::optional<T> value, ControlState state);

  void updateContent();
  // The title's size; one of several rows wraps at width when one is given.
  Size titleSize(double width = 0) const;
  Size imageSize() const;
  // The image and title placed together in the content rectangle.
  void placeContent(const Rect& contentRect, Rect* imageRect, Rect* titleRect) const;

  ButtonType _type;
  PerState<std::string> _titles;
  PerState<graphics::AttributedString> _attributedTitles;
  PerState<graphics::Color> _titleColors;
  PerState<graphics::Color> _titleShadowColors;
  PerState<ImagePtr> _images;
  PerState<ImagePtr> _backgroundImages;
  std::shared_ptr<Label> _titleLabel;
  std::shared_ptr<ImageView> _imageView;
  std::shared_ptr<ImageView> _backgroundView;
  EdgeInsets _contentEdgeInsets;
  EdgeInsets _titleEdgeInsets;
  EdgeInsets _imageEdgeInsets;
  bool _adjustsImageWhenHighlighted = true;
  bool _adjustsImageWhenDisabled = true;
  bool _showsTouchWhenHighlighted = false;
};

}  // namespace ui
