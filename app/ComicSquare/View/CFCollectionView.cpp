/*
 * Presents one list of works as tiles below a header, with a tile's item number being its index in
 * _dataArray. Home lists and row failures are stored here first and then handed to the header, so
 * they may arrive before it exists; a header dequeued later is brought up to date from the stored
 * copies. A tap opens the work's page with callbacks that hold the work weakly and look up its
 * index again before they touch the list and the tile.
 */
#include "app/ComicSquare/View/CFCollectionView.h"

#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/ComicSquare/View/PlazaCollectionHeader.h"
#include "app/ComicSquare/View/PlazaCollectionThemeHeader.h"
#include "app/ComicSquare/View/PlazaCollectionViewCell.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"

std::shared_ptr<CFCollectionView> CFCollectionView::create(const ui::Rect& frame,
                                                           const std::shared_ptr<CFCollectionViewLayout>& layout,
                                                           HeaderType headerType) {
  std::shared_ptr<CFCollectionView> view(new CFCollectionView(frame, headerType));
  // The layout has to be in place before setUp, which looks it up to become its delegate.
  view->setCollectionViewLayout(layout);
  view->setUp();
  return view;
}

CFCollectionView::CFCollectionView(const ui::Rect& frame, HeaderType headerType)
    : ui::CollectionView(frame, nullptr), _headerType(headerType) {}

void CFCollectionView::setUp() {
  setAccessibilityIdentifier("plazaWaterfall");
  registerClass<PlazaCollectionViewCell>(PlazaCollectionViewCell::kReuseIdentifier);
  // Only the header class of this type is registered, so viewForSupplementaryElementOfKind must
  // branch on the same _headerType and ask for the matching identifier.
  if (_headerType == themeHeader) {
    registerSupplementaryClass<PlazaCollectionThemeHeader>(CFCollectionViewLayout::kHeaderKind,
                                                           kThemeHeaderIdentifier);
  } else {
    registerSupplementaryClass<PlazaCollectionHeader>(CFCollectionViewLayout::kHeaderKind, kHomeHeaderIdentifier);
  }
  auto self = std::static_pointer_cast<CFCollectionView>(shared_from_this());
  setDataSource(self);
  setDelegate(self);
  // A layout of another class, or none, is left without this delegate.
  if (auto layout = std::dynamic_pointer_cast<CFCollectionViewLayout>(collectionViewLayout())) {
    layout->setDelegate(self);
  }
}

// --- Home lists ---

void CFCollectionView::setAdvertArray(std::vector<std::shared_ptr<PlazaModelAdvertise>> adverts) {
  // Stored even without a header: viewForSupplementaryElementOfKind hands the list over once one
  // is dequeued. With a header, only the advert row is reloaded.
  _advertArray = std::move(adverts);
  if (!_plazaHeaderView) return;
  _plazaHeaderView->setAdvertArray(_advertArray);
  _plazaHeaderView->reloadRows(PlazaCollectionHeader::advertRow);
}

void CFCollectionView::setThemeArray(std::vector<std::shared_ptr<PlazaModelThemeList>> themes) {
  _themeArray = std::move(themes);
  if (!_plazaHeaderView) return;
  _plazaHeaderView->setThemeArray(_themeArray);
  _plazaHeaderView->reloadRows(PlazaCollectionHeader::themeRow);
}

void CFCollectionView::setStarArray(std::vector<std::shared_ptr<PlazaModelDashenList>> stars) {
  _starArray = std::move(stars);
  if (!_plazaHeaderView) return;
  _plazaHeaderView->setStarArray(_starArray);
  _plazaHeaderView->reloadRows(PlazaCollectionHeader::starRow);
}

void CFCollectionView::setRowFailure(int row, std::optional<std::string> words, std::function<void()> retry) {
  if (words) {
    // The retry is copied here because the original is moved to the header below; both the stored
    // failure and the header need one.
    _rowFailures[row] = {*words, retry};
  } else {
    _rowFailures.erase(row);
  }
  if (_plazaHeaderView) _plazaHeaderView->setRowFailure(row, words, std::move(retry));
}

