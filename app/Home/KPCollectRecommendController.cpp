/*
 * Supplies the comic parts of a list of picks that can be collected: how picks are requested,
 * kept, drawn and opened, and where a collected comic is stored. The steps are overrides for
 * CollectRecommendControllerBase, and the row number is the index into _dataArray in all of them.
 * Collecting and uncollecting each have a request half and a store half, and the store halves
 * change both the database and the shared collection list, so the two must be kept alike.
 */
#include "app/Home/KPCollectRecommendController.h"

#include "app/General/User/UserManager.h"
#include "app/Home/HomeBookRoute.h"
#include "app/Home/HomeLists.h"
#include "app/Shared/BookLists/KPCollectRecommendModel.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<KPCollectRecommendController> KPCollectRecommendController::create() {
  return std::shared_ptr<KPCollectRecommendController>(new KPCollectRecommendController());
}

KPCollectRecommendController::KPCollectRecommendController()
    : CollectRecommendControllerBase(Kind{kCacheType, kLoadFinishNotification, "KPCollectRecommended", false}) {}

void KPCollectRecommendController::addPick(const Value& item) {
  // Picks keep the order in which they are added, and that order is the order of the rows.
  _dataArray.push_back(KPCollectRecommendModel::initWithDic(item));
}

std::shared_ptr<KPCollectRecommendCell> KPCollectRecommendController::makePickCell(const std::string& identifier) const {
  return KPCollectRecommendCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
}

void KPCollectRecommendController::showPick(KPCollectRecommendCell& cell, std::size_t row) {
  // There is no range test here: the row must be below pickCount().
  cell.setModel(_dataArray[row]);
}

void KPCollectRecommendController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Tested because the picks can be cleared and filled again, so a tapped row need not exist any
  // longer.
  if (row < _dataArray.size()) HomeBookRoute::openBook(_dataArray[row]->bookDictionary(), sharedController());
}

void KPCollectRecommendController::requestPicks(const std::string& start, bool isShowHUD, MHXfrSuccessBlock onReply,
                                                MHXfrFailureBlock onFailure) {
  MHXfrNetworkAPI::getCollectRecommendListByUserid(Value(UserManager::userid()), Value(start), Value("0"), Value("0"),
                                                   "", std::move(onReply), std::move(onFailure), isShowHUD);
}

// The failure handler is empty, so the caller hears only of replies; a request that fails in the
// network passes without a call.
void KPCollectRecommendController::requestCollect(const Pick& pick, const std::string& userid,
                                                  MHXfrSuccessBlock onReply) {
  MHXfrNetworkAPI::addComicCollectByUserid(Value(userid), Value(pick->bookid), Value("0"), Value("0"), "",
                                           std::move(onReply), [](const net::NetError&) {}, true);
}

void KPCollectRecommendController::requestUncollect(const Pick& pick, const std::string& userid,
                                                    MHXfrSuccessBlock onReply) {
  MHXfrNetworkAPI::delComicCollectByUserid(Value(userid), Value(pick->bookid), Value("0"), Value("0"), "",
                                           std::move(onReply), [](const net::NetError&) {}, true);
}

// Stores the comic from the pick's own fields; the reply is not read.
void KPCollectRecommendController::storeCollected(const Pick& pick, const std::string& userid,
                                                  const Value& /*reply*/) {
  auto item = std::make_shared<BookCaseItem>();
  item->bid = pick->bookid;
  item->userid = userid;
  item->thumb = pick->thumb;
  item->title = pick->title;
  item->view_type = pick->view_type;
  item->bpush = "1";
  DataBase& dataBase = DataBase::sharedDataBase();
  // Deleting first keeps a comic that is collected twice from having two records for the same
  // user.
  dataBase.deleteCollectUserDataWithBid(item->bid, userid);
  dataBase.addCollectUserDataWithItem(*item);
  MyCollectInfoMgr::shareInstance().addMhCollectArray(item, true);
}

// Takes the comic out of both places that storeCollected fills: the database by book and user, the
// shared list by book alone.
bool KPCollectRecommendController::storeUncollected(const Pick& pick, const std::string& userid) {
  DataBase::sharedDataBase().deleteCollectUserDataWithBid(pick->bookid, userid);
  MyCollectInfoMgr::shareInstance().delMhCollectArrayByBookid(pick->bookid);
  return true;
}

// This flag lives in the shared manager and not in this list, so clearing it holds for the whole
// app.
void KPCollectRecommendController::markShelfSeen() { MyCollectInfoMgr::shareInstance().isMHUpdate().set(false); }

void KPCollectRecommendController::showOfflineToast() { HomeLists::showNetworkToast(); }
