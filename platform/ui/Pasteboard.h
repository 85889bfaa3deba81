// The general pasteboard: one process-wide slot for a text and one for a
// picture, shared by every screen (copy in a text view, paste in another,
// "copy link" buttons). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Image.h"

namespace ui {

class Pasteboard {
 public:
  static Pasteboard& general();

  // nullopt when no text was put there.
  const std::optional<std::string>& string() const { return _string; }
  void setString(std::string text);
  const std::shared_ptr<const graphics::Image>& image() const { return _image; }
  void setImage(std::shared_ptr<const graphics::Image> image);
  bool hasStrings() const { return _string.has_value(); }
  bool hasImages() const { return _image != nullptr; }
  // Goes up with every change, so a reader can tell something new came.
  long changeCount() const { return _changeCount; }
  void clear();

 private:
  Pasteboard() = default;

  std::optional<std::string> _string;
  std::shared_ptr<const graphics::Image> _image;
  long _changeCount = 0;
};

}  // namespace ui
