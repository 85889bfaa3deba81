/*
 * Turns an uploaded file into a servable picture by looking at its bytes twice: once to detect the
 * format for the content type, once to decode it for the size. The two are independent, so a
 * recognised but undecodable file keeps its detected type and a size of 0 by 0.
 */
#include "tools/devserver/areas/UploadedPicture.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace devserver {

UploadedPicture UploadedPicture::of(const UploadedFile& file) {
  // A view, not a copy: it is valid only while the file's content is.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.content.data()),
                                            file.content.size());
  static const std::map<graphics::ImageFormat, std::string> kTypes{{graphics::ImageFormat::jpeg, "image/jpeg"},
                                                                     {graphics::ImageFormat::png, "image/png"},
                                                                     {graphics::ImageFormat::webp, "image/webp"},
                                                                     {graphics::ImageFormat::gif, "image/gif"}};
  const auto known = kTypes.find(graphics::ImageCodec::detectFormat(bytes));
  UploadedPicture uploaded;
  uploaded.picture = {file.content, known != kTypes.end() ? known->second : file.contentType};
  // A failed decode is no error here; readable() then answers false.
  if (const auto decoded = graphics::ImageCodec::decode(bytes)) {
    uploaded.width = static_cast<int>(decoded->size().width);
    uploaded.height = static_cast<int>(decoded->size().height);
  }
  return uploaded;
}

}  // namespace devserver