// --- Data source ---

long CFCollectionView::numberOfItemsInSection(ui::CollectionView&, long) {
  const long count = static_cast<long>(_dataArray.size());
  // Tiles reveal the load-more footer; a count of zero leaves its state unchanged rather than
  // hiding it.
  if (count != 0) {
    if (auto footer = refreshFooter()) footer->setFooterHidden(false);
  }
  return count;
}

std::shared_ptr<ui::CollectionViewCell> CFCollectionView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<PlazaCollectionViewCell>(
      collectionView.dequeueReusableCell(PlazaCollectionViewCell::kReuseIdentifier, indexPath));
  const auto item = static_cast<std::size_t>(indexPath.item());
  if (item < _dataArray.size()) cell->setMySquareModel(_dataArray[item]);
  cell->setTileIndex(indexPath.item());
  cell->setMyPraiseBlock([](const std::string&) {});
  // The guard holds the collection weakly, so a cell's stored block does not keep the collection
  // alive.
  cell->setHeadImageBlock(
      foundation::guard(weak_from_this(), [this](const std::string& userid) { headImageClick(userid); }));
  return cell;
}

std::shared_ptr<ui::CollectionReusableView> CFCollectionView::viewForSupplementaryElementOfKind(
    ui::CollectionView& collectionView, const std::string& kind, const ui::IndexPath& indexPath) {
  if (_headerType == themeHeader) {
    _plazaThemeHeader = std::static_pointer_cast<PlazaCollectionThemeHeader>(
        collectionView.dequeueReusableSupplementaryView(kind, kThemeHeaderIdentifier, indexPath));
    // Hidden on each dequeue, so a reused header does not come back visible.
    _plazaThemeHeader->setHidden(true);
    _plazaThemeHeader->setButtonBlock(foundation::guard(weak_from_this(), [this] { searchButtonClick(); }));
    return _plazaThemeHeader;
  }
  // Assigned before the steps below, since the list setters hand data to _plazaHeaderView and pass
  // nothing on while it is null.
  _plazaHeaderView = std::static_pointer_cast<PlazaCollectionHeader>(
      collectionView.dequeueReusableSupplementaryView(kind, kHomeHeaderIdentifier, indexPath));
  // Only a header with an empty list is refilled, which spares a filled one the row reloads. The
  // setter takes its argument by value, so passing the member copies it first and moving the copy
  // back loses nothing.
  if (_plazaHeaderView->advertArray().empty() && !_advertArray.empty()) setAdvertArray(_advertArray);
  if (_plazaHeaderView->themeArray().empty() && !_themeArray.empty()) setThemeArray(_themeArray);
  if (_plazaHeaderView->starArray().empty() && !_starArray.empty()) setStarArray(_starArray);
  // Brings the header's failures in line with the stored ones: a row with no stored failure is
  // cleared if the header still shows one, and a stored failure is set if the header shows none.
  // When both have one, the row is left alone, as setRowFailure already passes changes on
  // directly.
  for (int row = PlazaCollectionHeader::advertRow; row <= PlazaCollectionHeader::starRow; ++row) {
    const auto failure = _rowFailures.find(row);
    if (failure == _rowFailures.end()) {
      if (_plazaHeaderView->rowFailure(row)) _plazaHeaderView->setRowFailure(row, std::nullopt, {});
    } else if (!_plazaHeaderView->rowFailure(row)) {
      _plazaHeaderView->setRowFailure(row, failure->second.words, failure->second.retry);
    }
  }
  return _plazaHeaderView;
}

