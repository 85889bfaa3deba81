// A page of the novel rank pager: one board (homeRankModel) for one period.
// The contribution board ("4") asks the contribution rank, every other
// board its label rank; a reply counts only when its "get_type" is the
// period the page accepts. A pull-down asks the first piece again, a
// pull-up the next one from the kept "end"; a piece ending at 0 is the last.
//
//   page                 contribution  label  home  accepted
//   NVRankDayController  "0"           "0"    "0"   any
//   NVRankWeekController "1"           "1"    "1"   1
//   NVRankTotalController "6"          "2"    "1"   6 / 2
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class NVHomeRankModel;
class NVRankModel;
class NVRankTableView;

class NVRankPageController : public FatherViewController {
 public:
  struct Period {
    std::string contributionType;
    std::string labelType;
    std::string labelHome;
    std::optional<int> acceptedContribution;  // none: any
    std::optional<int> acceptedLabel;
  };
  static constexpr const char* kContributionBoard = "4";

  static std::shared_ptr<NVRankPageController> create(Period period);

  const std::shared_ptr<NVHomeRankModel>& homeRankModel() const { return _homeRankModel; }
  void setHomeRankModel(std::shared_ptr<NVHomeRankModel> board) { _homeRankModel = std::move(board); }
  double barHeight() const { return _barHeight; }
  void setBarHeight(double height) { _barHeight = height; }
  bool isYiZhouRenQi() const { return _isYiZhouRenQi; }
  void setIsYiZhouRenQi(bool on) { _isYiZhouRenQi = on; }
  const foundation::Value& end() const { return _end; }
  const std::shared_ptr<NVRankTableView>& tableView() const { return _tableView; }
  const Period& period() const { return _period; }

  void viewDidLoad() override;
  void downloadBookInfoRankData();
  void downloadMoreBookInfoRankData();

 protected:
  explicit NVRankPageController(Period period) : _period(std::move(period)) {}

 private:
  bool isContribution() const;
  bool accepts(const foundation::Value& reply) const;
  void sendRequest(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure, bool showHUD);
  // A failed, refused or unreadable piece: the first with no rows shows the
  // failure in the page, a later one the retry at the list's end.
  void pieceFailed(const std::string& serverMessage, bool first);
  void firstPieceArrived(const foundation::Value& reply);
  void nextPieceArrived(const foundation::Value& reply);

  const Period _period;
  std::shared_ptr<NVHomeRankModel> _homeRankModel;
  double _barHeight = 0;
  bool _isYiZhouRenQi = false;
  foundation::Value _end;
  std::shared_ptr<NVRankTableView> _tableView;
};
