#include "app/nvDetail/NVDetailWorksView.h"

#include "platform/ui/CollectionView.h"

std::shared_ptr<NVDetailWorksView> NVDetailWorksView::create(double width, Kind kind,
                                                             std::vector<foundation::Value> books) {
  auto strip = std::shared_ptr<NVDetailWorksView>(new NVDetailWorksView(width, kind, std::move(books)));
  strip->build();
  return strip;
}

NVDetailWorksView::NVDetailWorksView(double width, Kind kind, std::vector<foundation::Value> books)
    : ui::View(ui::Rect{0, 0, width, 0}), _kind(kind), _books(std::move(books)) {}

double NVDetailWorksView::stripHeight(double width, Kind kind, std::size_t count) {
  if (count == 0) return 0;
  const double c = itemHeight(width);
  if (kind == Kind::sameAuthor && count <= 2) return c + 58;
  return 2 * c + 73;
}

void NVDetailWorksView::build() {}
long NVDetailWorksView::numberOfItemsInSection(ui::CollectionView&, long) { return 0; }
std::shared_ptr<ui::CollectionViewCell> NVDetailWorksView::cellForItemAtIndexPath(ui::CollectionView&,
                                                                                 const ui::IndexPath&) {
  return nullptr;
}
void NVDetailWorksView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {}
