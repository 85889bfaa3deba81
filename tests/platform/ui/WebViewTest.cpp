/*
 * Loads small pages from a local server, or from strings, into a WebView and checks what the
 * delegate was told, what the document holds, what the screen shows and what the server received.
 * The fixture puts the view at 0,64 with size 320x416 under the root, and PageDelegate logs the
 * load events in order. A load finishes asynchronously, so a test notes the length of the log,
 * starts the load and runs until a finish or failure appears after that mark. Taps and pixel
 * checks use fixed positions on the page, shifted by the view's offset of 64.
 */
#include "platform/ui/WebView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ScaledImageCache.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/HttpSession.h"
#include "platform/net/SessionConfiguration.h"
#include "platform/net/UrlCache.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "platform/web/PageDocument.h"
#include "platform/web/PageLimits.h"
#include "testing/LocalServer.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;
using testsupport::LocalServer;
using testsupport::ScriptedReply;
using ui::WebView;
namespace driver = ui::testing;

// A page laid out in fixed bands from the top of the view: a title line
// (0-40), a red picture (40-90), a link (90-130), a form button (130-170)
// and a bridge button (170-210).
constexpr const char* kBandsPage = R"(<html><head><title>每日更新</title>
<style>body { margin: 0; } .band { display: block; height: 40px; margin: 0; padding: 0; }</style></head>
<body>
<div class="band" style="font-size: 24px; color: #000000;">日更列表</div>
<img src="/cover.png" style="display: block; width: 50px; height: 50px;">
<a class="band" href="/detail?bookid=42">海贼王</a>
<form action="/search" method="get" style="margin: 0;"><input type="hidden" name="q" value="火影">
<button class="band" type="submit" style="width: 100px;">搜索</button></form>
<div class="band" onclick='window.webkit.messageHandlers.JSGetUserInfo.postMessage({"callback":"onUser"})'>我的</div>
</body></html>)";

// Logs each load event by name, so a test can compare the whole sequence and waitForLoadEnd can
// look for the end of a load. It also plays the app's part of refusing certain links, whose
// addresses it keeps apart from the log.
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
  // The error text follows the prefix, which is why readers of the log test failures with
  // starts_with unless they know the exact message.
  void didFailLoadWithError(WebView&, const std::string& error) override { log.add("didFail:" + error); }
};

// Keeps each message in order of arrival, so tests can check the count as well as the name and
// body.
class UserInfoHandler : public ui::ScriptMessageHandler {
 public:
  std::vector<ui::ScriptMessage> received;
  void didReceiveScriptMessage(WebView&, const ui::ScriptMessage& message) override { received.push_back(message); }
};

class WebViewTest : public ListTestFixture {
 protected:
  // The delegate is already there when this body runs, because its member initializer comes first.
  // The view is laid out once here, so that its parts have their sizes before a test loads
  // anything.
  WebViewTest() {
    web = WebView::create({0, 64, 320, 416});
    web->setDelegate(delegate);
    root->addSubview(web);
    root->layoutIfNeeded();
  }

  // Has to run before the load. It serves the page and its picture only; a test that follows the
  // page's link or form adds those routes itself.
  void serveBandsPage() {
    server.route("/list").reply(ScriptedReply::html(kBandsPage));
    // The cover is encoded on the spot as a 50x50 pure red PNG, so no picture file is needed and
    // the expected color is known exactly.
    const auto cover = graphics::Image::solidColor(graphics::Color::rgb255(255, 0, 0), {50, 50})->pngData();
    server.route("/cover.png").reply(ScriptedReply::bytes(std::string(cover->begin(), cover->end()), "image/png"));
  }

  // Loads and waits for the load to end either way.
  void loadAndWait(const std::string& url) {
    // The mark is taken before the request, so an end reported during loadRequest itself still
    // counts, and the end of an earlier load does not.
    const std::size_t calls = delegate->log.calls.size();
    web->loadRequest(net::Request(url));
    waitForLoadEnd(calls);
  }
  void waitForLoadEnd(std::size_t callsBefore) {
    // A fatal assertion leaves only this function, so after a load that never ends the calling
    // test still goes on to its own checks. The function returns void because ASSERT macros
    // require it.
    ASSERT_TRUE(runUntil([&] {
      for (std::size_t i = callsBefore; i < delegate->log.calls.size(); ++i) {
        const std::string& call = delegate->log.calls[i];
        if (call == "didFinish" || call.starts_with("didFail")) return true;
      }
      return false;
    }));
  }
  // The picture the screen shows, at one point per pixel.
  std::shared_ptr<const graphics::Image> screen() { return driver::snapshot(root, 1); }
  // A point on the page, in the root's coordinates.
  foundation::Point onPage(double x, double y) const { return {x, 64 + y}; }
  bool tapPage(double x, double y) { return driver::tapAt(root, onPage(x, y)); }
  // Gives an empty string while there is no document, which also avoids looking for a page view in
  // that state.
  std::string pageText() const { return web->document() ? driver::findFirst<ui::WebPageView>(root)->visibleText() : ""; }

