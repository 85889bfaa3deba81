/*
 * Shows one theme's works as a waterfall, under a bar that offers reading the theme's book,
 * following the theme and opening the image editor. The first page's reply brings more than works:
 * its title, book id and book type feed the bar as well. The bar is built anew at each appearance
 * while replies arrive at their own time, so both paths end in showTitle and
 * setReadButtonTypeWithBookType, which work from whatever is there by then. The works themselves
 * live in the waterfall view's list; the page keeps only the cursor _end and the CDN list.
 */
#include "app/ComicSquare/PlazaThemeDetailController.h"

#include <algorithm>

#include "app/ComicSquare/PlazaFollowButton.h"
#include "app/ComicSquare/PlazaSearchBarView.h"
#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/Plaza/Model/PlazaWorkPages.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/PlazaCDN.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"

using foundation::Value;

namespace {

constexpr const char* kDefaultTitle = "圈子名称";

// How far a row of bar items reaches in from the bar's edge, as the bar lays
// them out: the edge margin, then each item and a gap.
double itemsExtent(const ui::NavigationItem::Items& items) {
  // If the margin were 16 and the spacing 8, a 1 wide separator and a 50 wide button would reach
  // in 16 + 9 + 58 = 83. An item without a custom view has no width to read and adds nothing.
  double extent = ui::NavigationBar::kEdgeMargin;
  for (const auto& item : items) {
    if (auto view = item ? item->customView() : nullptr) extent += view->frame().width() + ui::NavigationBar::kItemSpacing;
  }
  return extent;
}

}  // namespace

std::shared_ptr<PlazaThemeDetailController> PlazaThemeDetailController::create() {
  auto page = std::shared_ptr<PlazaThemeDetailController>(new PlazaThemeDetailController());
  // Takes a reference to the page, so it can only be made after it.
  page->_follow = PlazaFollowButton::create(*page, "0");
  return page;
}

PlazaThemeDetailController::PlazaThemeDetailController() = default;

// The follow button and the waterfall view are given the theme id only while the view loads, so
// the id has to be set before that.
void PlazaThemeDetailController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _end = "0";
  _follow->setTargetID(_theme_id);
  // _delAttentionBlock is looked up when the unfollow happens, so a block set after loading still
  // counts and an unset one is passed over.
  _follow->setUnfollowed(foundation::guard(weak_from_this(), [this] {
    if (_delAttentionBlock) _delAttentionBlock();
  }));
  _follow->judgeAttention();
  const double width = view()->frame().width();
  auto search = PlazaSearchBarView::create(width, "请输入关键字", foundation::guard(weak_from_this(), [this] {
                                             auto screen = PlazaSearchSubController::create();
                                             screen->setSearchType(PlazaSearchSubController::themeWorks);
                                             screen->setPlaceholder("内容关键字/作者");
                                             screen->setTheme_id(_theme_id);
                                             if (navigationController()) {
                                               navigationController()->pushViewController(screen, false);
                                             }
                                           }));
  view()->addSubview(search);
  createWaterfallView();
  // Works are built with the list as it stands when their page arrives, so it is requested before
  // the first page.
  PlazaCDN::sharedPlazaCDN().downLoadCDNArray(
      foundation::guard(weak_from_this(), [this](const Value& list) { _cdnArray = list; }));
  downLoadPlazaThemeWaterfallData();
  UIViewControllerKP_helper::isNetError(*this);
}

void PlazaThemeDetailController::createWaterfallView() {
  const double width = view()->frame().width();
  const double screenHeight = ui::Screen::mainScreen().bounds().height();
  _layout = CFCollectionViewLayout::create();
  // The side margin is a 36th of the width: 10 on each side of a view 360 wide.
  _layout->setSectionInset({0, width / 36, 0, width / 36});
  const double top = PlazaSearchBarView::kHeight + 5;
  // Top offset and height belong together: the view starts kHeight + 5 down and is that much
  // shorter than the screen less 64, so on a screen 667 high it ends at 603.
  _waterfallView = CFCollectionView::create({0, top, width, screenHeight - 64 - PlazaSearchBarView::kHeight - 5},
                                            _layout, CFCollectionView::themeHeader);
  _waterfallView->setBackgroundColor(graphics::Color::clear());
  _waterfallView->setTheme_id(_theme_id);
  _waterfallView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] {
    downLoadPlazaThemeWaterfallData();
    // Takes down the HUD that the request has just put up, as the pulled header already shows the
    // loading.
    UIViewControllerKP_helper::hideHUD(*this);
  })));
  auto footer = ui::RefreshFooter::create(
      foundation::guard(weak_from_this(), [this] { downLoadPlazaThemeWaterfallMoreData(); }));
  footer->setFooterHidden(true);
  _waterfallView->setRefreshFooter(footer);
  view()->addSubview(_waterfallView);
}

