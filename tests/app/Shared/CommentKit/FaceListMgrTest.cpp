/*
 * Checks the table that links face tokens, their indexes, picture files and sizes. A token such as
 * "[Zibb子-大哭]" is looked up whole, and an index is valid only within its own set; whatever doesn't
 * match gives an empty string or size 0. The last test follows each face all the way from index to
 * token to file to decoded picture.
 */
#include "app/Shared/CommentKit/FaceListMgr.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/foundation/Bundle.h"
#include "platform/graphics/AnimatedImage.h"

namespace {

struct FaceWordCase {
  const char* word;
  const char* file;
  int size;
};

TEST(FaceListMgrTest, WholeTokensNameTheirPictureAndSize) {
  const FaceListMgr& faces = FaceListMgr::shareInstance();
  // 疑问 is in both sets, so the part before the dash decides: picture 22 at 50 points or picture 20
  // at 75. The rows with an empty file are near misses, such as a missing or doubled bracket, a
  // stray space or a small z; none may match.
  const FaceWordCase cases[] = {
      {"[Zibb子-大哭]", "BrimelFace_0.webp", 50},
      {"[Zibb娘-orz]", "LoliFace_21.webp", 75},
      {"[Zibb子-疑问]", "BrimelFace_22.webp", 50},
      {"[Zibb娘-疑问]", "LoliFace_20.webp", 75},
      {"Zibb子-大哭", "", 0},
      {"[]", "", 0},
      {"[ Zibb子-晕]", "", 0},
      {"[", "", 0},
      {"[[Zibb子-晕]", "", 0},
      {"[zibb子-晕]", "", 0},
      {"[Zibb子-晕] ", "", 0},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(faces.GetFaceByWord(item.word), item.file) << item.word;
    EXPECT_EQ(faces.GetFaceSizewithWord(item.word), item.size) << item.word;
  }
}

TEST(FaceListMgrTest, IndexesGiveTokensOnlyInsideTheirSet) {
  const FaceListMgr& faces = FaceListMgr::shareInstance();
  EXPECT_EQ(faces.GetFaceByIndex(0, 1), "[Zibb娘-催更]");
  EXPECT_EQ(faces.GetFaceByIndex(25, 0), "[Zibb子-震惊]");
  // Set 0 ends at index 25 and set 1 at 21, so 26 and 22 are the first ones past the end. Index 22
  // would still be valid in set 0.
  EXPECT_EQ(faces.GetFaceByIndex(26, 0), "");
  EXPECT_EQ(faces.GetFaceByIndex(22, 1), "");
  EXPECT_EQ(faces.GetFaceByIndex(-1, 0), "");
  EXPECT_EQ(faces.GetFaceByIndex(0, 2), "");
  EXPECT_EQ(faces.GetFaceSizebyType(0), 50);
  EXPECT_EQ(faces.GetFaceSizebyType(1), 75);
  EXPECT_EQ(faces.GetFaceSizebyType(2), 0);
}

TEST(FaceListMgrTest, NamesAreUniqueAndEveryFaceHasItsPictureInTheBundle) {
  const FaceListMgr& faces = FaceListMgr::shareInstance();
  ASSERT_EQ(faces.brimelFaceListArray().size(), 26u);
  ASSERT_EQ(faces.loliFaceListArray().size(), 22u);
  std::set<std::string> names(faces.brimelFaceListArray().begin(), faces.brimelFaceListArray().end());
  names.insert(faces.loliFaceListArray().begin(), faces.loliFaceListArray().end());
  // 26 and 22 names make 48 only if none occurs twice, within a set or across both.
  EXPECT_EQ(names.size(), 48u);
  for (int type = 0; type < 2; ++type) {
    const auto count = type == 0 ? faces.brimelFaceListArray().size() : faces.loliFaceListArray().size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::string token = faces.GetFaceByIndex(static_cast<long>(i), type);
      const std::string file = faces.GetFaceByWord(token);
      // Stops here with the file's name if the picture is missing, before the decoded image is
      // used.
      ASSERT_TRUE(foundation::Bundle::pathForResource(file, "").has_value()) << file;
      auto picture = graphics::AnimatedImage::named(file);
      EXPECT_GT(picture->frameCount(), 1u) << file << " is animated";
      const double side = faces.GetFaceSizebyType(type);
      // The picture's own size must equal the size the layout reserves for its set.
      EXPECT_EQ(picture->size(), foundation::Size(side, side)) << file;
    }
  }
}

}  // namespace
