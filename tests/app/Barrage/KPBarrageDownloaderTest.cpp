// Fetching a page's barrage: the request, the stored copy kept once the page
// image is downloaded, and the copy answering when the network fails.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/Barrage/KPBarrageDownloader.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Sandbox.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;
using testsupport::ScriptedReply;

// The content stays percent-escaped, since the downloader hands replies on undecoded. The stored
// copy is also compared with this exact text.
constexpr const char* kReply = R"({"code":0,"data":{"data":[{"content":"%E5%A5%BD","rgb":255}]}})";

// Points the downloader at a local server and a temporary sandbox. Members exist before the
// constructor's body runs, so the server's address is ready there. The destructor's body runs
// before they go, so the database is closed while its sandbox still exists.
class KPBarrageDownloaderTest : public MainLoopFixture {
 protected:
  KPBarrageDownloaderTest() {
    foundation::DebugLog::setSilenced(true);
    DataBase::sharedDataBase().closeDataBase();
    KPBarrageDownloader::resetForTesting();
    MHXfrSettings::shared().setComicBase(_server.url("/rilo_app/"));
  }
  ~KPBarrageDownloaderTest() override {
    KPBarrageDownloader::resetForTesting();
    DataBase::sharedDataBase().closeDataBase();
    MHXfrSettings::resetToDefaults();
    foundation::DebugLog::setSilenced(false);
  }

  // Both handlers raise the same counter, so calls equal to 1 means that exactly one of them ran,
  // once.
  struct Outcome {
    std::optional<Value> reply;
    std::optional<std::string> error;
    int calls = 0;
  };
  Outcome fetch(const std::string& imageID, const std::string& page = "1", const std::string& book = "7",
                const std::string& chapter = "70") {
    Outcome outcome;
    KPBarrageDownloader::getDanmuByImageID(
        imageID, page, book, chapter,
        [&](const Value& reply) {
          outcome.reply = reply;
          ++outcome.calls;
        },
        [&](const std::string& error) {
          outcome.error = error;
          ++outcome.calls;
        });
    // The handlers write to a local by reference, so fetch has to wait here until one of them has
    // run. Draining afterwards lets a second call, if there were one, show up in the count.
    runUntil([&] { return outcome.calls > 0; });
    drain();
    return outcome;
  }
  // Stands in for a downloaded page image. The folders are made here because asking for the path
  // creates none, and the file holds just the text "png", so its presence is what matters.
  void downloadPage(const std::string& page, const std::string& book, const std::string& chapter,
                    const std::string& imageID) {
    const auto path = KPBarrageDownloader::downloadedPagePath(page, book, chapter, imageID);
    ASSERT_TRUE(path);
    std::filesystem::create_directories(path->parent_path());
    std::ofstream(*path) << "png";
  }

  testsupport::TemporarySandbox _sandbox;
  testsupport::LocalServer _server;
};

// The image ID travels as cid, and endid is 0. Without the page image on disk the reply is handed
// over but not stored.
TEST_F(KPBarrageDownloaderTest, AsksForThePageWithItsUserAgentAndHandsOverTheParsedReply) {
  _server.reply("/rilo_app/get_danmu.php", ScriptedReply::html(kReply));
  const Outcome outcome = fetch("7001");
  ASSERT_TRUE(outcome.reply);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(foundation::intValue(*outcome.reply, "code"), 0);
  const auto request = _server.lastRequest("/rilo_app/get_danmu.php");
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.query, "cid=7001&endid=0");
  EXPECT_FALSE(request.header("User-Agent").empty());
  // The page image is not on the phone: no stored copy.
  EXPECT_FALSE(DataBase::sharedDataBase().selectResponseByPicID("7001"));
}

// Labelled as the API servers label replies: HTML or a JSON type.
TEST_F(KPBarrageDownloaderTest, AReplyLabelledJsonIsAReply) {
  for (const char* type : {"application/json", "application/json; charset=utf-8", "text/json"}) {
    _server.reply("/rilo_app/get_danmu.php", ScriptedReply::bytes(kReply, type));
    const Outcome outcome = fetch("7001");
    ASSERT_TRUE(outcome.reply) << type;
    EXPECT_EQ(foundation::intValue(*outcome.reply, "code"), 0) << type;
  }
  // Plain text is refused even though the body is the same valid JSON. With no stored copy to fall
  // back on, the failure handler runs.
  _server.reply("/rilo_app/get_danmu.php", ScriptedReply::bytes(kReply, "text/plain"));
  EXPECT_TRUE(fetch("7001").error);
}

