/*
 * Loads the coin-spending rank for comics or novels and puts the readers into the table's own
 * array. Opening the screen creates the table before the first download, since arriving items are
 * written straight into that table. The comic or novel choice affects the host, the ui value and
 * the signature, so it must be set before the screen loads.
 */
#include "app/Ranking/Rank/KPTuhaoRankController.h"

#include "app/Ranking/Rank/KPRankTableView.h"
#include "app/Ranking/RankingRows.h"
#include "app/Shared/BookLists/KPTuhaoRankModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrRequestBuilder.h"
#include "app/XFR/QuickAsy.h"

using foundation::Value;

std::shared_ptr<KPTuhaoRankController> KPTuhaoRankController::create() {
  return std::shared_ptr<KPTuhaoRankController>(new KPTuhaoRankController());
}

void KPTuhaoRankController::viewDidLoad() {
  // Calls FatherViewController directly, past KPRankListController, so the table and the first
  // download are started here.
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  if (rank_id() == "5") setATitleView("土豪榜");
  createTableView();
  downloadComicInfoRankData();
}

double KPTuhaoRankController::tableHeight() const { return RankingRows::screenHeight() - 64; }

void KPTuhaoRankController::configureTable(KPRankTableView& table) { table.setIsTuhaoRank(true); }

void KPTuhaoRankController::sendRequest(const std::string& start, MHXfrSuccessBlock success,
                                        MHXfrFailureBlock failure, bool showHUD) {
  const std::string ui = _isFromComic ? "KPTuhaoRankVC" : "NVTuhaoRankVC";
  // The signature covers the same userid, start, ui and ui_id values that the request sends below;
  // a change to one has to be made in both places.
  const std::string sign = QuickAsy::getSign(Value{{"userid", "0"}, {"start", start}, {"ui", ui}, {"ui_id", "0"}});
  const std::string url =
      _isFromComic ? MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "app/?c=PayRank&a=get_user_coin_rank"
                   : MHXfrRequestBuilder::baseURL(MHXfrServer::novel) + "/app/?c=PayRank&a=get_user_coin_rank";
  MHXfrNetworkAPI::getUserCoinRankByUserid(Value("0"), Value(start), Value(sign), Value(ui), Value("0"), url,
                                           std::move(success), std::move(failure), showHUD);
}

void KPTuhaoRankController::takeItems(const Value& items, bool replace) {
  auto& rows = tableView()->tuhaoArray();
  // A replacing load empties the list first, so an empty reply leaves no rows; otherwise the new
  // readers follow those already there.
  if (replace) rows.clear();
  for (const Value& item : items) rows.push_back(KPTuhaoRankModel::modelWithDictionary(item));
}
