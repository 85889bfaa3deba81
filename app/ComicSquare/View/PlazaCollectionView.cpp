/*
 * Shows a list of works as a grid of book covers, acting as its own data source and delegate. A
 * tap opens the work's detail screen, or in edit mode ticks or unticks it. Ticks are kept in two
 * lists, the works' ids and their positions in the grid, and the delete block hears of each
 * change. The empty-list hint is brought up to date whenever the grid asks for its item count.
 */
#include "app/ComicSquare/View/PlazaCollectionView.h"

#include <algorithm>

#include "app/ComicSquare/PlazaScreen.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace {

// The two editState values edit mode acts on; a tap on a row with another value changes nothing.
constexpr unsigned kCollectUnchecked = 1;
constexpr unsigned kCollectChecked = 2;

}  // namespace

PlazaCollectionView::PlazaCollectionView(const ui::Rect& frame) : ui::CollectionView(frame, nullptr) {}

std::shared_ptr<PlazaCollectionView> PlazaCollectionView::initWithFrame(
    const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout) {
  auto grid = std::shared_ptr<PlazaCollectionView>(new PlazaCollectionView(frame));
  // The layout goes in before setup, which reads it back to set the spacing. setup also needs the
  // grid to be owned by a shared_ptr already, for sharedView.
  grid->setCollectionViewLayout(std::move(layout));
  grid->setup();
  return grid;
}

void PlazaCollectionView::setup() {
  setContentInset(ui::EdgeInsets{0, 0, kBottomInset, 0});
  // A layout of another kind, or none, keeps its own spacing.
  if (auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(collectionViewLayout())) {
    flow->setSectionInset(ui::EdgeInsets{5, 22, 10, 22});
    flow->setMinimumInteritemSpacing(16);
    flow->setMinimumLineSpacing(0);
  }
  // The owner registers its own cells; this one serves when it does not.
  registerCell(kCellIdentifier, [](const std::string&) -> std::shared_ptr<ui::CollectionViewCell> {
    // Three columns: with a screen width of 375 a cell is (375 - 78) / 3 = 99 wide. Three cells,
    // the two 22 insets and two gaps of 16 take 373, so they fit in one line.
    const double width = (plazaScreenWidth() - 45 - 33) / 3;
    return BookCaseCell::create({0, 0, width, width * 1.72});
  });
  auto self = std::static_pointer_cast<PlazaCollectionView>(sharedView());
  // Handed over as weak pointers, since the grid would otherwise keep itself alive.
  setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
}

// Made on first request and kept. Until then the member is null, which numberOfItemsInSection
// takes as not loading.
std::shared_ptr<ui::ActivityIndicator> PlazaCollectionView::plazaCollectionActiview() {
  if (_plazaCollectionActiview) return _plazaCollectionActiview;
  _plazaCollectionActiview = ui::ActivityIndicator::create(ui::ActivityIndicator::Style::whiteLarge);
  _plazaCollectionActiview->setColor(graphics::Color::black());
  _plazaCollectionActiview->setHidesWhenStopped(true);
  _plazaCollectionActiview->setCenter({bounds().width() / 2, bounds().height() / 2 - kIndicatorRise});
  addSubview(_plazaCollectionActiview);
  return _plazaCollectionActiview;
}

// Made on first request, which is usually the first item count taken while nothing loads.
std::shared_ptr<ui::Label> PlazaCollectionView::tipLabel() {
  if (_tipLabel) return _tipLabel;
  _tipLabel = ui::Label::create({0, 0, plazaScreenWidth(), 20});
  _tipLabel->setTextColor(graphics::Color::black());
  _tipLabel->setFont(graphics::Font::systemFont(15));
  _tipLabel->setTextAlignment(graphics::TextAlignment::center);
  _tipLabel->setText(kEmptyText);
  _tipLabel->setCenter({bounds().width() / 2, bounds().height() / 2});
  addSubview(_tipLabel);
  return _tipLabel;
}

std::shared_ptr<ui::ViewController> PlazaCollectionView::viewController() const {
  return PlazaNavigation::owningScreen(*this);
}

