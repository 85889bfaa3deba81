// A decoded picture: immutable pixels shared between owners and threads.
//
// Pixels are premultiplied ARGB32 exactly as Cairo's CAIRO_FORMAT_ARGB32 keeps
// them: one native-endian 32-bit word per pixel with alpha in the top byte,
// rows top to bottom without padding. The size is in points; a picture of
// 200 x 100 pixels at scale 2 is 100 x 50 points.
//
// Failure rules: decoding garbage or truncated data gives nullptr. A missing
// bundle picture (`named`) gives the empty image: a valid picture of zero size
// that draws nothing, so callers never need a null check. Operations on an
// empty image give the empty image. Operations on an animated picture work on
// its first frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Forward.h"

typedef struct _cairo_surface cairo_surface_t;

namespace graphics {

enum class ImageFormat { unknown, png, jpeg, webp, gif };

class Image {
  struct Private {
    explicit Private() = default;
  };

 public:
  struct Frame {
    std::shared_ptr<const Image> image;
    double duration = 0;  // seconds
  };

  struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const;
  };
  using CairoSurface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

  // Takes pixels in the format above; nullptr when the count does not match
  // the size, a side is not positive or too large, or the scale is not positive.
  static std::shared_ptr<const Image> fromPixels(int pixelWidth, int pixelHeight,
                                                 std::vector<std::uint32_t> pixels, double scale = 1);
  // The same over pixel memory that holds at least the size's pixels; opaque
  // tells that every pixel has full alpha without looking.
  static std::shared_ptr<const Image> fromPixelMemory(int pixelWidth, int pixelHeight,
                                                      std::shared_ptr<const PixelMemory> memory, double scale = 1,
                                                      bool opaque = false);
  // The shared picture of zero size.
  static std::shared_ptr<const Image> empty();
  // A picture of one colour; the empty image for a size below one pixel.
  static std::shared_ptr<const Image> solidColor(Color color, Size size = {1, 1}, double scale = 1);
  // An animated picture: it draws as its first frame and lists every frame.
  // Frames of another pixel size are kept as they are. nullptr without frames.
  static std::shared_ptr<const Image> animated(std::vector<Frame> frames);

  // PNG, JPEG, WebP (still or animated) or GIF, told from the first bytes.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale = 1);
  static std::shared_ptr<const Image> decode(std::string_view bytes, double scale = 1);
  // A downloaded file's picture, named after its bytes (fileName): a picture
  // decoded again from the same bytes shows the filtered copies kept of the
  // last one (ScaledImageCache). While such copies are kept, its pixels are
  // decoded only when something needs them. An animated picture is not
  // named. nullptr when the bytes are not a picture.
  // With a box (boxWidth and boxHeight in pixels), decoded for a view of
  // that size (decodeForView).
  static std::shared_ptr<const Image> decodeFile(std::shared_ptr<const std::string> bytes, double scale = 1,
                                                 int boxWidth = 0, int boxHeight = 0);
  // Decoded for showing at a pixel size, bilinear, so drawing it later needs
  // no scaling: a JPEG at the smallest DCT scale that still covers it, a
  // PNG scaled as its rows come, a still WebP by libwebp's own scaling, a
  // GIF or an animated WebP frame by frame, each frame scaled as it is
  // composed (the first frame alone when all would not fit); the picture
  // at its stored size is never held. A
  // pixelHeight of 0 asks for the width only: the picture keeps its
  // proportions and is never enlarged. Every decode reserves what it holds
  // from the DecodeBudget; a decode the budget or the memory cannot hold
  // gives nullptr.
  static std::shared_ptr<const Image> decodeForDisplay(std::span<const std::uint8_t> bytes, int pixelWidth,
                                                       int pixelHeight, double scale);
  // The size a picture is decoded at for a view of boxWidth x boxHeight
  // pixels: its proportions kept, covering the box (a picture far longer
  // than the box: within four boxes), never enlarged; the scale keeps its
  // size in points that of the stored picture at scale, so layout by the
  // picture's size does not change. nullopt when the header does not read.
  struct ViewSize {
    int pixelWidth = 0;
    int pixelHeight = 0;
    double scale = 1;
  };
  static std::optional<ViewSize> sizeForView(std::span<const std::uint8_t> bytes, int boxWidth, int boxHeight,
                                             double scale);
  // Decoded at sizeForView (a GIF without a screen size whole).
  static std::shared_ptr<const Image> decodeForView(std::span<const std::uint8_t> bytes, int boxWidth,
                                                    int boxHeight, double scale);
  // A copy of exactly this pixel size, bilinear; this picture itself when it
  // has that size (a copy sharing its pixels). nullptr for an empty picture
  // or a size below 1.
  std::shared_ptr<const Image> resizedTo(int pixelWidth, int pixelHeight, double scale) const;
  // The scale comes from an "@2x" or "@3x" before the extension of the name.
  static std::shared_ptr<const Image> fromFile(const std::filesystem::path& path);
  // The same decoded for a view of boxWidth x boxHeight pixels
  // (decodeForView); whole when the box is empty.
  static std::shared_ptr<const Image> fromFile(const std::filesystem::path& path, int boxWidth, int boxHeight);
  // A picture of the bundle's resources folder, cached. "name" tries
  // name@2x.png, name.png, name@3x.png, name.jpg in that order; a name with an
  // extension ("name.png") tries name@2x.png, name.png, name@3x.png. Never
  // nullptr: a missing or broken file gives the empty image. A PNG is
  // decoded when its pixels are first needed (its size comes from its
  // header): a PNG whose header reads but whose rows do not is a clear
  // picture of that size.
  static std::shared_ptr<const Image> named(std::string_view name);
  static void clearNamedCache();
  // The name a missing bundle picture was asked for: named gives an empty
  // image that remembers it, and so do operations on that image, so a view
  // showing it can tell what is missing. Empty for every other picture.
  const std::string& missingName() const { return _missingName; }
  // The name of the file's bytes a picture was decoded from (decodeFile, a
  // bundle PNG), shared by its copies; 0 for every other picture.
  std::uint64_t fileName() const { return _fileName; }

