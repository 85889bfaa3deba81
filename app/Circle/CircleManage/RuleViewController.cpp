/*
 * Shows the rules page in a web view that fills the screen below the bar. The page's address is
 * not stored: rulesURL derives it from the comic API's base each time, so it follows whatever host
 * the settings hold.
 */
#include "app/Circle/CircleManage/RuleViewController.h"

#include "app/XFR/MHXfrSettings.h"
#include "platform/net/Request.h"
#include "platform/ui/Screen.h"

std::shared_ptr<RuleViewController> RuleViewController::create() {
  return std::shared_ptr<RuleViewController>(new RuleViewController());
}

std::string RuleViewController::rulesURL() {
  const std::string& base = MHXfrSettings::shared().comicBase();
  const std::size_t scheme = base.find("://");
  // The search starts after "://", or its own slashes would be taken for the end of the host. With
  // the separator at 5 it starts at 8; without a scheme it starts at 0.
  const std::size_t hostEnd = base.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  return base.substr(0, hostEnd == std::string::npos ? base.size() : hostEnd) + "/work_agreement/";
}

void RuleViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("打榜规则");
  createWebView();
}

void RuleViewController::createWebView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _webView = ui::WebView::create({0, 0, screen.width(), screen.height() - 64});
  _webView->setAccessibilityIdentifier("hitRulesWebView");
  // The delegate is weak because this controller owns the web view.
  auto self = std::static_pointer_cast<RuleViewController>(sharedController());
  _webView->setDelegate(std::weak_ptr<ui::WebViewDelegate>(self));
  _webView->setBackgroundColor(graphics::Color::whiteColor());
  _webView->setOpaque(false);
  _webView->setScalesPageToFit(true);
  view()->addSubview(_webView);
  _webView->loadRequest(net::Request(rulesURL()));
}
