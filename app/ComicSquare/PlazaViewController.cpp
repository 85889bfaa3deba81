/*
 * Builds the waterfall with its header, then fills it from four independent requests: three for
 * the header strips and one for the first page of works. The view must exist before a request goes
 * out, since replies write straight into it. A works reply replaces the shown list and stores its
 * "end" value in _end, which the next pull-up sends back to get the following page. Failures stay
 * local: a strip or the works keep what they already show, and an empty place offers a retry.
 * Callbacks go through a guard on a weak reference, so waiting requests and buttons do not own the
 * page.
 */
#include "app/ComicSquare/PlazaViewController.h"

#include <utility>
#include <vector>

#include "app/ComicSquare/PlazaScreen.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/ComicSquare/View/PlazaCollectionHeader.h"
#include "app/ComicSquare/View/PlazaCollectionViewCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/PlazaModelAdvertise.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/Model/PlazaWorkPages.h"
#include "app/Shared/SendQueue/PlazaUploadEngine.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/PlazaCDN.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"

using foundation::Value;

namespace {

// Stands in wherever a toast about the works has no text from the server, as after a network
// error.
constexpr const char* kWorksFailedText = "网络连接失败";
// The place of the works under the header, when they did not come.
constexpr double kWorksFailureHeight = 120;


}  // namespace

// The constructor is protected, so std::make_shared cannot reach it. The page has to be owned by a
// shared_ptr all the same: weak_from_this gives an empty pointer without such an owner, and the
// callbacks below are guarded by it.
std::shared_ptr<PlazaViewController> PlazaViewController::create(std::shared_ptr<PlazaUploadEngine> uploads) {
  return std::shared_ptr<PlazaViewController>(new PlazaViewController(std::move(uploads)));
}

PlazaViewController::PlazaViewController(std::shared_ptr<PlazaUploadEngine> uploads) : _uploads(std::move(uploads)) {}

// Three rows with a gap for each. With screen and view both 375 wide the rows are 200, 132.98 and
// 132.98, and the gaps add 18, so the header is about 483.96 high. Before viewDidLoad the rows are
// still 0 and the result is just 18.
double PlazaViewController::baseHeaderHeight() const { return _height1 + _height2 + _height3 + 3 * _heightGap; }

void PlazaViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  TableManager::createTable();
  // These heights must be set before createWaterfallView, which reads baseHeaderHeight for the
  // layout. The first row follows the screen's width, the other two the view's width as it is at
  // load.
  _height1 = plazaScreenWidth() * 200 / 375;
  _height2 = view()->frame().width() / 2.82;
  _height3 = view()->frame().width() / 2.82;
  _heightGap = 6;
  auto& center = foundation::NotificationCenter::defaultCenter();
  // The engine is optional. Without one nothing is observed here, and the rest of the page works
  // as usual.
  if (_uploads) {
    _uploadObservation = _uploads->addObserver(
        std::static_pointer_cast<PlazaViewController>(sharedController()));
  }
  _deleteWorkObservation = center.addObserver(
      kDeleteWorkNotification,
      foundation::guard(weak_from_this(), [this](const foundation::NotificationCenter::Notification& note) {
        // The id travels as the notification's object. A notification that carries something other
        // than a std::string is ignored.
        if (const auto* id = note.objectAs<std::string>()) deleteWork(*id);
      }));
  _end = "0";
  createWaterfallView();
  getCDN();
  sendHomeRequests();
  UIViewControllerKP_helper::isNetError(*this);
}

void PlazaViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // The bar is rebuilt at each appearance; the new title view and right item take the place of the
  // earlier ones.
  createNavigationBar();
  setFailureButtonTitle();
}

