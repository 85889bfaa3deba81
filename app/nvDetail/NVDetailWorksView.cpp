/*
 * Lays out a titled two-column grid of books and serves as that grid's data source and delegate.
 * build() runs once from create() and sets the frame, title and grid; the grid then asks back for
 * counts and cells and reports taps, all answered from _books. The kind chosen at creation decides
 * the title, cell class, tag, item limit and height. The heights in stripHeight() and build() are
 * worked out separately and have to be changed together.
 */
#include "app/nvDetail/NVDetailWorksView.h"

#include <algorithm>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/nvDetail/SameAuthorWorksCell.h"
#include "app/nvDetail/SimilarWorksCell.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

constexpr const char* kSameAuthorCellIdentifier = "sameAuthorWorksCell";
constexpr const char* kSimilarCellIdentifier = "SimilarWorksCell";

}  // namespace

// The object must be owned by a shared_ptr before build() runs, since build() takes
// weak_from_this() and sharedView().
std::shared_ptr<NVDetailWorksView> NVDetailWorksView::create(double width, Kind kind, std::vector<Value> books) {
  auto strip = std::shared_ptr<NVDetailWorksView>(new NVDetailWorksView(width, kind, std::move(books)));
  strip->build();
  return strip;
}

NVDetailWorksView::NVDetailWorksView(double width, Kind kind, std::vector<Value> books)
    : ui::View(ui::Rect{0, 0, width, 0}), _kind(kind), _books(std::move(books)) {}

// The constants add up the vertical layout: title to 33, gap of 10, grid, then 15 below. One row
// gives 43 + c + 15 = c + 58, and two rows with 15 between them give 2c + 73. At width 363, c is
// 131.5, so the strip is 189.5 or 336 high.
double NVDetailWorksView::stripHeight(double width, Kind kind, std::size_t count) {
  if (count == 0) return 0;
  const double c = itemHeight(width);
  if (kind == Kind::sameAuthor && count <= 2) return c + 58;
  return 2 * c + 73;
}

void NVDetailWorksView::build() {
  const bool sameAuthor = _kind == Kind::sameAuthor;
  setAccessibilityIdentifier(sameAuthor ? "sameAuthorWorksView" : "similarWorksView");
  setBackgroundColor(graphics::Color::whiteColor());
  const double width = bounds().width();
  // Without books the frame keeps its height of 0 and no grid is made, so collectionView() returns
  // null.
  if (_books.empty()) return;
  setFrame({frame().x(), frame().y(), width, stripHeight(width, _kind, _books.size())});

  auto title = ui::Label::create({15, 15, sameAuthor ? width - 30 : 200, 18});
  title->setText(sameAuthor ? "该作者的其他作品" : "同类小说");
  title->setTextColor(UIColorUtilitys::changeColorToRGB("363636"));
  title->setFont(graphics::Font::systemFont(15));
  addSubview(title);
  // Four books fill the two rows of two, so the tap and the arrow are added from the fifth book
  // on. The tap sits on the title label, which has to have user interaction turned on to receive
  // it.
  if (sameAuthor && _books.size() > 4) {
    title->setUserInteractionEnabled(true);
    title->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
          if (onSeeMore) onSeeMore();
        })));
    auto arrow = ui::ImageView::create(ui::Rect{width - 30, 15, 10, 12});
    arrow->setImage(graphics::Image::named("nv_icon_more"));
    arrow->setContentMode(ui::ContentMode::scaleAspectFit);
    addSubview(arrow);
  }

  const double c = itemHeight(width);
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setMinimumLineSpacing(15);
  // Two items, the gap of 7 and the insets of 10 on each side take W - 3, so exactly two columns
  // fit. Widening the gap or the insets by more than 3 in total would break the pair.
  layout->setMinimumInteritemSpacing(7);
  layout->setItemSize({itemWidth(width), c});
  layout->setSectionInset({0, 10, 0, 10});
  // Must pick one or two rows under the same condition as stripHeight(): fewer than 3 same-author
  // books give one row, while similar books get two rows even when there is a single book.
  const double gridHeight = sameAuthor && _books.size() < 3 ? c : 2 * c + 15;
  auto grid = ui::CollectionView::create({0, title->frame().maxY() + 10, width, gridHeight}, layout);
  grid->setAccessibilityIdentifier(sameAuthor ? "sameAuthorWorksGrid" : "similarWorksGrid");
  grid->setBackgroundColor(graphics::Color::whiteColor());
  grid->setTag(sameAuthor ? kSameAuthorTag : kSimilarTag);
  grid->setShowsHorizontalScrollIndicator(false);
  grid->setShowsVerticalScrollIndicator(false);
  if (sameAuthor) {
    grid->registerClass<SameAuthorWorksCell>(kSameAuthorCellIdentifier);
  } else {
    grid->registerClass<SimilarWorksCell>(kSimilarCellIdentifier);
  }
  auto self = std::static_pointer_cast<NVDetailWorksView>(sharedView());
  // The grid refers back to the strip weakly; the strip holds the grid as a subview, so strong
  // references here would keep both alive.
  grid->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  grid->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  addSubview(grid);
  _collectionView = grid;
  CALayerShadow::createShadow(*layer());
}

// Only similar books are capped: 6 of them give 4 items, whereas 6 books by the same author give
// 6.
long NVDetailWorksView::numberOfItemsInSection(ui::CollectionView&, long) {
  const std::size_t count = _kind == Kind::similar ? std::min(_books.size(), kSimilarShown) : _books.size();
  return static_cast<long>(count);
}

std::shared_ptr<ui::CollectionViewCell> NVDetailWorksView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                 const ui::IndexPath& indexPath) {
  const auto item = static_cast<std::size_t>(indexPath.item());
  // An index past the end yields an empty dictionary instead of reading outside _books.
  const Value book = item < _books.size() ? _books[item] : Value::object();
  const char* identifier = _kind == Kind::sameAuthor ? kSameAuthorCellIdentifier : kSimilarCellIdentifier;
  // Cells of both kinds are filled through the SimilarWorksCell interface. If the dequeued cell is
  // not of that type, works is null, the cover and name are skipped and a null cell is returned.
  auto works = std::dynamic_pointer_cast<SimilarWorksCell>(collectionView.dequeueReusableCell(identifier, indexPath));
  std::shared_ptr<ui::CollectionViewCell> cell = works;
  std::shared_ptr<ui::ImageView> cover = works ? works->bigIV() : nullptr;
  std::shared_ptr<ui::Label> name = works ? works->novelNameLabel() : nullptr;
  if (cover) {
    UIImageViewWebImageClip::setImageWithURLStr(*cover, foundation::stringValue(book, "thumb"),
                                                graphics::Image::named("icon_cover"), 4, 0.5,
                                                UIColorUtilitys::changeColorToRGB("d5d4d7"), cover->frame().size);
  }
  if (name) name->setText(foundation::stringValue(book, "title"));
  return cell;
}

// Hands over the whole book dictionary, not just its id, and ignores an index outside _books or an
// unset callback.
void NVDetailWorksView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  const auto item = static_cast<std::size_t>(indexPath.item());
  if (item < _books.size() && onSelectBook) onSelectBook(_books[item]);
}
