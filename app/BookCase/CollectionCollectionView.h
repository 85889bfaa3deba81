// The grid of the comic bookcase page: a plain vertical collection view that
// carries the page's edit flag. The page is its data source and delegate.
#pragma once

#include <memory>

#include "platform/ui/CollectionView.h"

class CollectionCollectionView : public ui::CollectionView {
 public:
  static constexpr const char* kCellIdentifier = "identifier";

  static std::shared_ptr<CollectionCollectionView> initWithFrame(
      const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout);

  bool edite() const { return _edite; }
  void setEdite(bool edite) { _edite = edite; }

 protected:
  explicit CollectionCollectionView(const ui::Rect& frame) : ui::CollectionView(frame, nullptr) {}

 private:
  bool _edite = false;
};
