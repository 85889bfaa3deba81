/*
 * Builds pictures of premultiplied ARGB pixels from encoded bytes, files, bundle names or drawing,
 * and derives new pictures from them. A picture either holds its pixels from the start or shares a
 * DeferredPixels whose decoder runs when they are first asked for; readers go through sharedPixels
 * and need not know which kind they have. A derived picture is a copy sharing the pixel buffer, or
 * a new buffer passed through the checks of fromPixels. Attributes are set on the mutable copy
 * before it is handed out as const. Bundle pictures are also kept by name in a process-wide cache
 * behind a mutex.
 */
#include "platform/graphics/Image.h"

#include <atomic>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <string>

#include <cairo.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/GifCodec.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PixelMemory.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/WebpCodec.h"
#include "platform/graphics/ScaledImageCache.h"

namespace graphics {

namespace {

using PixelBuffer = std::shared_ptr<const std::uint32_t>;

// Cairo tells user data apart by the address of the key, so its contents do not matter, but it
// must outlive the surfaces.
cairo_user_data_key_t kPixelsKey;

// Runs when Cairo drops a surface made by cairoSurface, and gives up that surface's share of the
// pixels.
void releasePixels(void* data) { delete static_cast<PixelBuffer*>(data); }

std::mutex& namedMutex() {
  static std::mutex mutex;
  return mutex;
}

// Touch it only with namedMutex held. Names that were not found are kept too, so they are not
// searched for again until the cache is cleared.
std::map<std::string, std::shared_ptr<const Image>>& namedCache() {
  static std::map<std::string, std::shared_ptr<const Image>> cache;
  return cache;
}

bool isPictureExtension(std::string_view extension) {
  std::string lower(extension);
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "png" || lower == "jpg" || lower == "jpeg" || lower == "gif" || lower == "webp";
}

// File names tried for a bundle picture name, best first.
std::vector<std::string> candidateNames(std::string_view name) {
  auto dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0 && isPictureExtension(name.substr(dot + 1))) {
    std::string base(name.substr(0, dot));
    std::string extension(name.substr(dot));
    return {base + "@2x" + extension, base + extension, base + "@3x" + extension};
  }
  std::string base(name);
  return {base + "@2x.png", base + ".png", base + "@3x.png", base + ".jpg"};
}

double scaleFromFileName(const std::filesystem::path& path) {
  std::string stem = path.stem().string();
  if (stem.ends_with("@3x")) return 3;
  if (stem.ends_with("@2x")) return 2;
  return 1;
}

// A file that cannot be opened gives nullopt; an empty one gives an empty vector, which is left to
// the decoder to refuse.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

// Shared by a deferred picture and its copies, so one decode serves them all. The once flag guards
// the step from decode to pixels.
struct Image::DeferredPixels {
  std::once_flag once;
  std::function<std::shared_ptr<const Image>()> decode;  // dropped once run
  PixelBuffer pixels;
  bool opaque = false;
  // When set, opaque was filled in by whoever made the picture, and isOpaque answers without
  // decoding.
  bool opaqueKnown = false;  // before decoding
  std::atomic<bool> decoded{false};
};

std::shared_ptr<Image> Image::deferred(int pixelWidth, int pixelHeight, double scale,
                                       std::function<std::shared_ptr<const Image>()> decode) {
  auto image = std::make_shared<Image>(Private(), 0, 0, scale, nullptr);
  // Set after construction, because the constructor zeroes the size of a picture without a buffer.
  // The decoder has to deliver exactly this size, or sharedPixels discards its result.
  image->_pixelWidth = pixelWidth;
  image->_pixelHeight = pixelHeight;
  image->_deferred = std::make_shared<DeferredPixels>();
  image->_deferred->decode = std::move(decode);
  return image;
}

// A PNG whose header reads is decoded when its pixels are first needed: most
// bundle pictures asked for while a screen is built are not drawn for a
// while, and some never are. Named after its bytes as a downloaded file is,
// its painting at a drawn size is found, or made on a worker, without its
// pixels.
std::shared_ptr<const Image> Image::bundlePicture(std::vector<std::uint8_t> bytes, double scale) {
  const std::span<const std::uint8_t> view(bytes);
  const auto pixelSize = ImageCodec::detectFormat(view) == ImageFormat::png ? PngCodec::pixelSize(view) : std::nullopt;
  // Anything but a PNG with a readable header and an allowed size is decoded now, so a failure
  // shows as null and named can try the next file. A PNG accepted here whose rows turn out bad
  // stays a picture and draws nothing.
  if (!pixelSize || !ImageCodec::sizeAllowed(pixelSize->width, pixelSize->height)) return decode(view, scale);
  const std::uint64_t name = ScaledImageCache::nameOfFile(bytes.data(), bytes.size());
  auto kept = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  // The decoder owns the bytes, so they stay in memory until sharedPixels has run it and dropped
  // it.
  auto image = deferred(pixelSize->width, pixelSize->height, scale,
                        [kept, scale] { return PngCodec::decode(std::span<const std::uint8_t>(*kept), scale); });
  // A hash of 0 is replaced by 1, so a picture named here never carries 0.
  image->_fileName = name == 0 ? 1 : name;
  return image;
}

// Acquire pairs with the release store in sharedPixels: once this is true for a deferred picture,
// its pixels are visible to this thread and reading them starts no decode.
bool Image::hasPixels() const { return !_deferred || _deferred->decoded.load(std::memory_order_acquire); }

// The first caller decodes on its own thread while others asking meanwhile wait in call_once. If
// decode throws, the flag stays unset and the decoder stays in place, so the next caller tries
// again.
const PixelBuffer& Image::sharedPixels() const {
  if (!_deferred) return _pixels;
  DeferredPixels& deferred = *_deferred;
  std::call_once(deferred.once, [&] {
    std::shared_ptr<const Image> decoded = deferred.decode();
    // Frees what the decoder captured, such as the encoded bytes.
    deferred.decode = nullptr;
    // Readers index the buffer by this picture's own width and height, so pixels of another size
    // cannot be used: a smaller buffer would be read past its end.
    if (decoded && decoded->_pixelWidth == _pixelWidth && decoded->_pixelHeight == _pixelHeight) {
      deferred.pixels = decoded->sharedPixels();
      deferred.opaque = decoded->isOpaque();
    } else {
      // Rows that do not decode draw nothing.
      const std::size_t count = static_cast<std::size_t>(_pixelWidth) * static_cast<std::size_t>(_pixelHeight);
      auto clear = std::make_shared<const std::vector<std::uint32_t>>(count, 0u);
      // The pointer shares ownership of the vector but points at its first pixel, so the vector
      // lives as long as the buffer does.
      deferred.pixels = PixelBuffer(clear, clear->data());
    }
    // Stored last, after pixels and opaque are in place, since hasPixels reads it without going
    // through call_once.
    deferred.decoded.store(true, std::memory_order_release);
  });
  return deferred.pixels;
}

bool Image::isOpaque() const {
  if (!_deferred) return _opaque;
  if (_deferred->opaqueKnown) return _deferred->opaque;
  // Called for its effect: the decode fills in opaque. Asking a deferred picture of unknown
  // opacity therefore costs a full decode.
  sharedPixels();
  return _deferred->opaque;
}

void Image::SurfaceDeleter::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }

