/*
 * Draws the server's pictures from the fixture data when a path is asked for, and keeps the
 * encoded bytes by path. picture(path) looks for an uploaded picture, then a kept one, and only
 * then calls draw(), which splits the path at its slashes, checks the parts and hands them to a
 * drawing helper. The helpers share seedOf() and hueColor(), so an id gets the same colours on
 * each start. The path builders and the branches of draw() have to agree on their spelling. Pages
 * are padded towards the size pageByteCount() gives, so sizes can be told without drawing.
 */
#include "tools/devserver/FixturePictures.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RankBoards.h"
#include "tools/devserver/RewardProps.h"
#include "tools/picturedrawing/PictureDrawing.h"
#include "tools/picturedrawing/PropPictures.h"

namespace devserver {

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using graphics::Color;

// Pixels per point. Sizes below are in points, so a 150 by 200 cover has 300 by 400 pixels;
// drawPage() divides by this to land on exact pixel sizes.
constexpr double kScale = 2;
// Drawn at every server start and read once by a test: written fast.
constexpr auto kPngEffort = graphics::PngCodec::Effort::fast;

// A colour of the wheel for a number, so each book keeps its own.
Color hueColor(int seed, double saturation, double value) {
  // Neighbouring seeds lie 47 degrees apart. 47 and 360 share no factor, so 360 seeds in a row
  // give 360 different hues. Seed 10 gives 470, wrapped to 110 degrees, which is 1.83 sixths of
  // the wheel and so case 1.
  const double hue = std::fmod(seed * 47.0, 360.0) / 60.0;
  const double chroma = value * saturation;
  const double x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
  }
  // Lifts the three channels alike so that the largest equals value. Seed 0 with saturation 0.5
  // and value 0.85 has chroma 0.425 and ends as (0.85, 0.425, 0.425).
  const double m = value - chroma;
  return Color::rgba(r + m, g + m, b + m);
}

// A small hash that stays the same between runs, as colours and page sizes rest on it. The
// remainder keeps the seed from 0 to 100002, so the next multiplication by 31 cannot overflow an
// int. The cast keeps UTF-8 bytes above 127 from counting as negative where char is signed. "12"
// gives 49 * 31 + 50 = 1569.
int seedOf(std::string_view text) {
  int seed = 0;
  for (char c : text) seed = (seed * 31 + static_cast<unsigned char>(c)) % 100003;
  return seed;
}

void drawText(graphics::DrawingContext& context, const std::string& text, double fontSize, Color color, Rect box,
              bool bold = true) {
  graphics::ParagraphStyle centred;
  centred.alignment = graphics::TextAlignment::center;
  const graphics::Font font = bold ? graphics::Font::boldSystemFont(fontSize) : graphics::Font::systemFont(fontSize);
  const graphics::TextAttributes attributes =
      graphics::TextAttributes().withFont(font).withForegroundColor(color).withParagraphStyle(centred);
  auto layout = graphics::TextLayout::create(graphics::AttributedString(text, attributes), box.size.width, 3);
  // Centres the text in the height of the box. Text taller than the box starts at its top and runs
  // out below, instead of rising above it.
  const double top = box.origin.y + std::max(0.0, (box.size.height - layout->size().height) / 2);
  layout->draw(context.native(), Point{box.origin.x, top});
}

// What drawCard() needs for one picture. Callers fill it by position, so the order of the fields
// matters; an empty subtitle is not drawn.
struct Card {
  Size size;
  int seed = 0;
  std::string title;
  std::string subtitle;
  double titleSize = 20;
  bool png = false;
};

