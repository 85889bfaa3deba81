// The badge pictures of books: by gx_type and by serial status.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/graphics/Forward.h"

class UIImageGx_type {
 public:
  // The badge of a gx_type 1...10 (a number or its text); nullptr otherwise.
  static std::shared_ptr<const graphics::Image> imageWithGx_type(const foundation::Value& gxType);
  // "1" serialising, "2" stopped, anything else finished; nullopt serialising.
  static std::shared_ptr<const graphics::Image> imageWithStatus(const std::optional<std::string>& status);

  static std::optional<std::string> imageNameWithGx_type(const foundation::Value& gxType);
  static std::string imageNameWithStatus(const std::optional<std::string>& status);
};
