// The request handler and its engine against a local server: what is sent,
// which replies succeed, what the blocks receive, and the HUD bookkeeping.
#include "app/XFR/MHXfrNetworkHandler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ThirdPart/DataBase.h"
#include "app/XFR/HTTPSessionUserAgent.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkItem.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/Database.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ResultSet.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/net/NetError.h"
#include "platform/ui/StatusHUD.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;
using testsupport::ScriptedReply;

namespace {

// Sends requests through the shared MHXfrNetworkHandler and compares what the server recorded with
// what the reply and failure blocks received. A test scripts a reply, starts the request and pumps
// the main loop with runUntil before it reads a result, because the answers arrive through that
// loop. Handler, settings and device values are process-wide, so the fixture resets them around
// each test. The HUD notifications are collected as a string of plus and minus signs, which makes
// their order and number comparable. The facade tests enter through MHXfrNetworkAPI instead, and
// the advert ones also open the database file to see what was kept.
std::shared_ptr<const graphics::Image> noise(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The fixed seed gives the same picture for the same size, so a test can encode it again and
  // compare bytes. Noise compresses badly, which lets the side length steer the size of the JPEG.
  std::uint32_t state = 12345;
  for (auto& pixel : pixels) {
    state = state * 1664525u + 1013904223u;
    // The top byte is set to opaque and the upper 24 bits of the state become the colour.
    pixel = 0xFF000000u | (state >> 8);
  }
  return graphics::Image::fromPixels(width, height, std::move(pixels));
}

// Gives the encoded bytes as a string, to compare with a recorded part's content, or an empty
// string when the encoder returns nothing.
std::string jpeg(const graphics::Image& image, double quality) {
  auto bytes = graphics::JpegCodec::encode(image, quality);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class MHXfrNetworkHandlerTest : public MainLoopFixture {
 protected:
  // The sandbox and the server are members, so they already exist when this body runs. The old
  // shared handler is dropped before the observers are added, so that a test's counts start from
  // its own requests.
  MHXfrNetworkHandlerTest() {
    foundation::DebugLog::setSilenced(true);
    MHXfrSettings::resetToDefaults();
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    ui::StatusHUD::resetForTesting();
    hudSubscriptions.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        MHXfrNetworkHandler::kShowHUDNotification, [this](const foundation::Notification&) { hudEvents += "+"; }));
    hudSubscriptions.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        MHXfrNetworkHandler::kHideHUDNotification, [this](const foundation::Notification&) { hudEvents += "-"; }));
  }

  // This body runs before the members are destroyed, so the handler goes while the server and the
  // sandbox still exist. The device and time zone resets undo what single tests set.
  ~MHXfrNetworkHandlerTest() override {
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    ui::StatusHUD::resetForTesting();
    foundation::Device::resetForTesting();
    foundation::Dates::resetDeviceTimeZone();
    MHXfrSettings::resetToDefaults();
    foundation::DebugLog::setSilenced(false);
  }

  std::shared_ptr<MHXfrNetworkHandler> handler() { return MHXfrNetworkHandler::sharedInstance(); }

  // What one request came to. Both fields stay empty if no block ran in time, so callers check the
  // field they need before they read it.
  struct Outcome {
    std::optional<Value> reply;
    std::optional<net::NetError> error;
    bool done() const { return reply || error; }
  };

  // Sends through the handler and runs the loop until a block ran.
  Outcome send(const std::string& url, int networkType, const Value& params, bool showHUD = false,
               const void* delegate = nullptr) {
    // The blocks share ownership of the outcome, because one may still run after a timeout has
    // made this method return.
    auto outcome = std::make_shared<Outcome>();
    handler()->conURL(
        url, networkType, params, delegate, showHUD, [outcome](Value& reply) { outcome->reply = reply; },
        [outcome](const net::NetError& error) { outcome->error = error; });
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void. After
    // a timeout the caller gets an outcome with neither field set.
    EXPECT_TRUE(runUntil([&] { return outcome->done(); }));
    return *outcome;
  }

  testsupport::TemporarySandbox sandbox;
  testsupport::LocalServer server;
  std::string hudEvents;
  // Declared after hudEvents and so destroyed before it, as the observers append to that string.
  std::vector<foundation::Subscription> hudSubscriptions;
};

