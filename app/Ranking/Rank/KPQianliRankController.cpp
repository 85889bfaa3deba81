/*
 * One list screen serves two ranks, told apart by rank_id alone. The id must be set before the
 * view loads, because viewDidLoad derives the title and the request type from it.
 */
#include "app/Ranking/Rank/KPQianliRankController.h"

#include "app/Ranking/Rank/KPRankTableView.h"
#include "app/XFR/MHXfrNetworkAPI.h"

using foundation::Value;

std::shared_ptr<KPQianliRankController> KPQianliRankController::create() {
  return std::shared_ptr<KPQianliRankController>(new KPQianliRankController());
}

void KPQianliRankController::viewDidLoad() {
  const bool oneWeek = rank_id() == "0";
  _get_type = oneWeek ? "0" : "5";
  // This goes past KPRankListController::viewDidLoad, which would send the first request itself;
  // running both would ask for the first piece twice.
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  setATitleView(oneWeek ? "一周人气 (*^__^*)" : "潜力榜");
  createTableView();
  downloadComicInfoRankData();
}

void KPQianliRankController::configureTable(KPRankTableView& table) { table.setIsYiZhouRenQi(rank_id() == "0"); }

void KPQianliRankController::sendRequest(const std::string& start, MHXfrSuccessBlock success,
                                         MHXfrFailureBlock failure, bool showHUD) {
  MHXfrNetworkAPI::getComicRankByUserid(Value("0"), Value(rank_id()), Value(_get_type), Value(start), Value("0"),
                                        Value("0"), Value("0"), "", std::move(success), std::move(failure), showHUD);
}