// Without a buffer the picture is 0 by 0, whatever size was passed. With one, every pixel's alpha
// may be read to find the opacity unless the caller vouches for it with knownOpaque.
Image::Image(Private, int pixelWidth, int pixelHeight, double scale, PixelBuffer pixels, bool knownOpaque)
    : _pixelWidth(pixelWidth), _pixelHeight(pixelHeight), _scale(scale), _pixels(std::move(pixels)) {
  if (!_pixels) {
    _pixelWidth = _pixelHeight = 0;
    return;
  }
  // The member function is named through this because the parameter called pixels hides it, and
  // that parameter has already been moved from.
  auto all = this->pixels();
  // all_of is true for no pixels at all, so the empty check keeps such a picture from counting as
  // opaque.
  _opaque = !all.empty() && (knownOpaque || std::all_of(all.begin(), all.end(), [](std::uint32_t p) { return (p >> 24) == 0xff; }));
}

std::shared_ptr<const Image> Image::fromPixels(int pixelWidth, int pixelHeight, std::vector<std::uint32_t> pixels,
                                               double scale) {
  // Written as a negated comparison so that a NaN scale is refused along with zero and negative
  // ones.
  if (!(scale > 0) || !ImageCodec::sizeAllowed(pixelWidth, pixelHeight)) return nullptr;
  if (pixels.size() != static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight)) return nullptr;
  auto owner = std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels));
  PixelBuffer data(owner, owner->data());
  return std::make_shared<const Image>(Private(), pixelWidth, pixelHeight, scale, std::move(data));
}

