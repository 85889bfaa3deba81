/*
 * Shows reading-history rows as a grid and handles the taps on them. The owner fills dataArray,
 * sets the edit and login flags and asks for reloads when the rows change. In edit mode a tap
 * ticks or unticks a row, which updates two lists in step, the item numbers and the book ids, and
 * reports the count through the delete block. Otherwise the tap builds an opening request from the
 * row and pushes the detail page.
 */
#include "app/BookCase/HistoryCollectionView.h"

#include <algorithm>

#include "app/General/Categorys/UIViewViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

HistoryCollectionView::HistoryCollectionView(const ui::Rect& frame) : ui::CollectionView(frame, nullptr) {}

std::shared_ptr<HistoryCollectionView> HistoryCollectionView::initWithFrame(
    const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout) {
  auto grid = std::shared_ptr<HistoryCollectionView>(new HistoryCollectionView(frame));
  // The layout takes the grid once the grid is owned.
  grid->setCollectionViewLayout(std::move(layout));
  // Must follow setCollectionViewLayout, because setup reads the layout to space the grid and size
  // its cells.
  grid->setup();
  return grid;
}

void HistoryCollectionView::setup() {
  setContentInset(ui::EdgeInsets{0, 0, kBottomInset, 0});
  // Used when the layout is not a flow layout; a flow layout supplies its own item size below.
  ui::Size itemSize{100, 170};
  if (auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(collectionViewLayout())) {
    flow->setSectionInset(ui::EdgeInsets{5, 22, 10, 22});
    flow->setMinimumInteritemSpacing(16);
    flow->setMinimumLineSpacing(30);
    itemSize = flow->itemSize();
  }
  // The size is copied into the factory, so a later change of the layout's item size does not
  // alter the frame new cells start with.
  registerCell(kCellIdentifier, [itemSize](const std::string&) -> std::shared_ptr<ui::CollectionViewCell> {
    return BookCaseCell::create({0, 0, itemSize.width, itemSize.height});
  });
  auto self = std::static_pointer_cast<HistoryCollectionView>(sharedView());
  setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
}

std::shared_ptr<ui::ActivityIndicator> HistoryCollectionView::historyActiview() {
  if (_historyActiview) return _historyActiview;
  _historyActiview = ui::ActivityIndicator::create(ui::ActivityIndicator::Style::whiteLarge);
  _historyActiview->setColor(graphics::Color::black());
  _historyActiview->setHidesWhenStopped(true);
  // In a grid of 375 by 600 this gives (187.5, 263), which leaves the spinner above the empty text
  // at (187.5, 300). Later size changes do not move it from here.
  _historyActiview->setCenter({bounds().width() / 2, bounds().height() / 2 - kIndicatorRise});
  addSubview(_historyActiview);
  return _historyActiview;
}

std::shared_ptr<ui::Label> HistoryCollectionView::tipLabel() {
  if (_tipLabel) return _tipLabel;
  const double width = ui::Screen::mainScreen().bounds().width();
  _tipLabel = ui::Label::create({0, 0, width, 20});
  _tipLabel->setTextColor(graphics::Color::black());
  _tipLabel->setFont(graphics::Font::systemFont(15));
  _tipLabel->setTextAlignment(graphics::TextAlignment::center);
  _tipLabel->setText(kEmptyText);
  _tipLabel->setCenter({bounds().width() / 2, bounds().height() / 2});
  addSubview(_tipLabel);
  return _tipLabel;
}

// Checks the spinner's field and not historyActiview(), so that counting rows never creates a
// spinner.
long HistoryCollectionView::numberOfItemsInSection(ui::CollectionView& /*collectionView*/, long /*section*/) {
  // While rows load the text stays as it is.
  if (!_historyActiview || !_historyActiview->isAnimating()) tipLabel()->setHidden(!_dataArray.empty());
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::CollectionViewCell> HistoryCollectionView::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  // The static cast relies on setup having registered a BookCaseCell factory under this
  // identifier.
  auto cell = std::static_pointer_cast<BookCaseCell>(collectionView.dequeueReusableCell(kCellIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index < _dataArray.size()) cell->setCaseItem(_dataArray[index]);
  return cell;
}

void HistoryCollectionView::didSelectItemAtIndexPath(ui::CollectionView& /*collectionView*/,
                                                     const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _dataArray.size()) return;
  // Copies the pointer, so the row outlives the call even if a callback replaces dataArray.
  const auto row = _dataArray[index];
  if (_edite) {
    didSelectWithEdite(indexPath, *row);
  } else {
    didSelectWithPushVC(*row);
  }
}

// Ticking items 4 and then 1 gives _currentArray [4, 1], with their book ids in the same order.
// Tapping 4 again leaves [1] and reports (true, 1); tapping 1 as well reports (true, 0) and then
// (false, 0).
void HistoryCollectionView::didSelectWithEdite(const ui::IndexPath& indexPath, const BookCaseItem& row) {
  const long item = indexPath.item();
  const auto ticked = std::find(_currentArray.begin(), _currentArray.end(), item);
  const bool checked = ticked == _currentArray.end();
  if (checked) {
    _currentArray.push_back(item);
    _indexArray.push_back(row.bid);
  } else {
    _currentArray.erase(ticked);
    // Removes a single id, so if two ticked rows share a book id, the other row's entry stays.
    if (auto id = std::find(_indexArray.begin(), _indexArray.end(), row.bid); id != _indexArray.end()) {
      _indexArray.erase(id);
    }
  }
  // The row shows its check mark by its edit state.
  _dataArray[static_cast<std::size_t>(item)]->editState = checked ? 2 : 1;
  reloadItemsAtIndexPaths({indexPath});
  // Looked up after the reload, which may have put a different cell in this place; a row without a
  // cell on screen is skipped.
  if (auto cell = std::dynamic_pointer_cast<BookCaseCell>(ui::CollectionView::cellForItemAtIndexPath(indexPath))) cell->setChecked(checked);
  const long count = static_cast<long>(_currentArray.size());
  if (_deleteBlock) {
    _deleteBlock(true, count);
    if (count == 0) _deleteBlock(false, 0);
  }
}

void HistoryCollectionView::didSelectWithPushVC(const BookCaseItem& row) {
  AppScreens::ComicDetailOpening opening;
  // A view_type of "1" opens the vertical form and "0" leaves both flags off; any other value, the
  // empty string included, asks for the base page only.
  opening.vertical = row.view_type == "1";
  opening.baseOnly = row.view_type != "0" && row.view_type != "1";
  opening.bookID = row.bid;
  // The thumb and title go along only when the login flag is set.
  if (_loginState) opening.basicInfo = foundation::Value{{"thumb", row.thumb}, {"title", row.title}};
  auto detail = AppScreens::shared().comicDetailPage(opening);
  if (!detail) return;
  // The grid has no navigation of its own, so it borrows that of the controller it sits in;
  // without one nothing opens.
  auto owner = UIViewViewController::getVC(*this);
  if (auto navigation = owner ? owner->navigationController() : nullptr) navigation->pushViewController(detail, true);
}
