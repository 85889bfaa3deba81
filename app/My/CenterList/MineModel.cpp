/*
 * Turns dictionaries into rows for the My page and collected books into the uniform dictionaries
 * that a row's dataArray holds, which MineCollectionCell reads by the same keys.
 */
#include "app/My/CenterList/MineModel.h"

#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/ThirdPart/BookCaseItem.h"

std::shared_ptr<MineModel> MineModel::initWithDic(const foundation::Value& dic) {
  auto model = std::make_shared<MineModel>();
  // An absent key leaves the field's default, so is_new stays "0" when the dictionary does not
  // name it.
  const auto fill = [&dic](const char* key, std::string& field) {
    if (foundation::hasKey(dic, key)) field = foundation::stringValue(dic, key);
  };
  fill("logo", model->logo);
  fill("title", model->title);
  fill("is_new", model->is_new);
  fill("detail", model->detail);
  fill("detailImage", model->detailImage);
  fill("detailNumber", model->detailNumber);
  for (const foundation::Value& item : foundation::arrayValue(dic, "dataArray")) model->dataArray.push_back(item);
  return model;
}

foundation::Value MineModel::bookOf(const BookCaseItem& comic) {
  return {{"bid", comic.bid}, {"title", comic.title}, {"thumb", comic.thumb}, {"view_type", comic.view_type}};
}

// Novels get a fixed view_type, so both kinds of book carry the same four keys.
foundation::Value MineModel::bookOf(const NVCaseModel& novel) {
  return {{"bid", foundation::stringValue(novel.bid)},
          {"title", foundation::stringValue(novel.title)},
          {"thumb", foundation::stringValue(novel.thumb)},
          {"view_type", "0"}};
}
