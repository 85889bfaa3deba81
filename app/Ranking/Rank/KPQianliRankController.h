// A comic rank list of its own: the potential rank (rank_id "1", get_type
// "5", "潜力榜") or the one-week popularity list (rank_id "0", get_type "0",
// "一周人气 (*^__^*)", at most 50 rows). A failed or refused piece shows the
// offline toast.
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/Rank/KPRankListController.h"

class KPQianliRankController : public KPRankListController {
 public:
  static std::shared_ptr<KPQianliRankController> create();

  const std::string& get_type() const { return _get_type; }

  void viewDidLoad() override;

 protected:
  KPQianliRankController() = default;

  void sendRequest(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure,
                   bool showHUD) override;
  void configureTable(KPRankTableView& table) override;

 private:
  std::string _get_type;
};
