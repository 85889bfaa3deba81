// The 周榜 page of the comic rank pager (get_type "0").
#pragma once

#include <memory>

#include "app/Ranking/Rank/KPRankPageController.h"

class KPWeekRankController : public KPRankPageController {
 public:
  static std::shared_ptr<KPWeekRankController> create() {
    return std::shared_ptr<KPWeekRankController>(new KPWeekRankController());
  }

 protected:
  KPWeekRankController() : KPRankPageController("0") {}
};
