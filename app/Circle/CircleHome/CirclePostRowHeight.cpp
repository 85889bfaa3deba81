#include "app/Circle/CircleHome/CirclePostRowHeight.h"

#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

double CirclePostRowHeight::tileWidth(std::size_t pictureCount, double screenWidth) {
  if (pictureCount == 0) return 0;
  if (pictureCount == 1) return screenWidth - 24;
  if (pictureCount == 2) return (screenWidth - 24 - 3) * 0.5;
  return (screenWidth - 24 - 6) / 3;
}

double CirclePostRowHeight::tileHeight(std::size_t pictureCount, double screenWidth) {
  const double width = tileWidth(pictureCount, screenWidth);
  if (pictureCount == 1) return width * 332 / 672;
  if (pictureCount == 2) return width * 332 / 330;
  return width;
}

double CirclePostRowHeight::textHeight(const PlazaAnnounceModel& post, double screenWidth) {
  // One measuring label for every row.
  static auto* measuring = new std::shared_ptr<ui::Label>(ui::Label::create());
  ui::Label& label = **measuring;
  label.setFont(graphics::Font::systemFont(15));
  label.setNumberOfLines(4);
  label.setText(post.realContent());
  return label.sizeThatFits({screenWidth - 20, 0}).height;
}

double CirclePostRowHeight::rowHeight(const PlazaAnnounceModel& post, double withoutPictures) {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double text = textHeight(post, width);
  const std::size_t pictures = post.pictureCount();
  if (pictures == 0) return text + withoutPictures;
  return text + tileHeight(pictures, width) + kWithPictures;
}
