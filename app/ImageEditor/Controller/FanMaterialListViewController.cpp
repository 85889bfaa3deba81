/*
 * Lists the comics that offer material and opens the page picker for the one tapped. getData loads
 * the first page and puts a new footer under the table; pulling the footer runs getMoreData, which
 * sends _end from the last reply and appends what comes back. A picture chosen further on, in the
 * picker or through the search, returns by passPicture to the block the list was given. The table
 * is built before the first request, because the replies write to it.
 */
#include "app/ImageEditor/Controller/FanMaterialListViewController.h"

#include "app/General/Views/RefreshFooterEnd.h"
#include "app/ImageEditor/Controller/FanMaterialDetailViewController.h"
#include "app/ImageEditor/Controller/View/MaterialCell.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "app/XFR/MHXfrCirclePostRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {
std::string materialsURL() { return MHXfrSettings::shared().comicBase() + "app/?c=Plaza/CartoonEditor&a=get_matrials"; }

// Turns the reply's end marker into text whether it comes as a string or a number: "12" and 12
// both give "12". A missing or null marker becomes "(null)", and that text is then what isLastPage
// judges.
std::string endText(const foundation::Value& reply) {
  const foundation::Value& data = foundation::dictValue(reply, "data");
  const foundation::Value* end = foundation::find(data, "end");
  if (!end || end->is_null()) return "(null)";
  return end->is_string() ? end->get<std::string>() : end->dump();
}
}  // namespace

std::shared_ptr<FanMaterialListViewController> FanMaterialListViewController::create() {
  return std::shared_ptr<FanMaterialListViewController>(new FanMaterialListViewController());
}

void FanMaterialListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(kTitle);
  auto search = ui::Button::create(ui::ButtonType::custom);
  search->setFrame({0, 0, 22, 22});
  search->setImage(graphics::Image::named("nv_sousuo"));
  search->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  search->setAccessibilityIdentifier("material.search");
  search->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { searchButtonClick(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(search));

  _dataArray.clear();
  // Only a starting value: getData sends its own "0" and takes the marker from the first good
  // reply.
  _end = "0";
  const double W = ui::Screen::mainScreen().bounds().width();
  _tableView = ui::TableView::create({0, 0, W, view()->bounds().height()}, ui::TableViewStyle::plain);
  // It fills the view as the view resizes (under a navigation bar too), so that its end shows.
  _tableView->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth | ui::AutoresizingMask::flexibleHeight);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->registerClass<MaterialCell>(MaterialCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<FanMaterialListViewController>(sharedController());
  _tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  _tableView->setAccessibilityIdentifier("material.list");
  view()->addSubview(_tableView);
  getData();
  UIViewControllerKP_helper::isNetError(*this);
}

// Starts over from the first page, whatever _end holds by then.
void FanMaterialListViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  getData();
}

// Only adds rows. The caller clears the array first when the list starts over, and reloads the
// table afterwards.
void FanMaterialListViewController::appendRows(const foundation::Value& list) {
  for (const auto& entry : list) _dataArray.push_back(SquareModel::create(entry));
}

// Rows already shown survive a refused request, a network error or a reply without a list, since
// they are cleared only once a new list is in hand. Both callbacks hide the HUD first, so no early
// return can leave it standing.
void FanMaterialListViewController::getData() {
  UIViewControllerKP_helper::showHUD(*this);
  MHXfrCirclePostRequests::getMatrialByUserId(
      foundation::Value("0"), foundation::Value("0"), foundation::Value("0"), foundation::Value("0"), materialsURL(),
      foundation::guard(weak_from_this(),
                        [this](foundation::Value& reply) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          if (!MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, "网络请求失败");
                            return;
                          }
                          _end = endText(reply);
                          const foundation::Value* list = foundation::find(foundation::dictValue(reply, "data"), "data");
                          if (!list || !list->is_array()) return;
                          _dataArray.clear();
                          appendRows(*list);
                          // Each successful first load gets its own footer, so the end state of an
                          // earlier one does not linger.
                          auto footer =
                              ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { getMoreData(); }));
                          _tableView->setRefreshFooter(footer);
                          _tableView->reloadData();
                          // A first page that ends the list says so; a pull would bring it again.
                          if (MHXfrReply::isLastPage(_end)) RefreshFooterEnd::showEnd(*footer, !_dataArray.empty());
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError& error) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          UIViewControllerKP_helper::showMessage(*this, error.description());
                        }),
      false);
}