// Shares the memory instead of copying it, so it must not be written to afterwards. It may hold
// more pixels than the picture needs, unlike the vector of fromPixels, which must match exactly.
// Passing opaque skips the alpha scan.
std::shared_ptr<const Image> Image::fromPixelMemory(int pixelWidth, int pixelHeight,
                                                    std::shared_ptr<const PixelMemory> memory, double scale,
                                                    bool opaque) {
  if (!memory || !(scale > 0) || !ImageCodec::sizeAllowed(pixelWidth, pixelHeight)) return nullptr;
  if (memory->count() < static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight)) return nullptr;
  PixelBuffer data(memory, memory->data());
  return std::make_shared<const Image>(Private(), pixelWidth, pixelHeight, scale, std::move(data), opaque);
}

std::shared_ptr<const Image> Image::empty() {
  static const std::shared_ptr<const Image> image = std::make_shared<const Image>(Private(), 0, 0, 1, nullptr);
  return image;
}

std::shared_ptr<const Image> Image::solidColor(Color color, Size size, double scale) {
  if (!(scale > 0)) scale = 1;
  // Sides are rounded to whole pixels: 10 x 4.3 points at scale 2 gives 20 x 9 pixels, which then
  // measure 10 x 4.5 points.
  double width = std::round(size.width * scale);
  double height = std::round(size.height * scale);
  // Catches NaN and negative sides as well as those that round to 0; all of them give the shared
  // empty picture.
  if (!(width >= 1 && height >= 1) || !ImageCodec::sizeAllowed(std::int64_t(width), std::int64_t(height))) {
    return empty();
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), color.premultipliedARGB());
  return fromPixels(static_cast<int>(width), static_cast<int>(height), std::move(pixels), scale);
}

std::shared_ptr<const Image> Image::animated(std::vector<Frame> frames) {
  // Null and empty frames are dropped first, so the number left decides the result: none gives
  // null, one gives that plain picture without its duration.
  std::erase_if(frames, [](const Frame& frame) { return !frame.image || frame.image->isEmpty(); });
  if (frames.empty()) return nullptr;
  if (frames.size() == 1) return frames.front().image;
  const Image& first = *frames.front().image;
  // The animated picture carries the first frame's pixels, size and scale, so code that ignores
  // frames shows that frame. A deferred first frame is decoded here.
  auto image = std::make_shared<Image>(Private(), first._pixelWidth, first._pixelHeight, first._scale,
                                       first.sharedPixels(), first.isOpaque());
  double duration = 0;
  // Negative durations count as 0 in the total but stay as they are in the frames: 0.1, -1 and 0.2
  // add up to 0.3.
  for (const auto& frame : frames) duration += std::max(frame.duration, 0.0);
  image->_frames = std::move(frames);
  image->_duration = duration;
  return image;
}

std::shared_ptr<const Image> Image::decode(std::span<const std::uint8_t> bytes, double scale) {
  return ImageCodec::decode(bytes, scale);
}

std::shared_ptr<const Image> Image::decode(std::string_view bytes, double scale) {
  return ImageCodec::decode(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), scale);
}

