/*
 * Gives image views pictures that are clipped to rounded corners with a border before they are
 * shown. The short setImageWithURLStr forms end in the longest one, which tags the view with its
 * URL, looks in the cache and otherwise downloads, clips on a global queue, caches the result and
 * passes it to showFading for the main queue. That tag is the state the steps share: late results
 * are compared with it, so it must be written before any of them can land. Clipped bundle
 * placeholders live in the same cache under keys from placeHolderKey.
 */
#include "app/General/Categorys/UIImageViewWebImageClip.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/NetError.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TransitionAnimation.h"

namespace {

std::string formatted(const char* format, double value) {
  char buffer[64];
  // Text that does not fit is cut to 63 characters and still terminated, so a very large value
  // gives a shortened string instead of an overrun.
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The colour as the cache key writes it.
std::string colorDescription(const std::optional<graphics::Color>& color) {
  // A missing colour has its own text, so it never shares a key with a given one. Red 1, green
  // 0.5, blue 0 and alpha 1 give "RGBA 1 0.5 0 1".
  if (!color) return "(null)";
  return "RGBA " + formatted("%g", color->red) + " " + formatted("%g", color->green) + " " +
         formatted("%g", color->blue) + " " + formatted("%g", color->alpha);
}

// The callbacks below need a weak pointer, which can only come from shared ownership, not from the
// plain reference. The unchecked cast holds because the argument is already an image view.
std::shared_ptr<ui::ImageView> sharedImageView(ui::ImageView& view) {
  return std::static_pointer_cast<ui::ImageView>(view.sharedView());
}

// The picture drawn at f times the reference size with f times the radius and border.
std::shared_ptr<const graphics::Image> clip(const graphics::Image& image, foundation::Size reference, double radius,
                                            double borderWidth, const std::optional<graphics::Color>& borderColor) {
  double factor = UIImageViewWebImageClip::caculateFitSizeWithImage(image, reference);
  return image.roundedThumbnail({factor * reference.width, factor * reference.height}, factor * radius,
                                factor * borderWidth, borderColor.value_or(graphics::Color::clear()), 1);
}

}  // namespace

std::string UIImageViewWebImageClip::cacheKey(const std::optional<std::string>& additionalIdentifier,
                                              foundation::Size size, double borderWidth,
                                              const std::optional<graphics::Color>& borderColor, double radius) {
  // With no identifier and no colour, border 1 and radius 5, the key ends in
  // "&&1.000000&&(null)&&5.000000". The numbers come from "%f", so values that differ only after
  // the sixth decimal share a key.
  return additionalIdentifier.value_or(kCacheIdentifier) + "&&" + foundation::toString(size) + "&&" +
         formatted("%f", borderWidth) + "&&" + colorDescription(borderColor) + "&&" + formatted("%f", radius);
}

std::string UIImageViewWebImageClip::webImageClipUrlStr(const ui::ImageView& view) {
  // The cast is unchecked, so anything stored under kUrlKey must be a std::string, as the longest
  // setImageWithURLStr does. A view that never asked for a picture gives an empty string.
  auto stored = std::static_pointer_cast<std::string>(view.associatedObject(kUrlKey));
  return stored ? *stored : std::string();
}

void UIImageViewWebImageClip::setImageWithURLStr(ui::ImageView& view, const std::string& url, ImagePtr placeholder,
                                                 double roundCornerRadius, double borderWidth,
                                                 std::optional<graphics::Color> borderColor,
                                                 foundation::Size refrenceSize) {
  // Without an identifier cacheKey falls back to kCacheIdentifier, so both short forms find each
  // other's cached pictures when URL, size, border, colour and radius agree.
  setImageWithURLStr(view, url, std::move(placeholder), roundCornerRadius, borderWidth, borderColor, refrenceSize,
                     std::nullopt, nullptr, nullptr);
}

void UIImageViewWebImageClip::setImageWithURLStr(ui::ImageView& view, const std::string& url, ImagePtr placeholder,
                                                 double roundCornerRadius, double borderWidth,
                                                 std::optional<graphics::Color> borderColor,
                                                 foundation::Size refrenceSize, Success success, Failure failure) {
  setImageWithURLStr(view, url, std::move(placeholder), roundCornerRadius, borderWidth, borderColor, refrenceSize,
                     std::nullopt, std::move(success), std::move(failure));
}

void UIImageViewWebImageClip::setImageWithURLStr(ui::ImageView& view, const std::string& url, ImagePtr placeholder,
                                                 double roundCornerRadius, double borderWidth,
                                                 std::optional<graphics::Color> borderColor,
                                                 foundation::Size refrenceSize,
                                                 const std::optional<std::string>& additionalIdentifier,
                                                 Success success, Failure /*failure*/) {
  net::Request request(url);
  request.setHeader("Accept", "image/*");
  request.cachePolicy = net::CachePolicy::ReturnCacheDataElseLoad;
  // Written before the cache lookup, so even a cache hit replaces the old URL and an earlier
  // download still under way no longer matches in showFading.
  view.setAssociatedObject(kUrlKey, std::make_shared<std::string>(url));

  const std::string key = cacheKey(additionalIdentifier, refrenceSize, borderWidth, borderColor, roundCornerRadius);
  auto cache = net::ImageViewLoader::sharedImageDownloader()->imageCache();
  // A hit returns early: the placeholder is not set and no download starts.
  if (auto cached = cache->image(request, key)) {
    suceessDownloadWihImage(view, cached, success);
    net::ImageViewLoader::noteShownWithoutLoading(view, url);
    return;
  }

  // The callback holds the view weakly, so waiting for the download does not by itself keep the
  // view alive.
  std::weak_ptr<ui::ImageView> weak = sharedImageView(view);
  auto finished = [weak, key, cache, success, refrenceSize, roundCornerRadius, borderWidth, borderColor](
                      const net::Request& request, const net::Response& response, ImagePtr image) {
    if (!image) return;
    // Clipping leaves the callback's thread here. Request, response and picture are copied into
    // the task because the callback's references may end before it runs.
    foundation::dispatch::global().async([weak, key, cache, success, refrenceSize, roundCornerRadius, borderWidth,
                                          borderColor, request, response, image] {
      ImagePtr clipped = clip(*image, refrenceSize, roundCornerRadius, borderWidth, borderColor);
      if (success) {
        // This call carries the unclipped picture with its request and response, and is made even
        // when clipping gave nothing. The call from showFading comes later, with the clipped
        // picture and null pointers.
        foundation::dispatch::main().async([success, request, response, image] { success(&request, &response, image); });
      }
      if (!clipped || clipped->isEmpty()) return;
      // Cached before the view is checked, so the work is kept for the next request even if this
      // view is gone or wants another URL.
      cache->addImage(clipped, request, key);
      // A view given another URL meanwhile (a reused cell) keeps its newer picture.
      showFading(weak, clipped, success, request.url);
    });
  };
  // A failed download leaves the placeholder and reports nothing.
  net::ImageViewLoader::setImageWithRequest(sharedImageView(view), request, std::move(placeholder), finished,
                                            [](const net::Request&, const net::Response&, const net::NetError&) {});
}

void UIImageViewWebImageClip::suceessDownloadWihImage(ui::ImageView& view, ImagePtr image, Success success) {
  // On the main thread the picture is set before this returns, so a cached picture appears without
  // a fade or a placeholder flash.
  if (foundation::RunLoop::isMainThread()) {
    view.setImage(image);
    if (success) success(nullptr, nullptr, image);
    return;
  }
  // No URL is passed, so this path shows the picture whatever the view asks for by then.
  showFading(sharedImageView(view), std::move(image), std::move(success), std::nullopt);
}

void UIImageViewWebImageClip::showFading(std::weak_ptr<ui::ImageView> weak, ImagePtr image, Success success,
                                         std::optional<std::string> onlyForURL) {
  foundation::dispatch::main().async([weak, image, success, onlyForURL] {
    auto target = weak.lock();
    if (!target) return;
    // Compared on the main queue, just before showing, because the view may have been given a new
    // URL while the task waited. A mismatch or a vanished view also means success is not called.
    if (onlyForURL && webImageClipUrlStr(*target) != *onlyForURL) return;
    auto fade = ui::TransitionAnimation::create(ui::TransitionAnimation::Type::fade);
    fade->setDuration(kFadeDuration);
    fade->setTimingFunction(ui::TimingFunction::named(ui::TimingFunction::Name::easeInEaseOut));
    target->layer()->addAnimation(fade, kFadeKey);
    target->setImage(image);
    if (success) success(nullptr, nullptr, image);
  });
}

double UIImageViewWebImageClip::caculateFitSizeWithImage(const graphics::Image& image, foundation::Size refrenceSize) {
  // In pixels: a picture decoded for the view it shows in keeps its size in
  // points but has only the view's pixels, and is clipped at those.
  const foundation::Size size{static_cast<double>(image.pixelWidth()), static_cast<double>(image.pixelHeight())};
  // The smaller ratio keeps the enlarged reference size within the picture, up to rounding. A 300
  // x 200 pixel picture for 100 x 100 gives min(3, 2) = 2, so clip draws 200 x 200 with radius and
  // border doubled. A 50 x 50 picture gives 0.5, raised to 1, so the result is never smaller than
  // the reference.
  const double ratio = std::min(size.width / refrenceSize.width, size.height / refrenceSize.height);
  return std::max(1.0, std::round(100 * ratio) / 100);
}

std::string UIImageViewWebImageClip::ToHex(int value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Clamping keeps both digit indexes within 0 to 15. For example 200 is 12 * 16 + 8 and gives
  // "C8", while 300 becomes 255 and gives "FF".
  value = std::clamp(value, 0, 255);
  return std::string{kDigits[value / 16], kDigits[value % 16]};
}

std::string UIImageViewWebImageClip::changeUIColorToRGB(const graphics::Color& color) {
  // The cast drops the fraction: 0.5 becomes 127.5, then 127, then "7F". Components outside 0 to 1
  // are clamped in ToHex.
  auto component = [](double value) { return ToHex(static_cast<int>(value * 255)); };
  return "#" + component(color.red) + component(color.green) + component(color.blue);
}

std::string UIImageViewWebImageClip::placeHolderKey(const std::string& name, double borderWidth,
                                                    const std::optional<graphics::Color>& borderColor,
                                                    foundation::Size refrenceSize,
                                                    const std::optional<std::string>& additionalIdentifier) {
  return name + "&" + kCacheIdentifier + "&" + additionalIdentifier.value_or("") + "&" +
         foundation::toString(refrenceSize) + "&" + formatted("%.2f", borderWidth) + "&" +
         changeUIColorToRGB(borderColor.value_or(graphics::Color::clear()));
}

void UIImageViewWebImageClip::setImageWithURLStrPlaceHolderName(ui::ImageView& view, const std::string& url,
                                                                const std::string& placeholderName,
                                                                double roundCornerRadius, double borderWidth,
                                                                std::optional<graphics::Color> borderColor,
                                                                foundation::Size refrenceSize) {
  const std::string key = placeHolderKey(placeholderName, borderWidth, borderColor, refrenceSize, std::nullopt);
  auto cache = net::ImageViewLoader::sharedImageDownloader()->imageCache();
  ImagePtr placeholder = cache->image(key);
  // Runs even when no clipped placeholder is cached: it stores the URL that the late placeholder
  // is checked against, and may show a cached web picture at once.
  setImageWithURLStr(view, url, placeholder, roundCornerRadius, borderWidth, borderColor, refrenceSize);
  if (placeholder) return;
  auto bundled = graphics::Image::named(placeholderName);
  if (!bundled || bundled->isEmpty()) return;
  // Decoding and clipping the bundle picture is left to the workers.
  std::weak_ptr<ui::ImageView> weak = sharedImageView(view);
  foundation::dispatch::global().async([weak, url, key, cache, bundled, roundCornerRadius, borderWidth, borderColor,
                                        refrenceSize] {
    // Drawn at the reference size itself; the fit factor used for web pictures plays no part here.
    ImagePtr clipped = bundled->roundedThumbnail(refrenceSize, roundCornerRadius, borderWidth,
                                                 borderColor.value_or(graphics::Color::clear()));
    if (!clipped || clipped->isEmpty()) return;
    cache->addImage(clipped, key);
    foundation::dispatch::main().async([weak, url, clipped] {
      auto target = weak.lock();
      // Any picture already in the view wins, so a placeholder that is ready late cannot cover the
      // web picture. The URL test stops it from landing in a view that has since been given
      // another address.
      if (!target || target->image() || webImageClipUrlStr(*target) != url) return;
      target->setImage(clipped);
    });
  });
}

UIImageViewWebImageClip::ImagePtr UIImageViewWebImageClip::placeHolderImageWithName(
    const std::string& name, double roundCornerRadius, double borderWidth, std::optional<graphics::Color> borderColor,
    foundation::Size refrenceSize, const std::optional<std::string>& additionalIdentifier) {
  const std::string key = placeHolderKey(name, borderWidth, borderColor, refrenceSize, additionalIdentifier);
  auto cache = net::ImageViewLoader::sharedImageDownloader()->imageCache();
  // Unlike setImageWithURLStrPlaceHolderName, this clips on the calling thread when the cache has
  // nothing, so the first call for a key costs the drawing time.
  if (auto cached = cache->image(key)) return cached;
  auto bundled = graphics::Image::named(name);
  if (!bundled || bundled->isEmpty()) return nullptr;
  auto clipped = bundled->roundedThumbnail(refrenceSize, roundCornerRadius, borderWidth,
                                           borderColor.value_or(graphics::Color::clear()));
  cache->addImage(clipped, key);
  return clipped;
}
