// The views the comic and novel detail pages' fans blocks build alike: the
// title with the total, the row of fan avatars with its arrow and hairline,
// the rewards strip, and the text and age of an award row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

class AwardListModel;
namespace ui {
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace ui

class FansBlockViews {
 public:
  static constexpr const char* kTitle = "粉丝贡献榜";
  static constexpr std::size_t kFansShown = 6;

  // The title "粉丝贡献榜" and, beside it, "总战力" and the total in bold
  // ("0" when absent); returns the total's label.
  static std::shared_ptr<ui::Label> addTitle(ui::View& block, const std::string& totalContribute);
  // The avatars of the first six fans, side wide, along the row.
  static std::vector<std::shared_ptr<ui::ImageView>> addAvatars(ui::View& row, const std::vector<foundation::Value>& fans,
                                                                double side);
  // The disabled "more" arrow at arrowY and a hairline tagged lineTag at the
  // row's bottom.
  static void addArrowAndLine(ui::View& row, double width, double arrowY, long lineTag);
  // The white strip the rewards roll in.
  static std::shared_ptr<ui::ScrollView> makeStrip(const foundation::Rect& frame);
  // An award's "用户… 送了 …x…" and its age, right of its picture of side
  // `side` at (pictureMaxX, y); now in whole seconds since 1970.
  static void addAwardText(ui::View& strip, const AwardListModel& award, double pictureMaxX, double y, double width,
                           double side, std::int64_t now);
};
