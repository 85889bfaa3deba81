/*
 * Keeps a cell's layers in order from back to front (background, selected background, content),
 * each stretched to the cell's bounds at layout. Touches go through a tracker that decides whether
 * the gesture still counts as a tap; the highlight follows it, and a completed tap is handed to
 * the collection view, which the cell holds weakly. Selection and highlight share one rule for
 * showing the selected background.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(const Rect& frame) {
  return std::shared_ptr<CollectionViewCell>(new CollectionViewCell(frame));
}

CollectionViewCell::CollectionViewCell(const Rect& frame) : CollectionReusableView(frame) {}

std::shared_ptr<View> CollectionViewCell::contentView() {
  if (!_contentView) {
    _contentView = View::create(Rect(Point{}, bounds().size));
    // Counts the backgrounds already in place so that the content goes in just above them: index 2
    // with both, 0 with none.
    std::size_t index = 0;
    if (_backgroundView) ++index;
    if (_selectedBackgroundView) ++index;
    insertSubview(_contentView, index);
  }
  return _contentView;
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (_backgroundView == view) return;
  if (_backgroundView) _backgroundView->removeFromSuperview();
  _backgroundView = std::move(view);
  if (_backgroundView) insertSubview(_backgroundView, 0);
  setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (_selectedBackgroundView == view) return;
  if (_selectedBackgroundView) _selectedBackgroundView->removeFromSuperview();
  _selectedBackgroundView = std::move(view);
  if (_selectedBackgroundView) insertSubview(_selectedBackgroundView, _backgroundView ? 1 : 0);
  // The new view may arrive visible, so its hidden state is set from the current flags at once.
  updateBackgrounds();
  setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected) {
  _selected = selected;
  updateBackgrounds();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
  _highlighted = highlighted;
  updateBackgrounds();
}

void CollectionViewCell::updateBackgrounds() {
  if (_selectedBackgroundView) _selectedBackgroundView->setHidden(!(_selected || _highlighted));
}

void CollectionViewCell::prepareForReuse() {
  CollectionReusableView::prepareForReuse();
  // Drops a touch in progress, so that its lift cannot select whichever item the cell shows next.
  _touch.cancel();
  setSelected(false);
  setHighlighted(false);
}

void CollectionViewCell::layoutSubviews() {
  Rect bounds(Point{}, this->bounds().size);
  if (_backgroundView) _backgroundView->setFrame(bounds);
  if (_selectedBackgroundView) _selectedBackgroundView->setFrame(bounds);
  contentView()->setFrame(bounds);
}

void CollectionViewCell::touchesBegan(const TouchSet& touches, const Event* /*event*/) {
  _touch.begin(touches);
  auto view = collectionView();
  if (view && view->allowsSelection()) setHighlighted(true);
}

void CollectionViewCell::touchesMoved(const TouchSet& touches, const Event* /*event*/) {
  if (_touch.isTracking() && !_touch.move(touches)) setHighlighted(false);
}

void CollectionViewCell::touchesEnded(const TouchSet& touches, const Event* /*event*/) {
  if (!_touch.isTracking()) return;
  const bool tapped = _touch.end(touches, *this);
  // Holds the cell until the method ends, since the virtual highlight setter or the tap handling
  // may lead to its release.
  auto alive = sharedView();
  setHighlighted(false);
  if (!tapped) return;
  if (auto view = collectionView()) view->cellWasTapped(*this);
}

void CollectionViewCell::touchesCancelled(const TouchSet& /*touches*/, const Event* /*event*/) {
  _touch.cancel();
  setHighlighted(false);
}

}  // namespace ui
