// The readers who gave the most coins (土豪榜), for comics (isFromComic, on
// the comic API, ui "KPTuhaoRankVC") or for novels (the novel API, ui
// "NVTuhaoRankVC"). Each piece is signed over userid "0", start, ui and
// ui_id "0". A tap on a row opens the reader's home page.
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/Rank/KPRankListController.h"

class KPTuhaoRankController : public KPRankListController {
 public:
  static std::shared_ptr<KPTuhaoRankController> create();

  bool isFromComic() const { return _isFromComic; }
  void setIsFromComic(bool comic) { _isFromComic = comic; }

  void viewDidLoad() override;

 protected:
  KPTuhaoRankController() = default;

  void sendRequest(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure,
                   bool showHUD) override;
  void configureTable(KPRankTableView& table) override;
  double tableHeight() const override;
  void takeItems(const foundation::Value& items, bool replace) override;

 private:
  bool _isFromComic = false;
};