void PlazaViewController::createNavigationBar() {
  auto title = ui::Button::create(ui::Rect{0, 0, view()->frame().width() / 1.44, 30});
  title->setAccessibilityIdentifier("plazaTitleButton");
  title->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fff5d7"));
  title->layer()->setCornerRadius(4);
  title->setTitle("圈子/作品/作者");
  title->titleLabel()->setFont(graphics::Font::systemFont(16));
  title->setTitleColor(UIColorUtilitys::changeColorToRGB("d4c9aa"));
  title->setImage(graphics::Image::named("icon_plaza_search"));
  title->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  // A left inset with the same negative amount on the right moves the content without narrowing
  // it: the image goes 10 to the right and the title below goes 20, which opens 10 more between
  // them. Change both sides together, or the image is squeezed.
  title->setImageEdgeInsets({5, 10, 5, -10});
  title->setTitleEdgeInsets({0, 20, 0, -20});
  title->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  title->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this](ui::Control&) { searchButtonClick(); }));
  navigationItem()->setTitleView(title);

  auto wand = ui::Button::create(ui::Rect{plazaScreenWidth() - 10 - 44, 20, 44, 44});
  wand->setAccessibilityIdentifier("plazaWandButton");
  wand->setImage(graphics::Image::named("icon_plaza_home_magicwand"));
  wand->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  wand->setContentEdgeInsets({0, 6, 0, 6});
  wand->addTarget(ui::ControlEvents::touchUpInside,
                  foundation::guard(weak_from_this(), [this](ui::Control&) { editorsButtonClick(); }));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(wand));
}

void PlazaViewController::searchButtonClick() {}

// Pushes the circles screen. The tap does nothing when there is no such screen or when this page
// is not inside a navigation controller.
void PlazaViewController::editorsButtonClick() {
  auto circles = AppScreens::shared().circles();
  if (circles && navigationController()) navigationController()->pushViewController(circles, true);
}

void PlazaViewController::createWaterfallView() {
  _layout = CFCollectionViewLayout::create();
  const ui::Rect bounds = view()->bounds();
  _waterfallView = CFCollectionView::create({0, 0, bounds.width(), bounds.height()}, _layout,
                                            CFCollectionView::homeHeader);
  _waterfallView->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth | ui::AutoresizingMask::flexibleHeight);
  _waterfallView->setScrollsToTop(false);
  _waterfallView->setBackgroundColor(graphics::Color::clear());
  // The side margins scale with the width: a view 360 wide gets 10 on the left and 10 on the
  // right.
  _layout->setSectionInset({0, bounds.width() / 36, 0, bounds.width() / 36});
  _layout->setCollectionHeaderSize({bounds.width(), baseHeaderHeight()});

  _waterfallView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] {
    // A status of 0 is taken as being offline. No request goes out then, so no reply would end the
    // pull, and this branch has to end it itself.
    if (UIViewControllerKP_helper::getNetWorkStaus() != 0) {
      sendHomeRequests();
      return;
    }
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    endHeaderRefreshing();
  })));
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] {
    if (UIViewControllerKP_helper::getNetWorkStaus() != 0) {
      downLoadPlazaHomeWaterfallMoreData();
      return;
    }
    // As with the pull down, no reply will come to end this one while offline.
    if (auto pullUp = _waterfallView->refreshFooter()) pullUp->endRefreshing();
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
  }));
  footer->setFooterHidden(true);
  _waterfallView->setRefreshFooter(footer);
  view()->addSubview(_waterfallView);
}

void PlazaViewController::getCDN() {
  // Works are built with _cdnArray as it stands when their reply arrives, so the list is asked for
  // ahead of them. A new list replaces the old one whole.
  PlazaCDN::sharedPlazaCDN().downLoadCDNArray(
      foundation::guard(weak_from_this(), [this](const Value& list) { _cdnArray = list; }));
}

// The replies may come in any order, so none of the handlers may count on another having run. Each
// one fills or fails its own part of the page.
void PlazaViewController::sendHomeRequests() {
  downloadPlazaAdvertise();
  downloadPlazaHomeThemeData();
  downloadPlazaHomeStarData();
  downloadPlazaHomeWaterfallData();
}