std::optional<FixturePictures::Picture> drawCard(const Card& card) {
  auto bitmap = graphics::BitmapContext::begin(card.size, true, kScale);
  if (!bitmap) return std::nullopt;
  graphics::DrawingContext& context = bitmap->context();
  const Rect bounds(Point{}, card.size);
  // Three seeds further is 141 degrees round the wheel, so the lower colour differs clearly from
  // the upper one.
  context.drawLinearGradient({{hueColor(card.seed, 0.55, 0.95), hueColor(card.seed + 3, 0.75, 0.55)}, {}},
                             Point{0, 0}, Point{0, card.size.height});
  // A few soft circles so pictures differ at a glance.
  for (int i = 0; i < 3; ++i) {
    // The radii are 18, 26 and 34 percent of the width, and fmod brings each centre back inside
    // the picture, though a circle may cross the edge. With seed 10 on a 150 by 200 card the first
    // centre is at 390 mod 150 = 90 and 350 mod 200 = 150.
    const double radius = card.size.width * (0.18 + 0.08 * i);
    const double x = std::fmod(card.seed * (i + 3) * 13.0, card.size.width);
    const double y = std::fmod(card.seed * (i + 5) * 7.0, card.size.height);
    context.fillPath(graphics::BezierPath::oval(Rect(x - radius, y - radius, radius * 2, radius * 2)),
                     Color::white(1, 0.12));
  }
  // The title has the band from 20 to 60 percent of the height and the subtitle the one from 62 to
  // 87 percent, so their boxes do not overlap.
  const double inset = card.size.width * 0.08;
  drawText(context, card.title, card.titleSize, Color::whiteColor(),
           Rect(inset, card.size.height * 0.2, card.size.width - 2 * inset, card.size.height * 0.4));
  if (!card.subtitle.empty()) {
    drawText(context, card.subtitle, card.titleSize * 0.55, Color::white(1, 0.85),
             Rect(inset, card.size.height * 0.62, card.size.width - 2 * inset, card.size.height * 0.25), false);
  }
  context.strokeRect(bounds, Color::white(1, 0.5), 2);
  std::shared_ptr<const graphics::Image> image = bitmap->image();
  std::optional<std::vector<std::uint8_t>> data =
      card.png ? graphics::PngCodec::encode(*image, kPngEffort) : image->jpegData(0.85);
  if (!data) return std::nullopt;
  return FixturePictures::Picture{std::string(data->begin(), data->end()), card.png ? "image/png" : "image/jpeg"};
}

// The ground outside the circle stays clear, which needs PNG: JPEG has no alpha channel. The
// colour follows seedText alone, so a changed letter keeps it.
std::optional<FixturePictures::Picture> drawAvatar(std::string_view seedText, const std::string& letter) {
  const Size size{60, 60};
  auto bitmap = graphics::BitmapContext::begin(size, false, kScale);
  if (!bitmap) return std::nullopt;
  graphics::DrawingContext& context = bitmap->context();
  context.fillPath(graphics::BezierPath::oval(Rect(Point{}, size)), hueColor(seedOf(seedText), 0.5, 0.85));
  drawText(context, letter, 26, Color::whiteColor(), Rect(Point{}, size));
  std::optional<std::vector<std::uint8_t>> data = graphics::PngCodec::encode(*bitmap->image(), kPngEffort);
  if (!data) return std::nullopt;
  return FixturePictures::Picture{std::string(data->begin(), data->end()), "image/png"};
}

// A reward prop drawn as the thing its name says, on a clear ground.
std::optional<FixturePictures::Picture> drawProp(const RewardProp& prop) {
  const Size size{60, 60};
  auto bitmap = graphics::BitmapContext::begin(size, false, kScale);
  if (!bitmap) return std::nullopt;
  picturedrawing::drawPropThing(bitmap->context(), size, picturedrawing::propThingNamed(prop.name));
  std::optional<std::vector<std::uint8_t>> data = graphics::PngCodec::encode(*bitmap->image(), kPngEffort);
  if (!data) return std::nullopt;
  return FixturePictures::Picture{std::string(data->begin(), data->end()), "image/png"};
}

