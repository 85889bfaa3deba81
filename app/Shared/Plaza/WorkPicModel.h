// One picture of a work, post or comment: its id, page,
// address and size, all as text as the reply gives them. For a work's
// pictures picThumbURL is a path under the work's image-server base, for a
// comment's a complete address. Width and height matter only as a ratio;
// pictureHeight() gives the drawn height of a width, with a fallback for a
// picture that has no usable size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class WorkPicModel {
 public:
  // The height of a picture of no usable size, as a share of its drawn
  // width: a square.
  static constexpr double kFallbackRatio = 1.0;

  static std::shared_ptr<WorkPicModel> create() { return std::make_shared<WorkPicModel>(); }
  // "id", "page", "thumb", "w", "h" of one picture object; a missing key (or
  // null) leaves its field empty, a number is kept as its text.
  static std::shared_ptr<WorkPicModel> initDataWithDic(const foundation::Value& dic);
  // One record for each object of a reply list, in its order; none for an
  // empty or absent list.
  static std::vector<std::shared_ptr<WorkPicModel>> listWithArray(const foundation::Value& array);

  // The height of the picture drawn at this width: width × h / w, or width ×
  // kFallbackRatio when w or h is not above 0 or the height they give is not
  // a finite number above 0.
  double pictureHeight(double width) const;
  // Whether w and h are both above 0 as integers.
  bool hasUsableSize() const;

  std::string picID;
  std::string picPage;
  std::string picThumbURL;
  std::string picWidth;
  std::string picHeight;
};