// Sends _end where getData sends "0", so the server can continue from the last reply. After a
// failure _end keeps its value, and the next pull asks for the same page again.
void FanMaterialListViewController::getMoreData() {
  MHXfrCirclePostRequests::getMatrialByUserId(
      foundation::Value("0"), foundation::Value(_end), foundation::Value("0"), foundation::Value("0"), materialsURL(),
      foundation::guard(weak_from_this(),
                        [this](foundation::Value& reply) {
                          // Looked up when the reply arrives, not when the request leaves, because
                          // getData may have replaced the footer in between.
                          auto footer = _tableView->refreshFooter();
                          if (!MHXfrReply::isCodeZero(reply)) {
                            if (footer) footer->endRefreshing();
                            UIViewControllerKP_helper::showMessage(*this, "网络请求失败");
                            return;
                          }
                          _end = endText(reply);
                          // The page that ends the list shows its comics too; another
                          // pull would start over from the first comic.
                          const foundation::Value* list = foundation::find(foundation::dictValue(reply, "data"), "data");
                          if (list && list->is_array()) {
                            appendRows(*list);
                            _tableView->reloadData();
                          }
                          // Each way out of these callbacks ends the footer's refresh exactly
                          // once; at the end of the list the variant used also marks it as having
                          // no more data.
                          if (MHXfrReply::isLastPage(_end)) {
                            if (footer) footer->endRefreshingWithNoMoreData();
                            UIViewControllerKP_helper::showMessage(*this, "没有更多了");
                            return;
                          }
                          if (footer) footer->endRefreshing();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError& error) {
                          if (auto footer = _tableView->refreshFooter()) footer->endRefreshing();
                          UIViewControllerKP_helper::showMessage(*this, error.description());
                        }),
      false);
}

// An unset block is skipped, because calling an empty std::function throws.
void FanMaterialListViewController::passPicture(const std::shared_ptr<const graphics::Image>& image) {
  if (_singleVCBlock) _singleVCBlock(image);
}

void FanMaterialListViewController::searchButtonClick() {
  // The block below holds the list strongly, so passPicture still has its object if the list
  // leaves the navigation stack before the picture arrives.
  auto self = std::static_pointer_cast<FanMaterialListViewController>(sharedController());
  auto search = AppScreens::shared().materialSearch(
      [self](const std::shared_ptr<const graphics::Image>& image) { self->passPicture(image); });
  // Without a navigation controller or a search screen the tap has no effect.
  if (auto navigation = navigationController(); navigation && search) navigation->pushViewController(search, true);
}

long FanMaterialListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> FanMaterialListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<MaterialCell>(tableView.dequeueReusableCell(MaterialCell::kReuseIdentifier, indexPath));
  const long row = indexPath.row;
  // A row outside the data still returns the dequeued cell, only unfilled, since the table needs a
  // cell in any case.
  if (row >= 0 && row < static_cast<long>(_dataArray.size())) {
    cell->setAccessibilityIdentifier("material.row." + std::to_string(row));
    cell->setMySqareModel(_dataArray[row]);
  }
  return cell;
}

// The height depends on the screen width alone, so the rows are equally high whatever they
// contain.
double FanMaterialListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return MaterialCell::rowHeight(ui::Screen::mainScreen().bounds().width());
}

void FanMaterialListViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const long row = indexPath.row;
  // Checked while the row is still signed, so a negative one is caught before it is used as an
  // index.
  if (row < 0 || row >= static_cast<long>(_dataArray.size())) return;
  const auto& comic = _dataArray[row];
  auto picker = FanMaterialDetailViewController::create();
  picker->setBookid(comic->bookid);
  picker->setCTitle(comic->title);
  picker->setThumb(comic->thumb);
  // The mode passes through unchanged. The picker derives its page limit from it and later chooses
  // between opening a new pager and calling the block.
  picker->setType(_type);
  // The list stays alive until the picture has been handed on.
  auto self = std::static_pointer_cast<FanMaterialListViewController>(sharedController());
  // Set in either mode, though the picker calls it only for type "1".
  picker->setSingleVCBlock([self](const std::shared_ptr<const graphics::Image>& image) { self->passPicture(image); });
  if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}
