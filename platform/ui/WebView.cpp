#include "platform/ui/WebView.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ScrollView.h"

namespace ui {

std::shared_ptr<WebView> WebView::create(const Rect& frame) { return std::shared_ptr<WebView>(new WebView(frame)); }

WebView::WebView(const Rect& frame) : View(frame) { setBackgroundColor(graphics::Color::hex(0xf2f2f2)); }

WebView::~WebView() = default;

std::shared_ptr<ScrollView> WebView::scrollView() {
  if (!_scrollView) {
    _scrollView = ScrollView::create(Rect(Point{}, bounds().size));
    _scrollView->setBackgroundColor(graphics::Color::clear());
    _scrollView->setContentSize(bounds().size);
    _scrollView->setAlwaysBounceVertical(true);
    addSubview(_scrollView);
  }
  return _scrollView;
}

void WebView::layoutSubviews() {
  View::layoutSubviews();
  auto scroll = scrollView();
  Rect content(Point{}, bounds().size);
  if (scroll->frame() != content) scroll->setFrame(content);
  if (scroll->contentSize().height < bounds().height()) scroll->setContentSize(bounds().size);
}

// --- Loading ---

void WebView::loadRequest(const net::Request& request) {
  _html.clear();
  start(request, WebNavigationType::other, true);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  _html = html;
  start(net::Request(baseURL), WebNavigationType::other, true);
}

void WebView::tapLink(const std::string& url) { start(net::Request(url), WebNavigationType::linkClicked, true); }

void WebView::reload() {
  if (_request) start(*_request, WebNavigationType::reload, false);
}

void WebView::goBack() {
  if (!canGoBack()) return;
  _history.pop_back();
  start(net::Request(_history.back()), WebNavigationType::backForward, false);
}

void WebView::start(const net::Request& request, WebNavigationType type, bool recordHistory) {
  auto protector = sharedView();
  if (auto d = delegate()) {
    if (!d->shouldStartLoadWithRequest(*this, request, type)) return;
  }
  if (_loading) stopLoading();
  _request = request;
  _url = request.url;
  _loaded.push_back(request);
  if (recordHistory) _history.push_back(request.url);
  _loading = true;
  long generation = ++_loadGeneration;
  setNeedsDisplay();
  if (auto d = delegate()) d->webViewDidStartLoad(*this);
  if (_holdsLoads || !_loading || generation != _loadGeneration) return;
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(sharedView());
  foundation::RunLoop::main().post([weak, generation] {
    auto self = weak.lock();
    if (self && self->_loading && self->_loadGeneration == generation) self->finish(std::nullopt);
  });
}

void WebView::stopLoading() {
  _loading = false;
  ++_loadGeneration;
}

void WebView::finishLoading() {
  if (_loading) finish(std::nullopt);
}

void WebView::failLoading(const std::string& error) {
  if (_loading) finish(error);
}

void WebView::finish(std::optional<std::string> error) {
  auto protector = sharedView();
  _loading = false;
  auto d = delegate();
  if (!d) return;
  if (error) {
    d->didFailLoadWithError(*this, *error);
  } else {
    d->webViewDidFinishLoad(*this);
  }
}

// --- Scripts ---

void WebView::evaluateJavaScript(const std::string& script, ScriptCompletion completion) {
  _scripts.push_back(script);
  if (!completion) return;
  foundation::Value result = _scriptResponder ? _scriptResponder(script) : foundation::Value();
  foundation::RunLoop::main().post(
      [completion = std::move(completion), result = std::move(result)] { completion(result, std::nullopt); });
}

void WebView::addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler, const std::string& name) {
  _handlers[name] = std::move(handler);
}

void WebView::removeScriptMessageHandler(const std::string& name) { _handlers.erase(name); }

bool WebView::hasScriptMessageHandler(const std::string& name) const {
  auto found = _handlers.find(name);
  return found != _handlers.end() && !found->second.expired();
}

bool WebView::deliverScriptMessage(const std::string& name, foundation::Value body) {
  auto found = _handlers.find(name);
  if (found == _handlers.end()) return false;
  auto handler = found->second.lock();
  if (!handler) return false;
  auto protector = sharedView();
  handler->didReceiveScriptMessage(*this, ScriptMessage{name, std::move(body)});
  return true;
}

// --- Presentation ---

std::string WebView::visibleText() const { return _url; }

void WebView::draw(graphics::DrawingContext& context, const Rect& /*rect*/) const {
  if (_url.empty()) return;
  graphics::ParagraphStyle paragraph;
  paragraph.alignment = graphics::TextAlignment::center;
  paragraph.lineBreakMode = graphics::LineBreakMode::charWrap;
  auto attributes = graphics::TextAttributes()
                        .withFont(graphics::Font::systemFont(12))
                        .withForegroundColor(graphics::Color::hex(0x888888))
                        .withParagraphStyle(paragraph);
  double width = std::max(0.0, bounds().width() - 20);
  auto layout = graphics::TextLayout::create(graphics::AttributedString(_url, attributes), width, 3);
  if (!layout) return;
  layout->draw(context.native(), {10, (bounds().height() - layout->size().height) / 2});
}

}  // namespace ui