std::shared_ptr<const Image> Image::decodeFile(std::shared_ptr<const std::string> bytes, double scale, int boxWidth,
                                              int boxHeight) {
  if (!bytes) return nullptr;
  if (!(scale > 0)) scale = 1;
  const bool forView = boxWidth > 0 && boxHeight > 0;
  // Decoded for a box, the same bytes give other pixels: the box is part of the name.
  std::uint64_t name = ScaledImageCache::nameOfFile(bytes->data(), bytes->size());
  // The file's hash is hashed again before the box is mixed in. Width and height fill separate
  // halves of the word, so different boxes of one file give different values here.
  if (forView) name = ScaledImageCache::nameOfFile(&name, sizeof name) ^ (std::uint64_t(boxWidth) << 32 | std::uint32_t(boxHeight));
  if (name == 0) name = 1;
  // Holds the bytes by shared pointer, because in the deferred case it runs long after this call
  // has returned.
  const auto decodeBytes = [bytes, scale, forView, boxWidth, boxHeight] {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    return forView ? decodeForView(data, boxWidth, boxHeight, scale) : decode(data, scale);
  };
  std::shared_ptr<Image> image;
  if (const auto kept = ScaledImageCache::shared().keptFile(name)) {
    // Its filtered copies are drawn without the pixels; most of the time
    // they are never needed.
    image = deferred(kept->pixelWidth, kept->pixelHeight, kept->scale > 0 ? kept->scale : scale, decodeBytes);
    // The kept record already tells the opacity, so isOpaque does not force the decode this branch
    // is there to avoid.
    image->_deferred->opaque = kept->opaque;
    image->_deferred->opaqueKnown = true;
  } else {
    auto decoded = decodeBytes();
    // The frames of an animated picture are drawn, not the picture.
    if (!decoded || decoded->isAnimated()) return decoded;
    // The decoded picture is const, so the name is set on a copy, which shares its pixels.
    image = decoded->copy();
  }
  image->_fileName = name;
  return image;
}

