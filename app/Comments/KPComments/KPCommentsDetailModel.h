// The reply record of the first-generation and novel reply lists.
#pragma once

#include <memory>

#include "app/Comments/TMComments/TMCommentsDetailModel.h"

class KPCommentsDetailModel : public TMCommentsDetailModel {
 public:
  static std::shared_ptr<KPCommentsDetailModel> initWithDic(const foundation::Value& item);
};
