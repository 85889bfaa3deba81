/*
 * Checks that the process-wide pasteboard keeps text and picture apart, counts changes and is
 * emptied by clear().
 */
#include "platform/ui/Pasteboard.h"

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"

namespace {

using ui::Pasteboard;

TEST(PasteboardTest, OneProcessWideSlotForTextAndOneForAPicture) {
  Pasteboard& board = Pasteboard::general();
  board.clear();
  EXPECT_FALSE(board.hasStrings());
  EXPECT_FALSE(board.hasImages());
  // The board is shared by the whole process, so the count is read after clearing and compared by
  // difference, not as an absolute number.
  long count = board.changeCount();

  board.setString("https://example.invalid/share?id=1");
  EXPECT_EQ(&Pasteboard::general(), &board);
  EXPECT_EQ(Pasteboard::general().string(), "https://example.invalid/share?id=1");
  auto picture = graphics::Image::solidColor(graphics::Color::black(), {2, 2});
  board.setImage(picture);
  EXPECT_EQ(board.image(), picture);
  EXPECT_TRUE(board.hasStrings()) << "text and picture slots are separate";
  board.setString("");
  EXPECT_TRUE(board.hasStrings()) << "an empty text is still a text";
  // Two texts and one picture were set: three changes.
  EXPECT_EQ(board.changeCount(), count + 3);

  board.clear();
  EXPECT_FALSE(board.string().has_value());
  EXPECT_EQ(board.image(), nullptr);
}

}  // namespace
