// The base of the page browser's two layouts: the pages take their display
// sizes from a list the browser hands in ("{w, h}" texts, one per page), and
// every frame is computed once per layout pass.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewFlowLayout.h"

class KPSpringCollectionViewFlowLayout : public ui::CollectionViewFlowLayout {
 public:
  const std::vector<Attributes>& items() const { return _items; }
  const std::vector<std::string>& layoutSizes() const { return _layoutSizes; }
  void setLayoutSizes(std::vector<std::string> layoutSizes);

  std::vector<Attributes> layoutAttributesForElementsInRect(const foundation::Rect& rect) const override;
  // The entry of items at the index path's item.
  std::optional<Attributes> layoutAttributesForItemAtIndexPath(const ui::IndexPath& indexPath) const override;
  std::optional<Attributes> layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                       const ui::IndexPath& indexPath) const override;

 protected:
  KPSpringCollectionViewFlowLayout() = default;

  // Every page and, with a footer size, the section footer, without frames.
  std::vector<Attributes> elementsWithoutFrames() const;
  void setItems(std::vector<Attributes> items) { _items = std::move(items); }
  std::vector<Attributes>& mutableItems() { return _items; }
  // The size of the page at an item index; zero past the list.
  foundation::Size sizeAtIndex(long item) const;
  bool hasSizeAtIndex(long item) const;
  const std::vector<foundation::Size>& sizes() const { return _sizes; }

 private:
  std::vector<Attributes> _items;
  std::vector<std::string> _layoutSizes;
  std::vector<foundation::Size> _sizes;
};
