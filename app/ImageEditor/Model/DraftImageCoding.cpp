/*
 * Stores pictures in a keyed archive as PNG bytes and decodes them again, with null standing for
 * no picture.
 */
#include "app/ImageEditor/Model/DraftImageCoding.h"

#include <string>

#include "platform/graphics/Image.h"

void DraftImageCoding::encodeImage(foundation::ArchiveWriter& coder, std::string_view key,
                                   const std::shared_ptr<const graphics::Image>& image) {
  if (!image) return;
  const auto png = image->pngData();
  // A picture that can't be turned into PNG is skipped like a null one: nothing is written under
  // the key.
  if (!png) return;
  coder.encodeBytes(key, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
}

std::shared_ptr<const graphics::Image> DraftImageCoding::decodeImage(const foundation::ArchiveReader& coder,
                                                                     std::string_view key) {
  const std::string bytes = coder.decodeBytes(key);
  if (bytes.empty()) return nullptr;
  return graphics::Image::decode(std::string_view(bytes), 2);
}
