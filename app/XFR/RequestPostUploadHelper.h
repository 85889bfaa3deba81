// A hand-built multipart upload sent synchronously, with a few picture
// helpers. It blocks its thread for up to 10 seconds: never call it on the
// main thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Forward.h"

class RequestPostUploadHelper {
 public:
  static constexpr const char* kBoundary = "0xAlHlWcAbXlKmI";

  // POSTs the parameters, and the picture file as the part "myfile" when a
  // path is given; the reply as text for a status in 200-299, else nullopt.
  static std::optional<std::string> postRequestWithURL(const std::string& url, const foundation::Value& postParems,
                                                       const std::string& picFilePath, const std::string& picFileName);
  // The request that postRequestWithURL sends.
  static std::optional<std::string> requestBody(const foundation::Value& postParems, const std::string& picFilePath,
                                                const std::string& picFileName);

  // The picture redrawn at the size's width, its height following its aspect ratio.
  static std::shared_ptr<const graphics::Image> imageWithImageSimple(const graphics::Image& image,
                                                                     foundation::Size scaledToSize);
  // Writes the picture as PNG under the name in Documents and returns the
  // path; nullopt for a name that would leave the folder or a failed write.
  static std::optional<std::filesystem::path> saveImage(const graphics::Image& image, const std::string& WithName);
  static std::string generateUuidString();
};
