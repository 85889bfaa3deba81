/*
 * Loads one user's collected books through a view model and shows them in a flow layout sized from
 * the screen width. The novel flag, fixed at construction, picks the geometry, cell class,
 * request, empty text and detail page. viewDidLoad() sets up the grid before starting the request;
 * the answer fills _dataArray and reloads the grid, whose data source and tap handler then read
 * books from that array by item number.
 */
#include "app/My/Personal/PersonalCollectionGrid.h"

#include <algorithm>
#include <utility>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/My/MyScreenPush.h"
#include "app/My/Personal/NVCollectionViewCell.h"
#include "app/My/Personal/PersonalHomePageViewModel.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/KPCollectionCell.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Screen.h"

using foundation::Value;

namespace {

// One identifier is enough for both kinds, because each grid registers a single cell class under
// it.
constexpr const char* kGridCellIdentifier = "Cell";

}  // namespace

std::shared_ptr<PersonalCollectionGrid> PersonalCollectionGrid::create(bool novels, std::string targetID) {
  return std::shared_ptr<PersonalCollectionGrid>(new PersonalCollectionGrid(novels, std::move(targetID)));
}

PersonalCollectionGrid::PersonalCollectionGrid(bool novels, std::string targetID)
    : _novels(novels), _targetID(std::move(targetID)) {}

std::string PersonalCollectionGrid::emptyText() const {
  return _novels ? "TA还没有收藏小说╮(╯▽╰)╭" : "TA还没有收藏漫画╮(╯▽╰)╭";
}

// Static and free of view state, so the sizes can be worked out for a given width without a loaded
// grid.
PersonalCollectionGrid::Geometry PersonalCollectionGrid::geometry(bool novels, double screenWidth) {
  const double w = screenWidth;
  Geometry grid;
  if (novels) {
    grid.sectionInset = {5, w / 36, 10, w / 36};
    grid.interitemSpacing = w / 48;
    grid.lineSpacing = 2;
    // Two items, the gap and both side insets fill the width exactly. For a width of 360 the
    // insets are 10 each and the gap 7.5, so an item is (360 - 20 - 7.5) / 2 = 166.25 wide and
    // about 128.1 high.
    const double width = (w - 2 * w / 36 - w / 48) / 2;
    grid.itemSize = {width, width / 1.2980392156862746};
  } else {
    grid.sectionInset = {5, 22, 10, 22};
    grid.interitemSpacing = 16;
    grid.lineSpacing = 5;
    // 45 + 33 of margins: two points less than the insets and spacings take.
    const double width = (w - 45 - 33) / 3;
    // A 3:4 cover plus a strip that grows with the screen. For a width of 375 the item is 99 wide
    // and 132 + 30.2, about 162.2, high. Three items with gaps and insets take 297 + 32 + 44 =
    // 373, so the row still fits; a wider item could push the third onto the next line.
    grid.itemSize = {width, width / 3 * 4 + w / 12.413793103448276};
  }
  return grid;
}

void PersonalCollectionGrid::viewDidLoad() {
  FatherViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::whiteColor());
  const Geometry grid = geometry(_novels, ui::Screen::mainScreen().bounds().width());
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::vertical);
  layout->setSectionInset(grid.sectionInset);
  layout->setMinimumInteritemSpacing(grid.interitemSpacing);
  layout->setMinimumLineSpacing(grid.lineSpacing);
  layout->setItemSize(grid.itemSize);
  _collectionView = ui::CollectionView::create(view()->bounds(), layout);
  _collectionView->setBackgroundColor(graphics::Color::whiteColor());
  _collectionView->setAccessibilityIdentifier(_novels ? "collection.novels" : "collection.comics");
  if (_novels) {
    _collectionView->registerClass<NVCollectionViewCell>(kGridCellIdentifier);
  } else {
    _collectionView->registerClass<KPCollectionCell>(kGridCellIdentifier);
  }
  // The grid view is owned by this controller, so it gets weak pointers to avoid an ownership
  // cycle.
  auto self = std::static_pointer_cast<PersonalCollectionGrid>(sharedController());
  _collectionView->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  _collectionView->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  view()->addSubview(_collectionView);

  // Kept in a member because the view model ties its reply handlers to its own weak pointer and
  // has to outlive the request.
  _viewModel = PersonalHomePageViewModel::create();
  const auto weak = weak_from_this();
  // The three blocks are the answer, the refused reply and the failed request, in that order, and
  // are set before the request starts. Each hides the HUD, since only one of them ends a request.
  // The empty text appears only for a successful answer without books; the other two leave
  // _dataArray untouched.
  _viewModel->setBlockWithReturnBlock(
      foundation::guard(weak,
                        [this](const Value& answer) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          // The answer replaces the list instead of extending it, and the reload
                          // comes last so that the grid counts the new books.
                          _dataArray.clear();
                          for (const Value& book : foundation::arrayValue(answer, "books")) _dataArray.push_back(book);
                          if (_dataArray.empty()) UIViewControllerKP_helper::showMessage(*this, emptyText());
                          _collectionView->reloadData();
                        }),
      foundation::guard(weak, [this](const Value&) { UIViewControllerKP_helper::hideHUD(*this); }),
      foundation::guard(weak, [this] { UIViewControllerKP_helper::hideHUD(*this); }));
  if (_novels) {
    _viewModel->downloadPersonNovelCollectionData(_targetID);
  } else {
    _viewModel->downloadPersonComicCollectionData(_targetID);
  }
  UIViewControllerKP_helper::showHUD(*this);
}

