// The hit list's rules "打榜规则": the page "work_agreement/" of the web host
// in a web view under the navigation bar.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/WebView.h"

class RuleViewController : public FatherViewController, public ui::WebViewDelegate {
 public:
  static std::shared_ptr<RuleViewController> create();
  // The rules page on the host of the comic API.
  static std::string rulesURL();

  void viewDidLoad() override;
  void createWebView();

  std::shared_ptr<ui::WebView> webView() const { return _webView; }

 protected:
  RuleViewController() = default;

 private:
  std::shared_ptr<ui::WebView> _webView;
};