// The order matters: createNavigationBar makes a new, disabled read button, and the call after it
// enables that button again from the stored _bookid. Without it the button would be dead after
// coming back from another screen.
void PlazaThemeDetailController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  createNavigationBar();
  setReadButtonTypeWithBookType();
  _follow->judgeAttention();
}

void PlazaThemeDetailController::createNavigationBar() {
  auto separator = ui::View::create(ui::Rect{0, 0, 1, 18});
  separator->setBackgroundColor(graphics::Color::clear());
  // The page holds the separator and the read button weakly; the bar items own them. After a
  // rebuild both members point to the new views, and a lock that fails means there is no button to
  // change.
  _readSeparator = separator;
  auto read = ui::Button::create(ui::Rect{0, 0, 50, 30});
  read->setAccessibilityIdentifier("plazaThemeReadButton");
  read->titleLabel()->setFont(graphics::Font::systemFont(15));
  read->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  // Stays off, with a clear separator beside it, until a book id above 0 is known.
  read->setEnabled(false);
  read->addTarget(ui::ControlEvents::touchUpInside,
                  foundation::guard(weak_from_this(), [this](ui::Control&) { seeComicButtonClick(); }));
  _readButton = read;
  auto item = navigationItem();
  ui::NavigationItem::Items left;
  // Only the single left item is carried over and the list is then set as a whole, so repeated
  // appearances do not pile up separators and read buttons.
  if (auto back = item->leftBarButtonItem()) left.push_back(back);
  left.push_back(ui::BarButtonItem::createWithCustomView(separator));
  left.push_back(ui::BarButtonItem::createWithCustomView(read));
  item->setLeftBarButtonItems(left);

  auto line = ui::View::create(ui::Rect{0, 0, 1, 18});
  line->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  auto editor = ui::Button::create(ui::Rect{0, 0, 25, 25});
  editor->setAccessibilityIdentifier("plazaThemeEditorButton");
  editor->setImage(graphics::Image::named("icon_plaza_home_magicwand"));
  editor->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  editor->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control&) { editorsButtonClick(); }));
  item->setRightBarButtonItems({ui::BarButtonItem::createWithCustomView(_follow->makeButton()),
                                ui::BarButtonItem::createWithCustomView(line),
                                ui::BarButtonItem::createWithCustomView(editor)});
  // Comes last because showTitle measures the items on both sides, which have to be in place by
  // then.
  showTitle(_theme_name.value_or(kDefaultTitle));
}

void PlazaThemeDetailController::showTitle(const std::string& title) {
  auto label = setATitleView(title);
  // Centred between the bar's items: the title shrinks rather than run under them.
  auto item = navigationItem();
  // A centred title needs the same room on both sides, so the wider side counts twice. On a screen
  // 375 wide with extents of 90 and 120, the inset is 120 and 375 - 240 = 135 is left: a label 200
  // wide is cut to 135 at x 120, one 100 wide keeps its frame. Where the sides leave nothing, the
  // width is held at 0.
  const double inset = std::max(itemsExtent(item->leftBarButtonItems()), itemsExtent(item->rightBarButtonItems()));
  const double width = std::max(0.0, ui::Screen::mainScreen().bounds().width() - 2 * inset);
  if (width < label->frame().width()) label->setFrame({inset, label->frame().y(), width, label->frame().height()});
}

// Does nothing without a button or with a book id of 0 or less, so it may be called before the
// first reply. Types 0 and 2 share the comic title, although seeComicButtonClick opens different
// screens for them; type 1 is a novel.
void PlazaThemeDetailController::setReadButtonTypeWithBookType() {
  auto read = _readButton.lock();
  if (!read || foundation::intValue(Value(_bookid)) <= 0) return;
  read->setEnabled(true);
  if (auto separator = _readSeparator.lock()) separator->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  const int type = foundation::intValue(Value(_book_type));
  if (type == 0 || type == 2) read->setTitle("看漫画");
  if (type == 1) read->setTitle("看小说");
}

// The types have to match those in setReadButtonTypeWithBookType. An unknown type, or a screen
// that comes back null, opens nothing.
void PlazaThemeDetailController::seeComicButtonClick() {
  if (foundation::intValue(Value(_bookid)) <= 0) return;
  std::shared_ptr<ui::ViewController> detail;
  switch (foundation::intValue(Value(_book_type))) {
    case 0:
      detail = AppScreens::shared().comicDetail(_bookid);
      break;
    case 1:
      detail = AppScreens::shared().novelDetail(_bookid);
      break;
    case 2:
      detail = AppScreens::shared().verticalComicDetail(_bookid);
      break;
    default:
      return;
  }
  if (detail && navigationController()) navigationController()->pushViewController(detail, true);
}

