// One page per slot as wide and high as the collection view, each page
// centred in its slot; the browser turns paging on for it.
#pragma once

#include <memory>

#include "app/BOOK/KPSpringCollectionViewFlowLayout.h"

class KPCollectionViewHoriLayout : public KPSpringCollectionViewFlowLayout {
 public:
  static std::shared_ptr<KPCollectionViewHoriLayout> create();

  void prepareLayout() override;
  foundation::Size collectionViewContentSize() const override;

 protected:
  KPCollectionViewHoriLayout() = default;
};
