// The hand-built multipart upload against a local server, and its picture
// helpers in a temporary sandbox.
#include "app/XFR/RequestPostUploadHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>

#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PngCodec.h"
#include "testing/KillPoint.h"
#include "testing/LocalServer.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;
using testsupport::ScriptedReply;

namespace {

// Reads in binary so that no line-end conversion changes the PNG bytes. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string uploadHelperFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A failed encoding gives an empty string, so a test that compares against the result should first
// make sure it is not empty.
std::string uploadHelperPng(const graphics::Image& image) {
  auto bytes = graphics::PngCodec::encode(image);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class RequestPostUploadHelperTest : public ::testing::Test {
 protected:
  // The upload blocks its thread: send it from a worker, as its callers must.
  std::optional<std::string> post(const std::string& path, const Value& params, const std::string& picFilePath = "",
                                  const std::string& picFileName = "") {
    // The async policy forces a real second thread; the default policy could run the lambda on the
    // test's own thread at get(). Capturing by reference is sound because get() waits for the
    // worker before the arguments go out of scope.
    return std::async(std::launch::async, [&] {
             return RequestPostUploadHelper::postRequestWithURL(server.url(path), params, picFilePath, picFileName);
           })
        .get();
  }

  // A small picture saved as a PNG file in the sandbox.
  std::filesystem::path pictureFile(const char* name) {
    const auto image = graphics::Image::solidColor(graphics::Color::rgb255(200, 30, 60), {3, 2});
    const std::filesystem::path path = sandbox.path(name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the path is returned.
    std::ofstream(path, std::ios::binary) << uploadHelperPng(*image);
    return path;
  }

  testsupport::TemporarySandbox sandbox;
  testsupport::LocalServer server;
};

TEST_F(RequestPostUploadHelperTest, ParametersGoAsFormPartsBetweenTheFixedBoundaries) {
  server.reply("/upload", ScriptedReply::text("stored"));
  // The keys are given as userid, page but expected below as page, userid: parts follow the key
  // order of the Value, not the order of writing. The number 2 is sent as the text "2".
  EXPECT_EQ(post("/upload", Value{{"userid", "5"}, {"page", 2}}), "stored");

  const auto recorded = server.lastRequest("/upload");
  EXPECT_EQ(recorded.method, "POST");
  EXPECT_EQ(recorded.header("Content-Type"), "multipart/form-data; boundary=0xAlHlWcAbXlKmI");
  // Each parameter part ends with its own line break and the closing boundary brings another, so
  // without a picture an empty line stands before the end. With a picture, that break directly
  // follows the picture's bytes.
  EXPECT_EQ(recorded.body,
            "--0xAlHlWcAbXlKmI\r\nContent-Disposition: form-data; name=\"page\"\r\n\r\n2\r\n"
            "--0xAlHlWcAbXlKmI\r\nContent-Disposition: form-data; name=\"userid\"\r\n\r\n5\r\n"
            "\r\n--0xAlHlWcAbXlKmI--");
  EXPECT_EQ(recorded.header("Content-Length"), std::to_string(recorded.body.size()));
}

TEST_F(RequestPostUploadHelperTest, APictureGoesAsTheMyfilePartInItsPngForm) {
  server.reply("/upload", ScriptedReply::text(R"({"code":0})"));
  const std::filesystem::path path = pictureFile("pick.png");
  // The expected bytes come from loading the file and encoding it again, because the upload sends
  // the picture's PNG form and not a plain copy of the file.
  const std::string png = uploadHelperPng(*graphics::Image::fromFile(path));
  ASSERT_FALSE(png.empty());

  EXPECT_EQ(post("/upload", Value{{"userid", "5"}}, path.string(), "head.png"), R"({"code":0})");

  const auto recorded = server.lastRequest("/upload");
  EXPECT_EQ(recorded.body,
            "--0xAlHlWcAbXlKmI\r\nContent-Disposition: form-data; name=\"userid\"\r\n\r\n5\r\n"
            "--0xAlHlWcAbXlKmI\r\nContent-Disposition: form-data; name=\"myfile\"; filename=\"head.png\"\r\n"
            "Content-Type: image/jpge,image/gif, image/jpeg, image/pjpeg, image/pjpeg\r\n\r\n" +
                png + "\r\n--0xAlHlWcAbXlKmI--");
  // A multipart reader finds the picture under its field name.
  const testsupport::RecordedPart* picture = recorded.part("myfile");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->fileName, "head.png");
  EXPECT_EQ(picture->content, png);
  EXPECT_EQ(recorded.header("Content-Length"), std::to_string(recorded.body.size()));
}

TEST_F(RequestPostUploadHelperTest, OnlyASuccessStatusGivesTheReply) {
  struct Case {
    const char* path;
    ScriptedReply reply;
    std::optional<std::string> expected;
  };
  // A 201 counts as success, while 503 and 404 give nothing although they carry a body. The last
  // case shows that a good status is not enough: the connection closes before the whole text has
  // arrived, and the partial text is dropped.
  const Case cases[] = {
      {"/created", ScriptedReply::text("made", 201), "made"},
      {"/json", ScriptedReply::json("{}"), "{}"},
      {"/busy", ScriptedReply::text("busy", 503), std::nullopt},
      {"/missing", ScriptedReply::text("gone", 404), std::nullopt},
      {"/cut", ScriptedReply::text("a reply cut short").closingAfter(3), std::nullopt},
  };
  for (const Case& c : cases) {
    server.reply(c.path, c.reply);
    EXPECT_EQ(post(c.path, Value{{"k", "v"}}), c.expected) << c.path;
  }
}

TEST_F(RequestPostUploadHelperTest, APictureThatCannotBeReadSendsNothing) {
  server.reply("/upload", ScriptedReply::text("stored"));
  std::ofstream(sandbox.path("broken.png"), std::ios::binary) << "not a picture";
  // The first name has no file behind it, the second has a file that does not decode. The scripted
  // reply would answer "stored" if a request went out, so both the empty result and the request
  // count show that the picture is checked before sending.
  for (const char* name : {"missing.png", "broken.png"}) {
    EXPECT_EQ(post("/upload", Value{{"userid", "5"}}, sandbox.path(name).string(), "a.png"), std::nullopt) << name;
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RequestPostUploadHelperTest, PicturesAreScaledToAWidthAndSavedAsPngInDocuments) {
  const auto tall = graphics::Image::solidColor(graphics::Color::black(), {100, 200});
  // Only the width of the requested size matters: 100 to 50 halves the picture, so 200 becomes 100
  // and the requested height of 10 is ignored.
  const auto scaled = RequestPostUploadHelper::imageWithImageSimple(*tall, {50, 10});
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->size().width, 50);
  EXPECT_EQ(scaled->size().height, 100) << "the height follows the picture, not the size asked for";

  const std::optional<std::filesystem::path> saved = RequestPostUploadHelper::saveImage(*scaled, "small.png");
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, foundation::Sandbox::documentsDirectory() / "small.png");
  EXPECT_EQ(uploadHelperFileBytes(*saved), uploadHelperPng(*scaled));

  // Names that leave Documents, or a folder that is not there, write nothing.
  EXPECT_FALSE(RequestPostUploadHelper::saveImage(*scaled, "../outside.png"));
  EXPECT_FALSE(std::filesystem::exists(sandbox.path("outside.png")));
  EXPECT_FALSE(RequestPostUploadHelper::saveImage(*scaled, "no-such-folder/small.png"));
}

TEST_F(RequestPostUploadHelperTest, ASaveKilledBeforeItsRenameLeavesTheOldPictureWhole) {
  const auto before = graphics::Image::solidColor(graphics::Color::black(), {20, 20});
  const auto after = graphics::Image::solidColor(graphics::Color::whiteColor(), {30, 10});
  const auto saved = RequestPostUploadHelper::saveImage(*before, "page.png");
  ASSERT_TRUE(saved);
  std::string atKill;
  {
    // The hook does not stop the save. It reads the target at the moment of the rename, then the
    // save goes on and returns true. Renames to other paths are passed over, and the inner block
    // removes the hook before the final checks.
    testsupport::KillPoint kill([&](const std::filesystem::path&, const std::filesystem::path& to) {
      if (to == *saved) atKill = uploadHelperFileBytes(*saved);
    });
    ASSERT_TRUE(RequestPostUploadHelper::saveImage(*after, "page.png"));
  }
  // If the hook had not run for this path, the string would still be empty and this would fail.
  // The two pictures differ in size and colour, so old and new bytes cannot be confused.
  EXPECT_EQ(atKill, uploadHelperPng(*before));
  EXPECT_EQ(uploadHelperFileBytes(*saved), uploadHelperPng(*after));
}

}  // namespace
