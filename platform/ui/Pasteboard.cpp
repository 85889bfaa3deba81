/*
 * Moves each new value into its slot and raises one shared count, which clear() also raises when
 * both slots were already empty.
 */
#include "platform/ui/Pasteboard.h"

namespace ui {

Pasteboard& Pasteboard::general() {
  static Pasteboard pasteboard;
  return pasteboard;
}

void Pasteboard::setString(std::string text) {
  _string = std::move(text);
  ++_changeCount;
}

void Pasteboard::setImage(std::shared_ptr<const graphics::Image> image) {
  _image = std::move(image);
  ++_changeCount;
}

void Pasteboard::clear() {
  _string.reset();
  _image.reset();
  ++_changeCount;
}

}  // namespace ui