void PersonalCollectionGrid::viewDidLayoutSubviews() {
  FatherViewController::viewDidLayoutSubviews();
  // The grid view is null until viewDidLoad() has created it.
  if (_collectionView) _collectionView->setFrame(view()->bounds());
}

long PersonalCollectionGrid::numberOfItemsInSection(ui::CollectionView&, long) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::CollectionViewCell> PersonalCollectionGrid::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = collectionView.dequeueReusableCell(kGridCellIdentifier, indexPath);
  const auto item = static_cast<std::size_t>(indexPath.item());
  // An item beyond the list gets its cell back unfilled instead of reading past the end. A
  // negative item turns into a huge unsigned number and is caught here too.
  if (item >= _dataArray.size()) return cell;
  const Value& book = _dataArray[item];
  const std::string bookID = foundation::stringValue(book, "bookid");
  cell->setAccessibilityIdentifier((_novels ? "collection.novel." : "collection.comic.") + bookID);
  // The cover is drawn at the cell's size: a new cell takes its item's frame first.
  if (const auto attributes = collectionView.layoutAttributesForItemAtIndexPath(indexPath)) {
    cell->setFrame(attributes->frame());
    // Lays out the cell's contents at the new frame before the book is set below.
    cell->layoutIfNeeded();
  }
  // The cell's own class decides how it is filled: novels get a model made from the whole book,
  // comics a case item with four copied fields.
  if (auto novel = std::dynamic_pointer_cast<NVCollectionViewCell>(cell)) {
    novel->setCaseModel(*NVCaseModel::modelWithDict(book));
  } else if (auto comic = std::dynamic_pointer_cast<KPCollectionCell>(cell)) {
    BookCaseItem caseItem;
    caseItem.bid = bookID;
    caseItem.title = foundation::stringValue(book, "title");
    caseItem.thumb = foundation::stringValue(book, "thumb");
    caseItem.view_type = foundation::stringValue(book, "view_type");
    comic->setCaseItem(caseItem);
  }
  return cell;
}

void PersonalCollectionGrid::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  const auto item = static_cast<std::size_t>(indexPath.item());
  // A tap on an item that is no longer in the list is ignored.
  if (item < _dataArray.size()) openBook(_dataArray[item]);
}

// Novels pass the whole book on to their detail page, while comics pass an opening with the id,
// thumb and title.
void PersonalCollectionGrid::openBook(const Value& book) {
  auto& screens = AppScreens::shared();
  const std::string bookID = foundation::stringValue(book, "bookid");
  if (_novels) {
    MyScreenPush::push(*this, screens.novelDetailPage(bookID, book));
    return;
  }
  AppScreens::ComicDetailOpening opening;
  // Only the exact text "0" turns the vertical opening off; "1" or an empty text leaves it on.
  opening.vertical = foundation::stringValue(book, "view_type") != "0";
  opening.bookID = bookID;
  opening.basicInfo = {{"bookid", bookID},
                       {"thumb", foundation::stringValue(book, "thumb")},
                       {"title", foundation::stringValue(book, "title")}};
  MyScreenPush::push(*this, screens.comicDetailPage(opening));
}
