// One on-screen comment as the barrage engine shows it: its decoded text and
// colour, an optional frame colour, and the row the engine gave it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"

class BarrageItem {
 public:
  // An item from a comment element: text from "content", colour from "rgb".
  static std::shared_ptr<BarrageItem> initWithDic(const foundation::Value& element);
  static std::shared_ptr<BarrageItem> create(std::string text, graphics::Color color);

  // "rgb" as the server sends it: "#" and hexadecimal digits, else a decimal
  // integer (a number counts as its decimal digits); 0xRRGGBB of the low 32 bits.
  static graphics::Color changeColorToRGB(const std::string& text);
  static graphics::Color colorOfValue(const foundation::Value& rgb);
  // "content" decoded: "+" is a space, percent escapes are UTF-8 bytes;
  // empty when it does not decode or is not text.
  static std::string decodeContent(const foundation::Value& content);

  const std::string& text() const { return _text; }
  void setText(std::string text) { _text = std::move(text); }
  const graphics::Color& color() const { return _color; }
  void setColor(const graphics::Color& color) { _color = color; }
  // Set for the comment the user has just sent: the engine frames it.
  const std::optional<graphics::Color>& borderColor() const { return _borderColor; }
  void setBorderColor(std::optional<graphics::Color> color) { _borderColor = color; }

  // Engine state: the row (0 = top), its centre from the overlay's top, and
  // whether the item's row has been handed over (or must not be).
  long rowIndex() const { return _rowIndex; }
  void setRowIndex(long row) { _rowIndex = row; }
  double centerY() const { return _centerY; }
  void setCenterY(double centerY) { _centerY = centerY; }
  bool isTriggerNextItem() const { return _triggerNextItem; }
  void setTriggerNextItem(bool trigger) { _triggerNextItem = trigger; }

 private:
  BarrageItem() = default;

  std::string _text;
  graphics::Color _color = graphics::Color::whiteColor();
  std::optional<graphics::Color> _borderColor;
  long _rowIndex = 0;
  double _centerY = 0;
  bool _triggerNextItem = false;
};

using BarrageItemList = std::vector<std::shared_ptr<BarrageItem>>;
