// What litehtml asks of the platform to lay out and draw a page: fonts and
// text through Pango, drawing through Cairo, pictures handed in by the owner
// (which fetches them). Pictures are named by absolute URL; only http and
// https pictures are ever asked for.
#pragma once

#include <litehtml/litehtml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/PageFont.h"

namespace graphics {
class Image;
}

namespace web {

class PageContainer final : public litehtml::document_container {
 public:
  explicit PageContainer(std::string baseURL);

  const std::string& baseURL() const { return _baseURL; }
  const std::string& title() const { return _title; }
  // An address of the page made absolute against its base.
  std::string resolve(const std::string& address) const;

  void setViewport(int width, int height);
  // Pictures asked for since the last call, each once.
  std::vector<std::string> takeWantedPictures();
  // The address of a picture's src, against baseurl or the page's.
  std::string pictureURL(const char* src, const char* baseurl) const;
  void setPicture(const std::string& url, std::shared_ptr<const graphics::Image> image);
  // The picture handed in for url, or nullptr.
  const graphics::Image* pictureOf(const std::string& url) const { return picture(url); }

  // Lets go of the calling thread's Pango objects (see PageFont).
  void leaveThread();

  // Set while the document draws: the clip calls draw on it.
  void setDrawingContext(cairo_t* cr) { _cr = cr; }

  // --- litehtml::document_container ---
  litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const char* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr hFont, litehtml::web_color color,
                 const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const char* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const char* src, const char* baseurl, bool redraw_on_ready) override;
  void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const char* caption) override;
  void set_base_url(const char* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
  void on_anchor_click(const char* url, const litehtml::element::ptr& el) override;
  void set_cursor(const char* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const char* tag_name, const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  PageFont* font(litehtml::uint_ptr handle) const;
  const graphics::Image* picture(const std::string& url) const;

  std::string _baseURL;
  std::string _title;
  int _width = 0;
  int _height = 0;
  std::vector<std::unique_ptr<PageFont>> _fonts;  // a font's handle is its index + 1
  std::map<std::string, std::shared_ptr<const graphics::Image>> _pictures;  // null until it arrives
  std::vector<std::string> _wanted;
  cairo_t* _cr = nullptr;
  int _clips = 0;
};

}  // namespace web
