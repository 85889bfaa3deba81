// One stored speech bubble of a draft page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/KeyedArchive.h"

class DialogViewModel : public foundation::KeyedArchive::Codable {
 public:
  std::int64_t index = -1;  // the bubble style: -1 a plain frame, 0 to 9 shapes
  std::string text;
  double fontSize = 0;
  double scale = 0;
  double arg = 0;  // rotation in radians
  foundation::Point center;

  void encodeWithCoder(foundation::ArchiveWriter& coder) const override;
  void initWithCoder(const foundation::ArchiveReader& coder) override;
};