// A gold cup with two handles on a stem and base, height high, its middle at centre.
void drawTrophy(graphics::DrawingContext& context, Point centre, double height) {
  using graphics::BezierPath;
  const double u = height / 40;
  // Maps a design grid 40 units high to the context: x counts from the axis, y from the top, and y
  // = 20 is the centre. At height 60 a unit is 1.5 points, so y = 0 lies 30 points above the
  // centre.
  const auto at = [&](double x, double y) { return Point{centre.x + x * u, centre.y + (y - 20) * u}; };
  const Color gold = Color::hex(0xffca28);
  const Color shade = Color::hex(0xf9a825);
  // The handles come first so that the cup, filled later, covers their inner parts.
  for (const double side : {-1.0, 1.0}) {
    picturedrawing::stroke(context, BezierPath::circle(at(side * 11, 8), 5 * u), shade, 2.5 * u);
  }
  BezierPath cup;
  cup.moveTo(at(-13, 0));
  cup.lineTo(at(13, 0));
  // curveTo takes the end point first, then the two control points. The second curve mirrors the
  // first, from the bottom of the cup back up to the left rim.
  cup.curveTo(at(0, 24), at(13, 14), at(8, 22));
  cup.curveTo(at(-13, 0), at(-8, 22), at(-13, 14));
  cup.closeSubpath();
  context.fillPath(cup, gold);
  // The stem starts at 23, one unit above the cup's lowest point at 24, so no gap shows between
  // them.
  context.fillRect(Rect(at(-2.5, 23), Size{5 * u, 8 * u}), shade);
  context.fillPath(BezierPath::roundedRect(Rect(at(-10, 31), Size{20 * u, 7 * u}), 2 * u), gold);
  context.fillPath(picturedrawing::starPath(at(0, 10), 6 * u, 2.6 * u), Color::whiteColor());
}

// A rank board: its colours, a trophy and the board's own name.
std::optional<FixturePictures::Picture> drawRankBoard(const RankBoard& board) {
  const Size size{180, 108};
  auto bitmap = graphics::BitmapContext::begin(size, true, kScale);
  if (!bitmap) return std::nullopt;
  graphics::DrawingContext& context = bitmap->context();
  const int seed = seedOf(board.name);
  context.drawLinearGradient({{hueColor(seed, 0.5, 0.95), hueColor(seed + 2, 0.75, 0.6)}, {}}, Point{0, 0},
                             Point{size.width, size.height});
  // Podium steps along the bottom, second, first and third.
  const double step = 26;
  // Steps start at x = 8, 34 and 60 and are 24 wide, which leaves 2 points between them; the
  // middle one is the highest.
  for (const auto& [x, height] : {std::pair{8.0, 14.0}, std::pair{8.0 + step, 22.0}, std::pair{8.0 + 2 * step, 9.0}}) {
    context.fillRect(Rect(x, size.height - height, step - 2, height), Color::white(1, 0.35));
  }
  // The trophy stands on the first place.
  const double trophyHeight = 60;
  // The factor 0.45 comes from the trophy's grid: its base ends at 38 of 40 units, 18 below the
  // centre, and 18 / 40 = 0.45. Here the centre is at y = 108 - 22 - 27 = 59 and the base ends at
  // 86, just on top of the 22-point step. The x, 46, is the middle of that step. A change to the
  // step or the cup's base has to be carried over here.
  drawTrophy(context, Point{8 + step * 1.5 - 1, size.height - 22 - trophyHeight * 0.45}, trophyHeight);
  // The box starts at 88, to the right of the last step, which ends at 84.
  drawText(context, std::string(board.name), 26, Color::whiteColor(), Rect(88, 24, 88, 60));
  context.strokeRect(Rect(Point{}, size), Color::white(1, 0.5), 2);
  std::optional<std::vector<std::uint8_t>> data = bitmap->image()->jpegData(0.85);
  if (!data) return std::nullopt;
  return FixturePictures::Picture{std::string(data->begin(), data->end()), "image/jpeg"};
}