std::shared_ptr<const Image> Image::decodeForDisplay(std::span<const std::uint8_t> bytes, int pixelWidth,
                                                    int pixelHeight, double scale) {
  // A height of 0 asks for a width alone; a width below 1 or a negative height gives null.
  const bool widthOnly = pixelHeight == 0;
  if (pixelWidth < 1 || pixelHeight < 0 || (pixelHeight < 1 && !widthOnly)) return nullptr;
  std::shared_ptr<const Image> decoded;
  switch (ImageCodec::detectFormat(bytes)) {
    case ImageFormat::jpeg:
      decoded = JpegCodec::decodeForDisplay(bytes, scale, pixelWidth, pixelHeight);
      break;
    case ImageFormat::png:
      ImageCodec::noteDecode();
      decoded = PngCodec::decodeForDisplay(bytes, scale, pixelWidth, pixelHeight);
      break;
    case ImageFormat::webp:
      ImageCodec::noteDecode();
      decoded = WebpCodec::decodeForDisplay(bytes, scale, pixelWidth, pixelHeight);
      break;
    case ImageFormat::gif:
      ImageCodec::noteDecode();
      decoded = GifCodec::decodeForDisplay(bytes, scale, pixelWidth, pixelHeight);
      break;
    default:
      decoded = ImageCodec::decode(bytes, scale);
      break;
  }
  // Animated pictures are returned as the codec made them: resizing would draw the still pixels
  // alone and lose the frames.
  if (!decoded || decoded->isAnimated() || decoded->isEmpty()) return decoded;
  // Worked out from the decoded size, so a result already at the display size only gets its scale
  // set, and one that is not is resized in a second step.
  const auto shown = ImageCodec::displaySize({decoded->pixelWidth(), decoded->pixelHeight()}, pixelWidth, pixelHeight);
  if (shown.width == decoded->pixelWidth() && shown.height == decoded->pixelHeight()) return decoded->withScale(scale);
  try {
    return decoded->resizedTo(shown.width, shown.height, scale);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::optional<Image::ViewSize> Image::sizeForView(std::span<const std::uint8_t> bytes, int boxWidth, int boxHeight,
                                                  double scale) {
  // A 4000 x 3000 picture for an 800 x 800 box takes the larger ratio, 800 / 3000, and becomes
  // 1067 x 800. At scale 2 its new scale is 2 * 1067 / 4000 = 0.5335, so it still measures 2000
  // points across.
  if (boxWidth < 1 || boxHeight < 1 || !(scale > 0)) return std::nullopt;
  const auto stored = ImageCodec::storedSize(bytes);
  if (!stored) return std::nullopt;
  // Covering the box, never enlarged; a strip far longer than the box is
  // fitted into a few boxes of its own proportions instead.
  double factor = std::max(static_cast<double>(boxWidth) / stored->width, static_cast<double>(boxHeight) / stored->height);
  // A double, so the area products below are computed in floating point and cannot overflow int.
  constexpr double kMostBoxes = 4;
  if (factor * stored->width * factor * stored->height > kMostBoxes * boxWidth * boxHeight) {
    // A 1000 x 20000 strip in a 500 x 500 box would cover it at factor 0.5 with 5,000,000 pixels,
    // over the limit of 1,000,000. The root of 1,000,000 / 20,000,000 gives 0.2236, so it becomes
    // 224 x 4472.
    factor = std::sqrt(kMostBoxes * boxWidth * boxHeight / (static_cast<double>(stored->width) * stored->height));
  }
  factor = std::min(factor, 1.0);
  ViewSize size;
  // At least 1, since the short side of a very thin picture could round to 0.
  size.pixelWidth = std::max(1, static_cast<int>(std::lround(stored->width * factor)));
  size.pixelHeight = std::max(1, static_cast<int>(std::lround(stored->height * factor)));
  // The same size in points as the stored picture at scale.
  size.scale = scale * size.pixelWidth / stored->width;
  return size;
}

std::shared_ptr<const Image> Image::decodeForView(std::span<const std::uint8_t> bytes, int boxWidth, int boxHeight,
                                                  double scale) {
  const auto size = sizeForView(bytes, boxWidth, boxHeight, scale);
  // Without a view size a GIF is still tried at its stored size; other formats give null.
  if (!size) return ImageCodec::detectFormat(bytes) == ImageFormat::gif ? decode(bytes, scale) : nullptr;
  return decodeForDisplay(bytes, size->pixelWidth, size->pixelHeight, size->scale);
}

std::shared_ptr<const Image> Image::resizedTo(int pixelWidth, int pixelHeight, double scale) const {
  if (isEmpty() || pixelWidth < 1 || pixelHeight < 1 || !(scale > 0)) return nullptr;
  // On this path cap insets and the template flag survive with the copy; the redrawn picture below
  // is a new one without them.
  if (pixelWidth == _pixelWidth && pixelHeight == _pixelHeight) {
    // A copy shares the pixels.
    auto rescaled = copy();
    rescaled->_scale = scale;
    return rescaled;
  }
  if (!ImageCodec::sizeAllowed(pixelWidth, pixelHeight)) return nullptr;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight));
  // Cairo draws straight into the vector, so the vector must keep its storage until the surface is
  // gone.
  CairoSurface target(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                          CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight,
                                                          pixelWidth * 4));
  CairoSurface source = cairoSurface();
  if (!source || cairo_surface_status(target.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_t* cr = cairo_create(target.get());
  // Maps source pixels onto the target: 100 pixels drawn into 50 use a factor of 0.5.
  cairo_scale(cr, static_cast<double>(pixelWidth) / _pixelWidth, static_cast<double>(pixelHeight) / _pixelHeight);
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  // Repeats the border pixels outwards. Otherwise bilinear sampling at the edges would mix in
  // transparent pixels and fade them.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  // Replaces the target's pixels instead of blending over them, so alpha is carried across as it
  // is.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The surface points into the vector and has to be finished before the pixels are moved away.
  target.reset();
  return fromPixels(pixelWidth, pixelHeight, std::move(pixels), scale);
}

std::shared_ptr<const Image> Image::fromFile(const std::filesystem::path& path) {
  auto bytes = readFile(path);
  if (!bytes) return nullptr;
  return decode(std::span<const std::uint8_t>(*bytes), scaleFromFileName(path));
}

std::shared_ptr<const Image> Image::fromFile(const std::filesystem::path& path, int boxWidth, int boxHeight) {
  // A box without area means no box: the file is decoded at its stored size.
  if (boxWidth < 1 || boxHeight < 1) return fromFile(path);
  auto bytes = readFile(path);
  if (!bytes) return nullptr;
  return decodeForView(std::span<const std::uint8_t>(*bytes), boxWidth, boxHeight, scaleFromFileName(path));
}

std::shared_ptr<const Image> Image::named(std::string_view name) {
  if (name.empty()) return empty();
  // The resource directory is part of the key, so after it changes a name does not find a picture
  // from the old place.
  std::string key = foundation::Bundle::resourceDirectory().string();
  key += '\n';
  key += name;
  {
    std::lock_guard lock(namedMutex());
    auto& cache = namedCache();
    if (auto found = cache.find(key); found != cache.end()) return found->second;
  }
  // Decoded unlocked: a worker decoding a large picture holds up no other
  // thread's look-ups. Two threads asking at once both decode; one is kept.
  std::shared_ptr<const Image> image;
  // A file that is missing, unreadable or refused by bundlePicture leaves image null, and the next
  // candidate is tried.
  for (const auto& candidate : candidateNames(name)) {
    auto path = foundation::Bundle::pathForResource(candidate, "");
    if (!path) continue;
    if (auto bytes = readFile(*path)) image = bundlePicture(std::move(*bytes), scaleFromFileName(*path));
    if (image) break;
  }
  if (!image) {
    // A new empty picture rather than the shared one, because it carries the name that was not
    // found.
    auto missing = std::make_shared<Image>(Private(), 0, 0, 1, nullptr);
    missing->_missingName = name;
    image = std::move(missing);
  }
  std::lock_guard lock(namedMutex());
  // try_emplace keeps an entry another thread put in meanwhile, so both callers get the same
  // picture and the later decode is discarded.
  return namedCache().try_emplace(std::move(key), std::move(image)).first->second;
}

// Pictures already handed out live on through their own pointers; later look-ups read the files
// again.
void Image::clearNamedCache() {
  std::lock_guard lock(namedMutex());
  namedCache().clear();
}

Size Image::size() const { return {_pixelWidth / _scale, _pixelHeight / _scale}; }

// The span does not own the pixels, so keep the picture while using it. Asking decodes a deferred
// picture.
std::span<const std::uint32_t> Image::pixels() const {
  const PixelBuffer& all = sharedPixels();
  if (!all) return {};
  return {all.get(), static_cast<std::size_t>(_pixelWidth) * static_cast<std::size_t>(_pixelHeight)};
}

// Points outside give 0, which is clear, and do so without decoding.
std::uint32_t Image::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= _pixelWidth || y >= _pixelHeight) return 0;
  return sharedPixels().get()[static_cast<std::size_t>(y) * _pixelWidth + x];
}

