#include "app/Circle/PhotoPost/ObjectStorageUploader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/XFR/MHXfrCirclePostRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/sdk/ObjectStorageClient.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"
#include "tests/app/Circle/PhotoPost/PhotoPostTestSupport.h"
#include "tools/devserver/ServerContext.h"

namespace {

using foundation::Value;

class ObjectStorageUploaderTest : public MainLoopFixture {
 protected:
  ObjectStorageUploaderTest() {
    foundation::DebugLog::setSilenced(true);
    // setupMyEnvironment leaves an existing client alone, so without this reset a test could go on
    // using the end point of the test before it.
    ObjectStorageUploader::resetForTesting();
    server = apptest::startStandInServers();
  }
  ~ObjectStorageUploaderTest() override {
    ObjectStorageUploader::resetForTesting();
    MHXfrSettings::resetToDefaults();
    foundation::DebugLog::setSilenced(false);
  }

  // Announces a post of pages pictures and returns the reply's "data".
  Value prepare(int pages) {
    // The answer comes later through one of two callbacks. A network failure stores a null Value,
    // so the wait ends either way and has_value only says that an answer came.
    std::optional<Value> data;
    MHXfrCirclePostRequests::plaza_2_9_PrepareWorksByUserid(
        photopost_test::kPoster, std::to_string(pages), "一条带图的帖子", photopost_test::kPosterCircle, "", Value(), "",
        "photoPost", "0",
        [&](Value& reply) { data = reply["data"]; }, [&](const net::NetError&) { data = Value(); }, false);
    EXPECT_TRUE(runUntil([&] { return data.has_value(); }));
    return data.value_or(Value());
  }

  // The post page's reply for the post.
  Value postPage(const std::string& workID) {
    std::optional<Value> reply;
    photopost_test::requestPost(photopost_test::kPoster, workID, &reply);
    EXPECT_TRUE(runUntil([&] { return reply.has_value(); }));
    return reply.value_or(Value());
  }

  // Every call of both callbacks is kept, not just the last, so a second completion or a step back
  // in the progress can be seen.
  struct Outcome {
    std::vector<bool> results;
    std::vector<double> progress;
  };
  Outcome upload(const ObjectStorageUploader::Assets& assets, const Value& info) {
    auto& uploader = ObjectStorageUploader::sharedInstance();
    // The end point must be set before setupMyEnvironment, which takes it over when it makes the
    // client. The reply gives it without the scheme.
    uploader.setEndPoint("https://" + foundation::stringValue(info, "endpoint"));
    uploader.setupMyEnvironment();
    Outcome outcome;
    uploader.uploadImgObjectAsync(
        assets, info, [&](double fraction) { outcome.progress.push_back(fraction); },
        [&](bool success, const Value&) { outcome.results.push_back(success); });
    EXPECT_TRUE(runUntil([&] { return !outcome.results.empty(); }));
    // The wait above stops at the first result. Draining the loop afterwards gives an unwanted
    // second one the chance to arrive and be counted.
    drain();
    return outcome;
  }