// Several callbacks end the pull: the works reply in both outcomes, and a network error of the
// themes or the stars. The spinner can therefore stop while other requests are still under way.
void PlazaViewController::endHeaderRefreshing() {
  if (auto header = _waterfallView->refreshHeader()) header->endRefreshing();
}

void PlazaViewController::netErrorRefreshRequest() {
  // The qualified name calls the helper's function, not this method again.
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  // The page failed as a whole: everything is asked again, the picture servers too.
  getCDN();
  sendHomeRequests();
}

// --- Requests ---

void PlazaViewController::downloadPlazaAdvertise() {
  MHXfrNetworkAPI::getPlazaAdvertiseByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          const Value* list = foundation::find(reply, "data");
                          // Success needs both a zero code and an array under "data". An empty
                          // array passes: it clears the failure and leaves the strip without
                          // adverts.
                          if (!MHXfrReply::isCodeZero(reply) || !list || !list->is_array()) {
                            rowFailed(PlazaCollectionHeader::advertRow, MHXfrReply::message(reply));
                            return;
                          }
                          std::vector<std::shared_ptr<PlazaModelAdvertise>> adverts;
                          for (const Value& entry : *list) adverts.push_back(PlazaModelAdvertise::create(entry));
                          // The nullopt takes a shown failure away. An empty string would not do
                          // the same, since it stands for a failure without a server text.
                          _waterfallView->setRowFailure(PlazaCollectionHeader::advertRow, std::nullopt, {});
                          _waterfallView->setAdvertArray(std::move(adverts));
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { rowFailed(PlazaCollectionHeader::advertRow, {}); }),
      false);
}

void PlazaViewController::downloadPlazaHomeThemeData() {
  MHXfrNetworkAPI::getPlazaThemeHomeByUserid(
      Value(UserManager::userid()), Value("0"), Value("1"), Value("0"), Value(""), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          auto themes = PlazaModelThemeList::listOfReply(reply);
                          if (!themes) {
                            rowFailed(PlazaCollectionHeader::themeRow, MHXfrReply::message(reply));
                            return;
                          }
                          _waterfallView->setRowFailure(PlazaCollectionHeader::themeRow, std::nullopt, {});
                          _waterfallView->setThemeArray(std::move(*themes));
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          // Ends the pull without waiting for the works, whose own callbacks end
                          // it as well.
                          endHeaderRefreshing();
                          rowFailed(PlazaCollectionHeader::themeRow, {});
                        }),
      false);
}

void PlazaViewController::downloadPlazaHomeStarData() {
  MHXfrNetworkAPI::getPlazaStarHotHomeByUserid(
      Value(UserManager::userid()), Value("1"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          auto stars = PlazaModelDashenList::listOfReply(reply);
                          // A list of anything but stars did not come either.
                          if (!stars || !MHXfrReply::hasData(reply, MHXfrReply::DataShape::list)) {
                            rowFailed(PlazaCollectionHeader::starRow, MHXfrReply::message(reply));
                            return;
                          }
                          _waterfallView->setRowFailure(PlazaCollectionHeader::starRow, std::nullopt, {});
                          _waterfallView->setStarArray(std::move(*stars));
                          // The argument speaks of the sending bar, as the declaration's parameter
                          // name shows, not of the failure row.
                          if (PlazaUploadEngine::failedWorkCount() > 0) showSendFailureButtonByIsHidden(true);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          endHeaderRefreshing();
                          rowFailed(PlazaCollectionHeader::starRow, {});
                        }),
      false);
}

