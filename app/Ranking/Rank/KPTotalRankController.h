// The 总榜 page of the comic rank pager (get_type "6").
#pragma once

#include <memory>

#include "app/Ranking/Rank/KPRankPageController.h"

class KPTotalRankController : public KPRankPageController {
 public:
  static std::shared_ptr<KPTotalRankController> create() {
    return std::shared_ptr<KPTotalRankController>(new KPTotalRankController());
  }

 protected:
  KPTotalRankController() : KPRankPageController("6") {}
};
