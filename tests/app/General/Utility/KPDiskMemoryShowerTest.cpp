// The size text of the disk space bar and what the bar shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/General/Utility/DiskMemoryWatcher.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Label.h"
#include "testing/TemporarySandbox.h"

namespace {

// The rows sit on both sides of each 1024 step: 1023 stays in bytes and 1024 becomes 1.0K. The
// unit is picked from the raw byte count before rounding, so 1048575 / 1024 = 1023.999 prints as
// 1024.0K and not as 1.0M.
TEST(DiskMemoryWatcherTest, SizesTakeTheUnitOfTheirStep) {
  const std::pair<double, const char*> cases[] = {
      {0, "0.0B"},          {512, "512.0B"},          {1023, "1023.0B"},       {1024, "1.0K"},
      {1536, "1.5K"},       {1048575, "1024.0K"},     {1048576, "1.0M"},       {1073741823, "1024.0M"},
      {1073741824, "1.0G"}, {5.5 * 1073741824, "5.5G"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(DiskMemoryWatcher::sizeString(bytes), text) << bytes;
  EXPECT_EQ(KPDiskMemoryShower::sizeStringWithSize(1536), "1.5K");
}

class KPDiskMemoryShowerTest : public ::testing::Test {
 protected:
  // The free space source is static, so it outlives a single test. It is pinned to 61.5 * 2^30
  // bytes here, which keeps the texts and enough() independent of the disk of the machine, and the
  // destructor sets it back to null.
  KPDiskMemoryShowerTest() { DiskMemoryWatcher::setFreeSpaceSourceForTesting([] { return 61.5 * 1073741824; }); }
  ~KPDiskMemoryShowerTest() override { DiskMemoryWatcher::setFreeSpaceSourceForTesting(nullptr); }
  std::string shownText() const { return _shower->label()->attributedText()->string(); }
  // The emphasised parts of the line, in order.
  std::vector<std::string> emphasised() const {
    std::vector<std::string> parts;
    const auto& text = *_shower->label()->attributedText();
    for (const auto& run : text.runs()) {
      // A run counts as emphasised when its font is bold. A run without a font is passed over, not
      // dereferenced.
      if (run.attributes.font && run.attributes.font->isBold()) parts.push_back(text.plainSubstring(run.range));
    }
    return parts;
  }

  testsupport::TemporarySandbox _sandbox;
  std::shared_ptr<KPDiskMemoryShower> _shower;
};

TEST_F(KPDiskMemoryShowerTest, TheLinesOfThePickersAndTheDownloadManager) {
  std::filesystem::create_directories(foundation::Sandbox::documentsDirectory());
  _shower = KPDiskMemoryShower::initWithFrame({0, 0, 375, 30}, false);
  const std::string free = "61.5G";
  EXPECT_EQ(DiskMemoryWatcher::getFreeSizeString(), free);
  EXPECT_EQ(shownText(), "剩余空间" + free);
  EXPECT_EQ(_shower->subviews().size(), 2u);  // the label and the separator

  // 1536 bytes is 1.5 * 1024, hence 1.5K, and it fits well within the pinned free space.
  _shower->refreshWithChapterCount(3, 1536);
  EXPECT_EQ(shownText(), "3个章节共1.5K  剩余空间" + free);
  EXPECT_EQ(emphasised(), (std::vector<std::string>{"1.5K", free}));
  EXPECT_TRUE(_shower->enough());
  // The label sits in the middle of the bar, at 375 / 2 = 187.5.
  EXPECT_NEAR(_shower->label()->center().x, 187.5, 0.5);

  // A used size of zero reads 0M here, unlike the 0.0B that sizeString gives for zero.
  _shower->refreshWithSize(0);
  EXPECT_EQ(shownText(), "已用空间0M  剩余空间" + free);
  // A longer line than before is shown whole, not cut to the old width.
  const auto label = _shower->label();
  // Half a point of slack absorbs rounding of the frame.
  EXPECT_GE(label->frame().width() + 0.5, label->sizeThatFits({0, 0}).width);
  // 2^30 * 1024 * 1024 is 2^50 bytes, far above the pinned 61.5G, so enough() turns false.
  _shower->refreshWithSize(1073741824.0 * 1024 * 1024);
  EXPECT_FALSE(_shower->enough());

  // No chapters: only the free space, though the size still decides.
  _shower->refreshWithChapterCount(0, 1073741824LL * 1024 * 1024);
  EXPECT_EQ(shownText(), "剩余空间" + free);
  EXPECT_FALSE(_shower->enough());
  // With true as the second argument the bar has one subview instead of two.
  EXPECT_EQ(KPDiskMemoryShower::initWithFrame({0, 0, 375, 30}, true)->subviews().size(), 1u);
}

}  // namespace
