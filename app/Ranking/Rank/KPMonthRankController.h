// The 月榜 page of the comic rank pager (get_type "1").
#pragma once

#include <memory>

#include "app/Ranking/Rank/KPRankPageController.h"

class KPMonthRankController : public KPRankPageController {
 public:
  static std::shared_ptr<KPMonthRankController> create() {
    return std::shared_ptr<KPMonthRankController>(new KPMonthRankController());
  }

 protected:
  KPMonthRankController() : KPRankPageController("1") {}
};
