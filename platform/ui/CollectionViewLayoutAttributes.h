// Where a layout puts one element of a collection view: a cell (by index
// path), a supplementary view (by kind and index path, such as a section
// header) or a decoration view.
#pragma once

#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace ui {

enum class CollectionElementCategory { cell, supplementaryView, decorationView };

class CollectionViewLayoutAttributes {
 public:
  static CollectionViewLayoutAttributes forCell(const IndexPath& indexPath);
  static CollectionViewLayoutAttributes forSupplementaryView(std::string kind, const IndexPath& indexPath);
  static CollectionViewLayoutAttributes forDecorationView(std::string kind, const IndexPath& indexPath);

  CollectionElementCategory representedElementCategory() const { return _category; }
  // The kind of a supplementary or decoration view; empty for cells.
  const std::string& representedElementKind() const { return _kind; }
  const IndexPath& indexPath() const { return _indexPath; }
  void setIndexPath(const IndexPath& indexPath) { _indexPath = indexPath; }

  const foundation::Rect& frame() const { return _frame; }
  void setFrame(const foundation::Rect& frame) { _frame = frame; }
  foundation::Point center() const { return _frame.center(); }
  void setCenter(foundation::Point center);
  foundation::Size size() const { return _frame.size; }
  void setSize(foundation::Size size);
  const foundation::AffineTransform& transform() const { return _transform; }
  void setTransform(const foundation::AffineTransform& transform) { _transform = transform; }
  double alpha() const { return _alpha; }
  void setAlpha(double alpha) { _alpha = alpha; }
  long zIndex() const { return _zIndex; }
  void setZIndex(long zIndex) { _zIndex = zIndex; }
  bool isHidden() const { return _hidden; }
  void setHidden(bool hidden) { _hidden = hidden; }

  bool operator==(const CollectionViewLayoutAttributes&) const = default;

 private:
  CollectionElementCategory _category = CollectionElementCategory::cell;
  std::string _kind;
  IndexPath _indexPath;
  foundation::Rect _frame;
  foundation::AffineTransform _transform;
  double _alpha = 1;
  long _zIndex = 0;
  bool _hidden = false;
};

}  // namespace ui
