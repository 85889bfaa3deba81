/*
 * Loads the comic tags and shows them in a grid for which this controller is data source and
 * delegate. Loading the view builds the grid and sends the request; a valid reply replaces the
 * tags and the picture host together and reloads the grid, while a failed or refused one shows the
 * error picture, whose retry sends the request again. Cells and taps both read the tag at the
 * item's index, and a tap reports its events before it pushes the tag's screen.
 */
#include "app/Ranking/Class/KPClassficationController.h"

#include <algorithm>

#include "app/General/Views/ReplyStates.h"
#include "app/Ranking/Class/KPClassViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Ranking/Class/ClassificationCell.h"
#include "app/Ranking/Class/ClassificationGridLayout.h"
#include "app/Ranking/RankingRows.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrRequestBuilder.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUDWait.h"

using foundation::Value;

std::shared_ptr<KPClassficationController> KPClassficationController::create() {
  return std::shared_ptr<KPClassficationController>(new KPClassficationController());
}

// Host and path are joined as they are, with no slash added: "pics/7.png\r" becomes the host
// followed by "pics/7.png". The grid in ClassificationViewController builds its picture addresses
// here too.
std::string KPClassficationController::pictureURL(const std::string& src_host, const Value& tag) {
  std::string path = foundation::stringValue(tag, "pic_url");
  std::erase(path, '\r');
  return src_host + path;
}

// The grid is made before the request because tagsArrived uses _collectionView without testing it.
void KPClassficationController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  collectionView();
  _dataArray.clear();
  downloadData();
}

// Builds the grid on the first call and returns the same one afterwards.
std::shared_ptr<ui::CollectionView> KPClassficationController::collectionView() {
  if (_collectionView) return _collectionView;
  const double width = RankingRows::screenWidth();
  auto layout = ClassificationGridLayout::create();
  layout->setItemSize(ClassificationCell::tileSize(width));
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  // Matches the share of the width that tileSide leaves out, so three tiles fill a line exactly; a
  // different inset here needs the same change in tileSide.
  layout->setSectionInset({0, 0, 22 * width / 720, 22 * width / 720});
  _collectionView = ui::CollectionView::create({0, 0, width, RankingRows::screenHeight() - 64 - 49}, layout);
  _collectionView->setAccessibilityIdentifier("comicClassGrid");
  _collectionView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  _collectionView->setBounces(true);
  _collectionView->setShowsVerticalScrollIndicator(false);
  // Applies a value that setScrollViewToTop may have stored before the grid existed.
  _collectionView->setScrollsToTop(_scrollViewToTop);
  _collectionView->registerClass<ClassificationCell>(kCellIdentifier);
  auto self = std::static_pointer_cast<KPClassficationController>(sharedController());
  // The controller owns the grid, so the grid gets weak references back; strong ones would keep
  // both alive.
  _collectionView->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  _collectionView->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  // _collectionView is already set when view() is called, so if that call loads the view,
  // viewDidLoad finds this grid and does not build a second one.
  view()->addSubview(_collectionView);
  return _collectionView;
}

// Stores the flag even when there is no grid yet; collectionView() applies it later.
void KPClassficationController::setScrollViewToTop(bool toTop) {
  _scrollViewToTop = toTop;
  if (_collectionView) _collectionView->setScrollsToTop(toTop);
}

void KPClassficationController::downloadData() {
  const Value parameters{{"userid", "0"}, {"type", "0"}, {"ui", "0"}, {"ui_id", "0"}};
  // Tells the spinner helper whether tags are already there. The result can be null, so both
  // handlers test it, and they end the wait before they show any outcome.
  const auto waiting = ReplyStates::waitUnderSpinner(!_dataArray.empty());
  // The handlers use a bare this and rely on the guard over weak_from_this() for an answer that
  // comes after the controller is gone.
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "app/?c=MainCategory&a=get_tag_list", parameters,
      foundation::guard(weak_from_this(),
                        [this, waiting](const std::shared_ptr<net::Task>&, const std::string& data) {
                          if (waiting) waiting->end();
                          // A body that cannot be parsed arrives as nullopt and is treated as an
                          // error without a message.
                          tagsArrived(foundation::parseJSON(data));
                        }),
      foundation::guard(weak_from_this(), [this, waiting](const std::shared_ptr<net::Task>&, const net::NetError&) {
        if (waiting) waiting->end();
        UIViewControllerKP_helper::isRequestError(*this);
      }));
}

void KPClassficationController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  downloadData();
}

// Checks the reply before touching any state, so a refused reply leaves the earlier tags and host
// in place; its own message, if it was parsed, goes to the error display.
void KPClassficationController::tagsArrived(const std::optional<Value>& reply) {
  // Tags of another shape than a list of objects are no tags.
  if (!reply || !MHXfrReply::hasData(*reply, MHXfrReply::DataShape::objectWithList)) {
    UIViewControllerKP_helper::isRequestError(*this, reply ? MHXfrReply::message(*reply) : std::string());
    return;
  }
  UIViewControllerKP_helper::removeErrorImage(*this);
  _dataArray.clear();
  for (const Value& tag : RankingRows::replyItems(*reply)) _dataArray.push_back(tag);
  // The paths in the tags belong to the host of the same reply, so both are replaced before
  // reloadData asks for cells.
  _src_host = foundation::stringValue(foundation::dictValue(*reply, "data"), "src_host");
  _collectionView->reloadData();
}

long KPClassficationController::numberOfItemsInSection(ui::CollectionView& /*collectionView*/, long /*section*/) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::CollectionViewCell> KPClassficationController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<ClassificationCell>(collectionView.dequeueReusableCell(kCellIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.item());
  // The array can be shorter than the index asked for; the cell is then returned unfilled, because
  // a data source has to return one.
  if (index >= _dataArray.size()) return cell;
  const Value& tag = _dataArray[index];
  net::ImageViewLoader::setImageWithURL(cell->imageViewBack(), pictureURL(_src_host, tag),
                                        graphics::Image::named("icon_cover"));
  cell->labelTitle()->setText(foundation::stringValue(tag, "labelname"));
  return cell;
}

// Reports the tap and opens the tag's class screen; an index outside the array is ignored before
// any event is sent.
void KPClassficationController::didSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                                         const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _dataArray.size()) return;
  const Value& tag = _dataArray[index];
  const std::string name = foundation::stringValue(tag, "labelname");
  // The position in the event counts from 1: the first tile sends "漫画分类_模块_1_" followed by the
  // tag's name.
  AnalyticsEvents::kp_eventPV("event_cartoon_class_pv", "event_cartoon_class_uv",
                              Value{{"漫画分类_模块", "漫画分类_模块_" + std::to_string(index + 1) + "_" + name}});
  AnalyticsEvents::kp_eventWithEventID("event_cartoon_class_total");
  // Blocks further taps while the screen is pushed and allows them again before returning, whether
  // or not a navigation controller was found.
  collectionView.setUserInteractionEnabled(false);
  auto screen = KPClassViewController::create();
  screen->setViewControllerTitle(name);
  // The id stays text, as the class screen's pages send it on as the request's "tag" value.
  screen->setTagID(foundation::stringValue(tag, "label_id"));
  if (auto navigation = navigationController(); navigation && screen) navigation->pushViewController(screen, true);
  collectionView.setUserInteractionEnabled(true);
}
