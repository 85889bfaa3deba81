// The platform's web view: fetches a page through the page session (the
// platform's cookies, the app's User-Agent, http and https only), lays it
// out and draws it with litehtml in its scroll view, and loads the page's
// pictures through the shared picture downloader and its cache. Page
// scripts do not run; an onclick that is exactly a call of
// window.webkit.messageHandlers.NAME.postMessage(<JSON>) delivers that
// message to the handler NAME.
//
// A page is parsed and laid out at the view's width on a worker, and its
// pictures are decoded on a worker, so neither costs the main thread a
// frame; the view shows the page once its worker is done.
//
// A load asks the delegate's shouldStartLoad first (a refusal ends it),
// then reports didStartLoad at once; didFinishLoad comes on a later turn of
// the run loop once the page and its pictures are in, didFailLoadWithError
// on a transport error, a status of 400 or more, an address that is not
// http or https, or a page cut at its limits (PageLimits.h; the part that
// fits is shown). Taps on links and form buttons ask the delegate with their
// navigation type; back and forward walk the history. Told to hold loads,
// the view fetches nothing and a test ends each load with finishLoading()
// or failLoading(). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/Request.h"
#include "platform/ui/View.h"

namespace net {
class DataTask;
class ImageDownloadReceipt;
}

namespace graphics {
class Image;
}

namespace web {
class PageDocument;
struct PageAction;
}

namespace ui {

class ScrollView;
class WebPageView;
class WebView;

enum class WebNavigationType { linkClicked, formSubmitted, backForward, reload, formResubmitted, other };

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual bool shouldStartLoadWithRequest(WebView& /*webView*/, const net::Request& /*request*/,
                                          WebNavigationType /*type*/) {
    return true;
  }
  virtual void webViewDidStartLoad(WebView& /*webView*/) {}
  virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
  virtual void didFailLoadWithError(WebView& /*webView*/, const std::string& /*error*/) {}
};

struct ScriptMessage {
  std::string name;
  foundation::Value body;
};

class ScriptMessageHandler {
 public:
  virtual ~ScriptMessageHandler() = default;
  virtual void didReceiveScriptMessage(WebView& webView, const ScriptMessage& message) = 0;
};

class WebView : public View {
 public:
  using ScriptCompletion = std::function<void(const foundation::Value& result, const std::optional<std::string>& error)>;
  using ScriptResponder = std::function<foundation::Value(const std::string& script)>;

  static std::shared_ptr<WebView> create(const Rect& frame = {});
  ~WebView() override;

  std::shared_ptr<WebViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { _delegate = std::move(delegate); }

  // --- Loading ---
  void loadRequest(const net::Request& request);
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  // The user follows a link of the page (relative to the page's address).
  void tapLink(const std::string& url);
  void reload();
  void stopLoading();
  bool canGoBack() const { return _historyIndex > 0; }
  bool canGoForward() const { return _historyIndex + 1 < _history.size(); }
  void goBack();
  void goForward();
  bool isLoading() const { return _loading; }
  // The page shown (or being loaded); empty before any load.
  const std::string& url() const { return _url; }
  const std::optional<net::Request>& request() const { return _request; }
  // Every request that started loading, in order.
  const std::vector<net::Request>& loadedRequests() const { return _loaded; }
  const std::string& loadedHTML() const { return _html; }
  // The page's <title>; empty before a page is in.
  const std::string& title() const { return _title; }
  // The page shown; nullptr before one is in.
  std::shared_ptr<const web::PageDocument> document() const { return _document; }

  // Sent with every page request that does not set its own; the app sets
  // its User-Agent at start.
  static void setApplicationUserAgent(std::string userAgent);
  static const std::string& applicationUserAgent();

  // Loads wait for finishLoading() / failLoading() instead of finishing on
  // the next turn.
  void setHoldsLoads(bool holds) { _holdsLoads = holds; }
  void finishLoading();
  void failLoading(const std::string& error);

  // --- Scripts ---
  // Recorded; the completion runs on the next turn with the responder's
  // answer (null without one).
  void evaluateJavaScript(const std::string& script, ScriptCompletion completion = nullptr);
  const std::vector<std::string>& evaluatedScripts() const { return _scripts; }
  void setScriptResponder(ScriptResponder responder) { _scriptResponder = std::move(responder); }

  void addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler, const std::string& name);
  void removeScriptMessageHandler(const std::string& name);
  bool hasScriptMessageHandler(const std::string& name) const;
  // What a page's script posts: false when no live handler has the name.
  bool deliverScriptMessage(const std::string& name, foundation::Value body = {});

  // --- Presentation ---
  std::shared_ptr<ScrollView> scrollView();
  bool scalesPageToFit() const { return _scalesPageToFit; }
  void setScalesPageToFit(bool scales) { _scalesPageToFit = scales; }

  void layoutSubviews() override;

 private:
  enum class History { record, keep };

  explicit WebView(const Rect& frame);
  bool start(const net::Request& request, WebNavigationType type, History history);
  void fetch(const net::Request& request, long generation);
  void show(std::string html, const std::string& baseURL, long generation);
  void showDocument(std::shared_ptr<web::PageDocument> document, std::optional<std::string> cut, int laidOutWidth,
                    long generation);
  void pictureDecoded(long generation, const std::string& url, std::shared_ptr<const graphics::Image> image);
  void requestPictures(long generation);
  void pictureArrived(long generation);
  void layoutPage();
  void placePage();
  void pageTapped(Point point);
  void perform(const web::PageAction& action);
  void failSoon(std::string error, long generation);
  void finish(std::optional<std::string> error);

  std::weak_ptr<WebViewDelegate> _delegate;
  std::shared_ptr<ScrollView> _scrollView;
  std::shared_ptr<WebPageView> _pageView;
  std::string _url;
  std::optional<net::Request> _request;
  std::vector<net::Request> _loaded;
  std::vector<std::string> _history;
  std::size_t _historyIndex = 0;
  std::string _html;
  std::optional<std::string> _pendingHTML;
  std::string _title;
  std::shared_ptr<web::PageDocument> _document;
  std::optional<std::string> _cut;
  std::shared_ptr<net::DataTask> _task;
  std::vector<std::shared_ptr<net::ImageDownloadReceipt>> _pictureReceipts;
  std::size_t _picturesPending = 0;
  double _laidOutWidth = -1;
  bool _loading = false;
  bool _holdsLoads = false;
  long _loadGeneration = 0;
  std::vector<std::string> _scripts;
  ScriptResponder _scriptResponder;
  std::map<std::string, std::weak_ptr<ScriptMessageHandler>> _handlers;
  bool _scalesPageToFit = false;
};

}  // namespace ui
