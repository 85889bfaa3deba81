// Forward declarations of the graphics classes, and the geometry names the
// graphics layer uses from foundation.
#pragma once

namespace foundation {
struct Point;
struct Size;
struct Rect;
struct EdgeInsets;
struct AffineTransform;
}  // namespace foundation

namespace graphics {

using foundation::AffineTransform;
using foundation::EdgeInsets;
using foundation::Point;
using foundation::Rect;
using foundation::Size;

struct Color;
class Image;
class ImageCodec;
class PngCodec;
class JpegCodec;
class WebpCodec;
class GifCodec;
class BezierPath;
class DrawingContext;
class BitmapContext;
class PixelMemory;
class BackingStore;
class KeptGroup;
struct Gradient;
struct RenderNode;
class Renderer;

// Text.
class Font;
struct FontMetrics;
class AttributedString;
struct ParagraphStyle;
struct TextAttributes;
class TextAttachment;
class TextMeasure;
class TextLayout;
struct TextLine;
struct TextFrame;
class FrameLayout;

}  // namespace graphics