// Decides between silence and a retry place by what the header holds now, so a failed refresh does
// not wipe a strip that came earlier. With no header yet, the strip counts as not shown.
void PlazaViewController::rowFailed(int row, const std::string& serverMessage) {
  // A strip shown before stays; one without its list says so in its place.
  const auto* header = _waterfallView->plazaHeaderView().get();
  // A row that is neither adverts nor themes is treated as the stars, here and in the retry below.
  // A new strip needs its own branch in both places.
  const bool shown = header && (row == PlazaCollectionHeader::advertRow  ? !header->advertArray().empty()
                                : row == PlazaCollectionHeader::themeRow ? !header->themeArray().empty()
                                                                         : !header->starArray().empty());
  if (shown) return;
  // The row is captured by value because the tap comes long after this call has returned. An empty
  // message still marks the row as failed.
  _waterfallView->setRowFailure(row, serverMessage, foundation::guard(weak_from_this(), [this, row] {
                                  if (row == PlazaCollectionHeader::advertRow) {
                                    downloadPlazaAdvertise();
                                  } else if (row == PlazaCollectionHeader::themeRow) {
                                    downloadPlazaHomeThemeData();
                                  } else {
                                    downloadPlazaHomeStarData();
                                  }
                                }));
}

// Sends "0" where the next page sends _end, so a refresh starts the list over. _end changes only
// once a usable page has come; after a failed refresh the old works and the old position still
// belong together.
void PlazaViewController::downloadPlazaHomeWaterfallData() {
  MHXfrNetworkAPI::getPlazaWaterfallByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          endHeaderRefreshing();
                          if (auto footer = _waterfallView->refreshFooter()) footer->resetNoMoreData();
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            firstPageFailed(MHXfrReply::message(reply));
                            return;
                          }
                          UIViewControllerKP_helper::removeErrorImage(*this);
                          // Clears the failure left by an earlier attempt, which would otherwise
                          // still lie over the place where the works now appear.
                          ReplyStates::placeSectionFailure(_worksFailure, *_waterfallView, {}, std::nullopt, {}, "plazaWorks");
                          const Value& data = reply["data"];
                          _end = foundation::stringValue(data, "end");
                          // The list is replaced, not extended, and it has to be in place before
                          // reloadData, which draws from it.
                          _waterfallView->setDataArray(PlazaWorkPages::themeWorks(data, _cdnArray, false));
                          _waterfallView->reloadData();
                          // A first page that is the whole list says so at its end.
                          auto footer = _waterfallView->refreshFooter();
                          if (footer && MHXfrReply::isLastPage(_end)) {
                            RefreshFooterEnd::showEnd(*footer, !_waterfallView->dataArray().empty());
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          endHeaderRefreshing();
                          if (auto footer = _waterfallView->refreshFooter()) footer->resetNoMoreData();
                          firstPageFailed({});
                        }),
      ReplyStates::waitsUnderSpinner(!_waterfallView->dataArray().empty(), _waterfallView.get()));
}

void PlazaViewController::firstPageFailed(const std::string& serverMessage) {
  // Works shown before stay under a toast; with none their place under the
  // header says why and a tap there asks again. The strips that came stay.
  if (!_waterfallView->dataArray().empty()) {
    UIViewControllerKP_helper::showMessage(*this, serverMessage.empty() ? std::string(kWorksFailedText) : serverMessage);
    return;
  }
  // Takes the height from the layout rather than from baseHeaderHeight, as the header may have
  // been resized by setHeaderHeight. With a header of 483.96 the failure fills the space from
  // there to 603.96.
  const double top = _layout->collectionHeaderSize().height;
  ReplyStates::placeSectionFailure(_worksFailure, *_waterfallView, {0, top, _waterfallView->bounds().width(), kWorksFailureHeight},
                                   serverMessage, foundation::guard(weak_from_this(), [this] {
                                     // The failure goes away before the new request starts; if
                                     // that one fails too, firstPageFailed puts it back.
                                     ReplyStates::placeSectionFailure(_worksFailure, *_waterfallView, {}, std::nullopt, {}, "plazaWorks");
                                     downloadPlazaHomeWaterfallData();
                                   }),
                                   "plazaWorks");
}

