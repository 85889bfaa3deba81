// Pictures inside draft page files: PNG bytes, read back at scale 2.
#pragma once

#include <memory>
#include <string_view>

#include "platform/foundation/KeyedArchive.h"
#include "platform/graphics/Forward.h"

class DraftImageCoding {
 public:
  static void encodeImage(foundation::ArchiveWriter& coder, std::string_view key,
                          const std::shared_ptr<const graphics::Image>& image);
  static std::shared_ptr<const graphics::Image> decodeImage(const foundation::ArchiveReader& coder,
                                                            std::string_view key);
};