  // Members are destroyed in reverse order, so the server is gone before the sandbox is.
  testsupport::TemporarySandbox sandbox;
  std::unique_ptr<devserver::DevServer> server;
};

TEST_F(ObjectStorageUploaderTest, EveryPictureIsStoredInPageOrderWithItsCallback) {
  ASSERT_TRUE(server);
  const auto assets = photopost_test::libraryWithPictures(3);
  ASSERT_EQ(assets.size(), 3u);
  const Value info = prepare(3);
  const std::string workID = foundation::stringValue(info, "works_id");

  const Outcome outcome = upload(assets, info);
  EXPECT_EQ(outcome.results, std::vector<bool>{true});
  ASSERT_FALSE(outcome.progress.empty());
  EXPECT_DOUBLE_EQ(outcome.progress.back(), 1.0);
  // Equal neighbours count as sorted: a repeated fraction passes and only a step backwards fails.
  EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));

  const auto stored = server->context().uploads();
  ASSERT_EQ(stored.size(), 3u);
  std::vector<std::string> keys;
  for (const auto& file : stored) keys.push_back(file.fileName);
  // Sorting makes this check independent of the order in which the files arrived; the page order
  // is checked on the post itself further down.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"circle/photo/" + workID + "_1.jpg", "circle/photo/" + workID + "_2.jpg",
                                            "circle/photo/" + workID + "_3.jpg"}));
  const auto first = graphics::Image::decode(stored[0].content);
  ASSERT_TRUE(first);

  // Every page reached the post, in page order, with its picture's size.
  const Value page = postPage(workID);
  ASSERT_TRUE(MHXfrReply::isCodeZero(page));
  const Value& pictures = foundation::arrayValue(page["data"]["work_info"], "works_pic");
  ASSERT_EQ(pictures.size(), 3u);
  for (std::size_t index = 0; index < pictures.size(); ++index) {
    EXPECT_EQ(foundation::stringValue(pictures[index], "page"), std::to_string(index + 1));
  }
  // The library lists the newest picture first and pages follow that order from 1, so the front
  // asset has to be pictures[0].
  const auto& firstAsset = assets.front();
  const auto firstImage = firstAsset->fullImage();
  ASSERT_TRUE(firstImage);
  EXPECT_EQ(foundation::intValue(pictures[0], "w"), static_cast<int>(firstImage->size().width));
  EXPECT_EQ(foundation::intValue(pictures[0], "h"), static_cast<int>(firstImage->size().height));
}

TEST_F(ObjectStorageUploaderTest, OneRefusedCallbackGivesOneFailureAndNoSuccess) {
  ASSERT_TRUE(server);
  // Page 2 of 3 has its callback refused while the other pages may go through. Whatever the order
  // they finish in, the pages must fold into a single false.
  server->context().setSetting("photoPost.callback.failPage", "2");
  const auto assets = photopost_test::libraryWithPictures(3);
  const Outcome outcome = upload(assets, prepare(3));
  EXPECT_EQ(outcome.results, std::vector<bool>{false});
}

TEST_F(ObjectStorageUploaderTest, ARefusedTokenFailsThePostOnce) {
  ASSERT_TRUE(server);
  // The token is refused before any picture can be stored, so the uploads stay empty, and two
  // waiting pictures still give one failure, not two.
  server->context().setSetting("photoPost.sts.code", "1");
  const auto assets = photopost_test::libraryWithPictures(2);
  const Value info = prepare(2);
  const Outcome outcome = upload(assets, info);
  EXPECT_EQ(outcome.results, std::vector<bool>{false});
  EXPECT_TRUE(server->context().uploads().empty());
  // A post still waiting for its pictures is not shown.
  EXPECT_FALSE(MHXfrReply::isCodeZero(postPage(foundation::stringValue(info, "works_id"))));
}

