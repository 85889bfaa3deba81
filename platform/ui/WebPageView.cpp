#include "platform/ui/WebPageView.h"

#include "platform/graphics/DrawingContext.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/web/PageDocument.h"

namespace ui {

std::shared_ptr<WebPageView> WebPageView::create(TapHandler onTap) {
  std::shared_ptr<WebPageView> view(new WebPageView(std::move(onTap)));
  view->setup();
  return view;
}

WebPageView::WebPageView(TapHandler onTap) : View(Rect{}), _onTap(std::move(onTap)) {}

void WebPageView::setup() {
  setAccessibilityIdentifier("webPage");
  std::weak_ptr<View> weak = sharedView();
  addGestureRecognizer(TapGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
    auto self = std::static_pointer_cast<WebPageView>(weak.lock());
    if (self && self->_onTap) self->_onTap(recognizer.locationInView(self.get()));
  }));
}

void WebPageView::setDocument(std::shared_ptr<const web::PageDocument> document) {
  _document = std::move(document);
  _text = _document ? _document->text() : std::string();
  setNeedsDisplay();
}

void WebPageView::draw(graphics::DrawingContext& context, const Rect& rect) const {
  if (!_document) return;
  // A clip that lets nothing through (the renderer's probe of what a view
  // draws) is left alone: laying the page's text out costs the same either way.
  if (context.clipsEverythingOut()) return;
  _document->draw(context.native(), rect);
}

}  // namespace ui
