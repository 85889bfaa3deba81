// The class grid's flow layout: lines of tags start at the left inset and
// keep the minimum spacing between tags, so a last line that is not full
// fills from the left instead of spreading its tags across the line.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CollectionViewFlowLayout.h"

class ClassificationGridLayout : public ui::CollectionViewFlowLayout {
 public:
  static std::shared_ptr<ClassificationGridLayout> create();

  std::vector<Attributes> layoutAttributesForElementsInRect(const ui::Rect& rect) const override;
  std::optional<Attributes> layoutAttributesForItemAtIndexPath(const ui::IndexPath& indexPath) const override;

 protected:
  ClassificationGridLayout() = default;

 private:
  // The flow layout's attributes of a cell moved to its place from the left.
  Attributes leftAligned(Attributes attributes) const;
};
