/*
 * Hosts a web page inside a native screen and lets script on the app's own pages call native code.
 * viewDidLoad builds the web view, registers the message names and loads the address, so that
 * address has to be set before the view loads. A message the page posts arrives in
 * didReceiveScriptMessage, which first checks the address shown at that moment and then hands the
 * body to one helper per message name. Helpers that open a screen end in pushScreen, and
 * answerUserInfo replies by running script in the same web view.
 */
#include "app/Home/PosterViewController.h"

#include "app/AppServices/AppShellSettings.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/BlankOrNoNetworkTipView.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/Routes/AppRoute.h"
#include "app/Routes/AppScreens.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/Request.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace {

using foundation::Value;

constexpr const char* kLoadFailedText = "页面加载失败，请点击图片重新加载";

// Each name needs a matching branch in didReceiveScriptMessage; one without a branch would be
// accepted and then do nothing. The spelling, "socailShare" included, is what pages post, so
// changing it here cuts those pages off.
const char* const kBridgeMessages[] = {"ocNavigateTo", "stNavigateTo", "socailShare", "JSGetUserInfo", "openUrl"};

// A message's address: the body itself when it is text, else its "url".
std::string addressIn(const Value& body) {
  return body.is_string() ? body.get<std::string>() : foundation::stringValue(body, "url");
}

// A script function name that is safe to call: letters, digits, "_", "$"
// and dots, not starting with a digit.
bool isCallbackName(const std::string& name) {
  // The name is pasted into script text by answerUserInfo, so quotes, brackets and spaces must not
  // get through. One first character plus up to 63 more allows 64 at most: "app.onUser" passes,
  // "1abc" and "f()" do not.
  return !name.empty() && foundation::text::matchesRegex(name, "^[A-Za-z_$][A-Za-z0-9_$.]{0,63}$");
}

}  // namespace

// The constructor is protected, which std::make_shared cannot reach, hence the plain new.
std::shared_ptr<PosterViewController> PosterViewController::create() {
  return std::shared_ptr<PosterViewController>(new PosterViewController());
}

bool PosterViewController::isBridgeAllowedFor(const std::string& pageURL) {
  return AppShellSettings::shared().isOwnWebPage(pageURL);
}

// The address is read afresh on every call, so the bridge goes on and off as the user moves
// between pages. Before viewDidLoad there is no web view and the answer is false.
bool PosterViewController::isBridgeEnabled() const { return _webView && isBridgeAllowedFor(_webView->url()); }

void PosterViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _webView = ui::WebView::create(view()->bounds());
  _webView->setAccessibilityIdentifier("posterWebView");
  _webView->setScalesPageToFit(true);
  // The controller owns the web view, so the web view gets weak pointers back; strong ones would
  // keep both alive for good.
  auto self = std::static_pointer_cast<PosterViewController>(sharedController());
  _webView->setDelegate(std::weak_ptr<ui::WebViewDelegate>(self));
  // Registered before the load starts, so the first page's script can already post.
  for (const char* name : kBridgeMessages) {
    _webView->addScriptMessageHandler(std::weak_ptr<ui::ScriptMessageHandler>(self), name);
  }
  view()->addSubview(_webView);
  showTitle();
  // An empty address loads nothing and logs nothing; one that is not a web page is only logged.
  if (AppRoute::webPage(_url)) {
    _webView->loadRequest(net::Request(_url));
  } else if (!_url.empty()) {
    foundation::DebugLog::write(__FILE__, __LINE__, "web page refused: not an http(s) address");
  }
}

void PosterViewController::viewDidLayoutSubviews() {
  FatherViewController::viewDidLayoutSubviews();
  if (_webView) _webView->setFrame(view()->bounds());
}

void PosterViewController::showTitle() {
  if (!isBlankString(title())) {
    setATitleView(title());
    return;
  }
  auto logo = ui::ImageView::create(graphics::Image::named("navi_logo"));
  logo->setAccessibilityIdentifier("naviLogo");
  navigationItem()->setTitleView(logo);
}

bool PosterViewController::shouldStartLoadWithRequest(ui::WebView& /*webView*/, const net::Request& request,
                                                      ui::WebNavigationType /*type*/) {
  // Returning false cancels the load, so links met later follow the same http(s) rule as the first
  // address.
  return static_cast<bool>(AppRoute::webPage(request.url));
}