TEST_F(ObjectStorageUploaderTest, NothingToUploadStillReportsAFailure) {
  ASSERT_TRUE(server);
  auto& uploader = ObjectStorageUploader::sharedInstance();
  uploader.setEndPoint("https://127.0.0.1:1/oss");
  uploader.setupMyEnvironment();
  std::vector<bool> results;
  // With no assets there is no upload whose end could bring the result, so the uploader has to
  // report by itself. No server reply is needed for that, hence drain without a wait; the progress
  // callback may be left out.
  uploader.uploadImgObjectAsync({}, Value::object(), nullptr, [&](bool ok, const Value&) { results.push_back(ok); });
  drain();
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(ObjectStorageUploaderTest, TheClientKeepsItsFirstEndPoint) {
  auto& uploader = ObjectStorageUploader::sharedInstance();
  uploader.setEndPoint("https://first.example/oss");
  uploader.setupMyEnvironment();
  uploader.setEndPoint("https://second.example/oss");
  // The second call finds a client and keeps it, although the end point has changed in between.
  uploader.setupMyEnvironment();
  EXPECT_EQ(uploader.client()->endPoint(), "https://first.example/oss");
}

TEST(ObjectStorageUploaderTime, TokenTimeTakesTheZoneOffsetOff) {
  // The fraction is cut off, not rounded: 1700000000.7 less 28800 gives 1699971200. A zone west of
  // Greenwich has a negative offset, so taking off -18000 adds five hours and gives 1700018000.
  EXPECT_EQ(ObjectStorageUploader::tokenTime(1'700'000'000.7, 28800), "1699971200");
  EXPECT_EQ(ObjectStorageUploader::tokenTime(1'700'000'000.2, -18000), "1700018000");
}

// A picture whose JPEG at full quality is far over the limit comes down the
// quality ladder; a small one stays at quality 1.
TEST(ObjectStorageUploaderJpeg, TheLadderStopsAtTheFirstSizeWithinTheLimit) {
  auto small = graphics::Image::solidColor(graphics::Color::hex(0x336699), {64, 64});
  const auto smallJpeg = ObjectStorageUploader::UIImageJPEGRepresentation(*small, 1024);
  ASSERT_TRUE(smallJpeg);
  // The encoded length stands for the quality used: the same picture at the same quality gives the
  // same number of bytes. The checks below rely on this too.
  EXPECT_EQ(smallJpeg->size(), small->jpegData(1.0)->size());

  auto bitmap = graphics::BitmapContext::begin({900, 900}, true, 1);
  // Blocks of 3 by 3 points get colours worked out from their position. Such noise compresses
  // badly, which makes the JPEG large, yet it is the same on every run.
  for (int y = 0; y < 900; y += 3) {
    for (int x = 0; x < 900; x += 3) {
      bitmap->context().fillRect({double(x), double(y), 3, 3},
                                 graphics::Color::hex(static_cast<std::uint32_t>((x * 7919 + y * 104729) & 0xffffff)));
    }
  }
  auto noisy = bitmap->finishImage();
  const auto full = noisy->jpegData(1.0);
  ASSERT_GT(full->size() / 1024, 40u);
  // Sizes count in whole kilobytes: a JPEG of exactly the limit's kilobytes
  // (and some bytes) stays; one kilobyte over comes down a step.
  struct Case {
    std::size_t limitKb;
    double quality;
  };
  const std::size_t fullKb = full->size() / 1024;
  // With a length of exact kilobytes, the row whose limit is fullKb could not tell whether the
  // extra bytes are ignored.
  ASSERT_NE(full->size() % 1024, 0u) << "the bytes past the whole kilobytes count for nothing";
  // For instance, 500300 bytes count as 488 kilobytes: limits of 489 and 488 keep quality 1, and
  // 487 takes one step down to 0.9.
  for (const Case& c : {Case{fullKb + 1, 1.0}, Case{fullKb, 1.0}, Case{fullKb - 1, 0.9}}) {
    SCOPED_TRACE(c.limitKb);
    const auto kept = ObjectStorageUploader::UIImageJPEGRepresentation(*noisy, c.limitKb);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), noisy->jpegData(c.quality)->size());
  }
  const auto limited = ObjectStorageUploader::UIImageJPEGRepresentation(*noisy, full->size() / 1024 - 1);
  EXPECT_EQ(limited->size(), noisy->jpegData(0.9)->size());
  // No quality brings this picture down to 0 kilobytes. The ladder ends at 0.5 and returns that
  // JPEG although it is over the limit, so a caller can't take the limit as a guarantee.
  const auto floor = ObjectStorageUploader::UIImageJPEGRepresentation(*noisy, 0);
  EXPECT_EQ(floor->size(), noisy->jpegData(0.5)->size());
}

}  // namespace
