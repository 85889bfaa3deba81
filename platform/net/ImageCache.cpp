/*
 * Reduces the calls that take a request to the ones that take a string, which a concrete cache
 * implements, so both forms reach the same entries.
 */
#include "platform/net/ImageCache.h"

#include "platform/graphics/Image.h"
#include "platform/net/Request.h"

namespace net {

std::string ImageCache::identifier(const Request& request, const std::string& additionalIdentifier) {
  // URL "u/a.png" with "-small" gives "u/a.png-small", so a picture added with an extra identifier
  // is found or removed through its request with that same extra.
  return additionalIdentifier.empty() ? request.url : request.url + additionalIdentifier;
}

void ImageCache::addImage(std::shared_ptr<const graphics::Image> image, const Request& request,
                          const std::string& additionalIdentifier) {
  addImage(std::move(image), identifier(request, additionalIdentifier));
}

bool ImageCache::removeImage(const Request& request, const std::string& additionalIdentifier) {
  return removeImage(identifier(request, additionalIdentifier));
}

std::shared_ptr<const graphics::Image> ImageCache::image(const Request& request,
                                                         const std::string& additionalIdentifier) {
  return image(identifier(request, additionalIdentifier));
}

}  // namespace net
