// A flow layout that pulls each item to a fixed gap after the one before it
// in its row.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/CollectionViewFlowLayout.h"

class BaseCollectionViewFlowLayout : public ui::CollectionViewFlowLayout {
 public:
  static std::shared_ptr<BaseCollectionViewFlowLayout> create();

  double maxmumSpacing() const { return _maxmumSpacing; }
  void setMaxmumSpacing(double spacing) { _maxmumSpacing = spacing; }
  // Kept for callers; the layout does not read it.
  std::size_t numberOfLine() const { return _numberOfLine; }
  void setNumberOfLine(std::size_t lines) { _numberOfLine = lines; }

  std::vector<Attributes> layoutAttributesForElementsInRect(const ui::Rect& rect) const override;

 protected:
  BaseCollectionViewFlowLayout() = default;

 private:
  double _maxmumSpacing = 0;
  std::size_t _numberOfLine = 0;
};
