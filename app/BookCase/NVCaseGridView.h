// What the two novel bookcase grids share: one section of NVCaseCell items
// from a list of records, ticking items in edit mode, the status-bar tap
// for the grid being dragged, and the empty-list picture.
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
