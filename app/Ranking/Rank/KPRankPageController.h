// A page of the comic rank pager: one board (rank_id) for one period
// (get_type "0" week, "1" month, "6" total). Board "4" asks the book
// contribution rank and shows contribution rows; every other board asks
// its label rank, board "6" counting clicks. Every request sends userid "0".
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/Rank/KPRankListController.h"

class KPRankPageController : public KPRankListController {
 public:
  static constexpr const char* kContributionBoard = "4";
  static constexpr const char* kClickBoard = "6";

  const std::string& get_type() const { return _get_type; }

 protected:
  explicit KPRankPageController(std::string get_type) : _get_type(std::move(get_type)) {}

  void sendRequest(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure,
                   bool showHUD) override;
  void configureTable(KPRankTableView& table) override;

 private:
  const std::string _get_type;
};