Color Image::colorAt(int x, int y) const { return Color::fromPremultipliedARGB(pixelAt(x, y)); }

bool Image::isResizable() const {
  return _capInsets.top > 0 || _capInsets.left > 0 || _capInsets.bottom > 0 || _capInsets.right > 0;
}

// Shares the pixel buffer and any DeferredPixels, so a decode through one copy serves the others.
// The result is mutable so that callers here can set attributes before handing it out.
std::shared_ptr<Image> Image::copy() const { return std::make_shared<Image>(*this); }

// Lets a picture that was not found still tell its name after being cropped, tinted or otherwise
// derived from.
std::shared_ptr<const Image> Image::emptyKeepingName() const {
  if (_missingName.empty()) return empty();
  auto image = std::make_shared<Image>(Private(), 0, 0, 1, nullptr);
  image->_missingName = _missingName;
  return image;
}

std::shared_ptr<const Image> Image::resizable(const EdgeInsets& capInsets) const {
  if (isEmpty()) return emptyKeepingName();
  auto image = copy();
  image->_capInsets = {std::max(capInsets.top, 0.0), std::max(capInsets.left, 0.0), std::max(capInsets.bottom, 0.0),
                       std::max(capInsets.right, 0.0)};
  return image;
}

std::shared_ptr<const Image> Image::stretchable(int leftCapWidth, int topCapHeight) const {
  Size points = size();
  EdgeInsets insets;
  insets.left = std::max(leftCapWidth, 0);
  insets.top = std::max(topCapHeight, 0);
  // Leaves one point to stretch between the caps: 21 points wide with a left cap of 10 gives a
  // right cap of 10. A cap of 0 leaves both ends of that axis at 0.
  insets.right = leftCapWidth > 0 ? std::max(points.width - insets.left - 1, 0.0) : 0;
  insets.bottom = topCapHeight > 0 ? std::max(points.height - insets.top - 1, 0.0) : 0;
  return resizable(insets);
}

