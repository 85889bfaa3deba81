/*
 * Checks how a label turns text with bracketed face tokens into lines of pictures and text runs.
 * Plain text is shown by the label itself; as soon as a token splits the text, the label's own
 * text is empty and subviews carry the pieces. GetLineHei() and GetLabelSize() measure with the
 * same line breaks that setExpressStr() lays out, so the tests compare breaks, heights and
 * positions. Expected text sizes are computed from the font, so they don't depend on one font's
 * metrics.
 */
#include "app/Shared/CommentKit/CustemFaceLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics/AnimatedImage.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/AnimatedImageView.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Size;

class CustemFaceLabelTest : public MainLoopFixture {
 protected:
  graphics::Font font = graphics::Font::systemFont(14);
  double base() const { return CustemFaceLabel::baseLineHeight(font); }
  double width(const std::string& text) const {
    // The huge bounds keep the text on one line, so this is its unwrapped width.
    return graphics::TextMeasure::boundingSize(text, font, {1e6, 1e6}).width;
  }
};

TEST_F(CustemFaceLabelTest, LastOpeningBracketIsFoundInUtf16Units) {
  EXPECT_EQ(CustemFaceLabel::getLastBeginFlagFromStr("ab[c"), 2u);
  EXPECT_EQ(CustemFaceLabel::getLastBeginFlagFromStr("[a[b"), 2u);
  EXPECT_EQ(CustemFaceLabel::getLastBeginFlagFromStr("["), 0u);
  EXPECT_EQ(CustemFaceLabel::getLastBeginFlagFromStr("abc"), CustemFaceLabel::kNotFound);
  EXPECT_EQ(CustemFaceLabel::getLastBeginFlagFromStr("好😀[x"), 3u) << "the emoji counts two units";
}

TEST_F(CustemFaceLabelTest, AFaceAloneIsLaidOutOnALineOfItsHeightAndDecodedOnTheWorkers) {
  auto label = CustemFaceLabel::create({0, 0, 300, 100});
  label->setFont(font);
  label->setExpressStr("[Zibb子-大哭]");
  ASSERT_EQ(label->subviews().size(), 1u);
  auto face = std::dynamic_pointer_cast<ui::AnimatedImageView>(label->subviews().front());
  ASSERT_NE(face, nullptr);
  // Line heights are whole numbers, so the font's height is truncated before it is compared with
  // the 50-point face. The face stands on the bottom of its line, which puts it at y = line - 50.
  const double line = std::max(50.0, static_cast<double>(static_cast<int>(base())));
  EXPECT_EQ(face->frame(), ui::Rect(0, line - 50, 50, 50));
  // The view exists before its picture does: decoding is left to the workers, and drain() lets
  // them finish and hand the result over.
  EXPECT_EQ(face->animatedImage(), nullptr) << "decoded on the main thread";
  drain();
  ASSERT_NE(face->animatedImage(), nullptr);
  EXPECT_GT(face->animatedImage()->frameCount(), 1u) << "the bundle's face plays";
  EXPECT_EQ(label->text(), "");
}

TEST_F(CustemFaceLabelTest, PlainTextIsShownByTheLabelItself) {
  auto label = CustemFaceLabel::create({0, 0, 300, 100});
  label->setExpressStr("just words] here");
  EXPECT_TRUE(label->subviews().empty());
  EXPECT_EQ(label->text(), "just words] here");
  EXPECT_EQ(label->numberOfLines(), 0);
  // The previous text stays, so a reused label can't be cleared this way.
  label->setExpressStr("");
  EXPECT_EQ(label->text(), "just words] here") << "an empty text changes nothing";
  // An unknown token splits the text, so it is laid out as runs.
  label->setExpressStr("just [words]");
  EXPECT_EQ(label->text(), "");
  std::string shown;
  // Joining the runs in subview order must give back every character, brackets included.
  for (const auto& view : label->subviews()) shown += view->visibleText();
  EXPECT_EQ(shown, "just [words]");
}

TEST_F(CustemFaceLabelTest, AFaceThatNoLongerFitsOpensALineOfItsSize) {
  std::vector<std::string> pieces = {"[Zibb子-大哭]", "[Zibb子-大哭]", "[Zibb娘-哭]"};
  std::vector<std::string> lines;
  // Two 50-point faces use 100 of the 120 points. The 75-point one would need 175, so it opens a
  // second line, whose height is its own 75.
  CustemFaceLabel::GetLineHei(pieces, {120, 0}, font, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::atoi(lines[0].c_str()), std::max(50, static_cast<int>(base())));
  EXPECT_EQ(lines[1], "75");
  const Size size = CustemFaceLabel::GetLabelSize("[Zibb子-大哭][Zibb子-大哭][Zibb娘-哭]", {120, 0}, font);
  // The width is the full 120 that was offered, not the 100 the widest line uses. The height adds
  // the font's untruncated height, unlike the whole numbers from GetLineHei().
  EXPECT_DOUBLE_EQ(size.width, 120);
  EXPECT_DOUBLE_EQ(size.height, std::max(50.0, base()) + 75);
}

TEST_F(CustemFaceLabelTest, TextBreaksBeforeTheCharacterThatDoesNotFit) {
  // After a 50-point face, "好好好" fits only partly in 50 + two characters.
  const double twoCharacters = width("好好");
  // Room for the face and two characters; the spare point keeps rounding from pushing the second
  // one out. The third must open the next line at x = 0.
  const double lineWidth = 50 + twoCharacters + 1;
  auto label = CustemFaceLabel::create({0, 0, lineWidth, 200});
  label->setFont(font);
  label->setExpressStr("[Zibb子-开心]好好好");
  std::vector<std::shared_ptr<ui::Label>> runs;
  for (const auto& view : label->subviews()) {
    // The face's view is no label, so the cast leaves it out and only text runs are collected.
    if (auto run = std::dynamic_pointer_cast<ui::Label>(view)) runs.push_back(run);
  }
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]->text(), "好好");
  EXPECT_DOUBLE_EQ(runs[0]->frame().x(), 50);
  EXPECT_EQ(runs[1]->text(), "好");
  EXPECT_DOUBLE_EQ(runs[1]->frame().x(), 0);
  EXPECT_GT(runs[1]->frame().y(), runs[0]->frame().y());
  // Both runs sit on the bottom of their lines.
  EXPECT_DOUBLE_EQ(runs[0]->frame().maxY(), std::max(50.0, double(static_cast<int>(base()))));
}

TEST_F(CustemFaceLabelTest, ASingleCharacterTooWideMovesOnWithoutAnEmptyRun) {
  std::vector<std::string> lines;
  // Half a character of room is left after the face, so nothing of the text fits on the first
  // line. The run must move down whole, without leaving an empty label behind.
  const double narrow = 50 + width("好") / 2;
  CustemFaceLabel::GetLineHei({"[Zibb子-开心]", "好"}, {narrow, 0}, font, lines);
  EXPECT_EQ(lines.size(), 2u);
  auto label = CustemFaceLabel::create({0, 0, narrow, 200});
  label->setFont(font);
  label->setExpressStr("[Zibb子-开心]好");
  std::size_t runs = 0;
  for (const auto& view : label->subviews()) {
    if (auto run = std::dynamic_pointer_cast<ui::Label>(view)) {
      ++runs;
      EXPECT_EQ(run->text(), "好");
      EXPECT_DOUBLE_EQ(run->frame().x(), 0);
    }
  }
  EXPECT_EQ(runs, 1u);
}

}  // namespace
