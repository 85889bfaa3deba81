// The drawn page inside a web view's scroll view: as large as the laid-out
// page, drawing the part on screen, and reporting taps in page coordinates.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace web {
class PageDocument;
}

namespace ui {

class WebPageView : public View {
 public:
  using TapHandler = std::function<void(Point pagePoint)>;

  static std::shared_ptr<WebPageView> create(TapHandler onTap);

  // The page shown; its text is read once here. nullptr shows nothing.
  void setDocument(std::shared_ptr<const web::PageDocument> document);
  const std::shared_ptr<const web::PageDocument>& document() const { return _document; }

  // The page's text, block by block on lines.
  std::string visibleText() const override { return _text; }
  bool keepsDrawing() const override { return true; }

 private:
  explicit WebPageView(TapHandler onTap);
  void setup();
  void draw(graphics::DrawingContext& context, const Rect& rect) const override;

  TapHandler _onTap;
  std::shared_ptr<const web::PageDocument> _document;
  std::string _text;
};

}  // namespace ui
