// The chapter-access gate: the class methods of the unlock sheet that decide
// whether a chapter may be read now or a download batch may start.
#include <cstdio>

#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

using foundation::Value;

namespace {

using FatherPtr = std::shared_ptr<ui::ViewController>;

// An id whose integer value is 0 counts as logged out.
bool gateUserLoggedIn() { return foundation::intValue(Value(UserManager::userid())) != 0; }

void gateSetFatherInteraction(const FatherPtr& fatherVC, bool enabled) {
  if (fatherVC) fatherVC->view()->setUserInteractionEnabled(enabled);
}

// Does nothing if either controller is null or the father is not in a navigation stack, so callers
// can pass a weak pointer's lock() result directly.
void gatePushReader(const FatherPtr& fatherVC, const FatherPtr& reader) {
  if (!fatherVC || !reader) return;
  if (auto navigation = fatherVC->navigationController()) navigation->pushViewController(reader, true);
}

void gateShowNetworkFailure() { HudHelpers::show(KPUnlockChapterViewController::kNetworkFailureText, 1); }

Value gateRechargeTiers() {
  Value tiers = Value::array();
  for (const std::string& tier : KPUnlockChapterViewController::rechargeTiers()) tiers.push_back(tier);
  return tiers;
}

// Seconds or fractions are not rounded here: 1000 - 940 gives "60.000000". The result may be zero
// or negative; the caller decides whether to use it.
std::string gateIntervalText(const Value& popData) {
  const double interval = foundation::doubleValue(popData, "charge_end") - foundation::doubleValue(popData, "cur_tt");
  char text[64];
  std::snprintf(text, sizeof text, "%f", interval);
  return text;
}

}  // namespace

// Built on first use and kept for the rest of the program, so the returned reference stays valid.
const std::vector<std::string>& KPUnlockChapterViewController::rechargeTiers() {
  static const std::vector<std::string> tiers = {"600", "3000", "5000", "9800", "19800", "51800"};
  return tiers;
}

// Tries the local download first, then asks the server, and opens the reader or an unlock sheet by
// the reply. completeHandler gets true when the chapter opens at once, or the sheet's result. It
// is not called when the request fails, the reply has a nonzero code or the login is declined, so
// callers must not count on hearing back.
void KPUnlockChapterViewController::checkChapterIsUnlock(const Value& chapter, const FatherPtr& fatherVC,
                                                         const FatherPtr& bookreadingVC,
                                                         GateHandler completeHandler) {
  // Keeps the user from starting a second check from this view while the first is running. The
  // offline path, the reply and the failure each turn it back on.
  gateSetFatherInteraction(fatherVC, false);
  const std::string bookID = foundation::stringValue(chapter, "bookID");
  const std::string chapterID = foundation::stringValue(chapter, "chapterID");

  // A downloaded chapter opens offline, whatever the server thinks of it.
  const auto pages = KPComicDownloader::selectDownLoadPicStateWithBid(bookID, chapterID);
  // Null and empty both mean there are no local pages, and the check goes on to the server.
  if (pages && !pages->empty()) {
    gatePushReader(fatherVC, bookreadingVC);
    gateSetFatherInteraction(fatherVC, true);
    if (completeHandler) completeHandler(true);
    return;
  }

  // Runs after this method may have returned, so it holds copies. fatherVC is held strongly here,
  // which keeps its view there to be enabled again.
  auto onReply = [chapter, fatherVC, bookreadingVC, completeHandler, chapterID](Value& reply) {
    gateSetFatherInteraction(fatherVC, true);
    const int code = foundation::intValue(reply, "code");
    if (!MHXfrReply::isCodeZero(reply)) {
      // Every nonzero code stops the check; the silent one does so without a message.
      if (code != kSilentChapterCode) gateShowNetworkFailure();
      return;
    }
    const Value& data = foundation::dictValue(reply, "data");
    const Value* popData = foundation::find(data, "pop_data");
    // Without a pop_data object there is nothing to ask the user, so the chapter opens. The unlock
    // message depends on is_reduce being present, not on its value.
    if (!popData || !popData->is_object()) {
      gatePushReader(fatherVC, bookreadingVC);
      if (foundation::hasKey(data, "is_reduce")) HudHelpers::show("解锁成功！", 1.5);
      if (completeHandler) completeHandler(true);
      return;
    }

    Value entry{{"chapterID", chapterID},
                {"chapterTitle", foundation::stringValue(chapter, "chapterTitle")},
                {"price", foundation::stringValue(*popData, "price")}};
    const std::string interval = gateIntervalText(*popData);
    // Only a remaining time of at least one goes to the sheet: "60.000000" is added, while
    // "0.400000" or a negative value leaves the key out.
    if (foundation::intValue(Value(interval)) >= 1) entry["interval"] = interval;
    Value param{{"bookInfo", Value{{"bookTitle", foundation::stringValue(chapter, "bookTitle")}}},
                {"chaptersInfo", Value::array({entry})},
                {"chargeInfo", gateRechargeTiers()}};

    if (gateUserLoggedIn()) {
      param["currentCoin"] = foundation::stringValue(*popData, "coin");
      const bool autoOn = foundation::boolValue(Value(foundation::stringValue(*popData, "is_auto")));
      const double discount = foundation::floatValue(Value(foundation::stringValue(*popData, "discount")));
      // The sheet's callback may come much later, so it does not keep the host controller alive.
      std::weak_ptr<ui::ViewController> weakFather = fatherVC;
      // The flag passed is the opposite of is_auto. In the callback completeHandler runs before
      // the reader is pushed, and the push also needs at least one id: success with an empty list
      // reports true but opens nothing.
      addInFatherVC(fatherVC, param, !autoOn, discount,
                    [weakFather, bookreadingVC, completeHandler](bool success, const std::vector<std::string>& ids) {
                      if (completeHandler) completeHandler(success);
                      if (success && !ids.empty()) gatePushReader(weakFather.lock(), bookreadingVC);
                    });
      return;
    }
    param["currentCoin"] = "0";
    std::weak_ptr<ui::ViewController> weakFather = fatherVC;
    // After a login the whole check starts again, since the request carries the user id and the
    // reply may differ for the new user. If the father is gone by then, it ends quietly.
    noAccountAddInFatherVC(fatherVC, param, [chapter, weakFather, bookreadingVC, completeHandler](bool loggedIn) {
      if (!loggedIn) return;
      if (auto father = weakFather.lock()) checkChapterIsUnlock(chapter, father, bookreadingVC, completeHandler);
    });
  };
  auto onFailure = [fatherVC](const net::NetError&) {
    gateSetFatherInteraction(fatherVC, true);
    gateShowNetworkFailure();
  };
  MHXfrNetworkAPI::getChapterByRequestUrl(MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_chapter",
                                          Value(UserManager::userid()), Value(chapterID), onReply, onFailure, true);
}