// A body that cannot be parsed still reaches the success handler, as null. Callers have to cope
// with that; the page model's takeReply answers false for such a value.
TEST_F(KPBarrageDownloaderTest, AReplyThatIsNotJSONArrivesAsNull) {
  _server.reply("/rilo_app/get_danmu.php", ScriptedReply::html("<html>oops</html>"));
  const Outcome outcome = fetch("7001");
  ASSERT_TRUE(outcome.reply);
  EXPECT_TRUE(outcome.reply->is_null());
}

TEST_F(KPBarrageDownloaderTest, ADownloadedPageKeepsItsReplyAndReadsItOffline) {
  // The image has to be on disk before the fetch, as that decides whether the reply is kept. The
  // copy is filed under the image ID and holds the reply's text unchanged.
  downloadPage("1", "7", "70", "7001");
  _server.reply("/rilo_app/get_danmu.php", ScriptedReply::html(kReply));
  ASSERT_TRUE(fetch("7001").reply);
  const auto stored = DataBase::sharedDataBase().selectResponseByPicID("7001");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, kReply);

  // The server goes away (a refused content type counts as a failure too).
  _server.reply("/rilo_app/get_danmu.php", ScriptedReply::bytes(R"({"code":0,"data":{"data":[]}})", "text/plain"));
  // The refused reply carries an empty list, so finding the old comment below proves that the
  // answer came from the stored copy. The failure handler stays silent in that case.
  const Outcome offline = fetch("7001");
  ASSERT_TRUE(offline.reply);
  EXPECT_FALSE(offline.error);
  EXPECT_EQ(foundation::stringValue(foundation::at(foundation::arrayValue(foundation::dictValue(*offline.reply, "data"),
                                                                          "data"),
                                                   0),
                                    "content"),
            "%E5%A5%BD");
}

// Status 500 with nothing stored: the failure handler runs once and the success handler not at
// all.
TEST_F(KPBarrageDownloaderTest, WithoutAStoredCopyOnlyTheFailureHandlerRuns) {
  _server.reply("/rilo_app/get_danmu.php", ScriptedReply::html("", 500));
  const Outcome outcome = fetch("7001");
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.reply);
  EXPECT_TRUE(outcome.error);
}

// A path is built as comic/book/chapter/page&image.png, so page 3 with image 7001 ends in
// 3&7001.png. An image ID of "0" drops the second part, leaving 3.png.
TEST_F(KPBarrageDownloaderTest, PagePathsTakeDigitsOnlyAndCreateNothing) {
  const auto documents = foundation::Sandbox::documentsDirectory();
  EXPECT_EQ(KPBarrageDownloader::downloadedPagePath("3", "7", "70", "7001"), documents / "comic/7/70/3&7001.png");
  EXPECT_EQ(KPBarrageDownloader::downloadedPagePath("3", "7", "70", "0"), documents / "comic/7/70/3.png");
  EXPECT_FALSE(std::filesystem::exists(documents / "comic"));
  // Each row spoils one part, with dots, a slash, a minus sign or nothing at all. One bad part is
  // enough for no path, so an ID cannot lead out of its folder.
  for (const auto& [page, book, chapter, image] :
       std::vector<std::array<std::string, 4>>{{"3", "..", "70", "1"},
                                               {"3", "7", "../70", "1"},
                                               {"3", "7", "70", "1/2"},
                                               {"", "7", "70", "1"},
                                               {"3", "7", "70", ""},
                                               {"-3", "7", "70", "1"}}) {
    EXPECT_FALSE(KPBarrageDownloader::downloadedPagePath(page, book, chapter, image)) << book << " " << chapter;
  }
}

// The ampersand becomes %26 and the equals sign %3D, so the whole ID stays inside cid and does not
// add a parameter x.
TEST_F(KPBarrageDownloaderTest, TheImageIDIsEscapedInTheURL) {
  EXPECT_EQ(KPBarrageDownloader::requestURL("1&x=2"), MHXfrSettings::shared().comicBase() + "get_danmu.php?cid=1%26x%3D2&endid=0");
}

}  // namespace