// Besides counting, shows the hint for an empty list and hides it for a filled one. It tests the
// indicator's member and not its accessor, so that counting does not create an indicator.
long PlazaCollectionView::numberOfItemsInSection(ui::CollectionView&, long) {
  // While works load the hint stays as it is.
  if (!_plazaCollectionActiview || !_plazaCollectionActiview->isAnimating()) tipLabel()->setHidden(!_dataArray.empty());
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::CollectionViewCell> PlazaCollectionView::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  // The cast is unchecked, so an owner that registers its own cell under this identifier must
  // supply a BookCaseCell.
  auto cell = std::static_pointer_cast<BookCaseCell>(collectionView.dequeueReusableCell(kCellIdentifier, indexPath));
  if (auto cover = cell->imageView()) cover->setClipsToBounds(true);
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index < _dataArray.size()) {
    cell->setCaseItem(_dataArray[index]);
    if (auto detail = cell->detailLabel()) detail->setHidden(true);
  }
  cell->setAccessibilityIdentifier("plazaCollectedWork" + std::to_string(indexPath.item()));
  return cell;
}

void PlazaCollectionView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  // Both branches below use the entry without checking it again, so a position past the list or a
  // null entry stops here.
  if (index >= _dataArray.size() || !_dataArray[index]) return;
  if (_edite) {
    didSelectWithEdite(indexPath.item());
  } else {
    didSelectWithPushVC(*_dataArray[index]);
  }
}

void PlazaCollectionView::didSelectWithEdite(long item) {
  // This is the base class's lookup of a cell by position, not the data source method above, which
  // would dequeue a cell and set it up anew. The result may be null, and the code below allows for
  // that.
  const auto cell = std::dynamic_pointer_cast<BookCaseCell>(ui::CollectionView::cellForItemAtIndexPath(
      ui::IndexPath::forItem(item, 0)));
  // The item the cell holds comes first; the list's entry stands in when there is no cell or it
  // has no item.
  const auto row = cell && cell->caseItem() ? cell->caseItem() : _dataArray[static_cast<std::size_t>(item)];
  // With a cell the tick goes through setChecked; without one the state is written straight to the
  // item.
  const auto check = [&](bool checked) {
    if (cell) {
      cell->setChecked(checked);
    } else {
      row->editState = checked ? kCollectChecked : kCollectUnchecked;
    }
  };
  if (row->editState == kCollectUnchecked) {
    check(true);
    // Ids are gathered only when logged in, positions in either case.
    if (_loginState) _indexArray.push_back(row->bid);
    _currentArray.push_back(item);
    if (_deleteBlock) _deleteBlock(true, static_cast<long>(_indexArray.size()));
  } else if (row->editState == kCollectChecked) {
    check(false);
    if (_loginState) {
      // erase must not be given end(), so an id that was never added is passed over.
      if (auto id = std::find(_indexArray.begin(), _indexArray.end(), row->bid); id != _indexArray.end()) {
        _indexArray.erase(id);
      }
    }
    if (auto number = std::find(_currentArray.begin(), _currentArray.end(), item); number != _currentArray.end()) {
      _currentArray.erase(number);
    }
    // The first argument tells whether ids are left: unticking one of two gives (true, 1),
    // unticking the last gives (false, 0).
    if (_deleteBlock) _deleteBlock(!_indexArray.empty(), static_cast<long>(_indexArray.size()));
  }
}

void PlazaCollectionView::didSelectWithPushVC(const BookCaseItem& row) {
  AppScreens::WorkDetailOpening opening;
  opening.worksID = row.ID;
  auto detail = AppScreens::shared().workDetail(opening);
  if (!detail) return;
  // Set before the push, because the bar's visibility is decided when the screen is pushed.
  detail->setHidesBottomBarWhenPushed(true);
  PlazaNavigation::push(viewController(), detail, true);
}

void PlazaCollectionView::scrollViewWillBeginDragging(ui::ScrollView& scrollView) { scrollView.setScrollsToTop(true); }