// Checks the User-Agent text first by calling the builder directly, then as a header that reached
// the server.
TEST_F(MHXfrNetworkHandlerTest, TheUserAgentNamesAppDeviceAndInstallation) {
  foundation::Device& device = foundation::Device::current();
  device.setBundleShortVersion("3.1");
  device.setModel("M");
  device.setSystemVersion("9.3");
  MHXfrSettings::shared().setProductToken("x");
  // No identifier is stored yet, and its place is filled with "(null)" instead of being left out.
  EXPECT_EQ(HTTPSessionUserAgent::KP_defualtUserAgent(), "x/3.1/10/M/iOS 9.3/M/(null)/varnex");
  foundation::UserDefaults::standardUserDefaults().setString("key_My_UUID", "U");
  EXPECT_EQ(HTTPSessionUserAgent::KP_defualtUserAgent(), "x/3.1/10/M/iOS 9.3/M/U/varnex");
  device.setBundleShortVersion("");
  device.setBundleVersion("77");
  // With an empty short version the bundle version takes its place, so 3.1 becomes 77.
  EXPECT_EQ(HTTPSessionUserAgent::KP_defualtUserAgent(), "x/77/10/M/iOS 9.3/M/U/varnex");

  server.reply("/ua", ScriptedReply::html("{}"));
  // The header is fixed when the session is made, so the version must be back at 3.1 before this
  // test's first request.
  device.setBundleShortVersion("3.1");
  send(server.url("/ua"), 1, Value::object());
  EXPECT_EQ(server.lastRequest("/ua").header("User-Agent"), "x/3.1/10/M/iOS 9.3/M/U/varnex");
}

TEST_F(MHXfrNetworkHandlerTest, OnlyHtmlAndJsonBodiesInTheSuccessRangeAreAccepted) {
  struct Case {
    const char* path;
    ScriptedReply reply;
    bool success;
  };
  // The content type decides before the body does: the same JSON passes as text/json and fails as
  // text/plain. The status counts as well, so valid JSON with a 404 is a failure, while an empty
  // body with an accepted type succeeds.
  const Case cases[] = {
      {"/html", ScriptedReply::html(R"({"code":0,"data":{"a":1}})"), true},
      {"/json", ScriptedReply::json(R"({"code":0})"), true},
      {"/json-charset", ScriptedReply::bytes(R"({"code":0})", "application/json; charset=UTF-8"), true},
      {"/text-json", ScriptedReply::bytes(R"({"code":0})", "text/json"), true},
      {"/problem-json", ScriptedReply::bytes(R"({"code":0})", "application/problem+json"), true},
      {"/plain", ScriptedReply::bytes(R"({"code":0})", "text/plain"), false},
      {"/picture", ScriptedReply::bytes("GIF89a", "image/gif"), false},
      {"/empty", ScriptedReply::bytes("", "application/json"), true},
      {"/missing", ScriptedReply::html(R"({"code":0})", 404), false},
      {"/error", ScriptedReply::html("oops", 500), false},
  };
  for (const Case& c : cases) {
    server.reply(c.path, c.reply);
    // Both network types, 1 for GET and 2 for POST, must judge a reply alike, and exactly one of
    // the two blocks must have run.
    for (int type : {1, 2}) {
      const Outcome outcome = send(server.url(c.path), type, Value{{"k", "v"}});
      EXPECT_EQ(outcome.reply.has_value(), c.success) << c.path << " type " << type;
      EXPECT_EQ(outcome.error.has_value(), !c.success) << c.path << " type " << type;
    }
  }
}

