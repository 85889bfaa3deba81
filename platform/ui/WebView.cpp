/*
 * Loads a page from an address or an HTML string and shows it in a scroll view. Each load passes
 * through start(), which asks the delegate, then fetches or posts the HTML; show() has a worker
 * parse and lay it out, showDocument() puts it up, and requestPictures() runs in rounds until no
 * picture is wanted, when finish() tells the delegate. Every load has its own generation number,
 * and late callbacks compare it with the current one and drop out if they differ. Workers get
 * copies of what they need and return to the main queue to touch the view.
 */
#include "platform/ui/WebView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/DataTask.h"
#include "platform/net/HttpSession.h"
#include "platform/net/ImageDownloadReceipt.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/Reply.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageView.h"
#include "platform/web/PageAction.h"
#include "platform/web/PageDocument.h"
#include "platform/web/PageSession.h"
#include "platform/web/PageSource.h"

namespace ui {

namespace {

// One string for the whole process, made on first use, so it can be set before any web view
// exists.
std::string& userAgentStore() {
  static std::string userAgent;
  return userAgent;
}

bool isWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

std::shared_ptr<WebView> WebView::create(const Rect& frame) { return std::shared_ptr<WebView>(new WebView(frame)); }

WebView::WebView(const Rect& frame) : View(frame) { setBackgroundColor(graphics::Color::whiteColor()); }

// Cancels the running transfer and picture downloads. Callbacks already queued hold only weak
// references and find nothing.
WebView::~WebView() { stopLoading(); }

void WebView::setApplicationUserAgent(std::string userAgent) { userAgentStore() = std::move(userAgent); }

const std::string& WebView::applicationUserAgent() { return userAgentStore(); }

// Makes the scroll view and the page view together, so _pageView is set once this has been called.
// The tap handler holds the web view weakly; a strong reference would make a cycle, as the web
// view owns the page view through the scroll view.
std::shared_ptr<ScrollView> WebView::scrollView() {
  if (!_scrollView) {
    _scrollView = ScrollView::create(Rect(Point{}, bounds().size));
    _scrollView->setBackgroundColor(graphics::Color::clear());
    _scrollView->setContentSize(bounds().size);
    _scrollView->setAlwaysBounceVertical(true);
    addSubview(_scrollView);
    std::weak_ptr<View> weak = sharedView();
    _pageView = WebPageView::create([weak](Point point) {
      if (auto self = std::static_pointer_cast<WebView>(weak.lock())) self->pageTapped(point);
    });
    _scrollView->addSubview(_pageView);
  }
  return _scrollView;
}

void WebView::layoutSubviews() {
  View::layoutSubviews();
  auto scroll = scrollView();
  Rect content(Point{}, bounds().size);
  if (scroll->frame() != content) scroll->setFrame(content);
  layoutPage();
  // Needed when only the height changes, since layoutPage() then returns early. With a short page,
  // a view growing from 480 to 600 high has its content raised to 600 here.
  if (scroll->contentSize().height < bounds().height()) {
    scroll->setContentSize({std::max(scroll->contentSize().width, bounds().width()), bounds().height()});
  }
}

void WebView::layoutPage() {
  if (!_document) return;
  const double width = bounds().width();
  // The page is laid out again only for a new width. A view without width waits for a later layout
  // pass; setting _laidOutWidth to -1 forces a layout, as no accepted width equals it.
  if (width <= 0 || width == _laidOutWidth) return;
  _laidOutWidth = width;
  _document->layout(static_cast<int>(std::floor(width)), static_cast<int>(std::floor(bounds().height())));
  placePage();
}

// Needs a document that has been laid out. The page view is never narrower than the view, and the
// scroll content never shorter: a 500 x 300 page in a 320 x 480 view gives a 500 x 300 page view
// and 500 x 480 of content.
void WebView::placePage() {
  const double width = bounds().width();
  const Size page{std::max(width, static_cast<double>(_document->width())), static_cast<double>(_document->height())};
  auto scroll = scrollView();
  _pageView->setFrame(Rect(Point{}, page));
  _pageView->setDocument(_document);
  scroll->setContentSize({page.width, std::max(page.height, bounds().height())});
}

// --- Loading ---

void WebView::loadRequest(const net::Request& request) { start(request, WebNavigationType::other, History::record); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  // Handed over through the member, which start() empties at once.
  _pendingHTML = html;
  start(net::Request(baseURL), WebNavigationType::other, History::record);
}

void WebView::tapLink(const std::string& url) {
  start(net::Request(url), WebNavigationType::linkClicked, History::record);
}

void WebView::reload() {
  if (!_request) return;
  // A page that came from a string is shown again from that string; _request then holds only its
  // base address.
  if (!_html.empty()) _pendingHTML = _html;
  start(*_request, WebNavigationType::reload, History::keep);
}

void WebView::goBack() {
  if (!canGoBack()) return;
  // The index moves only if the delegate let the load start. With history a, b, c at index 2, this
  // loads b and leaves index 1; c stays for goForward().
  if (start(net::Request(_history[_historyIndex - 1]), WebNavigationType::backForward, History::keep)) --_historyIndex;
}

void WebView::goForward() {
  if (!canGoForward()) return;
  if (start(net::Request(_history[_historyIndex + 1]), WebNavigationType::backForward, History::keep)) ++_historyIndex;
}

// Returns false only when the delegate refuses. True means the load was accepted, not that it is
// still running.
bool WebView::start(const net::Request& request, WebNavigationType type, History history) {
  // Keeps the view alive if a delegate call releases its last owner.
  auto protector = sharedView();
  // Taken before the delegate is asked, so the HTML of a refused load cannot end up in the next
  // one.
  std::optional<std::string> html = std::exchange(_pendingHTML, std::nullopt);
  if (auto d = delegate()) {
    if (!d->shouldStartLoadWithRequest(*this, request, type)) return false;
  }
  // Comes after the delegate's consent, so a refused load leaves the current one running, and
  // before _loading is set, because it clears that flag.
  stopLoading();
  _request = request;
  _url = request.url;
  _html = html.value_or(std::string());
  _loaded.push_back(request);
  if (history == History::record) {
    // Drops the entries ahead of the current one: with a, b, c at index 0, loading d leaves a, d
    // at index 1.
    if (!_history.empty()) _history.resize(_historyIndex + 1);
    _history.push_back(request.url);
    _historyIndex = _history.size() - 1;
  }
  _loading = true;
  const long generation = ++_loadGeneration;
  if (auto d = delegate()) d->webViewDidStartLoad(*this);
  // The delegate may have stopped this load or begun another from webViewDidStartLoad. While
  // _holdsLoads is set, the load stays open for finishLoading() or failLoading() to end.
  if (_holdsLoads || !_loading || generation != _loadGeneration) return true;
  if (html) {
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(sharedView());
    // Posted, so the page is never shown from inside the caller's loadHTMLString().
    foundation::RunLoop::main().post([weak, generation, page = std::move(*html), base = request.url] {
      if (auto self = weak.lock()) self->show(page, base, generation);
    });
  } else if (!isWebAddress(request.url)) {
    failSoon("unsupported URL: only http and https pages load", generation);
  } else {
    fetch(request, generation);
  }
  return true;
}

void WebView::fetch(const net::Request& request, long generation) {
  // Works on a copy, so _request stays as the caller gave it. A User-Agent already in the request
  // wins over the application's.
  net::Request page = request;
  if (page.header("User-Agent").empty() && !applicationUserAgent().empty()) {
    page.setHeader("User-Agent", applicationUserAgent());
  }
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(sharedView());
  _task = web::PageSession::shared()->dataTask(page, [weak, generation](const net::Reply& reply) {
    auto self = weak.lock();
    // Drops the reply if the load was stopped, ended by hand or replaced in the meantime.
    if (!self || !self->_loading || generation != self->_loadGeneration) return;
    self->_task.reset();
    if (reply.error) {
      self->finish(reply.error->description());
    } else if (reply.response.statusCode >= 400) {
      self->finish("the server answered " + std::to_string(reply.response.statusCode));
    } else {
      // The address that answered can differ from the one asked for, as after a redirect; it
      // becomes the base for the page's own links. The history keeps the requested address.
      if (!reply.response.url.empty()) self->_url = reply.response.url;
      self->show(reply.data, self->_url, generation);
    }
  });
  _task->resume();
}

void WebView::show(std::string html, const std::string& baseURL, long generation) {
  if (!_loading || generation != _loadGeneration) return;
  const double width = bounds().width();
  // 0 means the view has no width yet: the worker then skips the layout and showDocument() leaves
  // it to layoutPage().
  const int layoutWidth = width > 0 ? static_cast<int>(std::floor(width)) : 0;
  const int viewportHeight = static_cast<int>(std::floor(bounds().height()));
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(sharedView());
  foundation::dispatch::global().async([weak, generation, html = std::move(html), baseURL, layoutWidth,
                                        viewportHeight]() mutable {
    web::PreparedPage page = web::PageSource::prepare(std::move(html));
    std::shared_ptr<web::PageDocument> document = web::PageDocument::create(page.html, baseURL);
    if (layoutWidth > 0) document->layout(layoutWidth, viewportHeight);
    // The worker's last use of the document, which from here on is used on the main queue.
    document->leaveThread();
    foundation::dispatch::main().async([weak, generation, document = std::move(document), cut = std::move(page.cut),
                                        layoutWidth]() mutable {
      if (auto self = weak.lock()) self->showDocument(std::move(document), std::move(cut), layoutWidth, generation);
    });
  });
}

void WebView::showDocument(std::shared_ptr<web::PageDocument> document, std::optional<std::string> cut,
                           int laidOutWidth, long generation) {
  if (!_loading || generation != _loadGeneration) return;
  // A set value does not stop the page from showing; it is held until the pictures are done and
  // then passed to finish() as the error.
  _cut = std::move(cut);
  _document = std::move(document);
  _title = _document->title();
  scrollView()->setContentOffset({0, 0});
  const double width = bounds().width();
  // The view may have been resized while the worker ran. A page laid out at 320 is kept for a
  // width of 320.5, which rounds down to the same number, but laid out again for 375.
  if (laidOutWidth > 0 && width > 0 && static_cast<int>(std::floor(width)) == laidOutWidth) {
    // Laid out by the worker at this width.
    _laidOutWidth = width;
    placePage();
  } else {
    // The old width belongs to the previous document; leaving it could make layoutPage() skip the
    // new one.
    _laidOutWidth = -1;
    layoutPage();
  }
  requestPictures(generation);
}

// Runs one round: asks for the pictures the page wants now. pictureArrived() calls it again after
// the new layout, and a round that wants nothing ends the load.
void WebView::requestPictures(long generation) {
  const std::vector<std::string> wanted = _document->takeWantedPictures();
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(sharedView());
  auto downloader = net::ImageDownloader::defaultInstance();
  for (const std::string& url : wanted) {
    // Counted before the download is asked for, so the answer has something to count down.
    ++_picturesPending;
    auto success = [weak, generation, url](const net::Request&, const net::Response&,
                                           std::shared_ptr<const graphics::Image> image) {
      auto self = weak.lock();
      if (!self || generation != self->_loadGeneration || !self->_document) return;
      // Decoded on a worker, so the frame that draws it does not decode it.
      foundation::dispatch::global().async([weak, generation, url, image = std::move(image)]() mutable {
        if (image) (void)image->sharedPixels();
        foundation::dispatch::main().async([weak, generation, url, image = std::move(image)]() mutable {
          if (auto self = weak.lock()) self->pictureDecoded(generation, url, std::move(image));
        });
      });
    };
    auto failure = [weak, generation](const net::Request&, const net::Response&, const net::NetError&) {
      auto self = weak.lock();
      if (self && generation == self->_loadGeneration) self->pictureArrived(generation);
    };
    // Decoded for the size the page gives it, else for the view it shows in.
    auto shownPixels = [weak, pageSize = _document->pictureSize(url)]() -> foundation::Size {
      const auto self = weak.lock();
      const double scale = Screen::mainScreen().scale();
      if (pageSize) return {pageSize->width * scale, pageSize->height * scale};
      return self ? foundation::Size{self->bounds().width() * scale, self->bounds().height() * scale}
                  : foundation::Size{};
    };
    if (auto receipt = downloader->downloadImage(net::Request(url), success, failure, {}, std::move(shownPixels))) {
      _pictureReceipts.push_back(std::move(receipt));
    }
  }
  // _loading may already be false if finishLoading() ended the load while pictures were on their
  // way; the delegate is then not told twice.
  if (_picturesPending == 0 && _loading) finish(_cut);
}

void WebView::pictureDecoded(long generation, const std::string& url, std::shared_ptr<const graphics::Image> image) {
  // Checked again because another load may have started during the decoding.
  if (generation != _loadGeneration || !_document) return;
  _document->setPicture(url, std::move(image));
  pictureArrived(generation);
}

// Counts failed pictures as well, so one that cannot be had does not hold up the load. With three
// pending, the first two only count down and the third brings a single new layout for the whole
// round.
void WebView::pictureArrived(long generation) {
  if (_picturesPending > 0) --_picturesPending;
  if (_picturesPending > 0) return;
  _pictureReceipts.clear();
  // Pictures change the sizes of what holds them.
  _laidOutWidth = -1;
  layoutPage();
  // Asked for separately, since layoutPage() does nothing while the view has no width.
  _pageView->setNeedsDisplay();
  requestPictures(generation);
}

// Reports on a later turn of the run loop, so the delegate hears of the failure after start() has
// returned.
void WebView::failSoon(std::string error, long generation) {
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(sharedView());
  foundation::RunLoop::main().post([weak, generation, error = std::move(error)] {
    auto self = weak.lock();
    if (self && self->_loading && generation == self->_loadGeneration) self->finish(error);
  });
}

// Ends the load without telling the delegate; the page already shown stays. The flag and the
// generation change before anything is cancelled, so a callback set off by the cancelling is
// already out of date.
void WebView::stopLoading() {
  _loading = false;
  ++_loadGeneration;
  if (auto task = std::exchange(_task, nullptr)) task->cancel();
  if (!_pictureReceipts.empty()) {
    auto downloader = net::ImageDownloader::defaultInstance();
    for (const auto& receipt : std::exchange(_pictureReceipts, {})) downloader->cancel(*receipt);
  }
  _picturesPending = 0;
}

void WebView::finishLoading() {
  if (_loading) finish(std::nullopt);
}

void WebView::failLoading(const std::string& error) {
  if (_loading) finish(error);
}

// Leaves the generation alone, so pictures still on their way can be placed after finishLoading().
// The state is settled before the delegate is called, which lets the delegate start a new load
// from its callback.
void WebView::finish(std::optional<std::string> error) {
  auto protector = sharedView();
  _loading = false;
  _task.reset();
  _pictureReceipts.clear();
  auto d = delegate();
  if (!d) return;
  if (error) {
    d->didFailLoadWithError(*this, *error);
  } else {
    d->webViewDidFinishLoad(*this);
  }
}

// --- Taps on the page ---

void WebView::pageTapped(Point point) {
  if (!_document) return;
  if (auto action = _document->actionAt(point)) perform(*action);
}

void WebView::perform(const web::PageAction& action) {
  // The delegate or a message handler may release the view while the action runs.
  auto protector = sharedView();
  switch (action.kind) {
    case web::PageAction::Kind::link:
      start(action.request, WebNavigationType::linkClicked, History::record);
      break;
    case web::PageAction::Kind::formSubmission:
      start(action.request, WebNavigationType::formSubmitted, History::record);
      break;
    case web::PageAction::Kind::scriptMessage:
      deliverScriptMessage(action.messageName, action.messageBody);
      break;
  }
}

// --- Scripts ---

void WebView::evaluateJavaScript(const std::string& script, ScriptCompletion completion) {
  // Only records the script. The result comes from _scriptResponder, which is not asked when there
  // is no completion; without a responder it is an empty value.
  _scripts.push_back(script);
  if (!completion) return;
  foundation::Value result = _scriptResponder ? _scriptResponder(script) : foundation::Value();
  // Holds no reference to the view, so the completion runs even if the view is gone by then.
  foundation::RunLoop::main().post(
      [completion = std::move(completion), result = std::move(result)] { completion(result, std::nullopt); });
}

// The handler is not kept alive here, and a second one under the same name replaces the first.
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
  // The lock keeps the handler alive through the call, and the map entry is not used afterwards,
  // so a handler may remove itself while it runs.
  auto handler = found->second.lock();
  if (!handler) return false;
  auto protector = sharedView();
  handler->didReceiveScriptMessage(*this, ScriptMessage{name, std::move(body)});
  return true;
}

}  // namespace ui
