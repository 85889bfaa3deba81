/*
 * Checks the development server mostly from outside, by sending it HTTP requests and reading
 * status, headers and the JSON envelope. The fixture starts a new server for each test that uses
 * it, so a setting, route, upload or recorded call made in one test cannot reach the next. Where a
 * test needs the inside, it takes the same server's fixtures, context or router and compares them
 * with what came over HTTP. The picture drawing and its store are also tested directly, with no
 * server, and the last test builds a server by hand because it needs its own port options.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"

namespace {

using devserver::ReplyCode::kUnknownRequest;
using devserver::ReplyCode::kWrongMethod;

// Adds nothing to the fixture: it gives these tests a suite name and keeps the default data scale
// and clock.
class DevServerTest : public DevServerFixture {};

// One request and the keys its "data" must hold. An empty key list checks the envelope alone.
struct StartupCase {
  const char* pathAndQuery;
  std::vector<const char*> dataKeys;
};

// The body is JSON although the content type says HTML, and clients get it that way, so both are
// pinned. A body that does not parse leaves json null, and the assertion on is_object() then ends
// the test before code() and msg are read from it.
TEST_F(DevServerTest, StartupRequestsAnswerTheEnvelopeAsHtml) {
  // The last query begins with "&" before its first parameter; the empty piece must not keep c and
  // a from being found.
  const std::vector<StartupCase> cases = {
      {"/rilo_app/get_src_server.php?type=0", {"url"}},
      {"/rilo_app/app/?c=MainRecommend&a=get_main_guide&userid=0&mid=1&ui=0&ui_id=0",
       {"thumb", "time", "data_type", "data_value"}},
      {"/rilo_app/app/?c=MainRecommend&a=get_ios_evaluate&userid=0&ui=0&ui_id=0", {"day"}},
      {"/rilo_app/app/?c=LogicCommon&a=get_remind_config&userid=0&ui=0&ui_id=0",
       {"read_chapter_a", "read_chapter_b", "notify_count", "notify_again"}},
      {"/rilo_app/app/?c=GdtApi&a=sure_activate&conv_type=MOBILEAPP_ACTIVITE&muid=x&ui=0&ui_id=0", {}},
      {"/rilo_app/app/?&c=MainRecommend&a=get_main_recommend&type=1&start=0", {"data", "start", "end"}},
  };
  for (const StartupCase& c : cases) {
    SCOPED_TRACE(c.pathAndQuery);
    auto answer = get(c.pathAndQuery);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.contentType, "text/html");
    ASSERT_TRUE(answer.json.is_object());
    EXPECT_EQ(answer.code(), 0);
    EXPECT_TRUE(answer.json.contains("msg"));
    for (const char* key : c.dataKeys) EXPECT_TRUE(answer.data().contains(key)) << key;
  }
}

// The addresses the server hands out have to lead back to itself, or a client following them would
// find no pictures.
TEST_F(DevServerTest, ImageBaseAndPlazaServersPointAtPicturesItServes) {
  auto base = get("/rilo_app/get_src_server.php?type=0");
  EXPECT_EQ(foundation::stringValue(base.data(), "url"), server().imageBase());

  auto servers = get("/rilo_app/app/?c=Plaza/PlazaWork&a=get_plaza_src_server&ui=0&ui_id=0&userid=0"
                     "&src_server_id=0&is_all=1");
  ASSERT_EQ(servers.data().size(), 2u);
  EXPECT_EQ(foundation::stringValue(servers.data()[0], "src_id"), "2015");
  const std::string cdn = foundation::stringValue(servers.data()[1], "cdn");
  // Asserted before the cut below, which drops rootURL().size() characters and is only meaningful
  // when the address really begins with the root. One "/" is put back in front because get() needs
  // it, so the root is taken to end in "/".
  ASSERT_TRUE(cdn.starts_with(server().rootURL()));
  // A cover through the second plaza server is the same picture as through the image base.
  auto throughPlaza = get("/" + cdn.substr(server().rootURL().size()) + "cover/1001.jpg");
  auto direct = get("/images/cover/1001.jpg");
  EXPECT_EQ(throughPlaza.status, 200);
  EXPECT_EQ(throughPlaza.body, direct.body);
}

// Two ways of failing are kept apart: an unknown action, script or path still answers in the
// envelope with a code, while a missing picture is a plain 404.
TEST_F(DevServerTest, UnknownRequestsGetAClearCodeAndALogLine) {
  auto action = get("/rilo_app/app/?c=Nobody&a=knows");
  EXPECT_EQ(action.status, 200);
  EXPECT_EQ(action.code(), kUnknownRequest);
  EXPECT_NE(action.msg().find("c=Nobody&a=knows"), std::string::npos);
  // The logged path has no leading "/" and keeps the query, so the line can be searched by c and
  // a.
  EXPECT_TRUE(logHas("unknown request: GET rilo_app/app/?c=Nobody&a=knows"));

  auto script = get("/rilo_app/no_such_script.php?x=1");
  EXPECT_EQ(script.code(), kUnknownRequest);
  auto elsewhere = get("/somewhere/else");
  EXPECT_EQ(elsewhere.code(), kUnknownRequest);
  EXPECT_TRUE(logHas("/somewhere/else"));

  auto picture = get("/images/cover/999999.jpg");
  EXPECT_EQ(picture.status, 404);
  // The chapter exists, as other tests here read its pages; it is the page number that is out of
  // range.
  auto page = get("/images/page/1001001/99.jpg");
  EXPECT_EQ(page.status, 404);
}

// The same action answers a GET in the startup test, so the refusal comes from the method and must
// not be reported as an unknown request.
TEST_F(DevServerTest, WrongMethodIsRefused) {
  auto answer = post("/rilo_app/app/?c=LogicCommon&a=get_remind_config", {{"userid", "0", "", ""}});
  EXPECT_EQ(answer.code(), kWrongMethod);
}

TEST_F(DevServerTest, PicturesAreDrawnFromTheFixtures) {
  // Taking the book and chapter from the server's own fixtures keeps the paths valid when the
  // generated data changes.
  const devserver::FixtureBook& book = server().fixtures().comics().front();
  auto cover = get("/images/cover/" + book.id + ".jpg");
  ASSERT_EQ(cover.status, 200);
  EXPECT_EQ(cover.contentType, "image/jpeg");
  auto decoded = graphics::Image::decode(cover.body);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 300);
  EXPECT_EQ(decoded->pixelHeight(), 400);

  const devserver::FixtureChapter& chapter = book.chapters.front();
  // Pages count from 1, so the number pageCount itself must still be served; an off-by-one in the
  // range check would show here.
  auto last = get("/images/page/" + chapter.id + "/" + std::to_string(chapter.pageCount) + ".jpg");
  EXPECT_EQ(last.status, 200);
  EXPECT_TRUE(graphics::Image::decode(last.body));
  auto avatar = get("/images/avatar/101.png");
  EXPECT_EQ(avatar.contentType, "image/png");
  // Drawn once: the second answer is the same bytes.
  EXPECT_EQ(get("/images/cover/" + book.id + ".jpg").body, cover.body);
}

TEST_F(DevServerTest, EveryRankBoardsPictureIsServed) {
  struct BoardList {
    const char* pathAndQuery;
    const char* pictureKey;
  };
  // The two lists name their picture under different keys, pic_url2 and pic_url, so the key
  // travels with the path.
  const BoardList lists[] = {
      {"/rilo_app/app/?c=MainRank&a=get_label_rank_pic&userid=0&type=0&ui=0&ui_id=0", "pic_url2"},
      {"/novel/app/?c=MainRank&a=get_label_rank_pic&userid=0&type=0&ui=0&ui_id=0", "pic_url"},
  };
  for (const BoardList& list : lists) {
    SCOPED_TRACE(list.pathAndQuery);
    auto boards = get(list.pathAndQuery);
    ASSERT_EQ(boards.code(), 0);
    const std::string host = foundation::stringValue(boards.data(), "src_host");
    ASSERT_TRUE(host.starts_with(server().rootURL()));
    const foundation::Value& items = foundation::arrayValue(boards.data(), "data");
    // Without this an empty list would pass, as the loop below would check nothing.
    ASSERT_FALSE(items.empty());
    for (const foundation::Value& board : items) {
      // A board holds only the tail of the address; src_host, given once for the list, is its
      // front. The root is then cut off again to get a path for the client.
      const std::string url = host + foundation::stringValue(board, list.pictureKey);
      auto picture = get("/" + url.substr(server().rootURL().size()));
      EXPECT_EQ(picture.status, 200) << foundation::stringValue(board, "rank_name") << " " << url;
      EXPECT_TRUE(graphics::Image::decode(picture.body)) << url;
    }
  }
}

TEST(FixturePicturesBookcase, EveryBookOfABigBookcaseHasACoverOfItsOwn) {
  const devserver::FixtureData data = devserver::FixtureData::generate();
  devserver::FixturePictures pictures(data);
  std::set<std::string> covers;
  // Both ends of the range 1 to 1000, two neighbours and one from the middle.
  for (int number : {1, 2, 500, 1000}) {
    auto cover = pictures.picture(devserver::FixturePictures::bookcaseCoverPath(number));
    ASSERT_TRUE(cover) << number;
    EXPECT_TRUE(graphics::Image::decode(cover->bytes)) << number;
    covers.insert(cover->bytes);
  }
  // The set drops equal bytes, so four entries mean that no two of the four covers are the same.
  EXPECT_EQ(covers.size(), 4u);
  // 0 and 1001 lie just past the ends. "01" is refused although it reads as 1, so a cover has one
  // path only.
  for (const char* outside : {"bookcase/0.jpg", "bookcase/1001.jpg", "bookcase/01.jpg", "bookcase/x.jpg"}) {
    EXPECT_FALSE(pictures.picture(outside)) << outside;
  }
}

TEST(FixturePicturesStore, PicturesDrawnOnceServeEveryOwnerOfTheStore) {
  const devserver::FixtureData data = devserver::FixtureData::generate();
  auto store = std::make_shared<devserver::FixturePictures::Store>();
  devserver::FixturePictures first(data, store);
  devserver::FixturePictures second(data, store);
  // Made without the shared store, so it has to draw for itself; its equal bytes show that drawing
  // depends on the data and path alone.
  devserver::FixturePictures apart(data);
  const std::string paths[] = {devserver::FixturePictures::coverPath("1001"),
                               devserver::FixturePictures::pagePath("1001001", 2),
                               devserver::FixturePictures::avatarPath("101")};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    auto drawn = first.picture(path);
    ASSERT_TRUE(drawn);
    // Taken after the first owner has drawn: if the second drew again under another key, the count
    // would grow.
    const std::size_t kept = store->count();
    auto shared = second.picture(path);
    ASSERT_TRUE(shared);
    EXPECT_EQ(store->count(), kept);
    EXPECT_EQ(shared->bytes, drawn->bytes);
    EXPECT_EQ(shared->contentType, drawn->contentType);
    // Drawn afresh, the picture is the same.
    auto fresh = apart.picture(path);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->bytes, drawn->bytes);
  }
  EXPECT_EQ(store->count(), std::size(paths));
  EXPECT_EQ(apart.drawnCount(), std::size(paths));
  // A path that names no picture must not leave an entry behind, which the unchanged count
  // confirms.
  EXPECT_FALSE(second.picture("cover/none.jpg"));
  EXPECT_EQ(store->count(), std::size(paths));
}

TEST(FixturePicturesStore, KeepsItsByteLimitDroppingTheLeastRecentlyServed) {
  const devserver::FixtureData data = devserver::FixtureData::generate();
  // Draws the three covers beforehand, outside the limited store, to learn their sizes and keep
  // bytes to compare with later.
  devserver::FixturePictures drawer(data);
  const std::string paths[] = {devserver::FixturePictures::coverPath("1001"),
                               devserver::FixturePictures::coverPath("1002"),
                               devserver::FixturePictures::coverPath("1003")};
  std::vector<devserver::FixturePictures::Picture> drawn;
  for (const std::string& path : paths) drawn.push_back(*drawer.picture(path));
  // Room for the two larger ones, not for all three.
  std::vector<std::size_t> sizes;
  for (const auto& picture : drawn) sizes.push_back(picture.bytes.size());
  std::sort(sizes.begin(), sizes.end());
  // With sizes 30, 40 and 50 the limit is 90: any two covers fit, all three (120) do not. So the
  // third cover forces out exactly one, whichever is largest.
  auto store = std::make_shared<devserver::FixturePictures::Store>(sizes[1] + sizes[2]);
  devserver::FixturePictures pictures(data, store);
  ASSERT_TRUE(pictures.picture(paths[0]));
  ASSERT_TRUE(pictures.picture(paths[1]));
  ASSERT_TRUE(pictures.picture(paths[0]));  // served again: now the most recent
  // The order of use is now 1001 last and 1002 before it, so making room for 1003 must drop 1002.
  // Dropping by age of drawing would drop 1001 instead.
  ASSERT_TRUE(pictures.picture(paths[2]));
  EXPECT_LE(store->byteCount(), sizes[1] + sizes[2]);
  EXPECT_TRUE(store->find(paths[0]));
  EXPECT_TRUE(store->find(paths[2]));
  EXPECT_FALSE(store->find(paths[1]));
  // A picture dropped is drawn again the same.
  const auto again = pictures.picture(paths[1]);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->bytes, drawn[1].bytes);
}

TEST_F(DevServerTest, ClientsTakingBrotliAndGzipGetGzip) {
  httplib::Client client("127.0.0.1", server().port());
  // Leaves the body as it was sent, so a compressed reply could not pass for plain JSON at the
  // end.
  client.set_decompress(false);
  struct Case {
    const char* accepted;
    const char* encoding;
  };
  // Brotli alone gets an uncompressed reply, and gzip is picked even when it is not first in the
  // list. The empty text stands for sending no Accept-Encoding header.
  const Case cases[] = {{"deflate, gzip, br", "gzip"}, {"br", ""}, {"gzip", "gzip"}, {"", ""}};
  std::string plain;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accepted);
    httplib::Headers headers;
    if (*c.accepted) headers.emplace("Accept-Encoding", c.accepted);
    auto result = client.Get("/rilo_app/app/?&c=MainRecommend&a=get_main_recommend&type=1&start=0", headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Encoding"), c.encoding);
    if (!*c.encoding) plain = result->body;
  }
  EXPECT_EQ(foundation::intValue(*foundation::parseJSON(plain), "code"), 0);
}

TEST_F(DevServerTest, PagesComeInWebpTooWithTheirQualities) {
  struct Case {
    const char* path;
    int width, height;
  };
  // The suffix picks the size: none is full, "_n" three quarters (800 to 600), "_l" half (800 to
  // 400). Height shrinks in step.
  const Case cases[] = {{"/images/page/1001001/1.webp", 800, 1200},
                        {"/images/page/1001001/1_n.webp", 600, 900},
                        {"/images/page/1001001/1_l.webp", 400, 600}};
  for (const Case& item : cases) {
    auto page = get(item.path);
    ASSERT_EQ(page.status, 200) << item.path;
    EXPECT_EQ(page.contentType, "image/webp");
    auto decoded = graphics::Image::decode(page.body);
    ASSERT_TRUE(decoded) << item.path;
    EXPECT_EQ(decoded->pixelWidth(), item.width);
    EXPECT_EQ(decoded->pixelHeight(), item.height);
  }
  EXPECT_TRUE(devserver::FixturePictures::namesWebpPages("1007"));
  EXPECT_FALSE(devserver::FixturePictures::namesWebpPages("1001"));
}

// Follows the list as a client does: "end" of one answer is "start" of the next, and "0" means
// there is no more.
TEST_F(DevServerTest, ComicHomeListsPageThroughTheFixtureBooks) {
  std::vector<std::string> ids;
  std::string start = "0";
  // The bound stops a list whose "end" never returns to "0"; the size check below then reports it.
  for (int pages = 0; pages < 10; ++pages) {
    auto answer = get("/rilo_app/app/?c=MainRecommend&a=get_main_recommend&type=2&start=" + start);
    ASSERT_EQ(answer.code(), 0);
    for (const auto& book : answer.data()["data"]) {
      ids.push_back(foundation::stringValue(book, "id"));
      EXPECT_TRUE(foundation::stringValue(book, "thumb").starts_with(server().imageBase()));
    }
    start = foundation::stringValue(answer.data(), "end");
    if (start == "0") break;
  }
  EXPECT_EQ(ids.size(), server().fixtures().comics().size());
  // Sorting brings equal ids together, which std::unique needs to find them. With the size check
  // this shows that no book came twice in place of another.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST_F(DevServerTest, DigitsGoOutAsNumbersWhenAskedAndCallsKeepTheirRepliesWhenAsked) {
  const std::string list = "/rilo_app/app/?c=MainRecommend&a=get_main_recommend&type=2&start=0";
  auto texts = get(list);
  ASSERT_EQ(texts.code(), 0);
  // Has to come before keepReplies(true), while the first call is already recorded but without its
  // body.
  EXPECT_EQ(server().lastCall("get_main_recommend").reply, "") << "kept only when asked";

  server().keepReplies(true);
  // Takes effect on the running server, so the same request can be compared before and after.
  server().context().setSetting("replyDigits", "numbers");
  auto numbers = get(list);
  ASSERT_EQ(numbers.code(), 0);
  EXPECT_EQ(server().lastCall("get_main_recommend").reply, numbers.body);
  const auto& book = numbers.data()["data"][0];
  const auto& sameBook = texts.data()["data"][0];
  EXPECT_TRUE(book["id"].is_number_integer());
  // stringValue() gives the same text for a number and for its digits, so the change of type must
  // not have changed the id.
  EXPECT_EQ(foundation::stringValue(book, "id"), foundation::stringValue(sameBook, "id"));
  EXPECT_TRUE(book["view_type"].is_number_integer());
  // Texts that are more than digits stay texts: a title, an address.
  EXPECT_TRUE(book["title"].is_string());
  EXPECT_TRUE(book["thumb"].is_string());
  EXPECT_TRUE(numbers.json["code"].is_number_integer());
  EXPECT_TRUE(numbers.json["msg"].is_string());
}

// Only the part with a file name counts as a file; userid in the same form is an ordinary field,
// hence one file from two parts. The size is 10 bytes: \x89, "PNG", "-" and "bytes".
TEST_F(DevServerTest, UploadsAreKeptAndListed) {
  auto answer = post("/upload/", {{"userid", "101", "", ""},
                                  {"userhead", std::string("\x89PNG-bytes", 10), "20240101.png", "application/octet-stream"}});
  ASSERT_EQ(answer.code(), 0);
  ASSERT_EQ(answer.data()["files"].size(), 1u);
  EXPECT_EQ(foundation::stringValue(answer.data()["files"][0], "size"), "10");
  auto uploads = server().context().uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].field, "userhead");
  EXPECT_EQ(uploads[0].fileName, "20240101.png");
}

TEST_F(DevServerTest, CallsRecordWhatTheClientSent) {
  // A client of its own, since the fixture's sends no chosen User-Agent.
  httplib::Client client("127.0.0.1", server().port());
  client.set_default_headers({{"User-Agent", "Brimel/1.0.0/10"}});
  client.Get("/rilo_app/app/?c=LogicCommon&a=get_remind_config&userid=7&ui=0&ui_id=0");
  client.Post("/rilo_app/get_private_recommend.php", httplib::MultipartFormDataItems{{"id", "1001", "", ""}});

  auto remind = server().lastCall("get_remind_config");
  EXPECT_EQ(remind.method, "GET");
  EXPECT_EQ(remind.parameter("userid"), "7");
  EXPECT_EQ(remind.userAgent, "Brimel/1.0.0/10");
  EXPECT_EQ(remind.code, 0);
  // A call with an action is looked up by the action, a plain script by its file name. parameter()
  // finds form fields as well as those in the query.
  auto recommend = server().lastCall("get_private_recommend.php");
  EXPECT_EQ(recommend.parameter("id"), "1001");
  EXPECT_EQ(server().calls().size(), 2u);
}

TEST_F(DevServerTest, RoutesAddedLaterWinAndStoreLookupAnswersAtTheRoot) {
  // Replaces a built-in route while the server runs; the code 7 can only come from this handler.
  server().router().action(devserver::ServerRole::comic, "LogicCommon", "get_remind_config",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             return devserver::DevReply::failure(7, "busy");
                           });
  EXPECT_EQ(get("/rilo_app/app/?c=LogicCommon&a=get_remind_config").code(), 7);

  server().context().setSetting("storeVersion", "9.9.9");
  auto lookup = get("/lookup?id=1000000001");
  // This reply has no envelope: "results" sits at the top level, so it is read from json and not
  // through data().
  EXPECT_EQ(foundation::stringValue(foundation::at(foundation::arrayValue(lookup.json, "results"), 0), "version"),
            "9.9.9");
}

TEST(DevServerPorts, RolesOnTheirOwnPortsAndAStopThatFreesThem) {
  devserver::DevServer::Options options;
  options.log = [](std::string_view) {};
  // Port 0 asks for any free port, and naming the role here gives it a listener apart from the
  // others.
  options.rolePorts[devserver::ServerRole::image] = 0;
  auto server = devserver::DevServer::create(options);
  ASSERT_TRUE(server->start());
  const int comicPort = server->port(devserver::ServerRole::comic);
  const int imagePort = server->port(devserver::ServerRole::image);
  EXPECT_NE(comicPort, imagePort);
  EXPECT_NE(server->imageBase().find(":" + std::to_string(imagePort) + "/images/"), std::string::npos);

  httplib::Client images("127.0.0.1", imagePort);
  // Keeps the connection open after its answer, so stop() is also tried with a client still
  // attached.
  images.set_keep_alive(true);
  EXPECT_EQ(images.Get("/images/cover/1001.jpg")->status, 200);
  httplib::Client comic("127.0.0.1", comicPort);
  EXPECT_EQ(foundation::intValue(*foundation::parseJSON(comic.Get("/rilo_app/get_src_server.php?type=0")->body), "code"),
            0);

  server->stop();
  EXPECT_FALSE(server->isRunning());
  // A new client has no earlier connection to reuse, so a missing result means that nothing
  // answers on the port any more. The one-second limit keeps the failure quick.
  httplib::Client after("127.0.0.1", comicPort);
  after.set_connection_timeout(1);
  EXPECT_FALSE(after.Get("/rilo_app/get_src_server.php?type=0"));
}

}  // namespace