double CFCollectionView::heightForItemAtIndexPath(ui::CollectionView&, CFCollectionViewLayout&,
                                                  const ui::IndexPath& indexPath) {
  const auto item = static_cast<std::size_t>(indexPath.item());
  // An index past the list gets no height instead of reading beyond its end.
  if (item >= _dataArray.size()) return 0;
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  // A twelfth of the width goes to the gaps and the two columns share the rest: 480 points leave
  // 440, so each column is 220.
  const double column = (screenWidth - screenWidth / 12) * 0.5;
  const PlazaModelTheme& work = *_dataArray[item];
  // The tile's text and its cover's size describe its height.
  return _measuredHeights.height(work.ID, work.content + "\x1f" + work.w + "x" + work.h, column,
                                 [&] { return PlazaCollectionViewCell::heightForModel(work, column); });
}

std::size_t CFCollectionView::indexOfWork(const std::shared_ptr<PlazaModelTheme>& work) const {
  // Compares pointers, not IDs, so another object for the same work does not match. The list's
  // size is returned for "not found", which callers must test before using the index.
  for (std::size_t index = 0; index < _dataArray.size(); ++index) {
    if (_dataArray[index] == work) return index;
  }
  return _dataArray.size();
}

void CFCollectionView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  const auto item = static_cast<std::size_t>(indexPath.item());
  if (item >= _dataArray.size()) return;
  auto screen = PlazaNavigation::owningScreen(*this);
  // Offline, the tap ends here whether or not there is a screen to show the message on.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    if (screen) UIViewControllerKP_helper::showMessage(*screen, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // The callbacks find the tile by its work, so a list that changed in the
  // meantime never updates or removes another tile.
  const std::shared_ptr<PlazaModelTheme> work = _dataArray[item];
  // Weak, so an open detail page does not keep a work alive after the list has let go of it.
  const std::weak_ptr<PlazaModelTheme> weakWork = work;
  AppScreens::WorkDetailOpening opening;
  opening.worksID = work->ID;
  opening.praised = foundation::guard(weak_from_this(), [this, weakWork](long long praise) {
    auto found = weakWork.lock();
    const std::size_t index = indexOfWork(found);
    // This check also covers an expired work: it locks to null, which matches no entry as long as
    // the list holds no null ones, so the dereference below is reached only with a live work.
    if (index >= _dataArray.size()) return;
    found->praise = praise;
    reloadItemsAtIndexPaths({ui::IndexPath::forItem(static_cast<long>(index), 0)});
  });
  opening.shared = foundation::guard(weak_from_this(), [this, weakWork](long long shares) {
    auto found = weakWork.lock();
    const std::size_t index = indexOfWork(found);
    if (index >= _dataArray.size()) return;
    found->share_count = shares;
    reloadItemsAtIndexPaths({ui::IndexPath::forItem(static_cast<long>(index), 0)});
  });
  opening.deleted = foundation::guard(weak_from_this(), [this, weakWork](const std::string&) {
    const std::size_t index = indexOfWork(weakWork.lock());
    if (index >= _dataArray.size()) return;
    // The entry goes before the tile, so numberOfItemsInSection already gives the new count when
    // the collection removes the item: after one of 5 works is deleted, it answers 4.
    _dataArray.erase(_dataArray.begin() + static_cast<long>(index));
    deleteItemsAtIndexPaths({ui::IndexPath::forItem(static_cast<long>(index), 0)});
  });
  PlazaNavigation::openWorkDetail(screen, opening);
}

void CFCollectionView::searchButtonClick() {
  auto search = PlazaSearchSubController::create();
  search->setSearchType(PlazaSearchSubController::themeWorks);
  search->setPlaceholder("内容关键字/作者");
  // Ties the search to this collection's theme, so _theme_id must be set before the button is
  // used.
  search->setTheme_id(_theme_id);
  PlazaNavigation::push(PlazaNavigation::owningScreen(*this), search, false);
}

void CFCollectionView::headImageClick(const std::string& userid) {
  PlazaNavigation::push(PlazaNavigation::owningScreen(*this), AppScreens::shared().personalHomePage(userid), true);
}

// Set again at the start of each drag, in case it was turned off in between.
void CFCollectionView::scrollViewWillBeginDragging(ui::ScrollView&) { setScrollsToTop(true); }
