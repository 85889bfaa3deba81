/*
 * Runs a screen of three side-by-side pages: the chapter catalogue, the bookmarks and the
 * illustrations. viewDidLoad builds the views, and viewWillAppear fetches the data afresh. For the
 * catalogue, chooseBookTree makes a private book tree and buildCatalogueRows turns it into the row
 * models the table shows. The bookmark rows carry an edit state from which the bottom bar and the
 * deletion are worked out. The pager's offset decides the current page, and applyTabState fits the
 * buttons to it. One object is data source and delegate for both tables, so the callbacks compare
 * addresses.
 */
#include "app/nvDetail/NVAllChaptersViewController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageColorUility.h"
#include "app/General/Categorys/UINavigationControllerIOS7Support.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/DownloadHeaderModel.h"
#include "app/Shared/Download/MuluCell.h"
#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "app/Shared/NovelReading/BookMark.h"
#include "app/Shared/NovelReading/E_Mark.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "app/nvDetail/IllustrationsCell.h"
#include "app/nvDetail/NVChatuViewController.h"
#include "app/nvDetail/ShuqianCell.h"
#include "app/nvDetail/ShuqianCellModel.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr const char* kMuluCellIdentifier = "muluCell";
constexpr const char* kShuqianCellIdentifier = "shuqianCell";
constexpr const char* kChatuCellIdentifier = "chatuCell";
constexpr double kBottomBarHeight = 40;
// The content width, the tab loop and the dividers follow this value. The button widths divide by
// a literal 3, and the page offsets and applyTabState are written for three pages, so another tab
// needs changes there as well.
constexpr long kTabCount = 3;

graphics::Color catalogueColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

ui::Size catalogueScreenSize() { return ui::Screen::mainScreen().bounds().size; }

// A tree of the screen's own: new volume objects with their own chapter
// lists, holding the same chapter objects, so sorting leaves the source's
// order alone while its chapter states still show.
std::shared_ptr<NVNovelBookModel> catalogueCopyOfTree(const NVNovelBookModel& source) {
  auto copy = NVNovelBookModel::getInstanceWithDicArray(Value::array());
  copy->bookID = source.bookID;
  copy->bookName = source.bookName;
  copy->cdnUrl = source.cdnUrl;
  for (const auto& volume : source.volumes) {
    auto own = NVNovelVolumeModel::create();
    own->state = volume->state;
    own->volumeID = volume->volumeID;
    own->volumeName = volume->volumeName;
    own->volumePageIndex = volume->volumePageIndex;
    own->chapters = volume->chapters;
    copy->volumes.push_back(own);
  }
  return copy;
}

// Turns the chapters within each volume and then the volumes themselves, so the whole book runs
// backwards: volumes (1, 2) and (3, 4) become (4, 3) and (2, 1). A second call restores the order.
void catalogueReverseTree(NVNovelBookModel& book) {
  for (const auto& volume : book.volumes) std::reverse(volume->chapters.begin(), volume->chapters.end());
  std::reverse(book.volumes.begin(), book.volumes.end());
}

}  // namespace

std::shared_ptr<NVAllChaptersViewController> NVAllChaptersViewController::create() {
  return std::shared_ptr<NVAllChaptersViewController>(new NVAllChaptersViewController());
}

std::shared_ptr<ui::ViewController> NVAllChaptersViewController::makeReader(const Value& novelInfoPlistDic,
                                                                            const std::shared_ptr<E_Mark>& mark) {
  return AppScreens::shared().novelReader(novelInfoPlistDic, mark);
}

// Slips the catalogue into the navigation stack beneath the target, so that going back from the
// target lands on the catalogue. If the navigation controller, the catalogue or the target is
// missing, nothing is pushed and the result is false.
bool NVAllChaptersViewController::pushOverCatalogue(const std::shared_ptr<ui::ViewController>& from,
                                                    const std::shared_ptr<NVAllChaptersViewController>& catalogue,
                                                    const std::shared_ptr<ui::ViewController>& target) {
  auto navigation = from ? from->navigationController() : nullptr;
  if (!navigation || !catalogue || !target) return false;
  navigation->pushViewController(catalogue, false);
  // The catalogue is hidden so it does not show while the target slides in. This has to follow the
  // push, because viewWillAppear makes the view visible again; the same call brings it back when
  // the user returns.
  catalogue->view()->setHidden(true);
  navigation->pushViewController(target, true);
  return true;
}

// --- Loading and appearing ---

void NVAllChaptersViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  layoutNavigationBar();
  layoutBarView();
  // The pager has to exist before the tables are made, since both are added to it.
  layoutPager();
  auto pager = pagerScrollView();
  const double width = catalogueScreenSize().width;
  pager->setContentOffset({scrollViewContentOffsetWidth, 0}, false);
  // The starting offset is set before the view loads. The jump here is made in code rather than by
  // a swipe, so the tab button for the third page is lit by hand.
  if (scrollViewContentOffsetWidth == 2 * width) setSelectedTab(2);
  // With the novel's dictionary already set, the catalogue is filled at once. Otherwise
  // viewWillAppear looks for a stored copy.
  if (!novelInfoPlistDic.is_null()) {
    chooseBookTree();
    buildCatalogueRows();
  }
  createShuqianTableView();
  if (auto navigation = navigationController()) {
    if (auto edge = UINavigationControllerIOS7Support::screenEdgePanGestureRecognizer(*navigation)) {
      // The pager's horizontal pan would otherwise compete with the swipe back from the screen
      // edge. It now waits until the edge gesture has failed.
      pager->panGestureRecognizer()->requireGestureRecognizerToFail(edge);
    }
  }
  const double pageHeight = pager->bounds().height() - kTabBarHeight;
  auto empty = ui::Label::create({width + 20, view()->bounds().height() / 2 - 20, width - 40, 30});
  empty->setAccessibilityIdentifier("emptyBookmarkLabel");
  empty->setTextAlignment(graphics::TextAlignment::center);
  empty->setFont(graphics::Font::systemFont(13));
  empty->setTextColor(catalogueColor("434343"));
  const bool loggedIn = foundation::integerValue(Value(UserManager::userid())) >= 1;
  // The wording is picked here, when the view loads, by whether the user id comes to at least 1.
  empty->setText(loggedIn ? "还没有书签╮(╯▽╰)╭" : "您还没有登录，没有书签╮(╯▽╰)╭");
  // loadBookMarks sets the flag once it has found bookmarks, so the label stays out of sight if
  // that happened before it was made.
  empty->setHidden(_bookmarksShown || pageHeight <= 0);
  pager->addSubview(empty);
  _emptyBookmarkLabel = empty;
}

void NVAllChaptersViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Undoes the hiding done by pushOverCatalogue.
  view()->setHidden(false);
  if (novelInfoPlistDic.is_null()) {
    // If nothing is stored for the book, the dictionary stays null and the lookup is tried again
    // on the next appearance.
    if (auto stored = NVNovelDownloader::selectCollectionDicByBookID(bookId)) {
      novelInfoPlistDic = *stored;
      chooseBookTree();
    }
    buildCatalogueRows();
  }
  loadBookMarks();
  // loadBookMarks has just replaced the row models, so the number of chosen rows has to be counted
  // again.
  refreshBottomBar();
  // A download may have started or ended while another screen was on top, and that decides which
  // tree is used. So the tree and its rows are made again on each appearance.
  chooseBookTree();
  buildCatalogueRows();
  requestPictures();
}

void NVAllChaptersViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // A null sender means leaving edit mode whatever the button shows, so the screen does not come
  // back with rows still ticked.
  shuqianEditBtnClick(nullptr);
}

// --- Views ---

void NVAllChaptersViewController::layoutNavigationBar() {
  setATitleView(bookName);
  auto container = ui::View::create({0, 0, 22, 22});
  container->setBackgroundColor(graphics::Color::clear());

  // The sort and edit buttons share one small container in the bar. applyTabState shows at most
  // one of them at a time.
  auto sort = ui::Button::create({0, 0, 22, 22});
  sort->setAccessibilityIdentifier("catalogueSort");
  sort->setImage(graphics::Image::named("icon_order_down"));
  sort->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  sort->imageView()->setClipsToBounds(true);
  sort->setTitle("排序");
  sort->titleLabel()->setFont(graphics::Font::systemFont(15));
  sort->setTitleColor(graphics::Color::whiteColor());
  sort->addTarget(ui::ControlEvents::touchUpInside,
                  foundation::guard(weak_from_this(), [this](ui::Control&) { sorteButtonOnClick(); }));
  container->addSubview(sort);
  _sortButton = sort;

  auto edit = ui::Button::create({0, 0, 20, 20});
  edit->setAccessibilityIdentifier("bookmarkEdit");
  edit->setImage(graphics::Image::named("icon_editor_delete"));
  edit->setImage(graphics::Image::named("nv_icon_mulu_gou"), ui::ControlState::selected);
  // Equal and opposite insets move the picture 3 points to the right without changing its size.
  edit->setImageEdgeInsets({0, 3, 0, -3});
  edit->setHidden(true);
  // The handler is stored in the button itself, so a strong reference here would make the button
  // own itself and never be freed.
  std::weak_ptr<ui::Button> weakEdit = edit;
  edit->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this, weakEdit](ui::Control&) {
                    shuqianEditBtnClick(weakEdit.lock());
                  }));
  container->addSubview(edit);
  _editButton = edit;
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(container));
}