// Hands the theme to the editor through the user defaults instead of through the screen. A missing
// title or thumb removes its key, as otherwise the values of a theme chosen earlier would be
// paired with this theme's id.
void PlazaThemeDetailController::editorsButtonClick() {
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setObject("key_ThemeId", Value(_theme_id));
  if (_theme_name) {
    defaults.setObject("key_ThemeTitle", Value(*_theme_name));
  } else {
    defaults.removeObjectForKey("key_ThemeTitle");
  }
  if (_theme_thumb) {
    defaults.setObject("key_ThemeThumb", Value(*_theme_thumb));
  } else {
    defaults.removeObjectForKey("key_ThemeThumb");
  }
  // The values are written before the editor screen is made, so they are there from its first read
  // on.
  defaults.synchronize();
  auto templates = AppScreens::shared().imageEditor();
  if (!templates) {
    HudHelpers::show(kEditorNotAvailableText, kEditorNotAvailableSeconds);
    return;
  }
  if (auto navigation = navigationController()) navigation->pushViewController(templates, true);
}

// Called at the start of each reply and on network errors, so no exit leaves a pull spinning. A
// first page passes (true, false), which also clears the footer's no-more state, since the new
// list may have further pages; a later page passes (false, true) and ends only the footer.
void PlazaThemeDetailController::endPulls(bool header, bool footer) {
  if (header) {
    UIViewControllerKP_helper::hideHUD(*this);
    if (auto pull = _waterfallView->refreshHeader()) pull->endRefreshing();
    if (auto pull = _waterfallView->refreshFooter()) pull->resetNoMoreData();
  }
  if (footer) {
    if (auto pull = _waterfallView->refreshFooter()) pull->endRefreshing();
  }
}

// Asks with the cursor "0" and replaces the works shown. A non-zero code shows a message and
// changes nothing else; a reply without a list still updates the cursor, title and book, but keeps
// the old works.
void PlazaThemeDetailController::downLoadPlazaThemeWaterfallData() {
  UIViewControllerKP_helper::showHUD(*this);
  MHXfrNetworkAPI::getPlazaThemeWorksByUserid(
      Value(UserManager::userid()), Value("0"), Value(_theme_id), Value(), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          endPulls(true, false);
                          if (!MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, "网络连接失败");
                            return;
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          _end = foundation::stringValue(data, "end");
                          showTitle(foundation::stringValue(data, "theme_title"));
                          // Kept in members, not just used here, because the read button made at
                          // the next appearance is set up from them again.
                          _bookid = foundation::stringValue(data, "bookid");
                          _book_type = foundation::stringValue(data, "book_type");
                          setReadButtonTypeWithBookType();
                          const Value* list = foundation::find(data, "data");
                          if (!list || !list->is_array()) return;
                          _waterfallView->setDataArray(PlazaWorkPages::themeWorks(data, _cdnArray, true));
                          _waterfallView->reloadData();
                          // A first page that is the whole list says so at its end.
                          auto footer = _waterfallView->refreshFooter();
                          // Runs after endPulls has reset the footer; the other way round the end
                          // mark would be lost.
                          if (footer && MHXfrReply::isLastPage(_end)) {
                            RefreshFooterEnd::showEnd(*footer, !_waterfallView->dataArray().empty());
                          }
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { endPulls(true, false); }), false);
}

// Continues from _end and appends. After an error or a non-zero code the cursor is unchanged, so
// pulling again repeats the same page.
void PlazaThemeDetailController::downLoadPlazaThemeWaterfallMoreData() {
  MHXfrNetworkAPI::getPlazaThemeWorksByUserid(
      Value(UserManager::userid()), Value(_end), Value(_theme_id), Value(), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          endPulls(false, true);
                          if (!MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, "网络连接失败");
                            return;
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          const Value* end = foundation::find(data, "end");
                          // Without an end in the reply, isLastPage gets a null Value and has to
                          // answer true, because the line below dereferences end whenever the
                          // answer is false. On a last page _end keeps the cursor just used.
                          const bool lastPage = MHXfrReply::isLastPage(end ? *end : Value());
                          if (!lastPage) _end = foundation::stringValue(*end);
                          // The page that ends the list shows its works too.
                          const Value* list = foundation::find(data, "data");
                          if (list && list->is_array()) {
                            for (auto& work : PlazaWorkPages::themeWorks(data, _cdnArray, true)) {
                              // Goes straight into the waterfall view's own list, so the works
                              // already there stay ahead of the new ones; the reload follows once,
                              // after the whole page is in.
                              _waterfallView->dataArray().push_back(work);
                            }
                            _waterfallView->reloadData();
                          }
                          auto pull = _waterfallView->refreshFooter();
                          if (pull && lastPage) RefreshFooterEnd::showEnd(*pull, !_waterfallView->dataArray().empty());
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { endPulls(false, true); }), false);
}

// Sends the follow and first-page requests again, so a page that opened without a network fills
// its bar and its list.
void PlazaThemeDetailController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  _follow->judgeAttention();
  downLoadPlazaThemeWaterfallData();
}