TEST_F(MHXfrNetworkHandlerTest, RepliesBecomeMutableDictionaries) {
  struct Case {
    const char* body;
    Value expected;
  };
  // A plain request hands its block a dictionary whatever the body was: text that is not JSON, a
  // top-level array and an empty body each become an empty object. A null inside a dictionary is
  // kept as a null value.
  const Case cases[] = {
      {R"({"code":0,"data":{"list":[1,2]},"msg":null})", {{"code", 0}, {"data", {{"list", {1, 2}}}}, {"msg", nullptr}}},
      {"<html>busy</html>", Value::object()},
      {"[1,2,3]", Value::object()},
      {"", Value::object()},
  };
  for (const Case& c : cases) {
    server.reply("/reply", ScriptedReply::html(c.body));
    const Outcome outcome = send(server.url("/reply"), 1, Value::object());
    ASSERT_TRUE(outcome.reply) << c.body;
    EXPECT_EQ(*outcome.reply, c.expected) << c.body;
  }
  // The block may change what it receives, at any depth.
  server.reply("/reply", ScriptedReply::html(R"({"data":{"list":[1]}})"));
  std::optional<Value> changed;
  handler()->conURL(
      server.url("/reply"), 1, Value::object(), nullptr, false,
      [&](Value& reply) {
        // The block gets a reference it may write to, so the list [1] grows to [1,2] in place and
        // the copy taken next shows it.
        reply["data"]["list"].push_back(2);
        changed = reply;
      },
      MHXfrFailureBlock::nothingWaits());
  ASSERT_TRUE(runUntil([&] { return changed.has_value(); }));
  EXPECT_EQ((*changed)["data"]["list"], Value({1, 2}));
}

TEST_F(MHXfrNetworkHandlerTest, GetPutsSortedParametersAfterTheExistingQuery) {
  server.reply("/rilo_app/app/", ScriptedReply::html("{}"));
  send(server.url("/rilo_app/app/?c=Book&a=list"), 1, Value{{"userid", "5"}, {"start", "20"}, {"t", "a b&c"}});
  const auto recorded = server.lastRequest("/rilo_app/app/");
  EXPECT_EQ(recorded.method, "GET");
  // The query already in the URL keeps its order, c before a, and the added keys follow sorted:
  // start, t, userid. In the value "a b&c" the space becomes %20 and the ampersand %26, since a
  // bare ampersand would end the parameter.
  EXPECT_EQ(recorded.target, "/rilo_app/app/?c=Book&a=list&start=20&t=a%20b%26c&userid=5");
}

TEST_F(MHXfrNetworkHandlerTest, PostSendsAMultipartFormOrNothing) {
  server.reply("/post", ScriptedReply::html("{}"));
  send(server.url("/post"), 2, Value{{"userid", "5"}, {"content", "漫画 & more"}});
  auto recorded = server.lastRequest("/post");
  EXPECT_EQ(recorded.method, "POST");
  EXPECT_NE(recorded.header("Content-Type").find("multipart/form-data; boundary="), std::string::npos);
  ASSERT_EQ(recorded.parts.size(), 2u);
  // The parts are sorted by key, so content comes before userid although the call names userid
  // first.
  EXPECT_EQ(recorded.parts[0].name, "content");
  EXPECT_EQ(recorded.parts[0].content, "漫画 & more");
  EXPECT_EQ(recorded.parts[1].name, "userid");
  EXPECT_EQ(recorded.parts[1].content, "5");

  // With no parameters there is no empty form: the request goes out without a body and without a
  // Content-Type.
  send(server.url("/post"), 2, Value::object());
  recorded = server.lastRequest("/post");
  EXPECT_TRUE(recorded.body.empty());
  EXPECT_FALSE(recorded.hasHeader("Content-Type"));
}

