// One item of a collection view. App cells subclass it and put their views
// in contentView(), which fills the cell. A touch that lifts inside the cell
// (not on a control in it) selects its item through the collection view;
// one that moves past the touch slop on the way is a pan and selects nothing.
#pragma once

#include <memory>

#include "platform/ui/CellTouchTracker.h"
#include "platform/ui/CollectionReusableView.h"

namespace ui {

class CollectionView;

class CollectionViewCell : public CollectionReusableView {
 public:
  static std::shared_ptr<CollectionViewCell> create(const Rect& frame = {});

  // Made on first use (views cannot add subviews before they are owned).
  std::shared_ptr<View> contentView();
  const std::shared_ptr<View>& backgroundView() const { return _backgroundView; }
  void setBackgroundView(std::shared_ptr<View> view);
  // Shown behind the content while selected or highlighted; none by default.
  const std::shared_ptr<View>& selectedBackgroundView() const { return _selectedBackgroundView; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return _selected; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return _highlighted; }
  virtual void setHighlighted(bool highlighted);

  // Resets the selection and highlight.
  void prepareForReuse() override;

  std::shared_ptr<CollectionView> collectionView() const { return _collectionView.lock(); }

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, const Event* event) override;
  void touchesMoved(const TouchSet& touches, const Event* event) override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void touchesCancelled(const TouchSet& touches, const Event* event) override;

 protected:
  explicit CollectionViewCell(const Rect& frame);

 private:
  friend class CollectionView;
  void updateBackgrounds();

  std::shared_ptr<View> _contentView;
  std::shared_ptr<View> _backgroundView;
  std::shared_ptr<View> _selectedBackgroundView;
  bool _selected = false;
  bool _highlighted = false;
  CellTouchTracker _touch;
  std::weak_ptr<CollectionView> _collectionView;
};

}  // namespace ui