  // Declared first among these members, so it is set up before the server and torn down after it.
  testsupport::TemporarySandbox sandbox;
  LocalServer server;
  std::shared_ptr<WebView> web;
  std::shared_ptr<PageDelegate> delegate = std::make_shared<PageDelegate>();
};

// All three channels must be low. The pure red cover therefore does not count as dark, and neither
// does the white page; black glyphs do.
bool isDark(graphics::Color color) { return color.red < 0.5 && color.green < 0.5 && color.blue < 0.5; }

// Whether some pixel of the row band [top, bottom) of the picture is dark.
bool hasDarkPixel(const graphics::Image& picture, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (isDark(picture.colorAt(x, y))) return true;
    }
  }
  return false;
}

// A page's picture is decoded for the size the page gives it, one the page
// gives no size for the view it shows in: two 1000 x 1000 covers, one in an
// img of 50 x 50 points, in the 320 x 416 point view.
TEST_F(WebViewTest, APagesPicturesAreDecodedForTheSizesTheyShowAt) {
  server.route("/list").reply(ScriptedReply::html(
      R"(<html><body style="margin: 0;"><img src="/sized.png" style="display: block; width: 50px; height: 50px;">)"
      R"(<img src="/free.png" style="display: block;"></body></html>)"));
  const auto cover = graphics::Image::solidColor(graphics::Color::rgb255(255, 0, 0), {1000, 1000})->pngData();
  for (const char* path : {"/sized.png", "/free.png"}) {
    server.route(path).reply(ScriptedReply::bytes(std::string(cover->begin(), cover->end()), "image/png"));
  }
  loadAndWait(server.url("/list"));
  ASSERT_TRUE(web->document());
  const double scale = ui::Screen::mainScreen().scale();
  const auto* sized = web->document()->picture(server.url("/sized.png"));
  ASSERT_TRUE(sized);
  // The picture is decoded to the 50 points of its box times the screen scale, so to 100 pixels at
  // scale 2. Its size() still reports the original 1000x1000.
  EXPECT_EQ(sized->pixelWidth(), std::lround(50 * scale));
  EXPECT_EQ(sized->size(), (foundation::Size{1000, 1000}));
  const auto* unsized = web->document()->picture(server.url("/free.png"));
  ASSERT_TRUE(unsized);
  // Without a size the longer side of the view, 416 points, sets the limit, and the picture is
  // never enlarged. Scale 2 gives 832 pixels, while scale 3 would give 1248 and is capped at 1000.
  // The L suffix matches the long that lround returns, as std::min needs equal types.
  EXPECT_EQ(unsized->pixelWidth(), std::min(1000L, std::lround(416 * scale)));
}

TEST_F(WebViewTest, APageWithTextAPictureALinkAndAFormIsDrawn) {
  serveBandsPage();
  loadAndWait(server.url("/list"));
  EXPECT_EQ(delegate->log.calls, (std::vector<std::string>{"shouldStart", "didStart", "didFinish"}));
  EXPECT_EQ(web->title(), "每日更新");
  EXPECT_TRUE(driver::showsText(root, "日更列表", driver::TextMatch::contains));
  EXPECT_TRUE(driver::showsText(root, "海贼王", driver::TextMatch::contains));
  EXPECT_FALSE(driver::showsText(root, "每日更新", driver::TextMatch::contains)) << "the title is not page text";

  auto picture = screen();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(hasDarkPixel(*picture, 0, 64, 200, 64 + 40)) << "the heading's glyphs";
  // The middle of the cover, which fills x 0 to 50 and y 40 to 90 of the page.
  const graphics::Color cover = picture->colorAt(25, 64 + 65);
  EXPECT_GT(cover.red, 0.9);
  EXPECT_LT(cover.green, 0.1) << "the picture, fetched and drawn where the page puts it";
  EXPECT_FALSE(hasDarkPixel(*picture, 60, 64 + 40, 320, 64 + 90)) << "nothing beside the picture";
  // The last band ends at 210, so y 300 is clear of all content but still inside the view's 416
  // points.
  EXPECT_TRUE(picture->colorAt(300, 64 + 300).red > 0.95) << "a white page below the content";
}

