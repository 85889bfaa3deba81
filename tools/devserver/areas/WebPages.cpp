// The web pages the app opens in its web views, as small HTML pages in the
// app's look: the daily update list of each site, the rights statement, the
// circle rules, notice and activity pages and the book activity poster.
// Books, covers and titles come from the fixture data the API serves.
#include <string>
#include <string_view>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

namespace {

// Inlined into the head of each document that page() builds, so a page needs no second request for
// its look. The class names are the contract with the builders below: "bar" is the title strip,
// "card" comes from card(), "row", "title" and "meta" from the daily list, and "button" from the
// poster.
constexpr std::string_view kPageStyle = R"css(
body { margin: 0; background-color: #f5f5f5; color: #333333; font-size: 15px; }
.bar { background-color: #ffd100; color: #333333; font-size: 18px; font-weight: bold; padding: 12px 15px; }
.card { background-color: #ffffff; margin: 10px; padding: 12px 15px; border-radius: 6px; }
.card p { margin: 0 0 8px 0; line-height: 1.6; }
h3 { font-size: 16px; margin: 0 0 8px 0; }
.row { display: block; background-color: #ffffff; margin: 0 10px 8px 10px; padding: 8px; height: 80px;
  text-decoration: none; color: #333333; border-radius: 6px; }
.row img { float: left; width: 60px; height: 80px; margin-right: 10px; }
.title { font-size: 16px; font-weight: bold; color: #333333; }
.meta { font-size: 13px; color: #999999; }
.button { display: block; margin: 12px 10px; padding: 10px; background-color: #ffd100; color: #333333;
  text-align: center; border-radius: 20px; font-weight: bold; }
)css";

// Works in one pass over the input, so the ampersands it writes are not escaped again: a<b & c
// becomes a&lt;b &amp; c. The four characters are ASCII, so the bytes of Chinese text pass through
// whole. An apostrophe is left as it is, so the result suits element text and double-quoted
// attributes.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Escapes the title, which it uses twice, but puts body in as finished markup. Callers must escape
// any text they build into body themselves.
DevReply page(std::string_view title, const std::string& body) {
  std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + escaped(title) +
                     "</title><style>" + std::string(kPageStyle) + "</style></head><body><div class=\"bar\">" +
                     escaped(title) + "</div>" + body + "</body></html>";
  return DevReply::bytes(std::move(html), "text/html; charset=utf-8");
}

// Heading and paragraphs are escaped, so markup can't be passed through here; the poster adds its
// button after the card for that reason. The views need to live only until the call returns.
std::string card(std::string_view heading, std::initializer_list<std::string_view> paragraphs) {
  std::string html = "<div class=\"card\"><h3>" + escaped(heading) + "</h3>";
  for (std::string_view paragraph : paragraphs) html += "<p>" + escaped(paragraph) + "</p>";
  return html + "</div>";
}

// The daily list: the books updated most recently, each a link whose
// "bookid" the app reads to open the book.
DevReply dayUpdateList(const DevRequest& request, ServerContext& context) {
  if (request.param("m") != "web_app" || request.param("a") != "dw_list") return DevReply::notFound("no such page");
  // The "wi" parameter picks the list, not the server asked: "1" gives comics, and any other value
  // or none gives novels.
  const bool comics = request.param("wi") == "1";
  const auto& books = comics ? context.fixtures().comics() : context.fixtures().novels();
  std::string rows;
  // Takes the first eight books in fixture order, or fewer if there aren't as many; no books gives
  // a page with only its bar.
  for (std::size_t i = 0; i < books.size() && i < 8; ++i) {
    const FixtureBook& book = books[i];
    // A book without chapters has no last chapter to name, so it is shown as still running.
    const std::string latest = book.chapters.empty() ? std::string("连载中") : "更新至 " + book.chapters.back().name;
    rows += "<a class=\"row\" href=\"index.php?m=web_app&c=index&a=detail?bookid=" + book.id + "\"><img src=\"" +
            context.imageURL(FixturePictures::coverPath(book.id)) + "\"><div class=\"title\">" + escaped(book.title) +
            "</div><div class=\"meta\">" + escaped(book.author) + "</div><div class=\"meta\">" + escaped(latest) +
            "</div></a>";
  }
  return page(comics ? "今日漫画更新" : "今日小说更新", rows);
}

DevReply rightsStatement(const DevRequest&, ServerContext&) {
  return page("著作权保护声明", card("版权声明", {"本应用内的作品版权归原作者及版权方所有。",
                                                 "未经授权，任何人不得转载、复制或用于商业用途。",
                                                 "如有侵权，请联系客服，我们将尽快处理。"}));
}

DevReply circleRules(const DevRequest&, ServerContext&) {
  return page("打榜规则", card("打榜规则", {"每周一零点开始新一周的圈子排名。",
                                            "圈子成员可以使用Zibb票为圈子打榜，票数越多排名越高。",
                                            "每日签到一次、评论两次、发帖两次，各得一张Zibb票。"}));
}

DevReply activityPage(const DevRequest& request, ServerContext&) {
  // Keeps what follows the first slash, so "activity/12.html" puts "12.html" in the heading.
  const std::string name = request.path.substr(request.path.find('/') + 1);
  return page("活动公告", card("活动公告 " + name, {"本周活动火热进行中，参与即可获得阅读币奖励。",
                                                  "活动时间：本周一至周日。"}));
}

// The activity poster: a bridge button opens a comic in the app.
DevReply activityPoster(const DevRequest&, ServerContext& context) {
  const auto& comics = context.fixtures().comics();
  // With no comics in the fixtures the poster still needs a target, so it falls back to a fixed id
  // and title.
  const std::string bookId = comics.empty() ? std::string("1001") : comics.front().id;
  const std::string title = comics.empty() ? std::string("精选漫画") : comics.front().title;
  std::string body = card("新作品推荐", {"新作品上线，快来阅读吧！", title});
  // The onclick attribute is in single quotes so that the message's JSON can keep its double
  // quotes. "bid" is sent as a string.
  body += "<div class=\"button\" onclick='window.webkit.messageHandlers.ocNavigateTo.postMessage({\"view_type\":\"0\","
          "\"bid\":\"" + bookId + "\"})'>立即阅读</div>";
  return page("精彩活动", body);
}

}  // namespace

void registerWebPages(RequestRouter& router) {
  // Both servers share one handler, since the page chooses its list by parameter. The handlers are
  // plain functions without state of their own.
  router.script(ServerRole::comic, "index.php", dayUpdateList);
  router.script(ServerRole::novel, "index.php", dayUpdateList);
  router.script(ServerRole::comic, "work_agreement.html", rightsStatement);
  router.script(ServerRole::comic, "work_agreement/", circleRules);
  router.files(ServerRole::comic, "activity/", activityPage);
  router.files(ServerRole::comic, "huodong/", activityPoster);
}

}  // namespace devserver
