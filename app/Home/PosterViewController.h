// The in-app web page. The opener makes it, sets `url` (and usually the
// title) and pushes it; the page loads `url` when its view loads and shows
// the title as the navigation title, or the app's logo when it has none.
//
// Only http and https pages load. The page's script may post the messages
// "ocNavigateTo" {"view_type", "bid"} (opens that book or post),
// "stNavigateTo" {"url", "title"} (opens another web page), "socailShare"
// {"platform", "title", "content", "url"} (shares to "SINA", "QZONE", "QQ",
// "WEIXIN", "WEIXIN_CIRCLE" or "COPY"), "JSGetUserInfo" {"callback"}
// (answers with the user id, device id and app version) and "openUrl"
// {"url"} (hands an http(s) address to the system). The bridge is on only
// while the page shown belongs to one of the app's own web hosts
// (AppShellSettings); adverts, links of user posts and other pages load with
// it off, and their messages are dropped.
//
// A page that fails to load (no network, a site out of reach) shows the
// failed-load picture over the page; a tap on it loads the page again.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/WebView.h"

class PosterViewController : public FatherViewController,
                             public ui::WebViewDelegate,
                             public ui::ScriptMessageHandler {
 public:
  static constexpr const char* kDefaultUserInfoCallback = "JSGetUserInfoCallback";

  static std::shared_ptr<PosterViewController> create();

  const std::string& url() const { return _url; }
  void setUrl(std::string url) { _url = std::move(url); }

  std::shared_ptr<ui::WebView> webView() const { return _webView; }
  // Whether the page shown now may use the bridge.
  bool isBridgeEnabled() const;
  static bool isBridgeAllowedFor(const std::string& pageURL);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // ui::WebViewDelegate
  bool shouldStartLoadWithRequest(ui::WebView& webView, const net::Request& request,
                                  ui::WebNavigationType type) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const std::string& error) override;
  // ui::ScriptMessageHandler
  void didReceiveScriptMessage(ui::WebView& webView, const ui::ScriptMessage& message) override;

 protected:
  PosterViewController() = default;

 private:
  void showTitle();
  void navigateToBook(const foundation::Value& body);
  void navigateToPage(const foundation::Value& body);
  void share(const foundation::Value& body);
  void answerUserInfo(const foundation::Value& body);
  void openExternal(const foundation::Value& body);
  void pushScreen(const std::shared_ptr<ui::ViewController>& screen);

  std::string _url;
  std::shared_ptr<ui::WebView> _webView;
};