// A comic page of real size: the chapter's colours, a large page number,
// the chapter name and the quality it was drawn for, so a reader can tell
// pages and qualities apart at a glance.
std::optional<FixturePictures::Picture> drawPage(const FixtureChapter& chapter, const std::string& bookTitle,
                                                 int page, PageQuality quality, bool webp) {
  const FixturePictures::PixelSize pixels = FixturePictures::pagePixelSize(quality);
  const Size size{pixels.width / kScale, pixels.height / kScale};
  auto bitmap = graphics::BitmapContext::begin(size, true, kScale);
  if (!bitmap) return std::nullopt;
  graphics::DrawingContext& context = bitmap->context();
  // The page number shifts the seed, so pages next to each other in a chapter get different
  // colours.
  const int seed = seedOf(chapter.id) + page;
  context.drawLinearGradient({{hueColor(seed, 0.45, 0.92), hueColor(seed + 5, 0.7, 0.6)}, {}}, Point{0, 0},
                             Point{size.width, size.height});
  // The layout is measured for a page 400 points wide. High quality has scale 1, normal 0.75 and
  // smooth 0.5, so margins and lettering keep their proportions.
  const double scale = size.width / 400;
  // Panels, as a comic page has them.
  const double margin = 14 * scale;
  const double gutter = 10 * scale;
  // What remains after two margins and two gutters, shared by three panels: (600 - 28 - 20) / 3 =
  // 184 points in high quality.
  const double panelHeight = (size.height - 2 * margin - 2 * gutter) / 3;
  for (int row = 0; row < 3; ++row) {
    const double y = margin + row * (panelHeight + gutter);
    context.fillPath(graphics::BezierPath::rect(Rect(margin, y, size.width - 2 * margin, panelHeight)),
                     Color::white(1, 0.18));
    context.strokeRect(Rect(margin, y, size.width - 2 * margin, panelHeight), Color::white(0.1, 0.6), 2 * scale);
  }
  drawText(context, std::to_string(page), 150 * scale, Color::whiteColor(),
           Rect(margin, margin + panelHeight + gutter, size.width - 2 * margin, panelHeight));
  drawText(context, chapter.name, 24 * scale, Color::whiteColor(),
           Rect(margin, margin, size.width - 2 * margin, panelHeight * 0.6));
  // The chapter name and this line both lie in the first panel, the page number fills the second,
  // and the quality label takes the lower half of the third.
  drawText(context, bookTitle + " · " + std::to_string(page) + "/" + std::to_string(chapter.pageCount), 16 * scale,
           Color::white(1, 0.9), Rect(margin, margin + panelHeight * 0.5, size.width - 2 * margin, panelHeight * 0.4),
           false);
  const char* qualityName = quality == PageQuality::high ? "高清" : quality == PageQuality::normal ? "普通" : "流畅";
  drawText(context, std::string(qualityName) + " " + std::to_string(pixels.width) + "×" + std::to_string(pixels.height),
           16 * scale, Color::whiteColor(),
           Rect(margin, size.height - margin - panelHeight * 0.5, size.width - 2 * margin, panelHeight * 0.4), false);
  std::optional<std::vector<std::uint8_t>> data =
      webp ? graphics::ImageCodec::encode(*bitmap->image(), graphics::ImageFormat::webp, 0.85)
           : bitmap->image()->jpegData(0.85);
  if (!data) return std::nullopt;
  return FixturePictures::Picture{std::string(data->begin(), data->end()), webp ? "image/webp" : "image/jpeg"};
}

// RIFF sizes are stored lowest byte first. Shifting writes them so whatever the machine's own byte
// order: 258 becomes 02 01 00 00.
void appendLittleEndian32(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xff));
}

// JPEG: comment segments (FF FE, a 16-bit length that counts itself, then
// the text) right after the start marker.
std::string paddedJpeg(std::string bytes, std::size_t padding) {
  // The two marker bytes are not counted by the length field, whose largest value is 65535.
  constexpr std::size_t kLargestSegment = 2 + 65535;
  const std::size_t segments = (padding + kLargestSegment - 1) / kLargestSegment;
  // Each segment spends four bytes on its marker and length. Padding too small for that cannot be
  // made up exactly, so the picture stays as it is.
  if (padding < 4 * segments) return bytes;
  std::string comments;
  for (std::size_t i = 0; i < segments; ++i) {
    // Spreads the padding evenly, the remainder going one byte each to the first segments, so no
    // segment falls below four bytes. Padding of 70001 makes two segments, 35001 and 35000 bytes;
    // the second has length 34998 and 34996 spaces.
    const std::size_t segment = padding / segments + (i < padding % segments ? 1 : 0);
    const std::size_t length = segment - 2;
    comments += "\xff\xfe";
    // JPEG lengths go highest byte first, the other way round from RIFF.
    comments.push_back(static_cast<char>(length >> 8));
    comments.push_back(static_cast<char>(length & 0xff));
    comments.append(segment - 4, ' ');
  }
  bytes.insert(2, comments);
  return bytes;
}

