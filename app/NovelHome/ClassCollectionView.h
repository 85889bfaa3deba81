// The novel tab's class grid: three columns of tag pictures with their
// names, filled from a ClassModel. A tap tells the delegate the item's
// index. Nothing shows until the owner hands a model; nil keeps the old one.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class CollectionView;
}

class ClassModel;

class ClassCollectionViewDelegate {
 public:
  virtual ~ClassCollectionViewDelegate() = default;
  virtual void seleteCollectionItemByIndex(long /*index*/) {}
};

class ClassCollectionView : public ui::View,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "ClassCell";

  static std::shared_ptr<ClassCollectionView> create(const ui::Rect& frame);

  std::shared_ptr<ClassCollectionViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<ClassCollectionViewDelegate> delegate) { _delegate = std::move(delegate); }

  const std::shared_ptr<ClassModel>& model() const { return _model; }
  // Keeps a nil model's predecessor; reloads the grid either way.
  void setModel(std::shared_ptr<ClassModel> model);
  std::shared_ptr<ui::CollectionView> classCollection() const { return _classCollection; }

  // The item size for a screen width: w by w + W × 48 / 720, w = (W − m) / 3.
  static ui::Size itemSize(double screenWidth);

  // ui::CollectionViewDataSource
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  // ui::CollectionViewDelegate
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

  void layoutSubviews() override;

 protected:
  explicit ClassCollectionView(const ui::Rect& frame);

 private:
  // Builds the grid (the name is the original's; it shows no HUD).
  void showHUD();

  std::weak_ptr<ClassCollectionViewDelegate> _delegate;
  std::shared_ptr<ClassModel> _model;
  std::shared_ptr<ui::CollectionView> _classCollection;
};