void NVAllChaptersViewController::layoutBarView() {
  const double width = catalogueScreenSize().width;
  auto bar = ui::View::create({0, 0, width, kTabBarHeight});
  bar->setAccessibilityIdentifier("catalogueTabBar");
  bar->setBackgroundColor(graphics::Color::whiteColor());
  const char* const titles[kTabCount] = {"目录", "书签", "插图"};
  _tabButtons.clear();
  for (long i = 0; i < kTabCount; ++i) {
    auto button = ui::Button::create({width / 3 * static_cast<double>(i), 0, width / 3, kTabBarHeight});
    button->setTitle(std::string(titles[i]));
    button->titleLabel()->setFont(graphics::Font::systemFont(16));
    button->setTitleColor(catalogueColor("6c6c6c"));
    button->setTitleColor(catalogueColor("ffc107"), ui::ControlState::selected);
    button->setSelected(i == 0);
    button->addTarget(ui::ControlEvents::touchUpInside,
                      foundation::guard(weak_from_this(), [this, i](ui::Control&) { barViewSelectBtnClick(i); }));
    bar->addSubview(button);
    _tabButtons.push_back(button);
  }
  // One device pixel in points: on a screen with scale 2 the divider is half a point wide.
  const double pixel = 1 / ui::Screen::mainScreen().scale();
  // Starts at 1 because dividers stand between tabs: two of them, at one third and two thirds of
  // the width.
  for (int i = 1; i < kTabCount; ++i) {
    auto divider = ui::View::create({width / 3 * i, 8, pixel, 22});
    divider->setBackgroundColor(catalogueColor("dddddd"));
    bar->addSubview(divider);
  }
  view()->addSubview(bar);
  CALayerShadow::createShadow(*bar->layer());
}

void NVAllChaptersViewController::layoutPager() {
  const ui::Size screen = catalogueScreenSize();
  auto pager = ui::ScrollView::create({0, kTabBarHeight, screen.width, screen.height - 64});
  pager->setAccessibilityIdentifier("cataloguePager");
  // A content height of 0 leaves the pager nothing to scroll vertically, so vertical drags are
  // left to the tables and the grid inside it.
  pager->setContentSize({screen.width * kTabCount, 0});
  pager->setPagingEnabled(true);
  pager->setBackgroundColor(graphics::Color::clear());
  pager->setShowsHorizontalScrollIndicator(true);
  auto self = std::static_pointer_cast<NVAllChaptersViewController>(sharedController());
  // The class is both a table delegate and a collection delegate, so the cast names the base
  // through which it becomes the pager's scroll delegate.
  pager->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<ui::TableViewDelegate>(self)));
  view()->addSubview(pager);
  _pager = pager;

  // The pager starts one tab bar down but is not made shorter for it. The pages take that height
  // off themselves, or their last rows would lie below the visible area.
  const double pageHeight = pager->bounds().height() - kTabBarHeight;
  auto layout = ui::CollectionViewFlowLayout::create();
  // The 50 is two side insets of 10 and two gaps of 15. At width 320 a picture is 90 wide, and 3 *
  // 90 + 50 fills the row exactly; its height is 90 * 282 / 203, about 125.
  const double itemWidth = (screen.width - 50) / 3;
  layout->setItemSize({itemWidth, itemWidth * 282 / 203});
  layout->setMinimumLineSpacing(12.5);
  layout->setMinimumInteritemSpacing(15);
  layout->setSectionInset({10, 10, 10, 10});
  auto grid = ui::CollectionView::create({screen.width * 2, 0, screen.width, pageHeight}, layout);
  grid->setAccessibilityIdentifier("chatuCollectionView");
  grid->setBackgroundColor(graphics::Color::clear());
  grid->setAlwaysBounceVertical(true);
  grid->setShowsVerticalScrollIndicator(false);
  grid->registerClass<IllustrationsCell>(kChatuCellIdentifier);
  grid->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  grid->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  pager->addSubview(grid);
  _chatuCollectionView = grid;

  // The bar hangs on the screen's view and not on the pager, so it stays put while the pages
  // scroll. The screen keeps a strong reference to it, unlike to the two buttons inside, which the
  // bar owns.
  auto bottom = ui::View::create({0, screen.height - 104, screen.width, kBottomBarHeight});
  bottom->setAccessibilityIdentifier("bookmarkBottomBar");
  bottom->setBackgroundColor(catalogueColor("e5e5e5"));
  bottom->setHidden(true);
  auto allSelect = ui::Button::create({0, 0, screen.width / 2, kBottomBarHeight});
  allSelect->setAccessibilityIdentifier("bookmarkAllSelect");
  allSelect->setTitle("全选");
  allSelect->setTitle("取消全选", ui::ControlState::selected);
  allSelect->setTitleColor(graphics::Color::black());
  allSelect->titleLabel()->setFont(graphics::Font::systemFont(14));
  allSelect->setBackgroundImage(UIImageColorUility::createImageWithColor(graphics::Color::white(157 / 255.0)),
                                ui::ControlState::highlighted);
  allSelect->addTarget(ui::ControlEvents::touchUpInside,
                       foundation::guard(weak_from_this(), [this](ui::Control&) { allSelectButtonClick(); }));
  bottom->addSubview(allSelect);
  _allSelectButton = allSelect;
  auto del = ui::Button::create({screen.width / 2, 0, screen.width / 2, kBottomBarHeight});
  del->setAccessibilityIdentifier("bookmarkDelete");
  del->setTitle("删除");
  del->setTitleColor(catalogueColor("ffc107"));
  del->setTitleColor(graphics::Color::white(0.5), ui::ControlState::disabled);
  del->titleLabel()->setFont(graphics::Font::systemFont(14));
  del->layer()->setBorderWidth(3);
  del->layer()->setBorderColor(graphics::Color::black());
  // Stays disabled until refreshBottomBar counts at least one chosen bookmark.
  del->setEnabled(false);
  del->addTarget(ui::ControlEvents::touchUpInside,
                 foundation::guard(weak_from_this(), [this](ui::Control&) { delButtonClick(); }));
  bottom->addSubview(del);
  _delButton = del;
  view()->addSubview(bottom);
  _bottomBar = bottom;
}