// Gathers the chapters that need unlocking and offers them in one sheet. With none, the download
// may start at once; a logged-out user gets the login sheet; otherwise the sale information is
// fetched first. Unlike checkChapterIsUnlock, a failed request or a nonzero code reports false to
// completeHandler. A declined login still reports nothing.
void KPUnlockChapterViewController::downLoadWithChapterModels(const ChapterModels& chapterModels,
                                                              const Value& bookInfo, const FatherPtr& fatherVC,
                                                              GateHandler completeHandler) {
  gateSetFatherInteraction(fatherVC, false);
  Value entries = Value::array();
  for (const auto& model : chapterModels) {
    if (!model) continue;
    const unsigned status = model->lockStatus();
    // Limited-free chapters are gathered along with the locked ones; other states and null models
    // are left out.
    if (status != KPChapterLockStatusLocked && status != KPChapterLockStatusLimitedFree) continue;
    const auto chapter = std::dynamic_pointer_cast<KPChapterProtocol>(model);
    // A model that is not a KPChapterProtocol still gets an entry, with empty id and title,
    // because the price comes from the model itself.
    entries.push_back(Value{{"chapterID", chapter ? chapter->chapterID() : std::string()},
                            {"chapterTitle", chapter ? chapter->chapterTitle() : std::string()},
                            {"price", model->price()}});
  }
  // Also covers an empty chapter list, so the code further down can rely on at least one model.
  if (entries.empty()) {
    if (completeHandler) completeHandler(true);
    gateSetFatherInteraction(fatherVC, true);
    return;
  }

  Value param{{"bookInfo", bookInfo}, {"chaptersInfo", entries}, {"chargeInfo", gateRechargeTiers()}};
  std::weak_ptr<ui::ViewController> weakFather = fatherVC;
  if (!gateUserLoggedIn()) {
    param["currentCoin"] = "0";
    // Captures the full list rather than the entries, so that after the login they are gathered
    // anew from each model's lock status at that time.
    noAccountAddInFatherVC(fatherVC, param, [chapterModels, bookInfo, weakFather, completeHandler](bool loggedIn) {
      if (!loggedIn) return;
      if (auto father = weakFather.lock()) downLoadWithChapterModels(chapterModels, bookInfo, father, completeHandler);
    });
    // No request is sent on this path, so no reply would turn interaction back on.
    gateSetFatherInteraction(fatherVC, true);
    return;
  }

  // The book of the whole list's first model, bought or not.
  const auto first = std::dynamic_pointer_cast<KPChapterProtocol>(chapterModels.front());
  // A null first model, or one that is not a KPChapterProtocol, leaves the book id empty.
  const std::string bookID = first ? first->bookID() : std::string();
  // mutable, because the captured copy of param is completed with the coin balance from the reply
  // before it goes to the sheet.
  auto onReply = [param, fatherVC, completeHandler](Value& reply) mutable {
    gateSetFatherInteraction(fatherVC, true);
    if (!MHXfrReply::isCodeZero(reply)) {
      gateShowNetworkFailure();
      if (completeHandler) completeHandler(false);
      return;
    }
    const Value& data = foundation::dictValue(reply, "data");
    param["currentCoin"] = foundation::stringValue(data, "coin");
    const bool autoOn = foundation::boolValue(data, "is_auto");
    // Only the sheet's success flag is passed on; the list of ids is not used for a batch.
    addInFatherVC(fatherVC, param, !autoOn, foundation::doubleValue(data, "discount"),
                  [completeHandler](bool success, const std::vector<std::string>&) {
                    if (completeHandler) completeHandler(success);
                  });
  };
  auto onFailure = [fatherVC, completeHandler](const net::NetError&) {
    gateSetFatherInteraction(fatherVC, true);
    gateShowNetworkFailure();
    if (completeHandler) completeHandler(false);
  };
  MHXfrNetworkAPI::getBookUnlockSaleInfo(Value(bookID), Value(UserManager::userid()), onReply, onFailure, true);
}
