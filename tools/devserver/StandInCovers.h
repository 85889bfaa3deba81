// Covers served in place of the drawn ones when the "picture.covers" setting
// asks, for the benches of what pictures cost: "sparse" is a PNG of about
// 16 KB declaring 11585 x 11585 one-bit grey pixels (just inside the limit of
// one picture), "large" an honest 2000 x 2800 JPEG, "large-png" the same
// picture as a PNG. Made once, kept.
#pragma once

#include <optional>
#include <string_view>

#include "tools/devserver/FixturePictures.h"

namespace devserver {

class StandInCovers {
 public:
  static constexpr int kSparseSide = 11585;
  static constexpr int kLargeWidth = 2000;
  static constexpr int kLargeHeight = 2800;

  // nullopt for another setting (the drawn covers serve).
  static std::optional<FixturePictures::Picture> forSetting(std::string_view setting);
  static const FixturePictures::Picture& sparse();
  static const FixturePictures::Picture& large();
  static const FixturePictures::Picture& largePng();
};

}  // namespace devserver
