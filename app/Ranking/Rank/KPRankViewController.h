// One comic rank board over the tabs 周榜, 月榜 and 总榜, each a list page
// of the board. The title comes from the board's rank id (no title for an
// id it does not know).
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/Shared/ThreeTabPagerController.h"

class KPRankViewController : public ThreeTabPagerController {
 public:
  static std::shared_ptr<KPRankViewController> create();

  // "人气榜", "潜力榜", ... for the known ids, else "".
  static std::string boardTitle(const std::string& rank_id);

  const std::string& rank_id() const { return _rank_id; }
  void setRank_id(std::string rank_id) { _rank_id = std::move(rank_id); }

 protected:
  KPRankViewController() = default;

  std::string screenTitle() const override { return boardTitle(_rank_id); }
  std::array<std::string, 3> tabTitles() const override { return {"周榜", "月榜", "总榜"}; }
  std::vector<std::shared_ptr<ui::ViewController>> makePages() override;
  bool hasBarLine() const override { return false; }

 private:
  std::string _rank_id;
};