void NVAllChaptersViewController::createShuqianTableView() {
  auto pager = pagerScrollView();
  const double width = catalogueScreenSize().width;
  auto table = ui::TableView::create({width, 0, width, pager->bounds().height() - kTabBarHeight});
  table->setAccessibilityIdentifier("shuqianTableView");
  table->setBackgroundColor(graphics::Color::clear());
  // Matches the height of the bottom bar, so the last bookmark can be scrolled clear of it in edit
  // mode.
  table->setContentInset({0, 0, 40, 0});
  table->setSeparatorColor(catalogueColor("dfdfdf"));
  table->setSeparatorInset({0, 0, 0, 17});
  table->setSeparatorStyle(_bookMarkArray.empty() ? ui::TableViewCellSeparatorStyle::none
                                                  : ui::TableViewCellSeparatorStyle::singleLine);
  table->setRowHeight(ShuqianCell::kRowHeight);
  table->registerCell(kShuqianCellIdentifier, [](const std::string& identifier) -> std::shared_ptr<ui::TableViewCell> {
    return ShuqianCell::create(identifier);
  });
  auto self = std::static_pointer_cast<NVAllChaptersViewController>(sharedController());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  pager->addSubview(table);
  _shuqianTableView = table;
  table->reloadData();
}

// --- Catalogue ---

void NVAllChaptersViewController::chooseBookTree() {
  std::shared_ptr<NVNovelBookModel> tree;
  // A download that has its book model comes first, because its chapter objects carry the live
  // download states. It is copied, since the screen may reverse the order and the downloader's own
  // tree must keep its own.
  if (auto downloading = NVNovelDownloader::shareInstance().selectBook(bookId); downloading && downloading->bookModel) {
    tree = catalogueCopyOfTree(*downloading->bookModel);
  } else {
    // Without such a download the tree is read from the novel's dictionary. The cdn address and
    // the title are set separately because only the chapter list is passed in.
    tree = NVNovelBookModel::getInstanceWithDicArray(foundation::arrayValue(novelInfoPlistDic, "chapters"));
    tree->cdnUrl = foundation::stringValue(novelInfoPlistDic, "cdn");
    tree->bookName = foundation::stringValue(novelInfoPlistDic, "title");
  }
  // A new tree comes in the book's order; the sort button's state says
  // which order the screen shows.
  auto sort = _sortButton.lock();
  if (sort && sort->isSelected()) catalogueReverseTree(*tree);
  _bookModel = tree;
}

void NVAllChaptersViewController::buildCatalogueRows() {
  // The row models are made from scratch from the current tree, so they follow whatever order
  // chooseBookTree left it in.
  _headerModels.clear();
  if (_bookModel) {
    for (const auto& volume : _bookModel->volumes) {
      _headerModels.push_back(std::make_shared<DownloadHeaderModel>(volume));
    }
  }
  auto table = muluTableView();
  // The table is made on the first call and only reloaded afterwards. If the pager does not exist
  // yet, the method stops here with the models ready for the next call.
  if (!table) {
    auto pager = pagerScrollView();
    if (!pager) return;
    const double width = catalogueScreenSize().width;
    table = ui::TableView::create({0, 0, width, pager->bounds().height() - kTabBarHeight}, ui::TableViewStyle::grouped);
    table->setAccessibilityIdentifier("muluTableView");
    table->setBackgroundColor(graphics::Color::clear());
    table->setSeparatorColor(catalogueColor("dfdfdf"));
    // The lines run to the right edge, as the volume headers between them do.
    table->setSeparatorInset({0, 0, 0, 0});
    table->setRowHeight(41);
    table->registerCell(kMuluCellIdentifier, [](const std::string& identifier) -> std::shared_ptr<ui::TableViewCell> {
      return MuluCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
    });
    auto self = std::static_pointer_cast<NVAllChaptersViewController>(sharedController());
    table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    pager->addSubview(table);
    _muluTableView = table;
  }
  table->reloadData();
}

