/*
 * Checks page handling on plain strings in three parts: recognising a script that is exactly one
 * bridge call, cutting markup at fixed limits, and laying out a page to read its text and the
 * action under a point. The limits come from the shared constants, so the tests follow when those
 * change. The form submission is compared as a request value and is not sent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/web/BridgeCall.h"
#include "platform/web/PageDocument.h"
#include "platform/web/PageLimits.h"
#include "platform/web/PageSource.h"

namespace {

using foundation::Value;

TEST(BridgeCallTest, OnlyAWholeBridgeCallWithAJSONLiteralIsUnderstood) {
  // A case without a name is one that the parser must refuse; its body is then ignored.
  struct Case {
    const char* script;
    std::optional<std::string> name;
    Value body;
  };
  const Case cases[] = {
      {R"(window.webkit.messageHandlers.ocNavigateTo.postMessage({"view_type":"0","bid":"12"}))", "ocNavigateTo",
       Value{{"view_type", "0"}, {"bid", "12"}}},
      {R"(  window.webkit.messageHandlers.openUrl.postMessage("https://a.example/") ; )", "openUrl",
       Value("https://a.example/")},
      {"window.webkit.messageHandlers.count.postMessage(3)", "count", Value(3)},
      {"window.webkit.messageHandlers.x.postMessage(null)", "x", Value()},
      // Scripts that would need a script engine.
      {"window.webkit.messageHandlers.x.postMessage({'a':1})", std::nullopt, {}},
      {"window.webkit.messageHandlers.x.postMessage(a)", std::nullopt, {}},
      {"window.webkit.messageHandlers.x.postMessage()", std::nullopt, {}},
      {"window.webkit.messageHandlers.x.postMessage(1); alert(2)", std::nullopt, {}},
      {"alert(1); window.webkit.messageHandlers.x.postMessage(1)", std::nullopt, {}},
      {"window.webkit.messageHandlers.a.b.postMessage(1)", std::nullopt, {}},
      {"window.webkit.messageHandlers.9x.postMessage(1)", std::nullopt, {}},
      {"window.webkit.messageHandlers..postMessage(1)", std::nullopt, {}},
      {"", std::nullopt, {}},
  };
  for (const Case& test : cases) {
    // Adds the script to a failure message, since the cases share the same assertions.
    SCOPED_TRACE(test.script);
    const std::optional<web::BridgeCall> call = web::BridgeCall::parse(test.script);
    // Fatal on purpose: past this line the call and the expected name are both present or both
    // absent, so the dereferences below hold.
    ASSERT_EQ(call.has_value(), test.name.has_value());
    if (!call) continue;
    EXPECT_EQ(call->name, *test.name);
    EXPECT_EQ(call->body, test.body);
  }
}

TEST(PageSourceTest, PagesAreCutBeforeTheFirstTagPastALimit) {
  // Full of traps for a simple tag counter: tags in a comment, a "<" and a quoted tag in script
  // text, and two elements that never get an end tag.
  const std::string whole = "<p>a</p><!-- <div><div> --><script>if (a<b) { '<div>' }</script><br><img src=x>";
  web::PreparedPage page = web::PageSource::prepare(whole);
  EXPECT_EQ(page.html, whole) << "comments, script text and empty elements count for nothing";
  EXPECT_FALSE(page.cut);

  std::string deep;
  // Opens exactly as many elements as may be nested, so the b that follows is the first one too
  // deep. The cut falls before its tag, which removes its text as well.
  for (std::size_t i = 0; i < web::kMaximumNesting; ++i) deep += "<div>";
  page = web::PageSource::prepare(deep + "<b>x</b>");
  EXPECT_EQ(page.html, deep) << "the element one level too deep is left out";
  EXPECT_TRUE(page.cut);

  // Closed elements do not add up.
  std::string flat;
  // The p and li have no end tags in the text, yet must not pile up as open elements. Each round
  // adds three elements, six times the nesting limit in all, which has to stay under the element
  // limit.
  for (std::size_t i = 0; i < web::kMaximumNesting * 2; ++i) flat += "<div>x</div><p>y<li>z";
  page = web::PageSource::prepare(flat);
  EXPECT_FALSE(page.cut);

  std::string many;
  // A br holds no content, so the nesting stays flat and only the element count reaches its limit.
  for (std::size_t i = 0; i < web::kMaximumElements; ++i) many += "<br>";
  page = web::PageSource::prepare(many + "<i>last</i>");
  EXPECT_EQ(page.html, many);
  EXPECT_TRUE(page.cut);

  // One byte over the size limit and with no tag to cut at, so nothing of the page is kept.
  page = web::PageSource::prepare(std::string(web::kMaximumPageBytes + 1, ' '));
  EXPECT_TRUE(page.html.empty());
  EXPECT_TRUE(page.cut);
}

TEST(PageDocumentTest, TextTitleAndFormsComeFromThePage) {
  const std::string html = R"(<html><head><title>标题</title><style>p { margin: 0 }</style>
<script>document.write('hidden')</script></head><body style="margin:0">
<p>第一段   文字</p><p style="display:none">看不见</p>
<form action="send" method="post"><input type="text" name="name" value="路 飞">
<input type="checkbox" name="off" value="1"><input type="checkbox" name="on" value="2" checked>
<select name="level"><option value="1">一</option><option value="2" selected>二</option></select>
<input type="submit" name="go" value="ok" style="display:block;width:100px;height:30px">
</form></body></html>)";
  auto document = web::PageDocument::create(html, "http://127.0.0.1/dir/page.html");
  // Layout comes before the height and the hit test, which both depend on where the blocks ended
  // up.
  document->layout(320, 480);
  EXPECT_EQ(document->title(), "标题");
  // Runs of spaces shrink to one, and the title, style, script and hidden paragraph stay out of
  // the text.
  EXPECT_EQ(document->text(), "第一段 文字\n二") << "a list box shows its choice";
  EXPECT_GT(document->height(), 30);

  // The submit button is the last block of the page.
  std::optional<web::PageAction> action = document->actionAt({10, document->height() - 10.0});
  ASSERT_TRUE(action);
  EXPECT_EQ(action->kind, web::PageAction::Kind::formSubmission);
  EXPECT_EQ(action->request.method, "POST");
  // The relative action replaces the last part of the page's address: "page.html" gives way to
  // "send" in the same folder.
  EXPECT_EQ(action->request.url, "http://127.0.0.1/dir/send");
  // Text is sent as percent-encoded UTF-8 with %20 for the space. The unchecked box is absent, the
  // list sends its value 2 and not its label, and the pressed button adds its own pair.
  EXPECT_EQ(action->request.body, "name=%E8%B7%AF%20%E9%A3%9E&on=2&level=2&go=ok");
  EXPECT_FALSE(document->actionAt({300, 5})) << "plain text asks for nothing";
}

}  // namespace
