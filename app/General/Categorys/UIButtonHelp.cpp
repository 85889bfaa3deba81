/*
 * Sets per-state backgrounds, titles and colours on a button passed in, or on a new one in
 * buttonWithTitle. Pictures come from UIImageHelp: colours as small solid pictures, names as files
 * that are loaded and then made stretchable. What is configured lives on the button, so the
 * helpers can be called one after another, and a later call replaces what an earlier one set for
 * the same state.
 */
#include "app/General/Categorys/UIButtonHelp.h"

#include "app/General/Categorys/UIImageHelp.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using ui::ControlState;

namespace {

// A missing name leaves the state's background as it was. A name whose file isn't found differs:
// the null picture passes through stretchableImage and is set on the button.
void setStretchedBackground(ui::Button& button, const std::optional<std::string>& imageName,
                            const foundation::EdgeInsets& insets, ControlState state) {
  if (!imageName) return;
  button.setBackgroundImage(UIImageHelp::stretchableImage(UIImageHelp::imageNoCache(*imageName), insets), state);
}

}  // namespace

// Colours go in as pictures because a background picture is set per state, while
// setBackgroundColor takes no state.
void UIButtonHelp::setBackgroundColorNormal(ui::Button& button, const graphics::Color& normal,
                                            const graphics::Color& highlighted) {
  button.setBackgroundImage(UIImageHelp::imageWithColor(normal), ControlState::normal);
  button.setBackgroundImage(UIImageHelp::imageWithColor(highlighted), ControlState::highlighted);
}

void UIButtonHelp::buttonWithNormalImageName(ui::Button& button, const std::optional<std::string>& normalImageName,
                                             const std::optional<std::string>& highlightedImageName,
                                             foundation::EdgeInsets edgeInsets,
                                             const std::optional<std::string>& layerImageName,
                                             const std::optional<std::string>& titleName, float titleFont,
                                             Action action) {
  // Only insets that are zero on all four sides are replaced. Of the replacement, stretchableImage
  // uses left and top, so both caps become 15.
  if (edgeInsets == foundation::EdgeInsets{}) edgeInsets = {15, 15, 15, 10};
  setStretchedBackground(button, normalImageName, edgeInsets, ControlState::normal);
  setStretchedBackground(button, highlightedImageName, edgeInsets, ControlState::highlighted);
  if (layerImageName) {
    auto layerImage = ui::ImageView::create(graphics::Image::named(*layerImageName));
    // The size is settled before the centre, since resizing afterwards could move the picture off
    // the middle.
    layerImage->sizeToFit();
    // Centred on the button in its own space.
    layerImage->setCenter(button.bounds().center());
    // Each call with a layer name adds another image view, so a second call on the same button
    // puts one more on top.
    button.addSubview(layerImage);
  }
  if (titleName) {
    button.setTitle(*titleName, ControlState::normal);
    button.setTitle(*titleName, ControlState::highlighted);
  }
  const auto label = button.titleLabel();
  label->setFont(graphics::Font::systemFont(titleFont == 0 ? 12 : titleFont));
  label->setTextColor(graphics::Color::whiteColor());
  label->setShadowColor(graphics::Color::white(1, 0.8));
  label->setShadowOffset({1, -1});
  // An empty action registers no target, and a target set earlier isn't removed here.
  if (action) button.addTarget(ui::ControlEvents::touchUpInside, std::move(action));
}

// Zero insets aren't replaced by (15, 15, 15, 10) here; stretchableImage then falls back to 12 for
// both caps.
void UIButtonHelp::buttonWithSelectedImageName(ui::Button& button,
                                               const std::optional<std::string>& selectedImageName,
                                               const std::optional<std::string>& disabledImageName,
                                               const foundation::EdgeInsets& edgeInsets) {
  setStretchedBackground(button, selectedImageName, edgeInsets, ControlState::selected);
  setStretchedBackground(button, disabledImageName, edgeInsets, ControlState::disabled);
}

void UIButtonHelp::buttonWithNormalTitleColor(ui::Button& button, const std::optional<graphics::Color>& normal,
                                              const std::optional<graphics::Color>& highlighted) {
  // The fallback to white is written too, so passing nullopt overwrites a colour set before.
  button.setTitleColor(normal.value_or(graphics::Color::whiteColor()), ControlState::normal);
  button.setTitleColor(highlighted.value_or(graphics::Color::whiteColor()), ControlState::highlighted);
}

std::shared_ptr<ui::Button> UIButtonHelp::buttonWithTitle(const std::string& title,
                                                          const std::optional<graphics::Color>& titleColor,
                                                          const std::optional<graphics::Color>& backgroundColor,
                                                          Action action) {
  auto button = ui::Button::create(ui::ButtonType::custom);
  button->setTitle(title, ControlState::normal);
  button->setTitle(title, ControlState::highlighted);
  // Without a colour the button keeps its default title colours.
  if (titleColor) {
    button->setTitleColor(*titleColor, ControlState::normal);
    button->setTitleColor(*titleColor, ControlState::highlighted);
  }
  if (backgroundColor) button->setBackgroundColor(*backgroundColor);
  // The blue is set on each button made here, whether or not a background colour was given.
  button->setBackgroundImage(UIImageHelp::imageWithColor(graphics::Color::rgba(0, 0, 1)), ControlState::highlighted);
  if (action) button->addTarget(ui::ControlEvents::touchUpInside, std::move(action));
  return button;
}

void UIButtonHelp::placeImageAfterTitle(ui::Button& button) {
  const auto image = button.currentImage();
  // A button without a picture counts as width 0, so its title stays where it is.
  const double imageWidth = image ? image->size().width : 0;
  // The label is asked for its fitting width instead of its frame, so the result doesn't hang on a
  // layout pass.
  const double titleWidth = button.titleLabel()->sizeThatFits({0, 0}).width;
  // Opposite insets on left and right shift a part without resizing it. With a picture 10 wide and
  // a title 40 wide, the title moves 10 to the left and the picture 40 to the right, which swaps
  // their order.
  button.setTitleEdgeInsets({0, -imageWidth, 0, imageWidth});
  button.setImageEdgeInsets({0, titleWidth, 0, -titleWidth});
}