void NVAllChaptersViewController::sorteButtonOnClick() {
  auto sort = _sortButton.lock();
  if (!sort) return;
  // The button's selected state is the record of the sort order; chooseBookTree reads it to put
  // later trees in the same order.
  sort->setSelected(!sort->isSelected());
  // The angle is absolute, half a turn or none, so repeated taps do not add up.
  const double angle = sort->isSelected() ? std::numbers::pi : 0;
  // The animation block may run after the button has gone, so it holds the image view weakly.
  std::weak_ptr<ui::ImageView> weakImage = sort->imageView();
  ui::View::animate(0.5, [weakImage, angle] {
    if (auto image = weakImage.lock()) image->setTransform(foundation::AffineTransform::rotation(angle));
  });
  // The row models have chapter lists of their own, so they are turned over as well as the tree
  // below. Reversing just one of the two would leave rows and book in different orders.
  for (const auto& header : _headerModels) std::reverse(header->cellModels.begin(), header->cellModels.end());
  std::reverse(_headerModels.begin(), _headerModels.end());
  if (_bookModel) catalogueReverseTree(*_bookModel);
  if (auto table = muluTableView()) table->reloadData();
}

void NVAllChaptersViewController::openReaderAt(const std::shared_ptr<E_Mark>& mark) {
  auto reader = makeReader(novelInfoPlistDic, mark);
  // Without a navigation controller or a reader, the tap has no effect.
  if (auto navigation = navigationController(); navigation && reader) navigation->pushViewController(reader, true);
}

// --- Bookmarks ---

void NVAllChaptersViewController::loadBookMarks() {
  // The rows are replaced by new models, so marks added in the reader show up. Any ticks held by
  // the old models are dropped with them.
  _bookMarkArray.clear();
  for (const auto& mark : NVNovelDownloader::selectAllBookMarkByBookID(bookId)) {
    _bookMarkArray.push_back(ShuqianCellModel::create(mark));
  }
  if (!_bookMarkArray.empty()) {
    // The flag is kept apart from the label because the label may not exist yet; viewDidLoad reads
    // it when it makes one.
    _bookmarksShown = true;
    if (auto empty = _emptyBookmarkLabel.lock()) empty->setHidden(true);
  }
  if (auto table = shuqianTableView()) {
    table->setSeparatorStyle(_bookMarkArray.empty() ? ui::TableViewCellSeparatorStyle::none
                                                    : ui::TableViewCellSeparatorStyle::singleLine);
    table->reloadData();
  }
}

// Edit mode has no variable of its own: the edit button's selected state stands for it, and a
// missing button counts as not editing.
bool NVAllChaptersViewController::isEditingBookmarks() const {
  auto edit = _editButton.lock();
  return edit && edit->isSelected();
}

void NVAllChaptersViewController::showBottomBar(bool shown) {
  if (!_bottomBar) return;
  _bottomBar->setHidden(!shown);
  if (shown) {
    // The bar opens with nothing ticked, so a "select all" state left from an earlier round is
    // cleared.
    if (auto allSelect = _allSelectButton.lock()) allSelect->setSelected(false);
    view()->bringSubviewToFront(_bottomBar);
  }
}

// A row's edit state is 0 outside edit mode, 1 while editing but not chosen, and 2 when chosen.
// Setting it back to 0 makes a tap open the reader again instead of ticking the row.
void NVAllChaptersViewController::leaveEditMode() {
  for (const auto& row : _bookMarkArray) row->editState = 0;
  showBottomBar(false);
}

// With a button as sender it switches edit mode on or off; with null it forces it off, which is
// how leaving the screen and changing tabs use it. The row states are set before the table reloads
// and the bar is counted, since both read them.
void NVAllChaptersViewController::shuqianEditBtnClick(const std::shared_ptr<ui::Button>& sender) {
  if (sender) {
    sender->setSelected(!sender->isSelected());
    if (sender->isSelected()) {
      showBottomBar(true);
      for (const auto& row : _bookMarkArray) row->editState = 1;
    } else {
      leaveEditMode();
    }
  } else {
    if (auto edit = _editButton.lock()) edit->setSelected(false);
    leaveEditMode();
  }
  if (auto table = shuqianTableView()) table->reloadData();
  refreshBottomBar();
}