// WebP: an unknown chunk at the end of the RIFF container, whose size grows
// by as much. Chunks take an even number of bytes.
std::string paddedWebp(std::string bytes, std::size_t padding) {
  // A chunk needs eight bytes for its name and size, and a RIFF header takes twelve. Where either
  // is lacking, or the padding is odd, the bytes come back unchanged.
  if (padding < 8 || padding % 2 != 0 || bytes.size() < 12) return bytes;
  std::string chunk = "PADD";
  appendLittleEndian32(chunk, static_cast<std::uint32_t>(padding - 8));
  chunk.append(padding - 8, '\0');
  bytes += chunk;
  std::string riffSize;
  // The container's size leaves out its first eight bytes, and it has to be taken after the chunk
  // is added. A 1000-byte picture padded by 24 gets a chunk of size 16, is 1024 bytes long and
  // states 1016.
  appendLittleEndian32(riffSize, static_cast<std::uint32_t>(bytes.size() - 8));
  bytes.replace(4, 4, riffSize);
  return bytes;
}

// "1001.jpg" -> "1001" when the extension is ext.
std::optional<std::string> stem(std::string_view name, std::string_view ext) {
  // A bare extension gives nothing, and neither does a name with a further slash, so a path with
  // extra parts does not pass for a shorter one.
  if (!name.ends_with(ext) || name.size() == ext.size()) return std::nullopt;
  std::string_view base = name.substr(0, name.size() - ext.size());
  if (base.find('/') != std::string_view::npos) return std::nullopt;
  return std::string(base);
}

// A decimal id from 1 to max, written without leading zeros.
bool isSmallNumber(const std::string& text, int max) {
  // At most three characters, all digits, keep std::stoi from throwing here and in callers that
  // convert after this check. Refusing "07" leaves each number one spelling, so one picture is not
  // kept under several paths.
  if (text.empty() || text.size() > 3 || text[0] == '0') return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return std::stoi(text) <= max;
}

// Takes a whole composed character, not a byte: a Chinese character has several bytes in UTF-8,
// and cutting one would leave broken text.
std::string firstCharacter(const std::string& text) {
  return text.empty() ? "?" : foundation::text::prefixComposedCharacters(text, 1);
}

}  // namespace

FixturePictures::PixelSize FixturePictures::pagePixelSize(PageQuality quality) {
  switch (quality) {
    case PageQuality::normal:
      return {600, 900};
    case PageQuality::smooth:
      return {400, 600};
    case PageQuality::high:
      break;
  }
  return {800, 1200};
}

// The size a page is padded to, in whole KiB: 120 to 167 for high, 72 to 95 for normal and 40 to
// 51 for smooth. A step of 30 gives 150, 78 and 46. The number depends on chapter and page only,
// so it is known before the page is drawn. Multiples of 1024 are even, as the padding of WebP
// needs.
std::size_t FixturePictures::pageByteCount(std::string_view chapterId, int number, PageQuality quality) {
  const std::size_t step = static_cast<std::size_t>(seedOf(chapterId) + number);
  switch (quality) {
    case PageQuality::normal:
      return (72 + step % 24) * 1024;
    case PageQuality::smooth:
      return (40 + step % 12) * 1024;
    case PageQuality::high:
      break;
  }
  return (120 + step % 48) * 1024;
}

// Adds up the stated sizes without drawing a page; a chapter with no pages gives 0.
std::size_t FixturePictures::chapterByteCount(const FixtureChapter& chapter, PageQuality quality) {
  std::size_t total = 0;
  for (int number = 1; number <= chapter.pageCount; ++number) total += pageByteCount(chapter.id, number, quality);
  return total;
}

// Grows a picture to size bytes without touching its pixels, since decoders skip comment segments
// and unknown chunks. It never shortens: a picture already as large comes back as it is, and so
// does one that is neither JPEG nor WebP.
std::string FixturePictures::paddedPicture(std::string bytes, std::size_t size) {
  if (bytes.size() >= size) return bytes;
  const std::size_t padding = size - bytes.size();
  if (bytes.starts_with("\xff\xd8")) return paddedJpeg(std::move(bytes), padding);
  if (bytes.starts_with("RIFF") && bytes.compare(8, 4, "WEBP") == 0) return paddedWebp(std::move(bytes), padding);
  return bytes;
}