TEST_F(MHXfrNetworkHandlerTest, HudNotificationsMarkTheFirstStartAndTheLastEnd) {
  // Holding this reply makes the failure the first answer, whatever the timing, so the counts can
  // be checked in between.
  server.route("/slow").hold().reply(ScriptedReply::html("{}"));
  server.reply("/fail", ScriptedReply::html("", 500));
  int answered = 0;
  auto count = [&](Value&) { ++answered; };
  auto failed = [&](const net::NetError&) { ++answered; };

  handler()->conURL(server.url("/slow"), 1, Value::object(), nullptr, true, count, failed);
  handler()->conURL(server.url("/fail"), 1, Value::object(), nullptr, true, count, failed);
  handler()->conURL(server.url("/slow"), 1, Value::object(), nullptr, false, count, failed);
  // Three requests are registered, but two of them asked for the HUD. The first raises the count
  // from 0 to 1 and posts the notification; the second raises it to 2 and posts nothing.
  EXPECT_EQ(hudEvents, "+");
  EXPECT_EQ(handler()->showHUDReqCount(), 2u);
  EXPECT_EQ(handler()->networkItems().size(), 3u);
  EXPECT_TRUE(ui::StatusHUD::isVisible());

  ASSERT_TRUE(runUntil([&] { return answered == 1; }));  // the failure
  // The failed request lowers the count from 2 to 1. Hiding is posted only when it reaches 0, so
  // no minus appears yet.
  EXPECT_EQ(hudEvents, "+");
  EXPECT_EQ(handler()->showHUDReqCount(), 1u);
  advance(1);
  EXPECT_TRUE(ui::StatusHUD::isVisible()) << "the spinner stays while a request under it is on its way";
  ui::StatusHUD::dismiss();
  advance(1);
  EXPECT_TRUE(ui::StatusHUD::isVisible()) << "nor does another's dismiss take it down";

  // Both held requests must have arrived before the release, so that it covers the two of them.
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/slow") == 2; }));
  server.release("/slow");
  ASSERT_TRUE(runUntil([&] { return answered == 3; }));
  // One of the two late answers belongs to the request without a HUD. It leaves the list of items
  // but does not touch the count, so a single minus is added.
  EXPECT_EQ(hudEvents, "+-");
  EXPECT_EQ(handler()->showHUDReqCount(), 0u);
  EXPECT_TRUE(handler()->networkItems().empty());
  advance(1);
  EXPECT_FALSE(ui::StatusHUD::isVisible()) << "the last one under it takes it down";
}

TEST_F(MHXfrNetworkHandlerTest, ARequestTheReplyStartsKeepsTheSpinnerUp) {
  server.reply("/first", ScriptedReply::html("{}"));
  server.route("/second").hold().reply(ScriptedReply::html("{}"));
  bool second = false;
  const auto noFailure = [](const net::NetError&) {};
  handler()->conURL(
      server.url("/first"), 1, Value::object(), nullptr, true,
      [&](Value&) {
        // Started from inside the first reply block, so the second request overlaps the end of the
        // first. It captures locals by reference, and those stay alive because the test waits for
        // the second answer.
        handler()->conURL(server.url("/second"), 1, Value::object(), nullptr, true, [&](Value&) { second = true; },
                          noFailure);
      },
      noFailure);
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/second") == 1; }));
  // Gives a dismissal caused by the first request time to take effect; the spinner must still be
  // up afterwards.
  advance(1);
  EXPECT_TRUE(ui::StatusHUD::isVisible());
  EXPECT_EQ(ui::StatusHUD::sharedView()->state(), ui::StatusHUD::State::spinner);
  server.release("/second");
  ASSERT_TRUE(runUntil([&] { return second; }));
  advance(1);
  EXPECT_FALSE(ui::StatusHUD::isVisible());
}

TEST_F(MHXfrNetworkHandlerTest, AnUnknownNetworkTypeFailsAtOnceAndUnregisters) {
  // Type 3 is neither of the two known types. The request is still registered and counted for the
  // HUD, so its failure has to undo both, which is why a plus and a minus appear although nothing
  // reached the server.
  const Outcome outcome = send(server.url("/never"), 3, Value::object(), true);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(hudEvents, "+-");
  EXPECT_TRUE(handler()->networkItems().empty());
}

