// A page parsed and laid out by litehtml over PageContainer: its size at a
// width, its drawing, its visible text, its title and what a tap on it asks
// for. The HTML should come through PageSource, which keeps it within the
// limits. Used by one thread at a time: a page may be parsed and laid out on
// a worker and then handed to the main thread (leaveThread first).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/web/PageAction.h"

typedef struct _cairo cairo_t;

namespace graphics {
class Image;
}

namespace litehtml {
class document;
}

namespace web {

class PageContainer;

class PageDocument {
 public:
  static std::unique_ptr<PageDocument> create(const std::string& html, const std::string& baseURL);
  ~PageDocument();
  PageDocument(const PageDocument&) = delete;
  PageDocument& operator=(const PageDocument&) = delete;

  const std::string& title() const;
  const std::string& baseURL() const;

  // Pictures the page asked for since the last call (absolute http or https
  // URLs, each once); hand each back with setPicture, then lay out again.
  std::vector<std::string> takeWantedPictures();
  void setPicture(const std::string& url, std::shared_ptr<const graphics::Image> image);
  // The picture handed in for url, or nullptr.
  const graphics::Image* picture(const std::string& url) const;
  // The size (points) the laid-out page gives the picture of url in its img
  // elements, the largest when there are several; nullopt when none gives
  // it one before the picture comes (a size it takes from the picture, a
  // background picture).
  std::optional<foundation::Size> pictureSize(const std::string& url) const;

  // Lays the page out for a viewport; the page may be wider than it.
  void layout(int width, int viewportHeight);
  int width() const;
  int height() const;
  // The part of the page inside clip (page coordinates) onto cr.
  void draw(cairo_t* cr, const foundation::Rect& clip) const;

  // Lets go of the calling thread's Pango objects, before the page goes to
  // another thread.
  void leaveThread();

  // What a reader sees, block by block on lines, blanks collapsed.
  std::string text() const;
  // The link, form button or bridge button at a point of the laid-out page.
  std::optional<PageAction> actionAt(foundation::Point point) const;

 private:
  PageDocument() = default;

  std::unique_ptr<PageContainer> _container;
  std::shared_ptr<litehtml::document> _document;
};

}  // namespace web
