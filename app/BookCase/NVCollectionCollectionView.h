// The grids of the novel bookcase page: NVCollectionCollectionView shows the
// collected novels, tells the bookcase tab whether it is empty ("show" /
// "hiddenNVCollectRecommend" each time it counts its items), ticks items in
// edit mode and opens a novel straight in the reader, recording the open on
// the server. NVHistoryCollectionView is the reading-history twin, which
// shows its own empty picture and opens the novel detail page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

class KPShowEmptyImgageView;
class NVCaseModel;

class NVCaseGridView : public ui::CollectionView,
                       public ui::CollectionViewDataSource,
                       public ui::CollectionViewDelegate {
 public:
  using SelectBlock = std::function<void(long index, bool selected)>;

  std::vector<std::shared_ptr<NVCaseModel>>& dataArray() { return _dataArray; }
  void setDataArray(std::vector<std::shared_ptr<NVCaseModel>> items) { _dataArray = std::move(items); }
  void setSelectBlock(SelectBlock block) { _selectBlock = std::move(block); }
  std::shared_ptr<KPShowEmptyImgageView> emptyImageView() const { return _emptyImageView.lock(); }

  // Edit mode: state 1 <-> 2, the item reloaded, the select block told.
  void didSelectWithEdite(const ui::IndexPath& indexPath, NVCaseModel& model);
  void showEmptyImageView();
  // The view controller owning the grid.
  std::shared_ptr<ui::ViewController> viewController() const;

  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  bool shouldSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) override { return true; }
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 protected:
  NVCaseGridView(const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout);
  void setupGrid(double interItemSpacing);
  virtual void didCountItems() {}
  virtual void openItem(const std::shared_ptr<NVCaseModel>& model, long index) = 0;
  virtual bool showsUpdateMarks() const { return true; }

  std::weak_ptr<KPShowEmptyImgageView> _emptyImageView;

 private:
  std::vector<std::shared_ptr<NVCaseModel>> _dataArray;
  SelectBlock _selectBlock;
};

class NVCollectionCollectionView : public NVCaseGridView {
 public:
  static constexpr const char* kShowRecommendNotification = "showNVCollectRecommend";
  static constexpr const char* kHiddenRecommendNotification = "hiddenNVCollectRecommend";

  static std::shared_ptr<NVCollectionCollectionView> create(const ui::Rect& frame,
                                                            std::shared_ptr<ui::CollectionViewLayout> layout);
  void setSelectCollectBlock(std::function<void(const std::shared_ptr<NVCaseModel>&)> block) {
    _selectCollectBlock = std::move(block);
  }
  // Logged in: reports the opening and takes the server's hit time.
  void hitUserCollectionDataWithBid(const std::string& bid);

 protected:
  using NVCaseGridView::NVCaseGridView;
  void didCountItems() override;
  void openItem(const std::shared_ptr<NVCaseModel>& model, long index) override;

 private:
  std::function<void(const std::shared_ptr<NVCaseModel>&)> _selectCollectBlock;
};

class NVHistoryCollectionView : public NVCaseGridView {
 public:
  static std::shared_ptr<NVHistoryCollectionView> create(const ui::Rect& frame,
                                                         std::shared_ptr<ui::CollectionViewLayout> layout);

 protected:
  using NVCaseGridView::NVCaseGridView;
  void didCountItems() override;
  void openItem(const std::shared_ptr<NVCaseModel>& model, long index) override;
  bool showsUpdateMarks() const override { return false; }
};
