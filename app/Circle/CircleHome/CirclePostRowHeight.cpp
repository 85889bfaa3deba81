/*
 * Adds up a row's height from the measured text, one picture tile and a fixed part. Both
 * rowHeight() forms take the main screen's width and end in postRowHeight(); they differ only in
 * whether the text is measured afresh or taken from the list's cache.
 */
#include "app/Circle/CircleHome/CirclePostRowHeight.h"

#include <string>

#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/General/Utility/RowHeightCache.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// The label is allocated once and never destroyed, so no destructor runs for it at exit. Each call
// changes its text, so calls must not overlap across threads.
double measurePostText(const std::string& text, double screenWidth) {
  // One measuring label for every row.
  static auto* measuring = new std::shared_ptr<ui::Label>(ui::Label::create());
  ui::Label& label = **measuring;
  label.setFont(graphics::Font::systemFont(15));
  label.setNumberOfLines(4);
  label.setText(text);
  return label.sizeThatFits({screenWidth - 20, 0}).height;
}

// withoutPictures counts only for a row with no pictures. On the hot list with 36 points of text,
// a plain row is 36 + 126 = 162; with three pictures at width 375 it is 36 + 115 + 138 = 289.
double postRowHeight(const PlazaAnnounceModel& post, double withoutPictures, double screenWidth, double text) {
  const std::size_t pictures = post.pictureCount();
  if (pictures == 0) return text + withoutPictures;
  return text + CirclePostRowHeight::tileHeight(pictures, screenWidth) + CirclePostRowHeight::kWithPictures;
}

}  // namespace

// At width 375 one picture gets 351, two get 174 each, and three or more get 115 each.
double CirclePostRowHeight::tileWidth(std::size_t pictureCount, double screenWidth) {
  if (pictureCount == 0) return 0;
  if (pictureCount == 1) return screenWidth - 24;
  if (pictureCount == 2) return (screenWidth - 24 - 3) * 0.5;
  return (screenWidth - 24 - 6) / 3;
}

// One tile's height, whatever the count from three up, where tiles are square. At width 375 a
// single picture is about 173.4 high and a pair about 175.1.
double CirclePostRowHeight::tileHeight(std::size_t pictureCount, double screenWidth) {
  const double width = tileWidth(pictureCount, screenWidth);
  if (pictureCount == 1) return width * 332 / 672;
  if (pictureCount == 2) return width * 332 / 330;
  return width;
}

double CirclePostRowHeight::textHeight(const PlazaAnnounceModel& post, double screenWidth) {
  return measurePostText(post.realContent(), screenWidth);
}

double CirclePostRowHeight::rowHeight(const PlazaAnnounceModel& post, double withoutPictures) {
  const double width = ui::Screen::mainScreen().bounds().width();
  return postRowHeight(post, withoutPictures, width, textHeight(post, width));
}

// Only the text height is cached. The picture and fixed parts are added on each call, so a changed
// picture count needs no new measurement.
double CirclePostRowHeight::rowHeight(const PlazaAnnounceModel& post, double withoutPictures, RowHeightCache& kept) {
  const double width = ui::Screen::mainScreen().bounds().width();
  // The shown text derives from content alone: content describes the row.
  const double text =
      kept.height(post.idStr, post.content, width, [&] { return measurePostText(post.realContent(), width); });
  return postRowHeight(post, withoutPictures, width, text);
}