std::string FixturePictures::webpPagePath(std::string_view chapterId, int number) {
  return "page/" + std::string(chapterId) + "/" + std::to_string(number) + ".webp";
}

// Picks every eighth book: among comics 1001 to 1024 these are 1007, 1015 and 1023. Text that is
// not a number reads as 0 and fails the first test.
bool FixturePictures::namesWebpPages(std::string_view bookId) {
  const int id = std::atoi(std::string(bookId).c_str());
  return id > 1000 && (id - 1000) % 8 == 7;
}

// This and the builders below spell paths that draw() takes apart again. Since pictures are also
// kept by path, a change of spelling belongs in both places.
std::string FixturePictures::coverPath(std::string_view bookId) { return "cover/" + std::string(bookId) + ".jpg"; }

std::string FixturePictures::pagePath(std::string_view chapterId, int number) {
  return "page/" + std::string(chapterId) + "/" + std::to_string(number) + ".jpg";
}

std::string FixturePictures::chapterThumbPath(std::string_view chapterId) {
  return "chapter/" + std::string(chapterId) + ".jpg";
}

std::string FixturePictures::splashPath(std::string_view id) { return "splash/" + std::string(id) + ".jpg"; }
std::string FixturePictures::bannerPath(std::string_view id) { return "banner/" + std::string(id) + ".jpg"; }
std::string FixturePictures::rankPath(std::string_view type) { return "rank/" + std::string(type) + ".jpg"; }
// Stays under the kind "rank"; draw() tells the novel boards by the "novel/" after it.
std::string FixturePictures::novelRankPath(std::string_view type) {
  return "rank/novel/" + std::string(type) + ".jpg";
}
std::string FixturePictures::avatarPath(std::string_view userId) { return "avatar/" + std::string(userId) + ".png"; }

std::string FixturePictures::propPath(int number) { return "prop/" + std::to_string(number) + ".png"; }

std::string FixturePictures::bookcaseCoverPath(int number) { return "bookcase/" + std::to_string(number) + ".jpg"; }

std::optional<FixturePictures::Picture> FixturePictures::Store::find(std::string_view path) const {
  std::lock_guard lock(_mutex);
  auto it = _pictures.find(path);
  if (it == _pictures.end()) return std::nullopt;
  // Moves the entry to the front as the latest used. splice relinks the list node, so the iterator
  // held in the map stays valid. The caller gets a copy, which outlasts a later removal from the
  // store.
  _uses.splice(_uses.begin(), _uses, it->second.use);
  return it->second.picture;
}

void FixturePictures::Store::keep(std::string_view path, const Picture& picture) {
  std::lock_guard lock(_mutex);
  // The first picture under a path stays: keeping another changes neither its bytes nor its place
  // in the order of use.
  if (_pictures.find(path) != _pictures.end()) return;
  // The list entry has to exist before the map entry, which holds an iterator to it.
  _uses.emplace_front(path);
  _pictures.emplace(std::string(path), Kept{picture, _uses.begin()});
  _bytes += picture.bytes.size();
  // The newest stays, even alone past the limit.
  while (_bytes > _byteLimit && _uses.size() > 1) {
    const auto oldest = _pictures.find(_uses.back());
    // Subtract before erasing, as erase destroys the picture whose size is read here.
    _bytes -= oldest->second.picture.bytes.size();
    _pictures.erase(oldest);
    _uses.pop_back();
  }
}

std::size_t FixturePictures::Store::byteCount() const {
  std::lock_guard lock(_mutex);
  return _bytes;
}

std::size_t FixturePictures::Store::count() const {
  std::lock_guard lock(_mutex);
  return _pictures.size();
}