TEST_F(MHXfrNetworkHandlerTest, DelegatesTagRequestsAndCanBeForgotten) {
  server.route("/slow").hold().reply(ScriptedReply::html(R"({"code":0})"));
  // Both hold the same number on purpose of the comparison: delegates are told apart by address,
  // not by value.
  const int owner = 0;
  const int stranger = 0;
  int answered = 0;
  // A request without a delegate gets the tag 0, and this one also passes no success block, so its
  // answer must be handled without one.
  EXPECT_EQ(handler()->conURL(server.url("/slow"), 1, Value::object(), nullptr, false, nullptr,
                              MHXfrFailureBlock::nothingWaits()),
            0u);
  const std::uint64_t tag = handler()->conURL(
      server.url("/slow"), 1, Value::object(), &owner, true, [&](Value&) { ++answered; },
      MHXfrFailureBlock::nothingWaits());
  EXPECT_EQ(tag, MHXfrNetworkHandler::hashOf(&owner));
  EXPECT_NE(tag, 0u);

  // A delegate with no requests gives false and leaves both items registered.
  EXPECT_FALSE(handler()->cancelForDelegate(&stranger));
  EXPECT_EQ(handler()->networkItems().size(), 2u);
  // Forgetting removes the item at once and settles its HUD share, so the count falls from 1 to 0
  // and the minus is posted before any reply arrives.
  EXPECT_TRUE(handler()->cancelForDelegate(&owner));
  EXPECT_EQ(handler()->networkItems().size(), 1u);
  EXPECT_EQ(handler()->showHUDReqCount(), 0u);
  EXPECT_EQ(hudEvents, "+-");

  // The forgotten transfer still runs and answers, and is counted off only once.
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/slow") == 2; }));
  server.release("/slow");
  // The late answer finds its item already gone. A second deduction would show as another minus or
  // as a count other than 0.
  ASSERT_TRUE(runUntil([&] { return answered == 1 && handler()->networkItems().empty(); }));
  EXPECT_EQ(handler()->showHUDReqCount(), 0u);
  EXPECT_EQ(hudEvents, "+-");
}

TEST_F(MHXfrNetworkHandlerTest, UploadPicturesClimbDownTheQualityLadder) {
  // Each side length leaves the ladder at another point: 16 fits at 0.9, 520 fits only at a lower
  // quality, and 1400 is still too large at 0.3.
  for (int side : {16, 520, 1400}) {
    auto image = noise(side, side);
    std::string expected;
    for (double quality : {0.9, 0.8, 0.7, 0.5, 0.3}) {
      expected = jpeg(*image, quality);
      // If no quality fits, the loop ends with the 0.3 encoding in expected, so the smallest
      // attempt is sent although it exceeds the limit.
      if (expected.size() <= MHXfrNetworkItem::kUploadPictureLimit) break;
    }
    EXPECT_EQ(MHXfrNetworkItem::uploadData(*image), expected) << side;
  }
  // The sizes above cover each way out of the ladder.
  EXPECT_LE(jpeg(*noise(16, 16), 0.9).size(), MHXfrNetworkItem::kUploadPictureLimit);
  EXPECT_GT(jpeg(*noise(520, 520), 0.9).size(), MHXfrNetworkItem::kUploadPictureLimit);
  EXPECT_LE(jpeg(*noise(520, 520), 0.3).size(), MHXfrNetworkItem::kUploadPictureLimit);
  EXPECT_GT(jpeg(*noise(1400, 1400), 0.3).size(), MHXfrNetworkItem::kUploadPictureLimit);
}