void PlazaViewController::downLoadPlazaHomeWaterfallMoreData() {
  MHXfrNetworkAPI::getPlazaWaterfallByUserid(
      Value(UserManager::userid()), Value(_end), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          auto footer = _waterfallView->refreshFooter();
                          // The pull is ended before the reply is judged, so the branches below
                          // can then give the footer its failure or end state.
                          if (footer) footer->endRefreshing();
                          if (!MHXfrReply::isCodeZero(reply) || !MHXfrReply::hasData(reply, MHXfrReply::DataShape::object)) {
                            nextPageFailed(MHXfrReply::message(reply));
                            return;
                          }
                          const Value& data = reply["data"];
                          // A missing "end" is handed on as a null value, and isLastPage decides
                          // what that means.
                          const Value end = foundation::find(data, "end") ? data["end"] : Value();
                          const bool lastPage = MHXfrReply::isLastPage(end);
                          // A further page without its list did not come; the
                          // last page may come without one.
                          const bool hasList = MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList);
                          // Four cases meet here. A list with more to follow is added and moves
                          // _end; a list on the last page is added and closes the footer; a last
                          // page without a list only closes the footer; no list and no end is a
                          // failure that leaves works and _end as they were.
                          if (!hasList && !lastPage) {
                            nextPageFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // Reached only by a page that was accepted, so a retry text shown
                          // earlier stays until a page really comes.
                          if (footer) RefreshFooterRetry::clearShownFailure(*footer);
                          if (!lastPage) {
                            if (footer) footer->resetNoMoreData();
                            _end = foundation::stringValue(end);
                          }
                          // The page that ends the list shows its rows too.
                          if (hasList) {
                            // dataArray() gives the view's own list, so pushing here extends what
                            // is shown. One reload after the loop covers the whole page.
                            for (auto& work : PlazaWorkPages::themeWorks(data, _cdnArray, false)) {
                              _waterfallView->dataArray().push_back(work);
                            }
                            _waterfallView->reloadData();
                          }
                          if (footer && lastPage) RefreshFooterEnd::showEnd(*footer, !_waterfallView->dataArray().empty());
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { nextPageFailed({}); }), false);
}

// Tells the failure twice, in a toast and in the footer, where it remains after the toast. _end is
// untouched, so the next attempt asks for the same page again.
void PlazaViewController::nextPageFailed(const std::string& serverMessage) {
  UIViewControllerKP_helper::showMessage(*this, serverMessage.empty() ? std::string(kWorksFailedText) : serverMessage);
  if (auto footer = _waterfallView->refreshFooter()) RefreshFooterRetry::showFailure(*footer, serverMessage);
}

// Removes the first work with this id. An unknown id changes nothing and causes no reload, as when
// the deleted work was not on a loaded page.
void PlazaViewController::deleteWork(const std::string& worksID) {
  auto& works = _waterfallView->dataArray();
  for (auto it = works.begin(); it != works.end(); ++it) {
    if ((*it)->ID == worksID) {
      // Erasing makes the iterator invalid, so the loop must not go on after it; the return below
      // sees to that.
      works.erase(it);
      _waterfallView->reloadSections({0});
      return;
    }
  }
}

// Resizes the header and keeps the works' failure right under it. That view has a fixed frame the
// layout does not move, so without this step a taller header would cover it. At a width of 375,
// going from baseHeaderHeight to failureHeaderHeight moves its top from 483.96 to 519.46, while
// its left edge and size stay.
void PlazaViewController::setHeaderHeight(double height) {
  _layout->setCollectionHeaderSize({view()->frame().width(), height});
  if (_worksFailure) {
    const ui::Rect place = _worksFailure->frame();
    _worksFailure->setFrame({place.x(), height, place.width(), place.height()});
  }
  _waterfallView->reloadData();
}