std::optional<FixturePictures::Picture> FixturePictures::picture(std::string_view path) {
  // The plaza servers keep the same pictures under "cdn/<server id>/".
  if (path.starts_with("cdn/2015/") || path.starts_with("cdn/2016/")) path.remove_prefix(9);
  // Comes before the drawn pictures, so an upload wins over a drawing of the same path.
  if (std::optional<Picture> uploaded = _uploaded.find(path)) return uploaded;
  if (std::optional<Picture> kept = _store->find(path)) return kept;
  std::optional<Picture> drawn = draw(path);
  // No store lock is held while drawing, so two requests may draw the same path at once; keep()
  // then holds on to the first. A path that gives no picture is not remembered and is tried again
  // next time.
  if (drawn) _store->keep(path, *drawn);
  return drawn;
}

// For pictures drawn by the caller. They share the store with the other overload, but path is used
// as given: no "cdn/" prefix is taken off and uploads are not looked at. draw runs only when
// nothing is kept, so one path should stand for one picture.
std::optional<FixturePictures::Picture> FixturePictures::picture(std::string_view path,
                                                                const std::function<std::optional<Picture>()>& draw) {
  if (std::optional<Picture> kept = _store->find(path)) return kept;
  std::optional<Picture> drawn = draw();
  if (drawn) _store->keep(path, *drawn);
  return drawn;
}

void FixturePictures::keepUploaded(std::string_view path, const Picture& picture) {
  _uploaded.keep(path, picture);
}

// Draws anew on each call and keeps nothing; a caller who wants it kept can pass this through the
// picture() overload that takes a function.
std::optional<FixturePictures::Picture> FixturePictures::badge(std::string_view seedText, const std::string& text) {
  return drawAvatar(seedText, firstCharacter(text));
}

// Calls picture() only to fill the store, so the first requests find covers, one splash and four
// banners ready; the returned copies are dropped.
void FixturePictures::drawAtStart() {
  for (const FixtureBook& book : _data.comics()) picture(coverPath(book.id));
  for (const FixtureBook& book : _data.novels()) picture(coverPath(book.id));
  picture(splashPath("1"));
  for (int i = 1; i <= 4; ++i) picture(bannerPath(std::to_string(i)));
}

// Counts what the store holds now, not all that was ever drawn: it falls behind when old pictures
// are dropped, and uploads are not in it.
std::size_t FixturePictures::drawnCount() const { return _store->count(); }