TEST_F(WebViewTest, TheLoadFinishesOnlyOnceItsPicturesAreIn) {
  server.route("/list").reply(ScriptedReply::html(kBandsPage));
  // Keeps the picture's answer back, so the load stays half done for as long as the test needs.
  server.route("/cover.png").hold();
  web->loadRequest(net::Request(server.url("/list")));
  // Waiting for the request to arrive proves that the page was parsed and its picture asked for.
  // Without it, isLoading() could be true merely because the page itself had not come in yet.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/cover.png") == 1; }));
  drain();
  EXPECT_TRUE(web->isLoading());
  EXPECT_FALSE(delegate->log.has("didFinish"));
  EXPECT_TRUE(driver::showsText(root, "日更列表", driver::TextMatch::contains)) << "text shows before pictures";
  server.release();
  waitForLoadEnd(0);
  EXPECT_EQ(delegate->log.calls.back(), "didFinish");
}

TEST_F(WebViewTest, APageIsParsedAndLaidOutByTheWorkersAsAFreshPageWouldBe) {
  std::string page = "<body style='margin:0'><h1>日更列表</h1>";
  for (int i = 0; i < 12; ++i) page += "<p>第" + std::to_string(i) + "章 海贼王的每日更新</p>";
  page += "</body>";
  const std::size_t calls = delegate->log.calls.size();
  web->loadHTMLString(page, server.url("/"));
  // Only the main loop is drained here, not the workers. The document must therefore still be
  // missing and work must be pending; a page parsed on the main loop would already be present.
  loop().drain();
  EXPECT_EQ(web->document(), nullptr) << "the main loop parsed the page";
  EXPECT_GT(executor().pendingCount(), 0u);
  waitForLoadEnd(calls);
  ASSERT_NE(web->document(), nullptr);

  // What shows is the page laid out afresh at the view's width.
  auto fresh = web::PageDocument::create(page, server.url("/"));
  fresh->layout(320, 416);
  EXPECT_EQ(web->document()->height(), fresh->height());
  // The content is at least as tall as the view: a page shorter than 416 still gets 416.
  EXPECT_EQ(web->scrollView()->contentSize().height, std::max(416, fresh->height()));
  EXPECT_EQ(pageText(), fresh->text());
  EXPECT_TRUE(hasDarkPixel(*screen(), 0, 64, 200, 64 + 40)) << "the heading's glyphs";
}

TEST_F(WebViewTest, APagesPicturesAreDecodedByTheWorkersNotByTheFrame) {
  serveBandsPage();
  // The cache is shared by the whole process, so paintings left by earlier tests are removed
  // before the first load.
  graphics::ScaledImageCache::shared().clear();
  loadAndWait(server.url("/list"));
  ASSERT_NE(web->document(), nullptr);
  // A painting of the cover is kept, so the next download of the same bytes
  // leaves its pixels to whoever needs them first. The first page stays, so
  // the next picture cannot take the first one's place in memory.
  const auto firstPage = web->document();
  const graphics::Image* first = firstPage->picture(server.url("/cover.png"));
  ASSERT_NE(first, nullptr);
  graphics::ScaledImageCache::Key key;
  graphics::ScaledImageCache::identify(key, *first);
  // The box only has to form a valid key for the small painting made below; the page itself shows
  // the cover at 50x50.
  key.boxWidth = key.boxHeight = 10;
  const graphics::Image::CairoSurface painting =
      graphics::Image::solidColor(graphics::Color::whiteColor(), {10, 10})->cairoSurface();
  graphics::ScaledImageCache::shared().insert(key, *first, painting.get());
  // Both stores must be emptied, the decoded images and the stored responses, so that the second
  // load produces a new picture and not the one already decoded.
  net::ImageDownloader::defaultInstance()->imageCache()->removeAllImages();
  if (const auto& urlCache = net::ImageDownloader::defaultInstance()->session()->configuration().urlCache) {
    urlCache->removeAllCachedResponses();
  }

  loadAndWait(server.url("/list"));
  const graphics::Image* picture = web->document()->picture(server.url("/cover.png"));
  ASSERT_NE(picture, nullptr);
  // Comparing addresses means something only because firstPage still holds the first picture, so
  // its memory cannot have been reused.
  EXPECT_NE(picture, first);
  EXPECT_TRUE(picture->hasPixels()) << "the page's picture would be decoded by the frame that draws it";
  EXPECT_GT(screen()->colorAt(25, 64 + 65).red, 0.9);
  // Takes the hand-made white painting out of the shared cache again, so that later tests do not
  // meet it.
  graphics::ScaledImageCache::shared().clear();
}

