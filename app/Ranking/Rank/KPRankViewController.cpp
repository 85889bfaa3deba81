/*
 * Builds the pager's three period pages for one board and finds the board's title from its id. The
 * id has to be set before the pages are made, because each page receives it at that moment and a
 * later change here does not reach them.
 */
#include "app/Ranking/Rank/KPRankViewController.h"

#include <map>

#include "app/Ranking/Rank/KPMonthRankController.h"
#include "app/Ranking/Rank/KPTotalRankController.h"
#include "app/Ranking/Rank/KPWeekRankController.h"
#include "platform/foundation/Value.h"

std::shared_ptr<KPRankViewController> KPRankViewController::create() {
  return std::shared_ptr<KPRankViewController>(new KPRankViewController());
}

std::string KPRankViewController::boardTitle(const std::string& rank_id) {
  static const std::map<int, std::string> kTitles{{0, "人气榜"},  {1, "潜力榜"},  {4, "战力榜"},  {5, "土豪榜"},
                                                   {6, "点击榜"},  {31, "少女榜"}, {32, "少年榜"}, {33, "耽美榜"}};
  // Board 0 is a real entry, so an unset id is answered before the number lookup. An id of "32"
  // becomes 32 and gives 少年榜.
  if (rank_id.empty()) return "";
  const auto found = kTitles.find(foundation::intValue(foundation::Value(rank_id)));
  return found == kTitles.end() ? "" : found->second;
}

std::vector<std::shared_ptr<ui::ViewController>> KPRankViewController::makePages() {
  // The order must match tabTitles(): week, month, total.
  std::vector<std::shared_ptr<KPRankPageController>> pages{KPWeekRankController::create(),
                                                           KPMonthRankController::create(),
                                                           KPTotalRankController::create()};
  std::vector<std::shared_ptr<ui::ViewController>> result;
  for (const auto& page : pages) {
    page->setRank_id(_rank_id);
    page->setBarHeight(kBarHeight);
    result.push_back(page);
  }
  return result;
}