std::shared_ptr<const Image> Image::asTemplate(bool isTemplate) const {
  if (isEmpty()) return emptyKeepingName();
  auto image = copy();
  image->_template = isTemplate;
  return image;
}

std::shared_ptr<const Image> Image::withScale(double scale) const {
  if (isEmpty()) return emptyKeepingName();
  auto image = copy();
  if (scale > 0) image->_scale = scale;
  return image;
}

std::shared_ptr<const Image> Image::cropped(const Rect& rect) const {
  if (isEmpty()) return emptyKeepingName();
  // Points become pixels, and a negative width or height is turned round: x 40 with width -30 at
  // scale 2 covers pixels 20 to 80.
  double x0 = std::min(rect.origin.x, rect.origin.x + rect.size.width) * _scale;
  double y0 = std::min(rect.origin.y, rect.origin.y + rect.size.height) * _scale;
  double x1 = std::max(rect.origin.x, rect.origin.x + rect.size.width) * _scale;
  double y1 = std::max(rect.origin.y, rect.origin.y + rect.size.height) * _scale;
  // Clamped while still a double, so a rectangle reaching far outside the picture does not
  // overflow the int.
  int left = static_cast<int>(std::clamp(std::round(x0), 0.0, double(_pixelWidth)));
  int top = static_cast<int>(std::clamp(std::round(y0), 0.0, double(_pixelHeight)));
  int right = static_cast<int>(std::clamp(std::round(x1), 0.0, double(_pixelWidth)));
  int bottom = static_cast<int>(std::clamp(std::round(y1), 0.0, double(_pixelHeight)));
  if (right <= left || bottom <= top) return empty();
  int width = right - left;
  int height = bottom - top;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Rows are copied one by one because the source advances by the full picture width, not the
    // cropped one.
    const std::uint32_t* source = sharedPixels().get() + static_cast<std::ptrdiff_t>(top + y) * _pixelWidth + left;
    std::copy(source, source + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  return fromPixels(width, height, std::move(pixels), _scale);
}

std::shared_ptr<const Image> Image::scaledTo(Size size) const {
  if (isEmpty()) return emptyKeepingName();
  auto bitmap = BitmapContext::begin(size, false, _scale);
  if (!bitmap) return empty();
  bitmap->context().drawImage(*this, Rect(0, 0, size.width, size.height));
  return bitmap->image();
}

std::shared_ptr<const Image> Image::scaledToFit(Size box) const {
  if (isEmpty()) return emptyKeepingName();
  Size own = size();
  // The smaller ratio keeps both sides inside the box: 200 x 100 points in 50 x 50 use 0.25 and
  // give 50 x 25.
  double factor = std::min(box.width / own.width, box.height / own.height);
  if (!(factor > 0)) return empty();
  return scaledTo({own.width * factor, own.height * factor});
}

std::shared_ptr<const Image> Image::scaledToFill(Size box) const {
  if (isEmpty()) return emptyKeepingName();
  auto bitmap = BitmapContext::begin(box, false, _scale);
  if (!bitmap) return empty();
  Size own = size();
  // The larger ratio covers the box: 200 x 100 points in 50 x 50 use 0.5 and are drawn 100 x 50
  // from x = -25, the overhang falling outside the bitmap.
  double factor = std::max(box.width / own.width, box.height / own.height);
  Size drawn{own.width * factor, own.height * factor};
  bitmap->context().drawImage(
      *this, Rect((box.width - drawn.width) / 2, (box.height - drawn.height) / 2, drawn.width, drawn.height));
  return bitmap->image();
}

std::shared_ptr<const Image> Image::roundedThumbnail(Size box, double cornerRadius, double borderWidth,
                                                     Color borderColor, double scale) const {
  if (isEmpty()) return emptyKeepingName();
  auto bitmap = BitmapContext::begin(box, false, scale > 0 ? scale : _scale);
  if (!bitmap) return empty();
  DrawingContext& context = bitmap->context();
  Rect bounds(0, 0, box.width, box.height);
  // Set before anything is drawn, so it rounds the corners of both the picture and the border.
  context.clip(BezierPath::roundedRect(bounds, cornerRadius));
  Size own = size();
  double factor = std::max(box.width / own.width, box.height / own.height);
  Size drawn{own.width * factor, own.height * factor};
  context.drawImage(*this,
                    Rect((box.width - drawn.width) / 2, (box.height - drawn.height) / 2, drawn.width, drawn.height));
  if (borderWidth > 0 && !borderColor.isClear()) {
    // A stroke lies half on each side of its path, so the path is moved in by half the width. A
    // border of 2 with radius 8 runs 1 point inside with radius 7 and covers the outermost 2
    // points.
    double half = borderWidth / 2;
    auto border = BezierPath::roundedRect(Rect(half, half, box.width - borderWidth, box.height - borderWidth),
                                          std::max(cornerRadius - half, 0.0));
    border.setLineWidth(borderWidth);
    context.strokePath(border, borderColor);
  }
  return bitmap->image();
}

std::shared_ptr<const Image> Image::tinted(Color color) const {
  if (isEmpty()) return emptyKeepingName();
  double tintAlpha = std::clamp(color.alpha, 0.0, 1.0);
  auto own = this->pixels();
  std::vector<std::uint32_t> pixels(own.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Only the picture's alpha counts; its colours are replaced by the tint. Alpha 128 under a
    // tint of 0.5 gives about 0.25.
    double alpha = (own[i] >> 24) / 255.0 * tintAlpha;
    pixels[i] = color.withAlpha(alpha).premultipliedARGB();
  }
  auto image = fromPixels(_pixelWidth, _pixelHeight, std::move(pixels), _scale);
  if (!image || !isResizable()) return image;
  // fromPixels makes a new picture, so the cap insets have to be put on it again.
  return image->resizable(_capInsets);
}

std::optional<std::vector<std::uint8_t>> Image::pngData() const {
  return ImageCodec::encode(*this, ImageFormat::png);
}

std::optional<std::vector<std::uint8_t>> Image::jpegData(double quality) const {
  return ImageCodec::encode(*this, ImageFormat::jpeg, quality);
}

bool Image::writePNG(const std::filesystem::path& path) const {
  const auto data = pngData();
  return data && foundation::FileManager::writeAtomically(
                     path, std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

Image::CairoSurface Image::cairoSurface() const {
  if (isEmpty()) return nullptr;
  // Cairo only reads these pixels: the picture is used as a source.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(sharedPixels().get()));
  CairoSurface surface(
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, _pixelWidth, _pixelHeight, _pixelWidth * 4));
  // Cairo reports failure through an error surface, not a null pointer, so the status has to be
  // asked for.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // The surface gets its own share of the pixels and may outlive the picture it came from.
  auto* keep = new PixelBuffer(sharedPixels());
  if (cairo_surface_set_user_data(surface.get(), &kPixelsKey, keep, releasePixels) != CAIRO_STATUS_SUCCESS) {
    // Cairo takes over the share only when attaching it succeeds, so it is freed here on failure.
    delete keep;
    return nullptr;
  }
  return surface;
}

}  // namespace graphics