void PosterViewController::webViewDidFinishLoad(ui::WebView& /*webView*/) {}

void PosterViewController::didFailLoadWithError(ui::WebView& /*webView*/, const std::string& error) {
  foundation::DebugLog::write(__FILE__, __LINE__, "web page failed: " + error);
  BlankOrNoNetworkTipView::showTipsViewOnViewControllerWithBlock(
      sharedController(), view()->bounds(), kLoadFailedText, "loadFailure_icon",
      foundation::guard(weak_from_this(), [this] {
        // The user may have followed links since the opening page, so the web view's own address
        // is preferred. It can be empty when nothing has loaded yet, and then the opener's address
        // is tried again.
        const std::string shown = _webView->url().empty() ? _url : _webView->url();
        if (AppRoute::webPage(shown)) _webView->loadRequest(net::Request(shown));
      }));
}

void PosterViewController::didReceiveScriptMessage(ui::WebView& /*webView*/, const ui::ScriptMessage& message) {
  // The handlers stay registered whichever page is shown, so the check belongs here, at each
  // message.
  if (!isBridgeEnabled()) {
    foundation::DebugLog::write(__FILE__, __LINE__, "script message dropped: the page is not the app's own");
    return;
  }
  // Holds the controller until the message is handled, since the web view itself refers to it
  // weakly.
  auto protector = sharedController();
  if (message.name == "ocNavigateTo") {
    navigateToBook(message.body);
  } else if (message.name == "stNavigateTo") {
    navigateToPage(message.body);
  } else if (message.name == "socailShare") {
    share(message.body);
  } else if (message.name == "JSGetUserInfo") {
    answerUserInfo(message.body);
  } else if (message.name == "openUrl") {
    openExternal(message.body);
  }
}

void PosterViewController::navigateToBook(const Value& body) {
  // Missing fields become empty values, leaving forViewType to choose the route for them.
  const Value* viewType = foundation::find(body, "view_type");
  const Value* bid = foundation::find(body, "bid");
  AppRoute route = AppRoute::forViewType(viewType ? *viewType : Value(), bid ? *bid : Value());
  pushScreen(AppScreens::shared().makeScreen(route));
}

void PosterViewController::navigateToPage(const Value& body) {
  AppRoute route = AppRoute::webPage(addressIn(body));
  if (!route) return;
  // A new screen is pushed instead of loading here, so going back finds this page as it was. Its
  // address is set before the push because viewDidLoad reads it.
  auto page = PosterViewController::create();
  page->setUrl(route.url);
  page->setTitle(foundation::stringValue(body, "title"));
  pushScreen(page);
}

void PosterViewController::share(const Value& body) {
  const std::string platform = foundation::stringValue(body, "platform");
  if (platform.empty()) return;
  auto panel = CustomSharedView::create();
  panel->setViewController(sharedController());
  // An empty title is not passed on, so the panel keeps whatever title it has, while text and
  // address are set even when empty. All of them must be set before shareToPlatforms uses them.
  if (std::string title = foundation::stringValue(body, "title"); !title.empty()) panel->setTitle(std::move(title));
  panel->setText(foundation::stringValue(body, "content"));
  panel->setUrl(foundation::stringValue(body, "url"));
  panel->shareToPlatforms(platform);
}

void PosterViewController::answerUserInfo(const Value& body) {
  std::string callback = foundation::stringValue(body, "callback");
  // A missing or unsuitable name falls back to the default, so the page still gets an answer. With
  // "onUser" the script run is onUser({...}), the JSON object being its one argument.
  if (!isCallbackName(callback)) callback = kDefaultUserInfoCallback;
  const Value info{{"userid", UserManager::userid()},
                   {"device", foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID")},
                   {"version", foundation::Device::current().bundleShortVersion()}};
  _webView->evaluateJavaScript(callback + "(" + foundation::writeJSON(info) + ")");
}

void PosterViewController::openExternal(const Value& body) {
  AppRoute route = AppRoute::webPage(addressIn(body));
  // Other schemes, such as tel, stop here and never reach the system.
  if (!route) return;
  ui::Application::shared()->openURL(route.url);
}

void PosterViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen) {
  // Takes a null screen so that callers can pass on what makeScreen returns without checking it.
  if (!screen) return;
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