void NVAllChaptersViewController::allSelectButtonClick() {
  auto allSelect = _allSelectButton.lock();
  if (!allSelect) return;
  allSelect->setSelected(!allSelect->isSelected());
  // Clearing goes back to 1 and not to 0, because the rows are still in edit mode.
  for (const auto& row : _bookMarkArray) row->editState = allSelect->isSelected() ? 2 : 1;
  if (auto table = shuqianTableView()) table->reloadData();
  refreshBottomBar();
}

void NVAllChaptersViewController::refreshBottomBar() {
  auto del = _delButton.lock();
  auto allSelect = _allSelectButton.lock();
  if (!del || !allSelect) return;
  // The count is taken from the rows each time instead of being kept in a counter, so it cannot
  // drift from what is ticked.
  const auto chosen = static_cast<long>(
      std::count_if(_bookMarkArray.begin(), _bookMarkArray.end(), [](const auto& row) { return row->editState == 2; }));
  if (chosen > 0) {
    del->setEnabled(true);
    del->setTitle(foundation::StringFormat::format("删除(%ld)", {Value(chosen)}));
    // With 3 of 5 bookmarks chosen the delete title shows (3) and "select all" is off. Choosing
    // the other two one by one turns it on.
    allSelect->setSelected(chosen == static_cast<long>(_bookMarkArray.size()));
  } else {
    del->setEnabled(false);
    del->setTitle("删除");
  }
}

void NVAllChaptersViewController::delButtonClick() {
  std::vector<ui::IndexPath> rows;
  std::vector<std::shared_ptr<ShuqianCellModel>> chosen;
  // Positions are collected before anything is erased, because the table expects the row numbers
  // it had before the deletion.
  for (std::size_t i = 0; i < _bookMarkArray.size(); ++i) {
    if (_bookMarkArray[i]->editState != 2) continue;
    rows.push_back(ui::IndexPath::forRow(static_cast<long>(i), 0));
    chosen.push_back(_bookMarkArray[i]);
  }
  if (chosen.empty()) {
    UIViewControllerKP_helper::showMessage(*this, "未选择");
    return;
  }
  const std::string userID = NVNovelDownloader::userID();
  for (const auto& row : chosen) {
    // The search finds the row by its pointer and cannot miss, since the chosen rows were just
    // copied from this same array.
    _bookMarkArray.erase(std::find(_bookMarkArray.begin(), _bookMarkArray.end(), row));
    // A row without a mark leaves the list but has nothing to delete in the database.
    if (row->mark) NVDataBase::dataBase().deleteBookMark(*row->mark, userID);
  }
  if (auto table = shuqianTableView()) {
    if (!_bookMarkArray.empty()) {
      // The array has to be shortened before this, as the table asks for its row count again and
      // the result must fit the rows removed.
      table->deleteRowsAtIndexPaths(rows, ui::TableViewRowAnimation::middle);
    } else {
      // With no bookmarks left numberOfSectionsInTableView returns 0, so the section itself has to
      // go. Deleting just its rows would leave the table expecting one section.
      table->deleteSections({0}, ui::TableViewRowAnimation::middle);
      table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
    }
  }
  // The chosen rows are gone, so this sets the delete button back to its disabled state and plain
  // title.
  refreshBottomBar();
}

// --- Tabs ---

long NVAllChaptersViewController::currentPage() const {
  auto pager = _pager.lock();
  const double width = catalogueScreenSize().width;
  if (!pager || width <= 0) return 0;
  // The division is cut down to a whole page: at width 375 an offset of 750 gives page 2, while
  // 700 still gives page 1. The check above keeps a zero width from being divided by.
  return static_cast<long>(pager->contentOffset().x / width);
}

// Lights the button at the index and turns off the others, so two tabs are never lit together.
void NVAllChaptersViewController::setSelectedTab(long index) {
  for (long i = 0; i < static_cast<long>(_tabButtons.size()); ++i) {
    if (auto button = _tabButtons[static_cast<std::size_t>(i)].lock()) button->setSelected(i == index);
  }
}

void NVAllChaptersViewController::barViewSelectBtnClick(long index) {
  if (auto pager = pagerScrollView()) {
    // The jump is not animated, so the offset is already final when applyTabState reads the page
    // from it a few lines down.
    pager->setContentOffset({catalogueScreenSize().width * static_cast<double>(index), 0}, false);
  }
  shuqianEditBtnClick(nullptr);
  applyTabState();
}

void NVAllChaptersViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // Both tables and the grid report their scrolling to this object too. Without the check, a
  // vertical scroll through the chapters would run the tab logic and repeat its messages.
  if (&scrollView == pagerScrollView().get()) applyTabState();
}