TEST_F(MHXfrNetworkHandlerTest, UploadsSendEveryPictureAsAUserheadPart) {
  // 2024-03-05 19:08:09 in Shanghai: day, month, minute and the 12-hour clock all differ.
  foundation::Dates::setDeviceTimeZone("Asia/Shanghai");
  // This is 11:08:09 UTC, eight hours behind Shanghai. A file name built from UTC would contain
  // 110809 and one from a 12-hour clock 070809, so neither mistake could match 190809.
  clock().setNow(1'709'636'889);
  server.reply("/up", ScriptedReply::html(R"([{"page":1}])"));
  const auto small = noise(8, 8);
  const auto other = noise(9, 9);
  std::optional<Value> reply;
  std::vector<double> fractions;
  bool progressOnMain = true;
  // The keys are given as b, then a, and the pictures differ in size, so the recorded parts reveal
  // whether the order was kept or sorted.
  handler()->conURL(
      server.url("/up"), 2, Value{{"userid", "5"}, {"page", "1"}}, MHXfrImageDictionary{{"b", small}, {"a", other}},
      nullptr, false,
      [&](std::int64_t completed, std::int64_t total, double fraction) {
        // Gathered in one flag, because a single call off the main thread has to fail the test
        // even if later calls are on it.
        progressOnMain = progressOnMain && foundation::RunLoop::isMainThread();
        EXPECT_DOUBLE_EQ(fraction, static_cast<double>(completed) / static_cast<double>(total));
        fractions.push_back(fraction);
      },
      [&](Value& decoded) { reply = decoded; }, MHXfrFailureBlock::nothingWaits());
  EXPECT_EQ(handler()->networkItems().size(), 1u);
  ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));

  // Unlike a plain request, which would turn this array into an empty object, an upload passes on
  // the decoded value unchanged.
  EXPECT_EQ(*reply, Value::array({{{"page", 1}}})) << "an upload reply is handed over as it is";
  EXPECT_TRUE(progressOnMain);
  ASSERT_FALSE(fractions.empty());
  EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
  const auto recorded = server.lastRequest("/up");
  // Two parameters come first, sorted by key, and the two pictures follow.
  ASSERT_EQ(recorded.parts.size(), 4u);
  EXPECT_EQ(recorded.parts[0].name, "page");
  EXPECT_EQ(recorded.parts[1].name, "userid");
  for (std::size_t index : {2u, 3u}) {
    EXPECT_EQ(recorded.parts[index].name, "userhead");
    EXPECT_EQ(recorded.parts[index].contentType, "application/octet-stream");
    EXPECT_EQ(recorded.parts[index].fileName, "20240305190809.png") << "local time, yyyyMMddHHmmss";
  }
  EXPECT_EQ(recorded.parts[2].content, jpeg(*small, 0.9)) << "pictures go in the dictionary's order";
  EXPECT_EQ(recorded.parts[3].content, jpeg(*other, 0.9));
  EXPECT_TRUE(handler()->networkItems().empty());
}

TEST_F(MHXfrNetworkHandlerTest, AnUploadWithoutPicturesSendsTheParametersAlone) {
  server.reply("/up", ScriptedReply::html("not json"));
  std::optional<Value> reply;
  handler()->conURL(
      server.url("/up"), 2, Value{{"userid", "5"}}, MHXfrImageDictionary{}, nullptr, true, nullptr,
      [&](Value& decoded) { reply = decoded; }, MHXfrFailureBlock::nothingWaits());
  EXPECT_EQ(handler()->showHUDReqCount(), 1u) << "an upload with showHUD counts as a HUD request";
  ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));
  // The optional holds a value that is itself null, so the wait above ends on the block having
  // run, not on what it received.
  EXPECT_TRUE(reply->is_null()) << "a reply that is not JSON is nil";
  EXPECT_EQ(hudEvents, "+-");
  const auto recorded = server.lastRequest("/up");
  ASSERT_EQ(recorded.parts.size(), 1u);
  EXPECT_EQ(recorded.parts[0].name, "userid");
}

// Follows one facade call to the server: the base and the path are joined, the arguments become
// parameters, and a signature is added.
TEST_F(MHXfrNetworkHandlerTest, AFacadeRequestArrivesSignedWithItsKeys) {
  MHXfrSettings::shared().setComicBase(server.url("/rilo_app/"));
  server.reply("/rilo_app/app/", ScriptedReply::html(R"({"code":0,"data":{"pages":3}})"));
  std::optional<Value> reply;
  MHXfrNetworkAPI::getChapterByRequestUrl(
      MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_chapter", "5", "240",
      [&](Value& decoded) { reply = decoded; }, MHXfrFailureBlock::nothingWaits(), false);
  ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));
  EXPECT_EQ(foundation::intValue((*reply)["data"], "pages"), 3);
  const auto recorded = server.lastRequest("/rilo_app/app/");
  EXPECT_EQ(recorded.param("c"), "BookDetail");
  EXPECT_EQ(recorded.param("a"), "get_chapter");
  EXPECT_EQ(recorded.param("cid"), "240");
  EXPECT_EQ(recorded.param("ui"), "0");
  // The expected signature covers the four parameters without c, a and sign itself. Its second
  // argument joins the action and the chapter id, here get_chapter and 240.
  EXPECT_EQ(recorded.param("sign"),
            QuickAsy::getSign(Value{{"userid", "5"}, {"ui", "0"}, {"ui_id", "0"}, {"cid", "240"}}, "get_chapter_240"));
}

