/*
 * Keeps the most recently opened novel first and announces whether recommendations should take the
 * place of an empty grid. Opening a novel starts the reader, moves the novel to the front of both
 * the grid's list and the manager's, and reports the opening to the server. The server's reply
 * then brings the hit time into the database and the manager's matching entry.
 */
#include "app/BookCase/NVCollectionCollectionView.h"

#include <algorithm>

#include "app/BookCase/NVReaderOpening.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

std::shared_ptr<NVCollectionCollectionView> NVCollectionCollectionView::create(
    const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout) {
  std::shared_ptr<NVCollectionCollectionView> grid(new NVCollectionCollectionView(frame, nullptr));
  grid->setCollectionViewLayout(std::move(layout));
  grid->setupGrid(0);
  return grid;
}

// Recommendations show only when the list is empty and the last sync did not fail; an empty list
// after a failure posts the hidden notification.
void NVCollectionCollectionView::didCountItems() {
  const bool showsPicks = dataArray().empty() && !_syncFailed;
  foundation::NotificationCenter::defaultCenter().post(showsPicks ? kShowRecommendNotification
                                                                  : kHiddenRecommendNotification);
}

void NVCollectionCollectionView::openItem(const std::shared_ptr<NVCaseModel>& model, long /*index*/) {
  if (_selectCollectBlock) _selectCollectBlock(model);
  const std::string bid = foundation::stringValue(model->bid);
  NVReaderOpening::open(NVReaderOpening::forBook(bid, model->title, model->thumb), viewController());
  // A reference to the grid's own list, so the reorder happens in place: opening C in A, B, C
  // leaves C, A, B.
  auto& items = dataArray();
  std::erase(items, model);
  items.insert(items.begin(), model);
  MyCollectInfoMgr::shareInstance().setNvCollectInfoArray(items);
  hitUserCollectionDataWithBid(bid);
}

void NVCollectionCollectionView::hitUserCollectionDataWithBid(const std::string& bid) {
  const std::string userid = UserManager::userid();
  if (foundation::intValue(Value(userid)) <= 0) return;
  NVXfrNetworkAPI::hitCollectByUserid(
      Value(userid), Value(bid), Value("0"), Value("0"),
      [userid, bid](Value& reply) {
        // The handler captures only the two ids, not the grid, so it can still store the time
        // after the grid is gone.
        if (!MHXfrReply::isCodeZero(reply)) return;
        const Value* time = foundation::find(foundation::dictValue(reply, "data"), "time");
        const Value hitTime = time ? *time : Value();
        NVDataBase::dataBase().updataWithCollectWithBidAndHitTime(bid, userid, foundation::stringValue(hitTime));
        auto& manager = MyCollectInfoMgr::shareInstance();
        // Stops at the first entry with this id; a novel no longer in the array is skipped.
        for (const auto& entry : manager.NvCollectInfoArray()) {
          if (entry && foundation::stringValue(entry->bid) == bid) {
            entry->hit_time = hitTime;
            break;
          }
        }
        manager.isNovelCollectionUpdate();
      },
      MHXfrFailureBlock::nothingWaits(), false);
}