TEST_F(WebViewTest, LinksAskTheDelegateAndAcceptedOnesLoad) {
  serveBandsPage();
  server.route("/detail").reply(ScriptedReply::html("<p>详情页</p>"));
  server.route("/about").reply(ScriptedReply::html("<a href='/list' style='display:block;height:40px'>返回</a>"));
  loadAndWait(server.url("/list"));

  // y 110 lies in the link's band from 90 to 130. The tap counts as handled even though the
  // delegate then refuses the link.
  EXPECT_TRUE(tapPage(20, 110));
  EXPECT_EQ(delegate->intercepted, (std::vector<std::string>{server.url("/detail?bookid=42")}))
      << "the book link asks the delegate with its absolute address";
  EXPECT_EQ(web->url(), server.url("/list")) << "a refused link stays";
  EXPECT_EQ(web->loadedRequests().size(), 1u);

  // The address has no bookid in it, so the delegate accepts it and a load follows that has to be
  // waited for.
  const std::size_t calls = delegate->log.calls.size();
  web->tapLink(server.url("/about"));
  waitForLoadEnd(calls);
  EXPECT_EQ(web->url(), server.url("/about"));
  EXPECT_TRUE(driver::showsText(root, "返回", driver::TextMatch::contains));

  // A tap on the page's own link loads it as a link.
  const std::size_t before = delegate->log.calls.size();
  EXPECT_TRUE(tapPage(10, 20));
  waitForLoadEnd(before);
  EXPECT_EQ(web->url(), server.url("/list"));
  EXPECT_TRUE(driver::showsText(root, "日更列表", driver::TextMatch::contains));

  // Back and forward walk the history.
  ASSERT_TRUE(web->canGoBack());
  EXPECT_FALSE(web->canGoForward());
  std::size_t mark = delegate->log.calls.size();
  // The accepted loads were list, about and list again. One step back gives about, and one step
  // forward returns to the second list, where nothing lies ahead.
  web->goBack();
  waitForLoadEnd(mark);
  EXPECT_EQ(web->url(), server.url("/about"));
  EXPECT_TRUE(web->canGoForward());
  mark = delegate->log.calls.size();
  web->goForward();
  waitForLoadEnd(mark);
  EXPECT_EQ(web->url(), server.url("/list"));
  EXPECT_FALSE(web->canGoForward());
}

// Records the type and request of each navigation it is asked about and accepts all of them. The
// ended counter rises on success and on failure alike, so a wait on it stops either way and the
// later checks reveal which it was.
class NavigationTypes : public ui::WebViewDelegate {
 public:
  std::vector<std::pair<ui::WebNavigationType, net::Request>> asked;
  bool shouldStartLoadWithRequest(WebView&, const net::Request& request, ui::WebNavigationType type) override {
    asked.emplace_back(type, request);
    return true;
  }
  void webViewDidFinishLoad(WebView&) override { ++ended; }
  void didFailLoadWithError(WebView&, const std::string&) override { ++ended; }
  int ended = 0;
};

TEST_F(WebViewTest, AFormButtonSendsTheFormAsAFormSubmission) {
  serveBandsPage();
  server.route("/search").reply(ScriptedReply::html("<p>搜索结果</p>"));
  auto types = std::make_shared<NavigationTypes>();
  // Replaces the fixture's delegate, whose log then stays silent. loadAndWait would never see the
  // end of a load, so this test waits on the ended counter instead.
  web->setDelegate(types);
  web->loadRequest(net::Request(server.url("/list")));
  ASSERT_TRUE(runUntil([&] { return types->ended == 1; }));

  // The point is inside the button, which is 100 wide and spans y 130 to 170.
  EXPECT_TRUE(tapPage(30, 150));
  ASSERT_TRUE(runUntil([&] { return types->ended == 2; }));
  ASSERT_EQ(types->asked.size(), 2u);
  // Entry 0 is the test's own request for the list, so entry 1 is the one caused by the button.
  EXPECT_EQ(types->asked[1].first, ui::WebNavigationType::formSubmitted);
  EXPECT_EQ(server.lastRequest("/search").param("q"), "火影");
  EXPECT_TRUE(driver::showsText(root, "搜索结果", driver::TextMatch::contains));
}

