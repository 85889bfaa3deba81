// A memory cache of decoded pictures by identifier; the image downloader's
// is an AutoPurgingImageCache unless configured otherwise.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Forward.h"

namespace net {

struct Request;

class ImageCache {
 public:
  virtual ~ImageCache() = default;

  virtual void addImage(std::shared_ptr<const graphics::Image> image, const std::string& identifier) = 0;
  virtual bool removeImage(const std::string& identifier) = 0;
  virtual bool removeAllImages() = 0;
  virtual std::shared_ptr<const graphics::Image> image(const std::string& identifier) = 0;

  // By request, with an optional extra identifier (a size, a filter).
  void addImage(std::shared_ptr<const graphics::Image> image, const Request& request,
                const std::string& additionalIdentifier = {});
  bool removeImage(const Request& request, const std::string& additionalIdentifier = {});
  std::shared_ptr<const graphics::Image> image(const Request& request, const std::string& additionalIdentifier = {});

  // The URL, followed by the extra identifier when there is one.
  static std::string identifier(const Request& request, const std::string& additionalIdentifier = {});
};

}  // namespace net
