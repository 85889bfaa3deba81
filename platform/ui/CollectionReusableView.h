// A view a collection view shows and reuses: the base of its cells and of
// its supplementary views (section headers and footers). When one scrolls
// away it goes to the reuse pool of its identifier; the next dequeue calls
// prepareForReuse() and hands it out again.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/View.h"

namespace ui {

class CollectionReusableView : public View {
 public:
  static std::shared_ptr<CollectionReusableView> create(const Rect& frame = {});

  const std::string& reuseIdentifier() const { return _reuseIdentifier; }
  // Called before the view is handed out again; a subclass clears what it
  // showed for its previous element.
  virtual void prepareForReuse() {}
  // The layout's attributes for the element it shows now.
  virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes);

 protected:
  explicit CollectionReusableView(const Rect& frame);

 private:
  friend class CollectionView;
  std::string _reuseIdentifier;
};

}  // namespace ui