TEST_F(WebViewTest, ABridgeButtonDeliversItsMessageToTheHandler) {
  serveBandsPage();
  auto handler = std::make_shared<UserInfoHandler>();
  web->addScriptMessageHandler(handler, "JSGetUserInfo");
  loadAndWait(server.url("/list"));
  // y 190 falls in the last band, 170 to 210. The message arrives during the tap itself, which is
  // why the count is checked without running the loop.
  EXPECT_TRUE(tapPage(30, 190));
  ASSERT_EQ(handler->received.size(), 1u);
  EXPECT_EQ(handler->received[0].body, (Value{{"callback", "onUser"}}));
  EXPECT_EQ(web->loadedRequests().size(), 1u) << "a bridge button loads nothing";
}

TEST_F(WebViewTest, PagesGoWithTheAppsUserAgentAndCookies) {
  // The user agent is set on the class and not on one view, so it must be in place before the
  // first request, and a value left behind would reach later tests.
  WebView::setApplicationUserAgent("Brimel/1.0/test");
  // Path=/ makes the cookie valid for the whole server. Without it, the test would depend on how a
  // default path is derived from /first.
  server.route("/first").reply(ScriptedReply::html("<p>one</p>").withHeader("Set-Cookie", "seen=1; Path=/"));
  server.route("/second").reply(ScriptedReply::html("<p>two</p>"));
  loadAndWait(server.url("/first"));
  loadAndWait(server.url("/second"));
  WebView::setApplicationUserAgent("");
  EXPECT_EQ(server.lastRequest("/first").header("User-Agent"), "Brimel/1.0/test");
  EXPECT_TRUE(foundation::text::contains(server.lastRequest("/second").header("Cookie"), "seen=1"));
}

TEST_F(WebViewTest, FailedLoadsReportTheirError) {
  server.route("/gone").reply(ScriptedReply::html("<p>not here</p>", 404));
  server.route("/broken").reply(ScriptedReply::html("<p>oops</p>", 500));
  for (const char* path : {"/gone", "/broken"}) {
    const std::size_t calls = delegate->log.calls.size();
    loadAndWait(server.url(path));
    EXPECT_TRUE(delegate->log.calls.back().starts_with("didFail")) << path;
    // A failed load adds exactly three entries: shouldStart, didStart and didFail. An error status
    // counts as a failure even though the server sent a readable body with it.
    EXPECT_EQ(delegate->log.calls.size(), calls + 3) << path;
  }
}

TEST_F(WebViewTest, OnlyHttpAndHttpsPagesLoad) {
  for (const char* address : {"file:///etc/hosts", "ftp://127.0.0.1/x", "data:text/html,<p>x</p>", "javascript:alert(1)"}) {
    const std::size_t calls = delegate->log.calls.size();
    loadAndWait(address);
    EXPECT_TRUE(delegate->log.calls.back().starts_with("didFail")) << address;
    // A refused scheme goes through the same three delegate calls as a failed transfer, so the
    // delegate is still asked first and told of a start.
    EXPECT_EQ(delegate->log.calls.size(), calls + 3) << address;
    EXPECT_FALSE(web->document()) << address;
  }
}

TEST_F(WebViewTest, OversizedPagesAreCutAtALimitWithAFailure) {
  // Served: the transfer stops at the limit and nothing of it shows.
  server.route("/huge").reply(ScriptedReply::html("<p>" + std::string(web::kMaximumPageBytes + 1024, 'x') + "</p>"));
  loadAndWait(server.url("/huge"));
  EXPECT_TRUE(delegate->log.calls.back().starts_with("didFail"));

  // Given as text: the part within the limit shows and the load fails.
  std::string many = "<p>开头</p>";
  for (std::size_t i = 0; i < web::kMaximumElements + 10; ++i) many += "<span>x</span>";
  many += "<p>结尾</p>";
  // This page has few elements in a row but 5000 levels of nesting, which tests depth separately
  // from the number of elements.
  std::string deep = "<p>开头</p>";
  for (std::size_t i = 0; i < 5000; ++i) deep += "<div>";
  for (const std::string* page : {&many, &deep}) {
    const std::size_t calls = delegate->log.calls.size();
    web->loadHTMLString(*page, "");
    waitForLoadEnd(calls);
    EXPECT_TRUE(delegate->log.calls.back().starts_with("didFail")) << page->size();
    EXPECT_TRUE(foundation::text::contains(pageText(), "开头")) << page->size();
    EXPECT_FALSE(foundation::text::contains(pageText(), "结尾")) << page->size();
  }
  const std::size_t calls = delegate->log.calls.size();
  // The filler alone is as long as the byte limit, so the tags around it push the text over.
  // Unlike the element limit, this one leaves no part to show.
  web->loadHTMLString("<p>开头</p><p>" + std::string(web::kMaximumPageBytes, 'y') + "</p>", "");
  waitForLoadEnd(calls);
  EXPECT_TRUE(delegate->log.calls.back().starts_with("didFail"));
  EXPECT_EQ(pageText(), "") << "a text over the limit shows nothing, as a transfer over it";
}

