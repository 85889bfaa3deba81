/*
 * Supplies the board-dependent parts of a comic rank list: the kind of row the table draws and the
 * request that fetches a piece. Both choices read rank_id(), so the board must be set before
 * either hook runs.
 */
#include "app/Ranking/Rank/KPRankPageController.h"

#include "app/Ranking/Rank/KPRankTableView.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrRequestBuilder.h"

using foundation::Value;

void KPRankPageController::configureTable(KPRankTableView& table) {
  table.setIsZhanliRank(rank_id() == kContributionBoard);
  table.setIsDianJiRank(rank_id() == kClickBoard);
}

void KPRankPageController::sendRequest(const std::string& start, MHXfrSuccessBlock success,
                                       MHXfrFailureBlock failure, bool showHUD) {
  if (rank_id() == kContributionBoard) {
    // The contribution request carries no board id; start is its second argument here but the
    // fourth in the label rank call.
    const std::string url =
        MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "app/?c=PayRank&a=get_book_contribute_rank";
    MHXfrNetworkAPI::getBookContributeRankByUserid(Value("0"), Value(start), Value(_get_type), Value("0"), Value("0"),
                                                   url, std::move(success), std::move(failure), showHUD);
    // Both callbacks have been moved from by now, so falling through would hand empty ones to a
    // second request.
    return;
  }
  MHXfrNetworkAPI::getComicRankByUserid(Value("0"), Value(rank_id()), Value(_get_type), Value(start), Value("0"),
                                        Value("0"), Value("0"), "", std::move(success), std::move(failure), showHUD);
}
