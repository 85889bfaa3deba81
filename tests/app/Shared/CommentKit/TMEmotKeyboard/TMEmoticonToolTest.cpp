#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTool.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Shared/CommentKit/TMEmotKeyboard/Gategary/AnimatedImageViewFaceName.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticon.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonGroup.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonPackage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/ViewAttachment.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

class TMEmoticonToolTest : public MainLoopFixture {
 protected:
  TMEmoticonToolTest() { TMEmoticonTool::resetEmoticonPackagesForTesting(); }
  ~TMEmoticonToolTest() override {
    TMEmoticonTool::resetEmoticonPackagesForTesting();
    if (!_previousResources.empty()) foundation::Bundle::setResourceDirectory(_previousResources);
  }

  // A resources folder of its own with one package "p" of count emoticons on a rows x columns grid.
  void useOwnPackage(int count, std::optional<int> rows, std::optional<int> columns) {
    if (_previousResources.empty()) _previousResources = foundation::Bundle::resourceDirectory();
    const auto folder = _sandbox.path("resources/emoticons");
    std::filesystem::create_directories(folder / "p");
    foundation::PropertyList::writeFile(folder / "emoticons.plist",
                                        {{"packages", foundation::Value::array({{{"id", "p"}}, {{"id", "gone"}}})}});
    foundation::Value emoticons = foundation::Value::array();
    for (int i = 0; i < count; ++i) emoticons.push_back({{"chs", "[e" + std::to_string(i) + "]"}, {"webp", "x.webp"}});
    foundation::Value package = {{"group_name_cn", "测试"}, {"emoticons", emoticons}};
    if (rows) package["rows"] = std::to_string(*rows);
    if (columns) package["columns"] = *columns;
    foundation::PropertyList::writeFile(folder / "p" / "brimel.plist", package);
    foundation::Bundle::setResourceDirectory(_sandbox.path("resources"));
  }

  static std::vector<std::size_t> pageSizes(TMEmoticonPackage& package) {
    package.loadEmoticonGroups();
    std::vector<std::size_t> sizes;
    for (const auto& group : package.emoticonGroups) sizes.push_back(group->emoticons.size());
    return sizes;
  }

 private:
  testsupport::TemporarySandbox _sandbox;
  std::filesystem::path _previousResources;
};

TEST_F(TMEmoticonToolTest, BundlePackagesLoadWithTheirGrids) {
  const auto& packages = TMEmoticonTool::emoticonPackages();
  ASSERT_GE(packages.size(), 2u);
  EXPECT_EQ(packages[0]->rows * packages[0]->columns, 21) << "the first package fills 3 x 7 pages";
  for (std::size_t i = 1; i < packages.size(); ++i) EXPECT_EQ(packages[i]->rows * packages[i]->columns, 10);
  for (const auto& package : packages) {
    EXPECT_TRUE(package->group_name_cn.has_value());
    for (const auto& emoticon : package->emoticons) {
      EXPECT_EQ(emoticon->ID, package->ID);
      ASSERT_TRUE(emoticon->webp.has_value());
      EXPECT_TRUE(foundation::Bundle::pathForResource(*emoticon->webp, "").has_value()) << *emoticon->webp;
    }
  }
  EXPECT_EQ(&TMEmoticonTool::emoticonPackages(), &packages) << "read once";
}

TEST_F(TMEmoticonToolTest, PagesKeepOneCellForTheDeleteKey) {
  struct Case {
    int count;
    std::optional<int> rows;
    std::optional<int> columns;
    std::vector<std::size_t> pages;
  };
  const Case cases[] = {
      {20, 3, 7, {20}},         {21, 3, 7, {20, 1}},   {40, 3, 7, {20, 20}}, {23, 2, 5, {9, 9, 5}},
      {3, std::nullopt, 5, {1, 1, 1}}, {4, 1, 1, {4}}, {0, 2, 5, {}},
  };
  for (const auto& item : cases) {
    TMEmoticonTool::resetEmoticonPackagesForTesting();
    useOwnPackage(item.count, item.rows, item.columns);
    const auto& packages = TMEmoticonTool::emoticonPackages();
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(pageSizes(*packages[0]), item.pages) << item.count << " emoticons";
    EXPECT_EQ(pageSizes(*packages[0]), item.pages) << "cutting again starts afresh";
    EXPECT_TRUE(packages[1]->emoticons.empty()) << "a missing package file gives an empty package";
    EXPECT_FALSE(packages[1]->group_name_cn.has_value());
  }
}

