/*
 * Turns picture records from a reply into models and derives the drawn height from their text
 * sizes.
 */
#include "app/Shared/Plaza/WorkPicModel.h"

#include <cmath>

#include "app/Shared/Plaza/Model/WorkRecordText.h"

std::shared_ptr<WorkPicModel> WorkPicModel::initDataWithDic(const foundation::Value& dic) {
  auto model = create();
  model->picID = workrecord::text(dic, "id");
  model->picPage = workrecord::text(dic, "page");
  model->picThumbURL = workrecord::text(dic, "thumb");
  model->picWidth = workrecord::text(dic, "w");
  model->picHeight = workrecord::text(dic, "h");
  return model;
}

std::vector<std::shared_ptr<WorkPicModel>> WorkPicModel::listWithArray(const foundation::Value& array) {
  return workrecord::list<WorkPicModel>(array);
}

bool WorkPicModel::hasUsableSize() const {
  return workrecord::integer(picWidth) > 0 && workrecord::integer(picHeight) > 0;
}

// A picture of 600 by 400 drawn 300 wide is 300 × 400 / 600 = 200 high.
double WorkPicModel::pictureHeight(double width) const {
  const double w = workrecord::number(picWidth);
  const double h = workrecord::number(picHeight);
  if (w <= 0 || h <= 0) return width * kFallbackRatio;
  // A size beyond the range of numbers draws no picture at all.
  const double height = width * h / w;
  // Huge sizes can overflow to infinity or give NaN, and tiny ones can round to 0; each would
  // break a layout, so the fallback square replaces them.
  return std::isfinite(height) && height > 0 ? height : width * kFallbackRatio;
}
