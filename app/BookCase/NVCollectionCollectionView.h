// The grid of collected novels: it tells the bookcase tab whether it is
// empty ("showNVCollectRecommend" / "hiddenNVCollectRecommend" each time it
// counts its items) and opens a novel straight in the reader, recording the
// open on the server.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BookCase/NVCaseGridView.h"

class NVCollectionCollectionView : public NVCaseGridView {
 public:
  static constexpr const char* kShowRecommendNotification = "showNVCollectRecommend";
  static constexpr const char* kHiddenRecommendNotification = "hiddenNVCollectRecommend";

  static std::shared_ptr<NVCollectionCollectionView> create(const ui::Rect& frame,
                                                            std::shared_ptr<ui::CollectionViewLayout> layout);
  void setSelectCollectBlock(std::function<void(const std::shared_ptr<NVCaseModel>&)> block) {
    _selectCollectBlock = std::move(block);
  }
  // The last sync failed: an empty grid then shows no picks (the page says
  // the sync failed instead).
  void setSyncFailed(bool failed) { _syncFailed = failed; }
  // Logged in: reports the opening and takes the server's hit time.
  void hitUserCollectionDataWithBid(const std::string& bid);

 protected:
  using NVCaseGridView::NVCaseGridView;
  void didCountItems() override;
  void openItem(const std::shared_ptr<NVCaseModel>& model, long index) override;

 private:
  std::function<void(const std::shared_ptr<NVCaseModel>&)> _selectCollectBlock;
  bool _syncFailed = false;
};
