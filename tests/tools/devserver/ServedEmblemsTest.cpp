// The pictures that stand for a thing show that thing: the reward props are
// six different drawings (told apart by their shapes, not their colours), and
// each rank board's picture follows the board's own name as its reply gives it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tools/picturedrawing/PropPictures.h"

namespace {

using foundation::Value;

class ServedEmblemsTest : public DevServerFixture {
 protected:
  Answer picture(const std::string& url) {
    const auto images = url.find("/images/");
    return get(images == std::string::npos ? "/images/" + url : url.substr(images));
  }
  static std::shared_ptr<const graphics::Image> decoded(const std::string& body) {
    const std::vector<std::uint8_t> bytes(body.begin(), body.end());
    return graphics::ImageCodec::decode(bytes);
  }
  Value boards(const std::string& base) { return get(base + "app/?c=MainRank&a=get_label_rank_pic").data(); }
};

// Which pixels are drawn at all: the outline of what the picture shows,
// whatever its colours.
std::vector<bool> shapeOf(const graphics::Image& image) {
  std::vector<bool> shape;
  for (const std::uint32_t pixel : image.pixels()) shape.push_back((pixel >> 24) > 128);
  return shape;
}

// The share of the pixels drawn in either picture that the other leaves clear.
double shapeDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
  std::size_t either = 0;
  std::size_t one = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] || b[i]) ++either;
    if (a[i] != b[i]) ++one;
  }
  return either == 0 ? 0 : static_cast<double>(one) / static_cast<double>(either);
}

TEST_F(ServedEmblemsTest, TheSixPropsAreSixDifferentThingsOnAClearGround) {
  const Answer list = get("/rilo_app/app/?c=Pay&a=get_items_pos_list");
  ASSERT_EQ(list.code(), 0) << list.body;
  ASSERT_EQ(list.data().size(), 6u);
  std::vector<std::string> names;
  std::vector<std::vector<bool>> shapes;
  std::set<picturedrawing::PropThing> things;
  for (const Value& prop : list.data()) {
    const std::string name = foundation::stringValue(prop, "goods_name");
    names.push_back(name);
    things.insert(picturedrawing::propThingNamed(name));
    const Answer served = picture(foundation::stringValue(prop, "pic_url"));
    ASSERT_EQ(served.status, 200) << name;
    EXPECT_EQ(served.contentType, "image/png") << name;
    const auto image = decoded(served.body);
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->pixelWidth(), 120) << name;
    EXPECT_EQ(image->pixelHeight(), 120) << name;
    EXPECT_FALSE(image->isOpaque()) << name << " is drawn on a clear ground, so its shape shows";
    shapes.push_back(shapeOf(*image));
  }
  // Each name says a thing of its own, none the gift box of an unknown name.
  EXPECT_EQ(things.size(), 6u);
  EXPECT_FALSE(things.contains(picturedrawing::PropThing::gift));
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      EXPECT_GT(shapeDifference(shapes[i], shapes[j]), 0.25) << names[i] << " and " << names[j] << " share a shape";
    }
  }
  EXPECT_EQ(get("/images/prop/7.png").status, 404);
}

TEST_F(ServedEmblemsTest, EachRankBoardsPictureFollowsItsOwnName) {
  // The picture of each board of both servers, by the board's name.
  std::map<std::string, std::vector<std::string>> picturesByName;
  for (const auto& [base, key] : {std::pair{"/rilo_app/", "pic_url2"}, std::pair{"/novel/", "pic_url"}}) {
    const Value reply = boards(base);
    const std::string host = foundation::stringValue(reply, "src_host");
    ASSERT_FALSE(host.empty()) << base;
    for (const Value& board : foundation::arrayValue(reply, "data")) {
      const std::string name = foundation::stringValue(board, "rank_name");
      const Answer served = picture(host + foundation::stringValue(board, key));
      ASSERT_EQ(served.status, 200) << base << " " << name;
      const auto image = decoded(served.body);
      ASSERT_TRUE(image) << name;
      EXPECT_EQ(image->pixelWidth(), 360) << name;
      EXPECT_EQ(image->pixelHeight(), 216) << name;
      picturesByName[name].push_back(served.body);
    }
  }
  // The comic "1" is the potential board and the novel "1" the popularity
  // board: their pictures differ, while both popularity boards share one.
  ASSERT_EQ(picturesByName["人气榜"].size(), 2u);
  EXPECT_TRUE(picturesByName["人气榜"][0] == picturesByName["人气榜"][1]) << "one name, one picture";
  std::set<std::string> distinct;
  for (const auto& [name, pictures] : picturesByName) distinct.insert(pictures.front());
  EXPECT_EQ(distinct.size(), picturesByName.size()) << "every other name has a picture of its own";
  EXPECT_EQ(get("/images/rank/2.jpg").status, 404) << "no comic board 2";
}

}  // namespace
