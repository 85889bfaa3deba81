// A person without an uploaded picture shows one drawn from the nickname: a
// new name draws a new picture at a new address, so no cache keeps the old
// initial; the old address keeps its picture; an uploaded picture wins.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "platform/foundation/Crypto.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"

namespace {

class DrawnAvatarTest : public DevServerFixture {
 protected:
  std::string head(const std::string& userid) {
    const Answer home = get("/rilo_app/app/?c=BookDetail&a=getTaHomepage&target_id=" + userid + "&userid=0");
    EXPECT_EQ(home.code(), 0) << home.body;
    return foundation::stringValue(home.data(), "head");
  }
  Answer rename(const std::string& userid, const std::string& nickname) {
    return post("/rilo_app/change_nick.php", {{"userid", userid, "", ""}, {"nickname", nickname, "", ""}});
  }
  // The picture at an address the servers gave out, decoded.
  std::shared_ptr<const graphics::Image> picture(const std::string& url) {
    const auto images = url.find("/images/");
    if (images == std::string::npos) return nullptr;
    const Answer answer = get(url.substr(images));
    EXPECT_EQ(answer.status, 200) << url;
    const std::vector<std::uint8_t> bytes(answer.body.begin(), answer.body.end());
    return graphics::ImageCodec::decode(bytes);
  }
  // How many pixels of two pictures of one size differ.
  static int differingPixels(const graphics::Image& a, const graphics::Image& b) {
    EXPECT_EQ(a.pixelWidth(), b.pixelWidth());
    EXPECT_EQ(a.pixelHeight(), b.pixelHeight());
    int differing = 0;
    for (int y = 0; y < a.pixelHeight(); ++y) {
      for (int x = 0; x < a.pixelWidth(); ++x) differing += a.pixelAt(x, y) != b.pixelAt(x, y) ? 1 : 0;
    }
    return differing;
  }
};

TEST_F(DrawnAvatarTest, ARenamedReaderGetsANewDrawnPictureAtANewAddress) {
  const std::string before = head("101");
  const auto drawnBefore = picture(before);
  ASSERT_TRUE(drawnBefore);

  ASSERT_EQ(rename("101", "赵小明").code(), 0);
  const std::string after = head("101");
  EXPECT_NE(after, before) << "a cache keyed on the address would keep the old initial";
  const auto drawnAfter = picture(after);
  ASSERT_TRUE(drawnAfter);
  // The initial changed; the disc and its colour stayed.
  const int differing = differingPixels(*drawnBefore, *drawnAfter);
  EXPECT_GT(differing, 40);
  EXPECT_LT(differing, drawnAfter->pixelWidth() * drawnAfter->pixelHeight() / 3);
  EXPECT_EQ(drawnBefore->pixelAt(drawnBefore->pixelWidth() / 8 * 3, drawnBefore->pixelHeight() / 5),
            drawnAfter->pixelAt(drawnAfter->pixelWidth() / 8 * 3, drawnAfter->pixelHeight() / 5));
  // The old address still shows the old name's picture.
  EXPECT_EQ(differingPixels(*picture(before), *drawnBefore), 0);

  // An uploaded picture wins over the drawn one.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(60, 'j');
  const Answer saved = post("/upload/rilo_app/save_head_up.php",
                            {{"userid", "101", "", ""}, {"userhead", jpeg, "head.jpg", "image/jpeg"}});
  ASSERT_EQ(saved.code(), 0) << saved.body;
  EXPECT_EQ(head("101"), foundation::stringValue(saved.data(), "name"));
}

TEST_F(DrawnAvatarTest, ANewAccountsDrawnPictureFollowsItsNameToo) {
  const std::map<std::string, std::string> parameters{{"platform", "qq"}, {"uid", "q-7"}, {"name", "阿木"}};
  httplib::MultipartFormDataItems items;
  for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
  items.push_back(
      {"sign", devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable), "", ""});
  const Answer opened = post("/rilo_app/login_platform.php", items);
  ASSERT_EQ(opened.code(), 0) << opened.body;
  const std::string id = foundation::stringValue(opened.data(), "userid");
  const std::string before = foundation::stringValue(opened.data(), "head");
  EXPECT_EQ(head(id), before);
  const auto drawnBefore = picture(before);
  ASSERT_TRUE(drawnBefore);

  ASSERT_EQ(rename(id, "白鹭").code(), 0);
  const std::string after = head(id);
  EXPECT_NE(after, before);
  const auto drawnAfter = picture(after);
  ASSERT_TRUE(drawnAfter);
  EXPECT_GT(differingPixels(*drawnBefore, *drawnAfter), 40);
  // An address of a name the person never had names no picture.
  EXPECT_EQ(get("/images/avatars/drawn/" + id + "/7.png").status, 404);
}

}  // namespace
