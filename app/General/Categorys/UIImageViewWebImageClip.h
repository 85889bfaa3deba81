// Web pictures with rounded corners and a border drawn into the picture
// itself, cached per URL, size, border and radius in the shared image
// downloader's memory cache, so list cells need no corner masks.
//
// A cached clipped picture shows at once; otherwise the placeholder shows,
// the picture downloads, is drawn at the reference size (times its fit
// factor) on a background queue, cached, and fades in if the view still asks
// for that URL. A failed download leaves the placeholder.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

namespace net {
struct Request;
class Response;
struct NetError;
}  // namespace net

class UIImageViewWebImageClip {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;
  // The request and response are missing when a picture is shown from the cache.
  using Success = std::function<void(const net::Request* request, const net::Response* response, ImagePtr image)>;
  using Failure =
      std::function<void(const net::Request* request, const net::Response* response, const net::NetError* error)>;

  static constexpr const char* kCacheIdentifier = "KPCacheIdentifier";
  static constexpr const char* kFadeKey = "KPWebImageFade";
  static constexpr const char* kUrlKey = "webImageClipUrlStr";
  static constexpr double kFadeDuration = 0.2;

  // The common form.
  static void setImageWithURLStr(ui::ImageView& view, const std::string& url, ImagePtr placeholder,
                                 double roundCornerRadius, double borderWidth,
                                 std::optional<graphics::Color> borderColor, foundation::Size refrenceSize);
  static void setImageWithURLStr(ui::ImageView& view, const std::string& url, ImagePtr placeholder,
                                 double roundCornerRadius, double borderWidth,
                                 std::optional<graphics::Color> borderColor, foundation::Size refrenceSize,
                                 Success success, Failure failure);
  // The full form.
  static void setImageWithURLStr(ui::ImageView& view, const std::string& url, ImagePtr placeholder,
                                 double roundCornerRadius, double borderWidth,
                                 std::optional<graphics::Color> borderColor, foundation::Size refrenceSize,
                                 const std::optional<std::string>& additionalIdentifier, Success success,
                                 Failure failure);

  // The common form with the bundle picture placeholderName, clipped alike, as
  // the placeholder: a clipped one cached shows at once; otherwise it is
  // clipped on a background queue and shows once ready, unless the view's
  // picture or another URL came first.
  static void setImageWithURLStrPlaceHolderName(ui::ImageView& view, const std::string& url,
                                                const std::string& placeholderName, double roundCornerRadius,
                                                double borderWidth, std::optional<graphics::Color> borderColor,
                                                foundation::Size refrenceSize);

  // Shows image: at once on the main thread, else later on it with a fade.
  static void suceessDownloadWihImage(ui::ImageView& view, ImagePtr image, Success success);
  // max(1, the smaller of the two size ratios rounded to two decimals).
  static double caculateFitSizeWithImage(const graphics::Image& image, foundation::Size refrenceSize);
  // A bundle picture clipped and cached; nullptr when the bundle has none.
  static ImagePtr placeHolderImageWithName(const std::string& name, double roundCornerRadius, double borderWidth,
                                           std::optional<graphics::Color> borderColor, foundation::Size refrenceSize,
                                           const std::optional<std::string>& additionalIdentifier);
  // The cache identifier of a clipped bundle placeholder.
  static std::string placeHolderKey(const std::string& name, double borderWidth,
                                    const std::optional<graphics::Color>& borderColor, foundation::Size refrenceSize,
                                    const std::optional<std::string>& additionalIdentifier);
  // "#RRGGBB"; ToHex gives two upper-case hexadecimal digits.
  static std::string changeUIColorToRGB(const graphics::Color& color);
  static std::string ToHex(int value);

  // The URL of the latest clipped-picture request on the view.
  static std::string webImageClipUrlStr(const ui::ImageView& view);

  // The cache identifier of a clipped web picture.
  static std::string cacheKey(const std::optional<std::string>& additionalIdentifier, foundation::Size size,
                              double borderWidth, const std::optional<graphics::Color>& borderColor,
                              double radius);

 private:
  // Shows image with a fade on a later turn of the main loop (only while the
  // view still asks for onlyForURL, when given).
  static void showFading(std::weak_ptr<ui::ImageView> view, ImagePtr image, Success success,
                         std::optional<std::string> onlyForURL);
};
