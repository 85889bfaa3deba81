/*
 * Shows a model's items as a three-column grid and passes taps on. create() builds the view and
 * then the grid inside it, with this object as weakly held data source and delegate. setModel()
 * stores the model and reloads, after which the grid asks back here for the item count and for
 * each cell. Sizes come from the main screen's width, so the layout and itemSize() must use the
 * same margin.
 */
#include "app/NovelHome/ClassCollectionView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/BaseCollectionViewFlowLayout.h"
#include "app/NovelHome/ClassCollectionViewCell.h"
#include "app/NovelHome/ClassModel.h"
#include "app/NovelHome/ClassNameModel.h"
#include "app/Shared/BookLists/HomeCover.h"
#include "platform/foundation/Text.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// Scales with the screen: a width of 360 gives 11.
double classGridMargin(double screenWidth) { return screenWidth * 22 / 720; }

// Cuts blanks from both ends and keeps inner ones: " a b\n" becomes "a b". Text of blanks alone
// returns early, because substr() from npos would throw.
std::string classGridTrimmed(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// The grid is built after the constructor has returned, since showHUD() takes weak references from
// sharedView() and needs a shared owner to exist.
std::shared_ptr<ClassCollectionView> ClassCollectionView::create(const ui::Rect& frame) {
  std::shared_ptr<ClassCollectionView> view(new ClassCollectionView(frame));
  view->showHUD();
  return view;
}

ClassCollectionView::ClassCollectionView(const ui::Rect& frame) : ui::View(frame) {}

// At a screen width of 360: (360 − 11) / 3 = 116.33 wide and 116.33 + 24 = 140.33 high, the extra
// height being room for the name.
ui::Size ClassCollectionView::itemSize(double screenWidth) {
  const double width = (screenWidth - classGridMargin(screenWidth)) / 3;
  return {width, width + screenWidth * 48 / 720};
}

void ClassCollectionView::showHUD() {
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  const double margin = classGridMargin(screenWidth);
  // Tags fill their columns from the left: a last row that is not full
  // leaves its gap at the end, not between two tags.
  auto layout = BaseCollectionViewFlowLayout::create();
  layout->setItemSize(itemSize(screenWidth));
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  // Three items and one margin add up to the screen width (349 + 11 = 360), so with zero spacing
  // exactly three fit a row. Changing one of these values alone breaks the columns.
  layout->setSectionInset({0, 0, margin, margin});

  _classCollection = ui::CollectionView::create({0, 0, screenWidth, bounds().height()}, layout);
  _classCollection->setAccessibilityIdentifier("nvClassGrid");
  _classCollection->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  _classCollection->setScrollsToTop(false);
  _classCollection->setShowsVerticalScrollIndicator(false);
  _classCollection->setShowsHorizontalScrollIndicator(false);
  auto self = std::static_pointer_cast<ClassCollectionView>(sharedView());
  _classCollection->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  _classCollection->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  _classCollection->registerClass<ClassCollectionViewCell>(kCellIdentifier);
  addSubview(_classCollection);
}

void ClassCollectionView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Only the grid's frame follows the view; the item size stays as showHUD() set it.
  _classCollection->setFrame({0, 0, bounds().width(), bounds().height()});
}

void ClassCollectionView::setModel(std::shared_ptr<ClassModel> model) {
  if (model) _model = std::move(model);
  _classCollection->reloadData();
}

long ClassCollectionView::numberOfItemsInSection(ui::CollectionView& /*collectionView*/, long /*section*/) {
  return _model ? static_cast<long>(_model->modelArr.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> ClassCollectionView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<ClassCollectionViewCell>(
      collectionView.dequeueReusableCell(kCellIdentifier, indexPath));
  const auto row = static_cast<std::size_t>(indexPath.item());
  // Keeps the index inside modelArr even when there is no model or the row is past its end.
  if (!_model || row >= _model->modelArr.size()) return cell;
  const auto& item = _model->modelArr[row];
  // Host and path are joined as they come, with no slash put between them.
  HomeCover::load(cell->coverIV(), classGridTrimmed(_model->src_host + item->pic_url));
  cell->markNamaLB()->setText(item->labelname);
  return cell;
}

void ClassCollectionView::didSelectItemAtIndexPath(ui::CollectionView& /*collectionView*/,
                                                   const ui::IndexPath& indexPath) {
  // Holds the view for the length of the call, as the delegate may drop its last owner while
  // handling the tap.
  auto protector = sharedView();
  if (auto delegate = _delegate.lock()) delegate->seleteCollectionItemByIndex(indexPath.item());
}
