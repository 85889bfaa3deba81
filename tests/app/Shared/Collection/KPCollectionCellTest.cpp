// The plain collected-comic cell: a 3:4 cover over the title.
#include <gtest/gtest.h>

#include "app/Shared/Collection/KPCollectionCell.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "testing/MainLoopFixture.h"

namespace {

class KPCollectionCellTest : public MainLoopFixture {
 protected:
  KPCollectionCellTest() { net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create()); }
  ~KPCollectionCellTest() override { net::ImageViewLoader::setSharedImageDownloader(nullptr); }
};

TEST_F(KPCollectionCellTest, TheCoverIsThreeByFourAndAMissingThumbShowsThePlaceholder) {
  auto cell = KPCollectionCell::create({0, 0, 105, 170});
  BookCaseItem row;
  row.title = "收藏的漫画";
  cell->setCaseItem(row);
  cell->layoutIfNeeded();
  // A 3:4 cover 105 wide is 140 high, which leaves the title the remaining 30 of the 170.
  EXPECT_DOUBLE_EQ(cell->imageView()->frame().height(), 140);
  EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().minY(), 140);
  EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().height(), 30);
  EXPECT_EQ(cell->titleLabel()->text(), "收藏的漫画");
  ASSERT_NE(cell->imageView()->image(), nullptr);
  // The placeholder picture is as wide as the cell.
  EXPECT_EQ(cell->imageView()->image()->size().width, 105);
}

}  // namespace
