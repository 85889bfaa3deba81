#include "app/NovelHome/NVCollectRecommendController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/NovelHome/NVCollectRecommendCell.h"
#include "app/NovelHome/NVCollectRecommendModel.h"
#include "app/Shared/BookLists/NVDetailOpening.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

void nvCollectRecommendEvent(const std::string& event, const std::string& key, const std::string& value) {
  AnalyticsEvents::kp_eventPV(event + "_pv", event + "_uv", Value{{key, value}});
}

// Every pick of this list is a novel's.
std::shared_ptr<NVCollectRecommendModel> novelPick(const std::shared_ptr<KPCollectRecommendModel>& pick) {
  return std::static_pointer_cast<NVCollectRecommendModel>(pick);
}

}  // namespace

std::shared_ptr<NVCollectRecommendController> NVCollectRecommendController::create() {
  return std::shared_ptr<NVCollectRecommendController>(new NVCollectRecommendController());
}

NVCollectRecommendController::NVCollectRecommendController()
    : CollectRecommendControllerBase(Kind{kCacheType, kLoadFinishNotification, "NVCollectRecommended", true}) {}

CollectRecommendControllerBase::Pick NVCollectRecommendController::pickAt(std::size_t row) const {
  return _dataArray[row];
}

void NVCollectRecommendController::addPick(const Value& item) {
  auto model = NVCollectRecommendModel::initWithDic(item);
  model->infoDic = item;
  _dataArray.push_back(model);
}

std::shared_ptr<KPCollectRecommendCell> NVCollectRecommendController::makePickCell(const std::string& identifier) const {
  return NVCollectRecommendCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
}

void NVCollectRecommendController::showPick(KPCollectRecommendCell& cell, std::size_t row) {
  static_cast<NVCollectRecommendCell&>(cell).setNvModel(_dataArray[row]);
}

void NVCollectRecommendController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return;
  const auto model = _dataArray[row];
  NVDetailOpening::pushDetail(model->bookid, model->infoDic, sharedController());
  nvCollectRecommendEvent("event_collection_recommend_novel_weizhi_production", "点击收藏推荐页作品_小说_位置",
                          "点击收藏推荐页作品_小说_位置_" + std::to_string(indexPath.row + 1));
  nvCollectRecommendEvent("event_collection_recommend_novel_id_production", "点击收藏推荐页作品_小说_小说id",
                          "点击收藏推荐页作品_小说_小说id_" + model->bookid + "_" + model->title);
}

void NVCollectRecommendController::requestPicks(const std::string& start, bool isShowHUD, MHXfrSuccessBlock onReply,
                                                MHXfrFailureBlock onFailure) {
  NVXfrNetworkAPI::getCollectRecommendByUserid(Value(UserManager::userid()), Value(start), Value("0"), Value("0"),
                                               std::move(onReply), std::move(onFailure), isShowHUD);
}

void NVCollectRecommendController::requestCollect(const Pick& pick, const std::string& userid,
                                                  MHXfrSuccessBlock onReply) {
  NVXfrNetworkAPI::addCollectByUserid(Value(userid), Value(pick->bookid), Value("0"), Value("0"), std::move(onReply),
                                      [](const net::NetError&) {}, true);
}

void NVCollectRecommendController::requestUncollect(const Pick& pick, const std::string& userid,
                                                    MHXfrSuccessBlock onReply) {
  NVXfrNetworkAPI::delCollectByUserid(Value(userid), Value("[" + pick->bookid + "]"), Value("0"), Value("0"),
                                      std::move(onReply), [](const net::NetError&) {}, true);
}

void NVCollectRecommendController::storeCollected(const Pick& pick, const std::string& userid, const Value& reply) {
  const auto model = novelPick(pick);
  auto record = NVCaseModel::modelWithDict(foundation::dictValue(reply, "data"));
  record->updatetime = "0";
  NVDataBase::dataBase().addNVDataWithBook(*record, userid);
  NVNovelDownloader::addCollectionByBookID(model->bookid, model->infoDic);
  record->setValuesForKeysWithDictionary(model->infoDic);
  record->userid = userid;
  MyCollectInfoMgr::shareInstance().addNVCollectArray(record, true);
}

bool NVCollectRecommendController::storeUncollected(const Pick& pick, const std::string& userid) {
  if (!NVDataBase::dataBase().deleteNVDataWithBookId(pick->bookid, userid)) return false;
  MyCollectInfoMgr::shareInstance().delNVCollectArrayByBookid(pick->bookid);
  NVNovelDownloader::deleteCollectionByBookID(pick->bookid);
  return true;
}

void NVCollectRecommendController::didCollect(const Pick& pick) {
  nvCollectRecommendEvent("event_collection_recommend_novel_weizhi_button", "点击收藏推荐页收藏按钮_小说_位置",
                          "点击收藏推荐页收藏按钮_小说_位置_" + std::to_string(pick->index + 1));
  nvCollectRecommendEvent("event_collection_recommend_novel_id_button", "点击收藏推荐页收藏按钮_小说_小说id",
                          "点击收藏推荐页收藏按钮_小说_小说id_" + pick->bookid + "_" + pick->title);
}

void NVCollectRecommendController::markShelfSeen() { MyCollectInfoMgr::shareInstance().isNVUpdate().set(false); }

void NVCollectRecommendController::showOfflineToast() {
  UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
}
