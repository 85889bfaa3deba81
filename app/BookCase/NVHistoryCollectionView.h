// The reading-history twin of the novel grid: it shows its own empty picture
// and opens the novel detail page; it never shows update marks.
#pragma once

#include <memory>

#include "app/BookCase/NVCaseGridView.h"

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