TEST_F(MHXfrNetworkHandlerTest, TheAdvertPositionCacheKeepsTheReplyBytesAsTheyCame) {
  // Closing the shared database first keeps it from staying on a file opened before this test's
  // sandbox existed.
  DataBase::sharedDataBase().closeDataBase();
  MHXfrSettings::shared().setComicBase(server.url("/rilo_app/"));
  struct Case {
    std::string body;
    Value replayed;
    std::string stored;
  };
  // The uneven spacing and the escaped character would not survive decoding and writing the JSON
  // again, so equal bytes show that the text itself was stored.
  const std::string asSent = "{ \"code\":0,\n  \"data\":{\"img\":\"a.png\"},\"msg\":\"\\u5e7f\" }";
  const Case cases[] = {
      {asSent, {{"code", 0}, {"data", {{"img", "a.png"}}}, {"msg", "广"}}, asSent},
      {"[1,2]", Value::object(), "{}"},
  };
  for (const Case& c : cases) {
    auto ask = [&] {
      std::optional<Value> reply;
      MHXfrNetworkAPI::getMainAdvertisingPositionByUserid(
          "5", "12", "1", "0", "0", "", [&](Value& decoded) { reply = decoded; }, [](const net::NetError&) {},
          false);
      EXPECT_TRUE(runUntil([&] { return reply.has_value(); })) << c.body;
      return reply.value_or(Value());
    };
    server.reply("/rilo_app/app/", ScriptedReply::html(c.body));
    ask();
    foundation::Database stored(DataBase::defaultPath());
    ASSERT_TRUE(stored.open());
    auto rows = stored.executeQuery("SELECT response FROM KPCURLCache");
    // Only one row is read and no order is asked for, so the second case relies on its reply
    // having replaced the first one's under the same arguments.
    ASSERT_TRUE(rows && rows->next());
    const std::vector<std::uint8_t> bytes = rows->dataForColumn("response");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.stored);

    server.reply("/rilo_app/app/", ScriptedReply::html("busy", 500));
    // The server now answers 500, yet the success block runs, with the reply stored a moment ago.
    EXPECT_EQ(ask(), c.replayed) << "answered from the cache";
  }
  DataBase::sharedDataBase().closeDataBase();
}