// Fits the tab buttons, the bar buttons and the bottom bar to the page the pager rests on. Both a
// tap on a tab and a swipe end here, so the two ways behave alike.
void NVAllChaptersViewController::applyTabState() {
  const long page = currentPage();
  setSelectedTab(page);
  auto sort = _sortButton.lock();
  auto edit = _editButton.lock();
  if (page == 0) {
    if (sort) sort->setHidden(false);
    if (edit) edit->setHidden(true);
    showBottomBar(false);
    if (!_bookModel || _bookModel->volumes.empty()) UIViewControllerKP_helper::showMessage(*this, "没有目录");
  } else if (page == 1) {
    if (sort) sort->setHidden(true);
    if (edit) edit->setHidden(false);
    // The bookmarks page is entered outside edit mode, which also hides the bottom bar and resets
    // ticks left when the user swiped away while editing.
    shuqianEditBtnClick(nullptr);
  } else if (page == 2) {
    if (sort) sort->setHidden(true);
    if (edit) edit->setHidden(true);
    showBottomBar(false);
    if (_chatuArray.empty()) UIViewControllerKP_helper::showMessage(*this, "没有插图");
  }
  // Checked on each page change and apart from the page's own message, so being offline is
  // reported even when the page has content.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
  }
}

// --- Illustrations ---

void NVAllChaptersViewController::requestPictures() {
  // Sent on each appearance. A failed request is ignored without a message, and the pictures
  // loaded earlier stay.
  NVXfrNetworkAPI::getBookPicByUserid(
      Value("0"), Value(bookId), Value("0"), Value("NVDetailVC"), Value("0"),
      foundation::guard(weak_from_this(), [this](Value& reply) { handlePictureReply(reply); }),
      [](const net::NetError&) {}, false);
}

void NVAllChaptersViewController::handlePictureReply(const Value& reply) {
  // A reply with another code leaves the old pictures in place, because this return comes before
  // the lists are cleared.
  if (!MHXfrReply::isCodeZero(reply)) return;
  const Value& data = foundation::dictValue(reply, "data");
  _chatuArray.clear();
  for (const auto& record : foundation::arrayValue(data, "data")) _chatuArray.push_back(record);
  _hostStr = foundation::stringValue(data, "src_host");
  _bigPicArray.clear();
  _smallPicArray.clear();
  // The records, the large addresses and the small ones are filled in the same order, so one index
  // means the same picture in all three. The cells and the viewer depend on that.
  for (const auto& record : _chatuArray) {
    const std::string url = foundation::stringValue(record, "url");
    _bigPicArray.push_back(_hostStr + url);
    // Drops the last four characters, taken to be a dot and a three-letter ending, and adds the
    // small picture's suffix: "/a/1.png" becomes "/a/1_s.jpg". An address shorter than four
    // characters gives an empty stem, because the subtraction on an unsigned size would wrap
    // round.
    const std::string stem = url.size() >= 4 ? url.substr(0, url.size() - 4) : std::string();
    _smallPicArray.push_back(_hostStr + stem + "_s.jpg");
  }
  if (auto grid = chatuCollectionView()) grid->reloadData();
}

long NVAllChaptersViewController::numberOfItemsInSection(ui::CollectionView&, long) {
  return static_cast<long>(_chatuArray.size());
}

std::shared_ptr<ui::CollectionViewCell> NVAllChaptersViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<IllustrationsCell>(
      collectionView.dequeueReusableCell(kChatuCellIdentifier, indexPath));
  const auto item = static_cast<std::size_t>(indexPath.item());
  // A cell whose index lies beyond the list is still returned, just without a picture being loaded
  // into it.
  if (cell && item < _smallPicArray.size()) {
    net::ImageViewLoader::setImageWithURL(cell->illustrationIV(), _smallPicArray[item],
                                          graphics::Image::named("icon_cover"));
  }
  return cell;
}

// Hands the viewer the complete list and the tapped position, not a single picture, so it has what
// it needs to move between them. The large addresses come with the host in front, while the
// picture models get the record's address as it is.
void NVAllChaptersViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  auto viewer = NVChatuViewController::create();
  viewer->isFromChatu = true;
  viewer->isFromXiangqing = false;
  viewer->bookName = bookName;
  viewer->bookId = bookId;
  viewer->imageCount = static_cast<long>(_chatuArray.size());
  viewer->currentIndex = indexPath.item();
  viewer->bigPicArray = _bigPicArray;
  for (const auto& record : _chatuArray) {
    auto picture = WorkPicModel::create();
    picture->picHeight = foundation::stringValue(record, "height");
    picture->picID = foundation::stringValue(record, "id");
    picture->picPage = foundation::stringValue(record, "page");
    picture->picWidth = foundation::stringValue(record, "width");
    picture->picThumbURL = foundation::stringValue(record, "url");
    viewer->picModelArr.push_back(picture);
  }
  viewer->authorName = authorName;
  if (auto navigation = navigationController()) navigation->pushViewController(viewer, true);
}

