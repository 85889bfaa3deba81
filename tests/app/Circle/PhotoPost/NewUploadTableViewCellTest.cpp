/*
 * Tabulates the picture grid's height against the number of pictures at one fixed width.
 */
#include "app/Circle/PhotoPost/NewUploadTableViewCell.h"

#include <gtest/gtest.h>

namespace {

TEST(NewUploadTableViewCellGrid, TheGridHeightFollowsThePictureCount) {
  struct Case {
    std::size_t count;
    double height;
  };
  const double width = 674;
  // Rows hold three pictures, each row a third of the width: 4 pictures need two rows, 7 need
  // three. One picture has a height of its own.
  for (const Case& entry : {Case{0, 0}, Case{1, 470}, Case{2, width / 3}, Case{3, width / 3}, Case{4, 2 * width / 3},
                            Case{6, 2 * width / 3}, Case{7, width}, Case{9, width}, Case{10, 0}}) {
    EXPECT_DOUBLE_EQ(NewUploadTableViewCell::gridHeight(entry.count, width), entry.height) << entry.count;
  }
}

}  // namespace
