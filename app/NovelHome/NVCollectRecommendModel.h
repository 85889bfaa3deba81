// A novel of the collect-recommend list: the pick's fields (see
// KPCollectRecommendModel), the large cover, and the whole reply item,
// which the detail page opens with and the kept-novel folder stores.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/Shared/BookLists/KPCollectRecommendModel.h"
#include "platform/foundation/Value.h"

class NVCollectRecommendModel : public KPCollectRecommendModel {
 public:
  static std::shared_ptr<NVCollectRecommendModel> initWithDic(const foundation::Value& dic);

  void setValueForKey(std::string_view key, const foundation::Value& value) override;

  std::string thumb_big;
  foundation::Value infoDic = foundation::Value::object();

 protected:
  NVCollectRecommendModel() = default;
};
