/*
 * Builds a multipart form by hand, posts it and waits for the answer on the calling thread; beside
 * that it scales, encodes and saves pictures. postRequestWithURL gets its whole body from
 * requestBody first, so a picture that cannot be read stops the upload before anything is sent.
 * Uploading and saving share pictureBytes, which picks the encoding.
 */
#include "app/XFR/RequestPostUploadHelper.h"

#include <sstream>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/SafePath.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PngCodec.h"
#include "platform/net/QueryEncoding.h"
#include "platform/net/SyncRequest.h"

namespace {

constexpr double kTimeoutSeconds = 10;

// PNG is tried first and JPEG at quality 1.0 only if that fails, so the bytes may be JPEG whatever
// the file name says.
std::optional<std::string> pictureBytes(const graphics::Image& image) {
  if (auto png = graphics::PngCodec::encode(image)) return std::string(png->begin(), png->end());
  if (auto jpeg = graphics::JpegCodec::encode(image, 1.0)) return std::string(jpeg->begin(), jpeg->end());
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RequestPostUploadHelper::requestBody(const foundation::Value& postParems,
                                                                const std::string& picFilePath,
                                                                const std::string& picFileName) {
  // Each part opens with "--" and the boundary; the closing marker adds two more hyphens, which
  // tells the receiver that no part follows.
  const std::string partMarker = std::string("--") + kBoundary;
  const std::string endMarker = partMarker + "--";
  std::string body;
  if (postParems.is_object()) {
    for (const auto& [key, value] : postParems.items()) {
      body += partMarker + "\r\n";
      body += "Content-Disposition: form-data; name=\"" + key + "\"\r\n\r\n";
      body += net::QueryEncoding::textValue(value) + "\r\n";
    }
  }
  std::string picture;
  if (!picFilePath.empty()) {
    // The file is decoded and encoded again, not copied, so a path that holds no readable picture
    // gives nullopt for the whole body.
    auto image = graphics::Image::fromFile(picFilePath);
    std::optional<std::string> bytes = image ? pictureBytes(*image) : std::nullopt;
    if (!bytes) return std::nullopt;
    picture = std::move(*bytes);
    body += partMarker + "\r\n";
    body += "Content-Disposition: form-data; name=\"myfile\"; filename=\"" + picFileName + "\"\r\n";
    body += "Content-Type: image/jpge,image/gif, image/jpeg, image/pjpeg, image/pjpeg\r\n\r\n";
  }
  body += picture;
  // This line break ends the picture's bytes; it has to stand before the closing marker, for a
  // multipart reader looks for the boundary at the start of a line.
  body += "\r\n" + endMarker;
  return body;
}

std::optional<std::string> RequestPostUploadHelper::postRequestWithURL(const std::string& url,
                                                                       const foundation::Value& postParems,
                                                                       const std::string& picFilePath,
                                                                       const std::string& picFileName) {
  std::optional<std::string> body = requestBody(postParems, picFilePath, picFileName);
  if (!body) return std::nullopt;
  net::Request request(url, "POST");
  request.cachePolicy = net::CachePolicy::ReloadIgnoringLocalCacheData;
  request.timeoutInterval = kTimeoutSeconds;
  request.setHeader("Content-Type", std::string("multipart/form-data; boundary=") + kBoundary);
  // The length must be read before the next line moves the body away.
  request.setHeader("Content-Length", std::to_string(body->size()));
  request.body = std::move(*body);
  const net::Reply reply = net::SyncRequest::send(request, kTimeoutSeconds);
  const int status = reply.response.statusCode;
  // A finished transfer is not enough: 204 passes, while 304 or 500 gives nullopt and the reply
  // text is dropped.
  if (!reply.ok() || status < 200 || status > 299) return std::nullopt;
  return reply.data;
}

std::shared_ptr<const graphics::Image> RequestPostUploadHelper::imageWithImageSimple(const graphics::Image& image,
                                                                                     foundation::Size scaledToSize) {
  const foundation::Size size = image.size();
  // A picture without area has no ratio to keep and would divide by zero, so the given size is
  // used as it is. Otherwise only the width counts: 200x100 scaled to width 50 becomes 50x25.
  if (size.width <= 0 || size.height <= 0) return image.scaledTo(scaledToSize);
  return image.scaledTo({scaledToSize.width, scaledToSize.width * size.height / size.width});
}

std::optional<std::filesystem::path> RequestPostUploadHelper::saveImage(const graphics::Image& image,
                                                                        const std::string& WithName) {
  auto path = foundation::SafePath::join(foundation::Sandbox::documentsDirectory(), WithName);
  std::optional<std::string> bytes = pictureBytes(image);
  // A refused name or a failed encoding ends here, before the disk is touched.
  if (!path || !bytes) return std::nullopt;
  if (!foundation::FileManager::writeAtomically(*path, *bytes)) return std::nullopt;
  return path;
}

std::string RequestPostUploadHelper::generateUuidString() { return foundation::Random::uuidString(); }