  Image(Private, int pixelWidth, int pixelHeight, double scale, std::shared_ptr<const std::uint32_t> pixels,
        bool knownOpaque = false);

  Size size() const;
  double scale() const { return _scale; }
  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  bool isEmpty() const { return _pixelWidth == 0 || _pixelHeight == 0; }
  // Every pixel has full alpha.
  bool isOpaque() const;
  std::span<const std::uint32_t> pixels() const;
  // The pixel memory, shared by the copies of this picture (another scale,
  // cap insets, the template flag); caches of drawn copies key on it.
  const std::shared_ptr<const std::uint32_t>& sharedPixels() const;
  // False for a picture decoded on first use (a bundle PNG) until its pixels
  // are first needed: a frame leaves such a picture to the workers.
  bool hasPixels() const;
  // Premultiplied ARGB32 at a pixel; 0 outside the picture.
  std::uint32_t pixelAt(int x, int y) const;
  // The colour at a pixel, not premultiplied; clear outside the picture.
  Color colorAt(int x, int y) const;

  bool isAnimated() const { return _frames.size() > 1; }
  // Every frame of an animated picture; empty for a still one.
  const std::vector<Frame>& frames() const { return _frames; }
  // The sum of the frame durations; 0 for a still picture.
  double duration() const { return _duration; }

  // Stretchable pictures: drawn into a larger rectangle, the caps (in points)
  // keep their size and only the middle stretches.
  const EdgeInsets& capInsets() const { return _capInsets; }
  bool isResizable() const;
  std::shared_ptr<const Image> resizable(const EdgeInsets& capInsets) const;
  // A cap of leftCapWidth and topCapHeight points with a one-point middle.
  std::shared_ptr<const Image> stretchable(int leftCapWidth, int topCapHeight) const;
  // A template picture is drawn by image views in their tint colour.
  bool isTemplate() const { return _template; }
  std::shared_ptr<const Image> asTemplate(bool isTemplate = true) const;
  // The same pixels at another scale (ignored unless positive).
  std::shared_ptr<const Image> withScale(double scale) const;

  // The part inside rect (in points), limited to the picture.
  std::shared_ptr<const Image> cropped(const Rect& rect) const;
  // Drawn stretched into a picture of size points at this picture's scale.
  std::shared_ptr<const Image> scaledTo(Size size) const;
  // Scaled to fit inside box, keeping the aspect ratio: the result is at most box.
  std::shared_ptr<const Image> scaledToFit(Size box) const;
  // Scaled to cover box, keeping the aspect ratio, centred and cropped to box.
  std::shared_ptr<const Image> scaledToFill(Size box) const;
  // Aspect-filled into box, clipped to a rounded rectangle, with a border of
  // borderWidth drawn inside the edge. A scale of 0 keeps this picture's scale.
  std::shared_ptr<const Image> roundedThumbnail(Size box, double cornerRadius, double borderWidth = 0,
                                                Color borderColor = Color::clear(), double scale = 0) const;
  // Every pixel in color, keeping its alpha (times the colour's alpha).
  std::shared_ptr<const Image> tinted(Color color) const;

  // Encoded files; nullopt for the empty image. Quality is 0...1.
  std::optional<std::vector<std::uint8_t>> pngData() const;
  std::optional<std::vector<std::uint8_t>> jpegData(double quality) const;
  // Replaces the file whole (FileManager::writeAtomically): a reader, or the
  // app after a kill, finds the old picture or the new one.
  bool writePNG(const std::filesystem::path& path) const;

  // A Cairo surface reading these pixels (it keeps them alive); for use as a
  // source only, never draw into it. nullptr for the empty image.
  CairoSurface cairoSurface() const;

 private:
  // Pixels decoded on first use, shared by the copies of a picture.
  struct DeferredPixels;

  // A picture of a bundle file's bytes (see named).
  static std::shared_ptr<const Image> bundlePicture(std::vector<std::uint8_t> bytes, double scale);
  // A picture of a known size whose pixels come from decode when first needed.
  static std::shared_ptr<Image> deferred(int pixelWidth, int pixelHeight, double scale,
                                         std::function<std::shared_ptr<const Image>()> decode);
  std::shared_ptr<Image> copy() const;
  // The empty image, remembering this one's missing name.
  std::shared_ptr<const Image> emptyKeepingName() const;

  int _pixelWidth = 0;
  int _pixelHeight = 0;
  double _scale = 1;
  bool _opaque = false;
  bool _template = false;
  std::shared_ptr<const std::uint32_t> _pixels;  // null for the empty image and deferred pixels
  std::shared_ptr<DeferredPixels> _deferred;
  EdgeInsets _capInsets;
  std::vector<Frame> _frames;
  std::string _missingName;
  std::uint64_t _fileName = 0;
  double _duration = 0;
};

}  // namespace graphics