TEST_F(MHXfrNetworkHandlerTest, TheAdvertPositionCacheKeepsNoReplyItsReaderCannotRead) {
  DataBase::sharedDataBase().closeDataBase();
  MHXfrSettings::shared().setComicBase(server.url("/rilo_app/"));
  // Returns the reply, or an empty optional when the failure block ran, so a test can tell an
  // answer from the cache from none.
  auto ask = [&] {
    std::optional<Value> reply;
    bool failed = false;
    MHXfrNetworkAPI::getMainAdvertisingPositionByUserid(
        "5", "12", "1", "0", "0", "", [&](Value& decoded) { reply = decoded; },
        [&](const net::NetError&) { failed = true; }, false);
    EXPECT_TRUE(runUntil([&] { return reply.has_value() || failed; }));
    return reply;
  };
  auto storedRows = [] {
    foundation::Database stored(DataBase::defaultPath());
    EXPECT_TRUE(stored.open());
    auto rows = stored.executeQuery("SELECT count(*) AS n FROM KPCURLCache");
    // No table yet: nothing was ever stored.
    if (!rows) return 0;
    // A count query that yields no row gives -1, which cannot be mistaken for an empty table.
    return rows->next() ? rows->intForColumn("n") : -1;
  };
  const std::string good = R"({"code":0,"data":{"img":"a.png"}})";
  // In these replies data is an array, a string or absent. Each is valid JSON with code 0, so it
  // is the shape of data alone that keeps them out of the cache.
  for (const char* wrong : {R"({"code":0,"data":["a.png"]})", R"({"code":0,"data":"a.png"})", R"({"code":0})"}) {
    SCOPED_TRACE(wrong);
    // Handed to the caller as it came, but not kept.
    server.reply("/rilo_app/app/", ScriptedReply::html(wrong));
    EXPECT_EQ(ask(), foundation::parseJSON(wrong));
    EXPECT_EQ(storedRows(), 0);
    server.reply("/rilo_app/app/", ScriptedReply::html("busy", 500));
    EXPECT_FALSE(ask()) << "no cached answer";

    // One kept by an older run is dropped when read back.
    server.reply("/rilo_app/app/", ScriptedReply::html(good));
    ask();
    // There must be exactly one row here, because the update below has no WHERE clause and
    // rewrites whatever the table holds.
    ASSERT_EQ(storedRows(), 1);
    {
      // The extra scope ends this second connection before the shared database is closed and read
      // again.
      foundation::Database stored(DataBase::defaultPath());
      ASSERT_TRUE(stored.open());
      ASSERT_TRUE(stored.executeUpdate("UPDATE KPCURLCache SET response = ?", {foundation::Value(std::string(wrong))}));
    }
    // Makes the next request open the database anew, as a later run would, and meet the altered
    // row.
    DataBase::sharedDataBase().closeDataBase();
    server.reply("/rilo_app/app/", ScriptedReply::html("busy", 500));
    EXPECT_FALSE(ask()) << "the failure block runs as with no cache";
    // The unreadable row is deleted, not merely skipped. The next round depends on it, since it
    // starts by expecting no rows.
    EXPECT_EQ(storedRows(), 0);
  }
  DataBase::sharedDataBase().closeDataBase();
}

TEST_F(MHXfrNetworkHandlerTest, AfterDroppingDownloadsTheEngineMakesASessionWithANewUserAgent) {
  server.reply("/ua", ScriptedReply::html("{}"));
  send(server.url("/ua"), 1, Value::object());
  EXPECT_NE(server.lastRequest("/ua").header("User-Agent").find("/(null)/"), std::string::npos);

  // The session made by the first request is still in use, so storing an identifier changes
  // nothing in the next header.
  foundation::UserDefaults::standardUserDefaults().setString("key_My_UUID", "NEW-ID");
  send(server.url("/ua"), 1, Value::object());
  EXPECT_NE(server.lastRequest("/ua").header("User-Agent").find("/(null)/"), std::string::npos)
      << "the User-Agent is made with the session";

  // Dropping the downloads also gives up the session. The next request has to make one, and that
  // one picks up NEW-ID.
  handler()->httpEngine()->cancelAllDownloadTask();
  send(server.url("/ua"), 1, Value::object());
  EXPECT_NE(server.lastRequest("/ua").header("User-Agent").find("/NEW-ID/"), std::string::npos);
}

TEST_F(MHXfrNetworkHandlerTest, DroppingDownloadsLeavesOtherTransfersRunning) {
  server.route("/slow").hold().reply(ScriptedReply::html(R"({"code":0})"));
  bool answered = false;
  handler()->conURL(
      server.url("/slow"), 1, Value::object(), nullptr, false, [&](Value&) { answered = true; },
      MHXfrFailureBlock::nothingWaits());
  // The request must be on its way before the downloads are dropped; otherwise it could go out on
  // the new session and prove nothing.
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/slow") == 1; }));
  handler()->httpEngine()->cancelAllDownloadTask();
  server.release("/slow");
  // The answer still arrives after the drop, so a transfer already running on the old session is
  // left to finish.
  EXPECT_TRUE(runUntil([&] { return answered; }));
}

}  // namespace
