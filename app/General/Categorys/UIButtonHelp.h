// Button set-ups: backgrounds of colours or stretched pictures, titles and
// their colours. Actions are sent on touch up inside.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"

class UIButtonHelp {
 public:
  using Action = std::function<void(ui::Control& sender)>;

  static void setBackgroundColorNormal(ui::Button& button, const graphics::Color& normal,
                                       const graphics::Color& highlighted);
  // Zero insets become (15, 15, 15, 10) (top, left, bottom, right). Named
  // pictures are read without the cache and stretched with the insets; the
  // layer picture is added as an image view centred on the button's centre;
  // the title font is the system font of titleFont points (12 for 0), white
  // with a white shadow at alpha 0.8 offset (1, -1).
  static void buttonWithNormalImageName(ui::Button& button, const std::optional<std::string>& normalImageName,
                                        const std::optional<std::string>& highlightedImageName,
                                        foundation::EdgeInsets edgeInsets,
                                        const std::optional<std::string>& layerImageName,
                                        const std::optional<std::string>& titleName, float titleFont,
                                        Action action);
  // Stretched background pictures of the selected and disabled states; a
  // missing name leaves its state alone.
  static void buttonWithSelectedImageName(ui::Button& button, const std::optional<std::string>& selectedImageName,
                                          const std::optional<std::string>& disabledImageName,
                                          const foundation::EdgeInsets& edgeInsets);
  // A missing colour means white.
  static void buttonWithNormalTitleColor(ui::Button& button, const std::optional<graphics::Color>& normal,
                                         const std::optional<graphics::Color>& highlighted);
  // Moves the button's picture right after its title, both at their own
  // sizes, the pair where the title and picture were (centred in the
  // content rect): an order button's arrow beside "正序". Call it once the
  // title, its font and the picture are set.
  static void placeImageAfterTitle(ui::Button& button);
  // A new button with the title (normal and highlighted), the optional
  // colours, a blue highlighted background and the action.
  static std::shared_ptr<ui::Button> buttonWithTitle(const std::string& title,
                                                     const std::optional<graphics::Color>& titleColor,
                                                     const std::optional<graphics::Color>& backgroundColor,
                                                     Action action);
};
