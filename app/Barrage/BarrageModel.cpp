/*
 * Fills a model by passing seven keys of the element through the same string conversion; the
 * fields are independent, so a missing one does not affect the others.
 */
#include "app/Barrage/BarrageModel.h"

std::shared_ptr<BarrageModel> BarrageModel::initDataWithDic(const foundation::Value& element) {
  auto model = std::shared_ptr<BarrageModel>(new BarrageModel());
  model->comic_id = foundation::stringValue(element, "comic_id");
  model->content = foundation::stringValue(element, "content");
  model->barrageID = foundation::stringValue(element, "id");
  model->imgid = foundation::stringValue(element, "imgid");
  model->nickname = foundation::stringValue(element, "nickname");
  model->rgb = foundation::stringValue(element, "rgb");
  model->time = foundation::stringValue(element, "time");
  return model;
}
