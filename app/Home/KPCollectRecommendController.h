// The comic picks shown in place of an empty comic bookcase (see
// CollectRecommendControllerBase): after collecting, the hand-over posts
// "collectComicLoadFinish", so the comic bookcase page rebuilds its list.
// While the network state is not yet known the list waits.
//
// The bookcase tab creates it, lays its view over the comic page and calls
// viewWillAppear each time it shows the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Shared/BookLists/CollectRecommendControllerBase.h"

class KPCollectRecommendController : public CollectRecommendControllerBase {
 public:
  static constexpr const char* kCacheType = "comic";
  static constexpr const char* kLoadFinishNotification = "collectComicLoadFinish";

  static std::shared_ptr<KPCollectRecommendController> create();

  const std::vector<std::shared_ptr<KPCollectRecommendModel>>& dataArray() const { return _dataArray; }

  // ui::TableViewDelegate
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  KPCollectRecommendController();

  std::size_t pickCount() const override { return _dataArray.size(); }
  Pick pickAt(std::size_t row) const override { return _dataArray[row]; }
  void clearPicks() override { _dataArray.clear(); }
  void addPick(const foundation::Value& item) override;
  std::shared_ptr<KPCollectRecommendCell> makePickCell(const std::string& identifier) const override;
  void showPick(KPCollectRecommendCell& cell, std::size_t row) override;
  void requestPicks(const std::string& start, bool isShowHUD, MHXfrSuccessBlock onReply,
                    MHXfrFailureBlock onFailure) override;
  void requestCollect(const Pick& pick, const std::string& userid, MHXfrSuccessBlock onReply) override;
  void requestUncollect(const Pick& pick, const std::string& userid, MHXfrSuccessBlock onReply) override;
  void storeCollected(const Pick& pick, const std::string& userid, const foundation::Value& reply) override;
  bool storeUncollected(const Pick& pick, const std::string& userid) override;
  void markShelfSeen() override;
  void showOfflineToast() override;

 private:
  std::vector<std::shared_ptr<KPCollectRecommendModel>> _dataArray;
};