// --- Tables ---

long NVAllChaptersViewController::numberOfSectionsInTableView(ui::TableView& tableView) {
  if (&tableView == muluTableView().get()) return static_cast<long>(_headerModels.size());
  // No bookmarks means no section, not an empty one; delButtonClick depends on this when it
  // deletes the last row.
  return _bookMarkArray.empty() ? 0 : 1;
}

long NVAllChaptersViewController::numberOfRowsInSection(ui::TableView& tableView, long section) {
  if (&tableView == muluTableView().get()) {
    if (section < 0 || section >= static_cast<long>(_headerModels.size())) return 0;
    return static_cast<long>(_headerModels[static_cast<std::size_t>(section)]->cellModels.size());
  }
  return static_cast<long>(_bookMarkArray.size());
}

std::shared_ptr<ui::TableViewCell> NVAllChaptersViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (&tableView == muluTableView().get()) {
    auto cell = std::dynamic_pointer_cast<MuluCell>(tableView.dequeueReusableCell(kMuluCellIdentifier, indexPath));
    const auto section = static_cast<std::size_t>(indexPath.section);
    // The section is checked before the row, since the row check reads that section's model. An
    // index that does not fit gives back a cell that has not been filled.
    if (cell && section < _headerModels.size() && row < _headerModels[section]->cellModels.size()) {
      cell->setBackgroundColor(graphics::Color::whiteColor());
      cell->setCellModel(_headerModels[section]->cellModels[row]);
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<ShuqianCell>(tableView.dequeueReusableCell(kShuqianCellIdentifier, indexPath));
  if (cell) {
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
    if (row < _bookMarkArray.size()) cell->setModel(_bookMarkArray[row]);
  }
  return cell;
}

// The 41 repeats the row height set in buildCatalogueRows, so change the two together.
double NVAllChaptersViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath&) {
  return &tableView == muluTableView().get() ? 41 : ShuqianCell::kRowHeight;
}

double NVAllChaptersViewController::heightForHeaderInSection(ui::TableView& tableView, long) {
  return &tableView == muluTableView().get() ? 32 : 0;
}

double NVAllChaptersViewController::heightForFooterInSection(ui::TableView& tableView, long) {
  // UIKit's grouped tables take a footer height of zero as a request for the default one, so a
  // tenth of a point is used to keep the volumes close together.
  return &tableView == muluTableView().get() ? 0.1 : 0;
}

std::shared_ptr<ui::View> NVAllChaptersViewController::viewForHeaderInSection(ui::TableView& tableView,
                                                                              long section) {
  // The bookmarks table has no header, in line with the height of 0 it gets above.
  if (&tableView != muluTableView().get()) return nullptr;
  if (section < 0 || section >= static_cast<long>(_headerModels.size())) return nullptr;
  const double width = catalogueScreenSize().width;
  // The 32 has to match heightForHeaderInSection. The name keeps 18 points free on both sides.
  auto header = ui::View::create({0, 0, width, 32});
  header->setBackgroundColor(catalogueColor("dadada"));
  auto name = ui::Label::create({18, 0, width - 36, 32});
  name->setFont(graphics::Font::boldSystemFont(14));
  name->setTextColor(catalogueColor("999491"));
  name->setText(_headerModels[static_cast<std::size_t>(section)]->volumeModel->volumeName);
  header->addSubview(name);
  return header;
}

void NVAllChaptersViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (&tableView == muluTableView().get()) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= _headerModels.size() || row >= _headerModels[section]->cellModels.size()) return;
    const auto& header = _headerModels[section];
    // A mark made on the spot tells the reader where to open. It carries just the book, volume and
    // chapter ids, and it is not saved here as a bookmark.
    auto mark = std::make_shared<E_Mark>();
    mark->bookID = bookId;
    mark->volumeID = header->volumeModel->volumeID;
    mark->chapterID = header->cellModels[row]->chapterModel->chapterID;
    openReaderAt(mark);
    return;
  }
  if (row >= _bookMarkArray.size()) return;
  const auto& model = _bookMarkArray[row];
  // Outside edit mode a tap opens the reader at the bookmark. In edit mode it switches the row
  // between 1 and 2, and just that row is reloaded to show the tick.
  if (model->editState == 0) {
    openReaderAt(model->mark);
  } else {
    model->editState = model->editState == 1 ? 2 : 1;
    tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::none);
  }
  // Updates the number in the delete title and the "select all" state after a row was ticked or
  // unticked.
  refreshBottomBar();
}