// Takes the part before the first slash as the kind and lets that branch check the rest. An
// unknown kind, id or number gives nullopt, which picture() passes on without keeping it.
std::optional<FixturePictures::Picture> FixturePictures::draw(std::string_view path) const {
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view kind = path.substr(0, slash);
  const std::string_view rest = path.substr(slash + 1);

  if (kind == "cover") {
    auto id = stem(rest, ".jpg");
    const FixtureBook* book = id ? _data.book(*id) : nullptr;
    if (!book) return std::nullopt;
    return drawCard({Size{150, 200}, seedOf(book->id), book->title, book->author, 22});
  }
  if (kind == "page") {
    const auto split = rest.find('/');
    if (split == std::string_view::npos) return std::nullopt;
    const FixtureChapter* chapter = _data.chapter(rest.substr(0, split));
    auto name = stem(rest.substr(split + 1), ".jpg");
    const bool webp = !name.has_value();
    // WebP is tried only after ".jpg" fails, and the quality endings work for both.
    if (webp) name = stem(rest.substr(split + 1), ".webp");
    if (!chapter || !name) return std::nullopt;
    // "<n>.jpg" high, "<n>_n.jpg" normal, "<n>_l.jpg" smooth quality.
    PageQuality quality = PageQuality::high;
    std::string number = *name;
    if (number.ends_with("_n") || number.ends_with("_l")) {
      quality = number.ends_with("_n") ? PageQuality::normal : PageQuality::smooth;
      // Cuts the two-character ending, so "12_n" becomes page 12 in normal quality.
      number.resize(number.size() - 2);
    }
    // Refuses page 0 and pages past the chapter's last, and makes the std::stoi below certain to
    // succeed.
    if (!isSmallNumber(number, chapter->pageCount)) return std::nullopt;
    const FixtureBook* book = _data.book(chapter->bookId);
    const int page = std::stoi(number);
    std::optional<Picture> drawn = drawPage(*chapter, book ? book->title : std::string(), page, quality, webp);
    if (drawn) drawn->bytes = paddedPicture(std::move(drawn->bytes), pageByteCount(chapter->id, page, quality));
    return drawn;
  }
  if (kind == "chapter") {
    auto id = stem(rest, ".jpg");
    // The "_s" path draws the same picture as the plain one, but is kept as an entry of its own.
    if (id && id->ends_with("_s")) id->resize(id->size() - 2);
    const FixtureChapter* chapter = id ? _data.chapter(*id) : nullptr;
    if (!chapter) return std::nullopt;
    return drawCard({Size{216, 135}, seedOf(chapter->id) + 3, chapter->name, "", 18});
  }
  if (kind == "splash") {
    auto id = stem(rest, ".jpg");
    if (!id || !isSmallNumber(*id, 9)) return std::nullopt;
    return drawCard({Size{375, 667}, seedOf(*id) + 11, "Brimel", "开屏广告 " + *id, 40});
  }
  if (kind == "banner") {
    auto id = stem(rest, ".jpg");
    if (!id || !isSmallNumber(*id, 9)) return std::nullopt;
    return drawCard({Size{375, 175}, seedOf(*id) + 5, "精彩推荐 " + *id, "", 24});
  }
  if (kind == "rank") {
    const bool novel = rest.starts_with("novel/");
    // Skips the six characters of "novel/". The type is then looked up only among the boards of
    // that kind.
    auto type = stem(novel ? rest.substr(6) : rest, ".jpg");
    const RankBoard* board = type ? RankBoards::find(novel ? RankBoards::novel() : RankBoards::comic(), *type) : nullptr;
    if (!board) return std::nullopt;
    return drawRankBoard(*board);
  }
  if (kind == "avatar") {
    auto id = stem(rest, ".png");
    // person() also knows community members who are not in users(), so they get an avatar too.
    const std::optional<FixtureUser> user = id ? _data.person(*id) : std::nullopt;
    if (!user) return std::nullopt;
    return drawAvatar(user->id, firstCharacter(user->nickname));
  }
  if (kind == "work") {
    // "work/<w>x<h>/<name>.jpg" (and "<name>_s.jpg"): a plaza work's picture of that size.
    const auto split = rest.find('/');
    if (split == std::string_view::npos) return std::nullopt;
    const std::string size(rest.substr(0, split));
    auto name = stem(rest.substr(split + 1), ".jpg");
    const auto cross = size.find('x');
    if (!name || cross == std::string::npos) return std::nullopt;
    const std::string widthText = size.substr(0, cross);
    const std::string heightText = size.substr(cross + 1);
    // Both sides have to be from 1 to 900 before they are converted, which bounds the bitmap. They
    // count points, so "300x400" is drawn with 600 by 800 pixels.
    if (!isSmallNumber(widthText, 900) || !isSmallNumber(heightText, 900)) return std::nullopt;
    // Dropped before the seed and title are made, so the small picture has the same colours and
    // title as the full one.
    if (name->ends_with("_s")) name->resize(name->size() - 2);
    return drawCard({Size{static_cast<double>(std::stoi(widthText)), static_cast<double>(std::stoi(heightText))},
                     seedOf(*name) + 23, "作品 " + *name, "", 18});
  }
  if (kind == "prop") {
    auto number = stem(rest, ".png");
    // The check has to come before std::stoi, which throws on text that is not a number.
    const RewardProp* prop = number && isSmallNumber(*number, 9) ? RewardProps::numbered(std::stoi(*number)) : nullptr;
    if (!prop) return std::nullopt;
    return drawProp(*prop);
  }
  if (kind == "bookcase") {
    auto number = stem(rest, ".jpg");
    const int n = number ? std::atoi(number->c_str()) : 0;
    // Writing the number back and comparing refuses "007" and "12a", which atoi would accept.
    // isSmallNumber() does not serve here, as 1000 has four digits. Without a stem n is 0, so the
    // first test ends the check before number is read.
    if (n < 1 || n > 1000 || std::to_string(n) != *number) return std::nullopt;
    return drawCard({Size{150, 200}, seedOf("bookcase" + *number), "藏书 " + *number, "", 22});
  }
  return std::nullopt;
}

}  // namespace devserver
