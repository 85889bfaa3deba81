// The height of a post row: the post text at most four lines of the system
// font 15 at the screen width less 20, the picture strip and the fixed
// parts, which differ by list.
#pragma once

#include <cstddef>

class PlazaAnnounceModel;
class RowHeightCache;

class CirclePostRowHeight {
 public:
  // The fixed parts of a row without pictures on the hot list, on the
  // circle page and on the my-posts and tag lists; with pictures every list
  // adds kWithPictures.
  static constexpr double kHotWithoutPictures = 126;
  static constexpr double kCircleWithoutPictures = 128;
  static constexpr double kOwnWithoutPictures = 138;
  static constexpr double kWithPictures = 138;

  // The tile width and height of a strip of n pictures at screen width w.
  static double tileWidth(std::size_t pictureCount, double screenWidth);
  static double tileHeight(std::size_t pictureCount, double screenWidth);
  // The post text's height as the row shows it.
  static double textHeight(const PlazaAnnounceModel& post, double screenWidth);
  static double rowHeight(const PlazaAnnounceModel& post, double withoutPictures);
  // The same with the post text's height kept in a list's cache, measured
  // again only when the text or the screen width changes.
  static double rowHeight(const PlazaAnnounceModel& post, double withoutPictures, RowHeightCache& kept);
};
