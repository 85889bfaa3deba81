/*
 * Answers litehtml's callbacks: it measures and draws text, paints backgrounds, borders and list
 * markers, and reports the viewport. Fonts are created during layout and kept in a list whose
 * positions serve as handles. Pictures go round through the owner: load_image queues an address,
 * takeWantedPictures hands the queue over, setPicture stores the result, and sizing and painting
 * look it up by the same resolved address. Clip calls carry no context of their own, so the owner
 * must call setDrawingContext before drawing.
 */
#include "platform/web/PageContainer.h"

#include <litehtml/url.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/Image.h"

namespace web {

namespace {

constexpr int kDefaultFontSize = 16;

// litehtml passes the drawing context through as an opaque integer; it must be the cairo_t the
// owner drew with.
cairo_t* cairoOf(litehtml::uint_ptr hdc) { return reinterpret_cast<cairo_t*>(hdc); }

void setColor(cairo_t* cr, const litehtml::web_color& color) {
  cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

// Adds a closed path with rounded corners, using the horizontal radii for circular arcs. Each
// radius is limited to half the shorter side so that neighbouring arcs cannot overlap: in a 40 by
// 20 box a radius of 30 becomes 10. Cairo joins the arcs with the straight edges.
void roundedRectangle(cairo_t* cr, const litehtml::position& box, const litehtml::border_radiuses& radius) {
  const double x = box.x;
  const double y = box.y;
  const double w = box.width;
  const double h = box.height;
  auto clampRadius = [&](int r) { return std::clamp(static_cast<double>(r), 0.0, std::min(w, h) / 2); };
  const double tl = clampRadius(radius.top_left_x);
  const double tr = clampRadius(radius.top_right_x);
  const double br = clampRadius(radius.bottom_right_x);
  const double bl = clampRadius(radius.bottom_left_x);
  // Without a new sub-path, Cairo would draw a line from any current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - tr, y + tr, tr, -M_PI / 2, 0);
  cairo_arc(cr, x + w - br, y + h - br, br, 0, M_PI / 2);
  cairo_arc(cr, x + bl, y + h - bl, bl, M_PI / 2, M_PI);
  cairo_arc(cr, x + tl, y + tl, tl, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Keeps other schemes out of the fetch queue, as well as empty addresses and relative ones that
// had no base to resolve against.
bool isWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

PageContainer::PageContainer(std::string baseURL) : _baseURL(std::move(baseURL)) {}

// Without a base the address comes back as it is.
std::string PageContainer::resolve(const std::string& address) const {
  if (_baseURL.empty()) return address;
  return litehtml::resolve(litehtml::url(_baseURL), litehtml::url(address)).string();
}

// Stores the size that get_client_rect and get_media_features report; it does not lay anything out
// again.
void PageContainer::setViewport(int width, int height) {
  _width = width;
  _height = height;
}

// Empties the queue but leaves the entries in _pictures, so an address handed over once is not
// queued again.
std::vector<std::string> PageContainer::takeWantedPictures() { return std::exchange(_wanted, {}); }

// Replaces the null entry left by load_image. The url must be the resolved one, as returned by
// takeWantedPictures or pictureURL, or lookups will miss it.
void PageContainer::setPicture(const std::string& url, std::shared_ptr<const graphics::Image> image) {
  _pictures[url] = std::move(image);
}

// Handle 1 is slot 0. Zero and handles past the end give nullptr, which callers take as nothing to
// measure or draw.
PageFont* PageContainer::font(litehtml::uint_ptr handle) const {
  if (handle == 0 || handle > _fonts.size()) return nullptr;
  return _fonts[handle - 1].get();
}

std::string PageContainer::pictureURL(const char* src, const char* baseurl) const {
  if (!src || !*src) return {};
  // The given base may itself be relative, so it is resolved against the page first: src "b.png"
  // with baseurl "css/a.css" ends up beside the style sheet, as "css/b.png" under the page's
  // directory.
  const std::string base = baseurl && *baseurl ? resolve(baseurl) : _baseURL;
  if (base.empty()) return src;
  return litehtml::resolve(litehtml::url(base), litehtml::url(src)).string();
}

// An unknown address, a picture still awaited and an empty image all give nullptr, so callers need
// one check.
const graphics::Image* PageContainer::picture(const std::string& url) const {
  auto found = _pictures.find(url);
  return found == _pictures.end() || !found->second || found->second->isEmpty() ? nullptr : found->second.get();
}

// The requested face is ignored; size, weight, slant and decoration make the font. The metrics
// filled in here are what litehtml builds its line heights from.
litehtml::uint_ptr PageContainer::create_font(const char* /*faceName*/, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
  auto pageFont = std::make_unique<PageFont>(size, weight, italic == litehtml::fontStyleItalic,
                                             decoration & litehtml::font_decoration_underline,
                                             decoration & litehtml::font_decoration_linethrough);
  if (fm) {
    const PageFontMetrics& metrics = pageFont->metrics();
    fm->ascent = metrics.ascent;
    fm->descent = metrics.descent;
    fm->height = metrics.height;
    fm->x_height = metrics.xHeight;
    // Has litehtml pass spaces to draw_text too, so an underline can run on between words.
    fm->draw_spaces = true;
  }
  _fonts.push_back(std::move(pageFont));
  // The size after the push is the new font's index + 1, which keeps 0 free to mean no font.
  return _fonts.size();
}

void PageContainer::leaveThread() {
  for (const auto& pageFont : _fonts) pageFont->leaveThread();
}

void PageContainer::delete_font(litehtml::uint_ptr /*hFont*/) {
  // Fonts live as long as the page: handles stay valid until then.
}

int PageContainer::text_width(const char* text, litehtml::uint_ptr hFont) {
  PageFont* pageFont = font(hFont);
  return pageFont && text ? pageFont->textWidth(text) : 0;
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
  PageFont* pageFont = font(hFont);
  if (!pageFont || !text) return;
  cairo_t* cr = cairoOf(hdc);
  setColor(cr, color);
  pageFont->draw(cr, text, pos.x, pos.y);
}

// CSS has 96 pixels and 72 points to the inch. Integer division drops the fraction: 12pt is 16px
// and 10pt is 13px.
int PageContainer::pt_to_px(int pt) const { return pt * 4 / 3; }

int PageContainer::get_default_font_size() const { return kDefaultFontSize; }

const char* PageContainer::get_default_font_name() const { return graphics::FontConfiguration::familyName().c_str(); }

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  cairo_t* cr = cairoOf(hdc);
  const litehtml::position& box = marker.pos;
  setColor(cr, marker.color);
  switch (marker.marker_type) {
    case litehtml::list_style_type_none:
      return;
    case litehtml::list_style_type_circle:
      // The stroke straddles its path, so the radius is half a pixel smaller to keep the ring in
      // its box: width 8 gives radius 3.5 and an outer edge at 4. The lower limit keeps a tiny box
      // from giving a negative radius.
      cairo_set_line_width(cr, 1);
      cairo_arc(cr, box.x + box.width / 2.0, box.y + box.height / 2.0, std::max(0.5, box.width / 2.0 - 0.5), 0,
                2 * M_PI);
      cairo_stroke(cr);
      return;
    case litehtml::list_style_type_square:
      cairo_rectangle(cr, box.x, box.y, box.width, box.height);
      cairo_fill(cr);
      return;
    case litehtml::list_style_type_disc:
      cairo_arc(cr, box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0, 0, 2 * M_PI);
      cairo_fill(cr);
      return;
    default:
      break;
  }
  // Marker types without a case above are drawn as a number and a dot, such as "3.". The text is
  // right-aligned in the marker box, so longer numbers grow to the left, and centred on its
  // height.
  PageFont* pageFont = font(marker.font);
  if (!pageFont) return;
  const std::string text = std::to_string(marker.index) + ".";
  const int width = pageFont->textWidth(text);
  pageFont->draw(cr, text, box.x + box.width - width, box.y + box.height / 2.0 - pageFont->metrics().height / 2.0);
}

void PageContainer::load_image(const char* src, const char* baseurl, bool /*redraw_on_ready*/) {
  const std::string url = pictureURL(src, baseurl);
  if (!isWebAddress(url) || _pictures.contains(url)) return;
  // The null entry marks the address as asked for, so a picture used many times on a page is
  // queued once.
  _pictures.emplace(url, nullptr);
  _wanted.push_back(url);
}

// A picture that has not arrived measures 0 by 0; its real size can enter the layout only when the
// page is laid out after setPicture.
void PageContainer::get_image_size(const char* src, const char* baseurl, litehtml::size& sz) {
  const graphics::Image* image = picture(pictureURL(src, baseurl));
  sz.width = image ? static_cast<int>(std::lround(image->size().width)) : 0;
  sz.height = image ? static_cast<int>(std::lround(image->size().height)) : 0;
}

// Paints the colour first and the picture over it. Both are held inside the rounded border box and
// the clip box, since successive Cairo clips intersect; the save and restore keep those clips from
// reaching later drawing.
void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  cairo_t* cr = cairoOf(hdc);
  cairo_save(cr);
  roundedRectangle(cr, bg.border_box, bg.border_radius);
  cairo_clip(cr);
  cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
  cairo_clip(cr);
  if (bg.color.alpha > 0) {
    setColor(cr, bg.color);
    cairo_paint(cr);
  }
  const graphics::Image* image = bg.image.empty() ? nullptr : picture(pictureURL(bg.image.c_str(), bg.baseurl.c_str()));
  // A zero size would give a scale of zero, and such a matrix cannot be inverted below.
  if (image && bg.image_size.width > 0 && bg.image_size.height > 0) {
    graphics::Image::CairoSurface surface = image->cairoSurface();
    if (surface) {
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
      // Built as picture pixels to page, then inverted, because Cairo wants a pattern matrix that
      // maps page to picture. A picture 200 pixels wide shown 100 wide at x = 10 scales by 0.5, so
      // pixel 200 lands on x = 110; inverted, x = 110 reads pixel 200.
      cairo_matrix_t matrix;
      cairo_matrix_init_translate(&matrix, bg.position_x, bg.position_y);
      cairo_matrix_scale(&matrix, static_cast<double>(bg.image_size.width) / image->pixelWidth(),
                         static_cast<double>(bg.image_size.height) / image->pixelHeight());
      cairo_matrix_invert(&matrix);
      cairo_pattern_set_matrix(pattern, &matrix);
      cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
      const bool repeats = bg.repeat != litehtml::background_repeat_no_repeat;
      cairo_pattern_set_extend(pattern, repeats ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
      // The extend mode repeats in both directions, so the filled rectangle is what limits it:
      // repeat-x fills a strip one picture high, repeat-y a strip one picture wide.
      if (bg.repeat == litehtml::background_repeat_no_repeat) {
        cairo_rectangle(cr, bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
      } else if (bg.repeat == litehtml::background_repeat_repeat_x) {
        cairo_rectangle(cr, bg.clip_box.x, bg.position_y, bg.clip_box.width, bg.image_size.height);
      } else if (bg.repeat == litehtml::background_repeat_repeat_y) {
        cairo_rectangle(cr, bg.position_x, bg.clip_box.y, bg.image_size.width, bg.clip_box.height);
      } else {
        cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
      }
      cairo_set_source(cr, pattern);
      cairo_fill(cr);
      // Drops the reference made at creation; cairo_set_source took one of its own.
      cairo_pattern_destroy(pattern);
    }
  }
  cairo_restore(cr);
}

void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool /*root*/) {
  cairo_t* cr = cairoOf(hdc);
  // Width alone is not enough: a side styled none or hidden is not drawn either.
  auto visible = [](const litehtml::border& side) {
    return side.width > 0 && side.style != litehtml::border_style_none && side.style != litehtml::border_style_hidden;
  };
  const litehtml::position& box = draw_pos;
  const bool rounded = borders.radius.top_left_x > 0 || borders.radius.top_right_x > 0 ||
                       borders.radius.bottom_left_x > 0 || borders.radius.bottom_right_x > 0;
  if (rounded && visible(borders.top)) {
    // A rounded box takes its top border all round.
    const double inset = borders.top.width / 2.0;
    litehtml::position line = box;
    // A stroke lies half on each side of its path, so the path moves in by half the border: with a
    // box from 0 to 100 and a border of 4, the line runs from 2 to 98 and paints 0 to 4 and 96 to
    // 100.
    line.x = static_cast<int>(box.x + inset);
    line.y = static_cast<int>(box.y + inset);
    line.width = static_cast<int>(box.width - 2 * inset);
    line.height = static_cast<int>(box.height - 2 * inset);
    roundedRectangle(cr, line, borders.radius);
    setColor(cr, borders.top.color);
    cairo_set_line_width(cr, borders.top.width);
    cairo_stroke(cr);
    return;
  }
  // Square borders are filled strips inside the box, in a solid colour whatever the line style.
  // Left and right are painted last, so they cover top and bottom where corners meet.
  if (visible(borders.top)) {
    setColor(cr, borders.top.color);
    cairo_rectangle(cr, box.x, box.y, box.width, borders.top.width);
    cairo_fill(cr);
  }
  if (visible(borders.bottom)) {
    setColor(cr, borders.bottom.color);
    cairo_rectangle(cr, box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width);
    cairo_fill(cr);
  }
  if (visible(borders.left)) {
    setColor(cr, borders.left.color);
    cairo_rectangle(cr, box.x, box.y, borders.left.width, box.height);
    cairo_fill(cr);
  }
  if (visible(borders.right)) {
    setColor(cr, borders.right.color);
    cairo_rectangle(cr, box.right() - borders.right.width, box.y, borders.right.width, box.height);
    cairo_fill(cr);
  }
}

void PageContainer::set_caption(const char* caption) { _title = caption ? caption : ""; }

// A relative base is resolved against the current one. Addresses resolved from then on use the new
// base, while pictures already stored keep their old keys.
void PageContainer::set_base_url(const char* base_url) {
  if (base_url && *base_url) _baseURL = resolve(base_url);
}

void PageContainer::link(const std::shared_ptr<litehtml::document>& /*doc*/, const litehtml::element::ptr& /*el*/) {
  // Outside style sheets are not fetched: pages carry their style.
}

void PageContainer::on_anchor_click(const char* /*url*/, const litehtml::element::ptr& /*el*/) {
  // Taps are read by the page's owner (PageDocument::actionAt).
}

void PageContainer::set_cursor(const char* /*cursor*/) {}

// Works byte by byte and keeps the length. Capitalizing changes the first byte of the text it is
// given and leaves the rest: "ok now" becomes "Ok now".
void PageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  // Letters outside ASCII (CJK) have no case to change.
  if (tt == litehtml::text_transform_uppercase) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  } else if (tt == litehtml::text_transform_lowercase) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
}

void PageContainer::import_css(litehtml::tstring& /*text*/, const litehtml::tstring& /*url*/,
                               litehtml::tstring& /*baseurl*/) {}

// Saves the context before clipping, so that del_clip can undo exactly this clip; nested clips
// intersect. The drawing context must stay the same between the two calls, or the restore would
// reach another context.
void PageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                             bool /*valid_x*/, bool /*valid_y*/) {
  if (!_cr) return;
  cairo_save(_cr);
  roundedRectangle(_cr, pos, bdr_radius);
  cairo_clip(_cr);
  ++_clips;
}

void PageContainer::del_clip() {
  // The count keeps an unmatched call from restoring a state that was saved by someone else.
  if (!_cr || _clips == 0) return;
  cairo_restore(_cr);
  --_clips;
}

void PageContainer::get_client_rect(litehtml::position& client) const {
  client.x = 0;
  client.y = 0;
  client.width = _width;
  client.height = _height;
}

std::shared_ptr<litehtml::element> PageContainer::create_element(const char* /*tag_name*/,
                                                                 const litehtml::string_map& /*attributes*/,
                                                                 const std::shared_ptr<litehtml::document>& /*doc*/) {
  // Null lets litehtml create its own element for the tag.
  return nullptr;
}

// Screen and viewport are reported as the same size, so width and device-width queries agree.
// Eight bits per colour with monochrome 0 describes a colour screen, and 96 dpi matches the ratio
// in pt_to_px.
void PageContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = _width;
  media.height = _height;
  media.device_width = _width;
  media.device_height = _height;
  media.color = 8;
  media.color_index = 0;
  media.monochrome = 0;
  media.resolution = 96;
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "zh";
  culture = "zh-CN";
}

}  // namespace web