TEST_F(TMEmoticonToolTest, EmoticonsTakeKnownKeysAndAnIDThatOverridesThePackage) {
  auto emoticon = TMEmoticon::initWithID("pkg", {{"chs", "[a]"}, {"code", ""}, {"mystery", 3}, {"size", "{30, 30}"}});
  EXPECT_EQ(emoticon->ID, "pkg");
  EXPECT_EQ(emoticon->chs, "[a]");
  EXPECT_EQ(emoticon->code, std::optional<std::string>(""));
  EXPECT_FALSE(emoticon->hasPicture());
  EXPECT_EQ(TMEmoticon::initWithID("pkg", {{"ID", "own"}})->ID, "own");
}

TEST_F(TMEmoticonToolTest, LookupIsExactAndWorksBeforeAnyKeyboard) {
  ASSERT_FALSE(TMEmoticonTool::emoticonPackages().empty());
  const auto first = TMEmoticonTool::emoticonPackages()[0]->emoticons[0];
  TMEmoticonTool::resetEmoticonPackagesForTesting();
  auto found = TMEmoticonTool::emoticonWithText(first->chs);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->chs, first->chs);
  EXPECT_EQ(TMEmoticonTool::emoticonWithText(" " + first->chs), nullptr);
  EXPECT_EQ(TMEmoticonTool::emoticonWithText("[喵-開心]"), nullptr);
  EXPECT_EQ(TMEmoticonTool::emoticonWithText(""), nullptr);
}

TEST_F(TMEmoticonToolTest, KnownTokensTurnIntoOneCharacterPicturesThatWriteBackTheirToken) {
  const std::string text = "喵-开心][喵-开心]和[喵-开心]与[未知][][喵-哭 ]";
  auto converted = TMEmoticonTool::emoticonAttributeTextWithText(text, 20);
  ASSERT_TRUE(converted.has_value());
  const auto attachments = converted->attachments();
  ASSERT_EQ(attachments.size(), 2u);
  const std::size_t tokenLength = foundation::text::utf16Length("[喵-开心]");
  EXPECT_EQ(converted->length(), foundation::text::utf16Length(text) - 2 * (tokenLength - 1));
  EXPECT_EQ(converted->plainSubstring({0, 5}), "喵-开心]") << "the leading piece converts nothing";
  for (const auto& [index, attachment] : attachments) {
    EXPECT_EQ(attachment->text(), "[喵-开心]");
    EXPECT_EQ(attachment->size(), foundation::Size(20, 20));
    auto content = ui::ViewAttachment::of(*attachment);
    ASSERT_NE(content, nullptr);
    auto view = std::dynamic_pointer_cast<ui::AnimatedImageView>(content->view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(AnimatedImageViewFaceName::name_chs(view), "[喵-开心]");
    EXPECT_EQ(view->frame(), ui::Rect(0, 0, 20, 20));
  }
  EXPECT_NE(converted->string().find("[未知][][喵-哭 ]"), std::string::npos);
  EXPECT_FALSE(TMEmoticonTool::emoticonAttributeTextWithText(std::nullopt, 20).has_value());
}

TEST_F(TMEmoticonToolTest, AnEmoticonWithoutItsPictureStillWritesBackItsToken) {
  TMEmoticon ghost;
  ghost.chs = "[ghost]";
  ghost.webp = "missing.webp";
  auto text = TMEmoticonTool::attributedStringWithEmoticon(ghost, 30);
  ASSERT_EQ(text.length(), 1u);
  auto attachment = text.attachments().front().second;
  EXPECT_EQ(attachment->text(), "[ghost]");
  auto view = std::dynamic_pointer_cast<ui::AnimatedImageView>(ui::ViewAttachment::of(*attachment)->view());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(AnimatedImageViewFaceName::name_chs(view), "[ghost]");
  EXPECT_TRUE(view->animatedImage()->isEmpty());
}

TEST_F(TMEmoticonToolTest, ResourcePathsStayInsideTheBundle) {
  EXPECT_TRUE(TMEmoticonTool::resourcePath("emoticons/emoticons.plist").has_value());
  EXPECT_FALSE(TMEmoticonTool::resourcePath("emoticons/../../CMakeLists.txt").has_value());
  EXPECT_FALSE(TMEmoticonTool::resourcePath("/etc/passwd").has_value());
  EXPECT_FALSE(TMEmoticonTool::resourcePath("").has_value());
}

}  // namespace
