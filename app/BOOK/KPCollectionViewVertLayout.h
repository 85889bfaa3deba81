// Pages stacked top to bottom without gaps, each at its display size, then
// the chapter footer (when a footer size is set); a chapter shorter than the
// screen is centred vertically.
#pragma once

#include <memory>

#include "app/BOOK/KPSpringCollectionViewFlowLayout.h"

class KPCollectionViewVertLayout : public KPSpringCollectionViewFlowLayout {
 public:
  static std::shared_ptr<KPCollectionViewVertLayout> create();

  void prepareLayout() override;
  foundation::Size collectionViewContentSize() const override;
  // Stacks the pages again from y = offset; the footer moves with them.
  void resetCellOrginYIfNeed(double offset);

 protected:
  KPCollectionViewVertLayout() = default;
};
