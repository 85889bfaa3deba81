/*
 * Loads the praisers of one work in pages and shows each as a table row with a round avatar and a
 * nickname. viewDidLoad sends the first request and then builds the table; applyPage appends the
 * rows of a good reply, keeps the position for the next page and reloads. Pulling the footer calls
 * requestByStart again with that position, so _endid and the model array are the state shared by
 * the paging and the table methods. Rows are only appended after loading, so a row's index stays
 * tied to its model.
 */
#include "app/NVWorksDetail/ViewController/PraisePersonListViewController.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/NVWorksDetail/WorkDetailLook.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/WorkRecordText.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/NetError.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

using workdetail::hex;
using workdetail::screenWidth;

namespace {

constexpr const char* kReuseIdentifier = "workCell";

}  // namespace

// Reads four fields of one list entry as text; the picture and name feed the cell, and userid
// serves the tap on the row.
std::shared_ptr<PraiseListModel> PraiseListModel::initDataWithDic(const Value& dic) {
  auto model = std::make_shared<PraiseListModel>();
  model->picURL = workrecord::text(dic, "head");
  model->nikeName = workrecord::text(dic, "nickname");
  model->event_time = workrecord::text(dic, "event_time");
  model->userid = workrecord::text(dic, "userid");
  return model;
}

// build() runs here, before the cell is handed out, because setModel uses the subviews without
// checking them.
std::shared_ptr<PraiseListTableViewCell> PraiseListTableViewCell::create(const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<PraiseListTableViewCell>(new PraiseListTableViewCell(reuseIdentifier));
  cell->build();
  return cell;
}

PraiseListTableViewCell::PraiseListTableViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, reuseIdentifier) {}

void PraiseListTableViewCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _leftImageView = ui::ImageView::create();
  // Clipping lets the corner radius set in setModel cut the picture to a circle.
  _leftImageView->setClipsToBounds(true);
  _nikeNameLabel = ui::Label::create();
  _nikeNameLabel->setFont(graphics::Font::systemFont(15));
  _nikeNameLabel->setTextColor(UIColorUtilitys::changeColorToRGB("757575"));
  // Created with zero size; setModel gives the real frame, as it does for the other two subviews.
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  contentView()->addSubview(_leftImageView);
  contentView()->addSubview(_nikeNameLabel);
  contentView()->addSubview(_lineView);
}

// Scales a 720-wide layout to the screen: a width of 360 gives 360 * 146 / 720 = 73. setModel and
// the table both take the height from here, so the layout and the row agree.
double PraiseListTableViewCell::rowHeight() { return screenWidth() * 146 / 720; }

// Sets the picture and name on each call, since a reused cell still holds those of its previous
// row. A null model gives an empty address and an empty name. At width 720 the avatar is 105 wide
// at x 20, so the name starts at 20 + 105 + 28 = 153 and is 567 wide.
void PraiseListTableViewCell::setModel(const std::shared_ptr<PraiseListModel>& model) {
  _model = model;
  const double w = screenWidth();
  const double h = rowHeight();
  setBackgroundColor(graphics::Color::whiteColor());
  const double side = w * 105 / 720;
  _leftImageView->setFrame({w * 20 / 720, w * 20 / 720, side, side});
  _leftImageView->layer()->setCornerRadius(side / 2);
  net::ImageViewLoader::setImageWithURL(_leftImageView, model ? model->picURL : "",
                                        graphics::Image::named("icon_mine_avatar"));
  const double left = _leftImageView->frame().maxX() + w * 28 / 720;
  _nikeNameLabel->setFrame({left, 0, w - left, h - 1});
  _nikeNameLabel->setText(model ? model->nikeName : "");
  // One divided by the screen scale is one physical pixel, a third of a point at scale 3. The name
  // label ends at h - 1, just above this line.
  _lineView->setFrame({0, h - 1, w, 1 / ui::Screen::mainScreen().scale()});
}

std::shared_ptr<PraisePersonListViewController> PraisePersonListViewController::create() {
  return std::shared_ptr<PraisePersonListViewController>(new PraisePersonListViewController());
}

void PraisePersonListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(kTitle);
  _praiseListModelArr.clear();
  // A blank id becomes "0", so a visitor without a login still sends a number.
  _userid = isBlankString(UserManager::userid()) ? "0" : UserManager::userid();
  // Sent before the table exists, which is why applyPage and endRefreshing test the table pointer
  // before using it.
  requestByStart("0");
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The height leaves room for the offset of 4 and another 64: on a 640-high screen the table is
  // 572 tall and ends at 576.
  _praiseListTableView = ui::TableView::create({0, 4, screen.width, screen.height - 68});
  _praiseListTableView->setAccessibilityIdentifier("praiseList");
  _praiseListTableView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  _praiseListTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _praiseListTableView->setShowsVerticalScrollIndicator(false);
  _praiseListTableView->setShowsHorizontalScrollIndicator(false);
  auto self = std::static_pointer_cast<PraisePersonListViewController>(sharedController());
  // Both references are weak because the controller owns the table; strong ones back would keep
  // the two alive together.
  _praiseListTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(std::static_pointer_cast<ui::TableViewDataSource>(self)));
  _praiseListTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(std::static_pointer_cast<ui::TableViewDelegate>(self)));
  view()->addSubview(_praiseListTableView);
  _praiseListTableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { refreshFooter(); })));
}

// After a failed page _endid is unchanged, so the next pull asks for the same page again.
void PraisePersonListViewController::refreshFooter() { requestByStart(_endid); }

// Does nothing while there is no table or footer, so the reply and the error path can both call it
// without a check.
void PraisePersonListViewController::endRefreshing() {
  if (!_praiseListTableView) return;
  if (auto footer = _praiseListTableView->refreshFooter()) footer->endRefreshing();
}

void PraisePersonListViewController::requestByStart(const std::string& start) {
  MHXfrNetworkAPI::checkAllPraiseMemberByWorks_id(
      Value(_work_id), Value(_userid), Value(start), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=Plaza/PlazaWork&a=check_all_praise_member",
      foundation::guard(weak_from_this(), [this](Value& reply) { applyPage(reply); }),
      // Every pull ends, also when the request fails.
      foundation::guard(weak_from_this(), [this](const net::NetError&) { endRefreshing(); }), false);
}

void PraisePersonListViewController::applyPage(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const Value* list = foundation::find(data, "data");
  // A non-zero code, or a list that is absent or not an array, leaves the rows and _endid as they
  // were.
  if (!MHXfrReply::isCodeZero(reply) || !list || !list->is_array()) {
    endRefreshing();
    return;
  }
  // The key is looked up before indexing; without it an empty Value goes to isLastPage.
  const Value end = foundation::find(data, "end") ? data["end"] : Value();
  const bool lastPage = MHXfrReply::isLastPage(end);
  // The end marker of the last page is no position to continue from, so the earlier _endid is
  // kept.
  if (!lastPage) _endid = foundation::stringValue(end);
  // The page that ends the list shows its rows too.
  for (const Value& object : *list) _praiseListModelArr.push_back(PraiseListModel::initDataWithDic(object));
  if (_praiseListTableView) _praiseListTableView->reloadData();
  endRefreshing();
  if (!lastPage) return;
  // Comes after endRefreshing, and the flag passed on says whether the whole list has rows, not
  // just this page.
  if (auto footer = _praiseListTableView ? _praiseListTableView->refreshFooter() : nullptr) {
    RefreshFooterEnd::showEnd(*footer, !_praiseListModelArr.empty());
  }
  UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
}

long PraisePersonListViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_praiseListModelArr.size());
}

std::shared_ptr<ui::TableViewCell> PraisePersonListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  // The cast gives null for an empty reuse queue as well as for a cell of another type; both lead
  // to a new cell under the same identifier.
  auto cell = std::dynamic_pointer_cast<PraiseListTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = PraiseListTableViewCell::create(kReuseIdentifier);
  // The index is not range-checked: it relies on numberOfRowsInSection reporting the size of this
  // same array, so the table must be reloaded whenever the array changes.
  cell->setModel(_praiseListModelArr[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

double PraisePersonListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return PraiseListTableViewCell::rowHeight();
}

void PraisePersonListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // The sign is tested first because a row of -1 would become a huge number in the unsigned cast.
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= _praiseListModelArr.size()) return;
  auto home = AppScreens::shared().personalHomePage(_praiseListModelArr[static_cast<std::size_t>(indexPath.row)]->userid);
  if (auto navigation = navigationController(); navigation && home) navigation->pushViewController(home, true);
}