TEST_F(WebViewTest, ALongPageScrollsInTheScrollView) {
  std::string page = "<body style='margin:0'>";
  // A fixed height and no margin make every row exactly 40 points, so 40 rows come to a content
  // height of 1600.
  for (int i = 0; i < 40; ++i) page += "<p style='height:40px;margin:0'>第" + std::to_string(i) + "章</p>";
  page += "</body>";
  const std::size_t calls = delegate->log.calls.size();
  web->loadHTMLString(page, server.url("/"));
  waitForLoadEnd(calls);
  EXPECT_EQ(web->scrollView()->contentSize().height, 1600);
  // 1200 points are 30 rows of 40, so the row built with i = 30 begins at that offset.
  web->scrollView()->setContentOffset({0, 1200});
  auto picture = screen();
  EXPECT_TRUE(hasDarkPixel(*picture, 0, 64, 100, 64 + 40)) << "the 30th chapter's line shows at the top";
}

TEST_F(WebViewTest, HeldLoadsEndWhenTheTestSays) {
  web->setHoldsLoads(true);
  web->loadRequest(net::Request("http://127.0.0.1:9/slow"));
  // Half a minute of loop time passes without an end, as a held load waits for the test to finish
  // or fail it.
  advance(30);
  EXPECT_TRUE(web->isLoading());
  // Ends the load at once: the log and isLoading() are read next without another turn of the loop,
  // and the text reaches the delegate unchanged.
  web->failLoading("timed out");
  EXPECT_EQ(delegate->log.calls.back(), "didFail:timed out");
  EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewTest, ScriptsAreRecordedAndAnsweredOnTheNextTurn) {
  web->setScriptResponder([](const std::string& script) {
    return script == "document.title" ? Value("Daily") : Value();
  });
  // Stays empty until the callback runs, which tells an answer that has not come yet from one that
  // came with an empty Value.
  std::optional<Value> answer;
  web->evaluateJavaScript("document.title", [&](const Value& result, const std::optional<std::string>& error) {
    EXPECT_FALSE(error.has_value());
    answer = result;
  });
  // The completion callback may be left out; the script is still recorded, in the order of the
  // calls.
  web->evaluateJavaScript("setUserInfo('7')");
  EXPECT_FALSE(answer.has_value());
  drain();
  EXPECT_EQ(answer, Value("Daily"));
  EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title", "setUserInfo('7')"}));
}

TEST_F(WebViewTest, ScriptMessagesReachTheHandlerOfTheirName) {
  auto handler = std::make_shared<UserInfoHandler>();
  web->addScriptMessageHandler(handler, "JSGetUserInfo");
  // The result tells whether a handler took the message, and delivery happens within the call, so
  // the received list can be read right away.
  EXPECT_TRUE(web->deliverScriptMessage("JSGetUserInfo", Value{{"callback", "onUser"}}));
  EXPECT_FALSE(web->deliverScriptMessage("JSShare", Value("x"))) << "no handler of that name";
  ASSERT_EQ(handler->received.size(), 1u);
  EXPECT_EQ(handler->received[0].name, "JSGetUserInfo");
  EXPECT_EQ(handler->received[0].body["callback"], "onUser");

  web->removeScriptMessageHandler("JSGetUserInfo");
  EXPECT_FALSE(web->deliverScriptMessage("JSGetUserInfo"));
  web->addScriptMessageHandler(handler, "JSGetUserInfo");
  // Drops the only strong reference while the name is still registered. The web view must then act
  // as if the name had never been added.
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
  // Starting the refresh from code must run the callback just as a pull would, and only once
  // within the time advanced.
  header->beginRefreshing();
  advance(1);
  EXPECT_EQ(refreshed, 1);
  web->setScalesPageToFit(true);
  EXPECT_TRUE(web->scalesPageToFit());
}

}  // namespace
