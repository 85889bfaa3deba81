// A stand-in for the platform's web view. Pages are not fetched or drawn:
// the view records what it is asked to load and which scripts it is asked
// to run, tells its delegate the load steps, and shows a grey placeholder
// with the page's URL. Tests (or a local page stand-in) deliver script
// messages to the handlers registered by name, as a page's script would.
//
// A load asks the delegate's shouldStartLoad first (a refusal ends it),
// then reports didStartLoad at once and didFinishLoad on the next turn of
// the run loop, unless the view is told to hold loads: then a test ends
// them with finishLoading() or failLoading(). Main thread only.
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

namespace ui {

class ScrollView;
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
  // The user follows a link of the page.
  void tapLink(const std::string& url);
  void reload();
  void stopLoading();
  bool canGoBack() const { return _history.size() > 1; }
  void goBack();
  bool isLoading() const { return _loading; }
  // The page shown (or being loaded); empty before any load.
  const std::string& url() const { return _url; }
  const std::optional<net::Request>& request() const { return _request; }
  // Every request that started loading, in order.
  const std::vector<net::Request>& loadedRequests() const { return _loaded; }
  const std::string& loadedHTML() const { return _html; }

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

  // The URL shown in the placeholder.
  std::string visibleText() const override;
  void layoutSubviews() override;
  void draw(graphics::DrawingContext& context, const Rect& rect) const override;

 private:
  explicit WebView(const Rect& frame);
  void start(const net::Request& request, WebNavigationType type, bool recordHistory);
  void finish(std::optional<std::string> error);

  std::weak_ptr<WebViewDelegate> _delegate;
  std::shared_ptr<ScrollView> _scrollView;
  std::string _url;
  std::optional<net::Request> _request;
  std::vector<net::Request> _loaded;
  std::vector<std::string> _history;
  std::string _html;
  bool _loading = false;
  bool _holdsLoads = false;
  long _loadGeneration = 0;
  std::vector<std::string> _scripts;
  ScriptResponder _scriptResponder;
  std::map<std::string, std::weak_ptr<ScriptMessageHandler>> _handlers;
  bool _scalesPageToFit = false;
};

}  // namespace ui
