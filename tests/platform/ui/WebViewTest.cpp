#include "platform/ui/WebView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/foundation/Text.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Query.h"

namespace {

using foundation::Value;
using ui::WebView;
namespace driver = ui::testing;

class PageDelegate : public ui::WebViewDelegate {
 public:
  CallLog log;
  std::vector<std::string> intercepted;

  bool shouldStartLoadWithRequest(WebView&, const net::Request& request, ui::WebNavigationType type) override {
    log.add("shouldStart");
    // Book links of the daily list are read, not followed.
    if (type == ui::WebNavigationType::linkClicked && foundation::text::contains(request.url, "bookid")) {
      intercepted.push_back(request.url);
      return false;
    }
    return true;
  }
  void webViewDidStartLoad(WebView&) override { log.add("didStart"); }
  void webViewDidFinishLoad(WebView&) override { log.add("didFinish"); }
  void didFailLoadWithError(WebView&, const std::string& error) override { log.add("didFail:" + error); }
};

class UserInfoHandler : public ui::ScriptMessageHandler {
 public:
  std::vector<ui::ScriptMessage> received;
  void didReceiveScriptMessage(WebView&, const ui::ScriptMessage& message) override { received.push_back(message); }
};

class WebViewTest : public ListTestFixture {
 protected:
  WebViewTest() {
    web = WebView::create({0, 64, 320, 416});
    web->setDelegate(delegate);
    root->addSubview(web);
  }
  std::shared_ptr<WebView> web;
  std::shared_ptr<PageDelegate> delegate = std::make_shared<PageDelegate>();
};

TEST_F(WebViewTest, LoadsAreRecordedAndReportedInOrder) {
  web->loadRequest(net::Request("http://127.0.0.1:9/index.php?m=web_app&a=dw_list"));
  EXPECT_TRUE(web->isLoading());
  EXPECT_EQ(delegate->log.calls, (std::vector<std::string>{"shouldStart", "didStart"}));
  drain();
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(delegate->log.calls.back(), "didFinish");
  ASSERT_EQ(web->loadedRequests().size(), 1u);
  EXPECT_EQ(web->url(), "http://127.0.0.1:9/index.php?m=web_app&a=dw_list");
  root->layoutIfNeeded();
  EXPECT_TRUE(driver::showsText(root, web->url())) << "the placeholder shows the URL";
}

TEST_F(WebViewTest, TheDelegateDecidesWhichLinksAreFollowed) {
  web->loadRequest(net::Request("http://127.0.0.1:9/list"));
  drain();
  web->tapLink("http://127.0.0.1:9/detail?bookid=42&title=x");
  EXPECT_EQ(delegate->intercepted, (std::vector<std::string>{"http://127.0.0.1:9/detail?bookid=42&title=x"}));
  EXPECT_EQ(web->url(), "http://127.0.0.1:9/list");
  EXPECT_EQ(web->loadedRequests().size(), 1u);

  web->tapLink("http://127.0.0.1:9/about");
  drain();
  EXPECT_EQ(web->url(), "http://127.0.0.1:9/about");
  EXPECT_TRUE(web->canGoBack());
  web->goBack();
  drain();
  EXPECT_EQ(web->url(), "http://127.0.0.1:9/list");
}

TEST_F(WebViewTest, HeldLoadsEndWhenTheTestSays) {
  web->setHoldsLoads(true);
  web->loadRequest(net::Request("http://127.0.0.1:9/slow"));
  advance(30);
  EXPECT_TRUE(web->isLoading());
  web->failLoading("timed out");
  EXPECT_EQ(delegate->log.calls.back(), "didFail:timed out");
  EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewTest, ScriptsAreRecordedAndAnsweredOnTheNextTurn) {
  web->setScriptResponder([](const std::string& script) {
    return script == "document.title" ? Value("Daily") : Value();
  });
  std::optional<Value> answer;
  web->evaluateJavaScript("document.title", [&](const Value& result, const std::optional<std::string>& error) {
    EXPECT_FALSE(error.has_value());
    answer = result;
  });
  web->evaluateJavaScript("setUserInfo('7')");
  EXPECT_FALSE(answer.has_value());
  drain();
  EXPECT_EQ(answer, Value("Daily"));
  EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title", "setUserInfo('7')"}));
}

TEST_F(WebViewTest, ScriptMessagesReachTheHandlerOfTheirName) {
  auto handler = std::make_shared<UserInfoHandler>();
  web->addScriptMessageHandler(handler, "JSGetUserInfo");
  EXPECT_TRUE(web->deliverScriptMessage("JSGetUserInfo", Value{{"callback", "onUser"}}));
  EXPECT_FALSE(web->deliverScriptMessage("JSShare", Value("x"))) << "no handler of that name";
  ASSERT_EQ(handler->received.size(), 1u);
  EXPECT_EQ(handler->received[0].name, "JSGetUserInfo");
  EXPECT_EQ(handler->received[0].body["callback"], "onUser");

  web->removeScriptMessageHandler("JSGetUserInfo");
  EXPECT_FALSE(web->deliverScriptMessage("JSGetUserInfo"));
  web->addScriptMessageHandler(handler, "JSGetUserInfo");
  handler.reset();
  EXPECT_FALSE(web->hasScriptMessageHandler("JSGetUserInfo")) << "handlers are held weakly";
  EXPECT_FALSE(web->deliverScriptMessage("JSGetUserInfo"));
}

TEST_F(WebViewTest, ItsScrollViewTakesAPullHeader) {
  int refreshed = 0;
  auto header = ui::RefreshHeader::create([&] { ++refreshed; });
  web->scrollView()->setRefreshHeader(header);
  root->layoutIfNeeded();
  EXPECT_EQ(web->scrollView()->frame(), (foundation::Rect{0, 0, 320, 416}));
  header->beginRefreshing();
  advance(1);
  EXPECT_EQ(refreshed, 1);
  web->setScalesPageToFit(true);
  EXPECT_TRUE(web->scalesPageToFit());
}

}  // namespace
