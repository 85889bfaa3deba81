/*
 * Shows a circle's details in a table of four sections and starts the application to become an
 * assistant moderator. viewDidLoad() sets the section titles, creates the table and sends the
 * request; a good reply goes to applyReply(), which stores the data and reloads. The table
 * callbacks then work out counts, cells, heights and taps from that same stored state. Row count,
 * cell choice and tap handling share one rule for the apply row, so they have to change together.
 */
#include "app/Circle/CircleManage/CircleDatumViewController.h"

#include "app/Circle/CircleManage/ApplySmallMasterViewController.h"
#include "app/Circle/CircleManage/MemberManageCellStyleTitle.h"
#include "app/Circle/CircleManage/MemberManageCellStyleValue1.h"
#include "app/Circle/CircleManage/MemberManageModel.h"
#include "app/Circle/CircleManage/MemberManageTable.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace {

using foundation::Value;

// The values are section indexes and also positions in _titleArray, so a new section needs changes
// there and in numberOfSectionsInTableView().
enum Section : long { kName = 0, kIntroduction = 1, kMaster = 2, kAssistants = 3 };

// Falls back to a new cell when the table has none to reuse or hands back one of another class, so
// callers get a cell of the wanted type either way.
template <class Cell>
std::shared_ptr<Cell> dequeue(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCell(Cell::kReuseIdentifier));
  return cell ? cell : Cell::create();
}

// Used for the name, the introduction and both placeholders. A reused cell may come from any of
// these, so text and line visibility are set on each call.
std::shared_ptr<MemberManageCellStyleTitle> titleCell(ui::TableView& tableView, const std::string& text,
                                                      bool lineHidden) {
  auto cell = dequeue<MemberManageCellStyleTitle>(tableView);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->titleLabel()->setText(text);
  cell->lineView()->setHidden(lineHidden);
  cell->setAccessibilityIdentifier("");
  return cell;
}

}  // namespace

std::shared_ptr<CircleDatumViewController> CircleDatumViewController::initWithCircleId(std::string cid) {
  return std::shared_ptr<CircleDatumViewController>(new CircleDatumViewController(std::move(cid)));
}

CircleDatumViewController::CircleDatumViewController(std::string cid) : _cid(std::move(cid)) {}

void CircleDatumViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setTitle("圈子资料");
  setEdgesForExtendedLayout(ui::RectEdge::none);
  // Filled before the table exists, since viewForHeaderInSection() reads it. The order follows
  // Section.
  _titleArray = {"圈子名称", "圈子简介", "圈主", "小圈主"};
  _userArray.clear();
  _ownerArray.clear();
  createDatumTableView();
  requestData();
}

void CircleDatumViewController::createDatumTableView() {
  // The screen acts as both data source and delegate. shared_from_this() requires that a
  // shared_ptr already owns it, which initWithCircleId() ensures.
  auto self = std::static_pointer_cast<CircleDatumViewController>(shared_from_this());
  _datumTableView = MemberManageTable::create(self, self);
  _datumTableView->setAccessibilityIdentifier("circleDatumList");
  view()->addSubview(_datumTableView);
}

void CircleDatumViewController::requestData() {
  MHXfrNetworkAPI::getCircleInfoMoreByUserid(
      Value(UserManager::userid()), Value(_cid), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // On a non-zero code, as on a network error, the stored data and the
                          // table stay as they were.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          applyReply(foundation::dictValue(reply, "data"));
                        }),
      [](const net::NetError&) {}, false);
}

void CircleDatumViewController::applyReply(const Value& data) {
  _circleInfoDict = foundation::dictValue(data, "circle_info");
  for (const Value& user : foundation::arrayValue(data, "circle_user_info")) {
    _userArray.push_back(MemberManageModel::initWithDic(user));
  }
  // A master dictionary of one key means the circle has no master.
  const Value& master = foundation::dictValue(data, "circle_user_info_master");
  if (master.size() != 1) _ownerArray.push_back(MemberManageModel::initWithDic(master));
  _allow_join = foundation::integerValue(data, "allow_join");
  _allow_join_display = foundation::integerValue(data, "allow_join_display");
  _allow_join_info = foundation::stringValue(data, "allow_join_info");
  // Reloading comes last because row counts depend on both the user list and the apply flag set
  // above.
  _datumTableView->reloadData();
}

// The apply row follows the people, or the placeholder when there are none. With no assistants it
// is row max(1, 0) = 1, with three it is row 3.
bool CircleDatumViewController::isApplyRow(std::size_t row) const {
  return showsApplyRow() && row == std::max<std::size_t>(1, _userArray.size());
}

long CircleDatumViewController::numberOfSectionsInTableView(ui::TableView&) { return 4; }

long CircleDatumViewController::numberOfRowsInSection(ui::TableView&, long section) {
  if (section != kAssistants) return 1;
  // An empty list still takes one row for the placeholder. No assistants plus the apply row gives
  // 2 rows; three assistants without it give 3.
  const long people = std::max<long>(1, static_cast<long>(_userArray.size()));
  return showsApplyRow() ? people + 1 : people;
}

std::shared_ptr<ui::TableViewCell> CircleDatumViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case kName: return titleCell(tableView, foundation::stringValue(_circleInfoDict, "name"), false);
    case kIntroduction: return titleCell(tableView, foundation::stringValue(_circleInfoDict, "introduction"), false);
    case kMaster: {
      if (_ownerArray.empty()) return titleCell(tableView, "暂无圈主", true);
      auto cell = dequeue<MemberManageCellStyleValue1>(tableView);
      // The section has a single row, so the master is also its last cell.
      cell->isLastCell = true;
      cell->setModel(_ownerArray.front());
      // Master, assistant and apply rows draw from the same pool of reused cells, so each path
      // sets its own identifier.
      cell->setAccessibilityIdentifier("circleMasterRow");
      return cell;
    }
    default: return assistantCell(tableView, static_cast<std::size_t>(indexPath.row));
  }
}

std::shared_ptr<ui::TableViewCell> CircleDatumViewController::assistantCell(ui::TableView& tableView,
                                                                            std::size_t row) {
  if (isApplyRow(row)) {
    auto cell = dequeue<MemberManageCellStyleValue1>(tableView);
    // A reused cell may still hold a person. The model is cleared first, and the picture, text and
    // line are set after it so that they have the last word.
    cell->setModel(nullptr);
    cell->thumbImageView()->setImage(graphics::Image::named("icon_circle_apply"));
    cell->nameLabel()->setText("申请小圈主");
    cell->lineView()->setHidden(true);
    cell->setAccessibilityIdentifier("circleApplyRow");
    return cell;
  }
  // The placeholder hides its line only when no apply row comes below it.
  if (_userArray.empty()) return titleCell(tableView, "暂无小圈主", !showsApplyRow());
  auto cell = dequeue<MemberManageCellStyleValue1>(tableView);
  // An assistant is the last cell only without an apply row: of three people, row 2 qualifies
  // because 2 + 1 == 3.
  cell->isLastCell = !showsApplyRow() && row + 1 == _userArray.size();
  // at() throws for a bad index; numberOfRowsInSection() and the apply check above keep row below
  // the list's size.
  cell->setModel(_userArray.at(row));
  cell->setAccessibilityIdentifier("circleAssistantRow" + std::to_string(row));
  return cell;
}

double CircleDatumViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case kName: return MemberManageTable::kNameRowHeight;
    case kIntroduction:
      // Measured from the same text that cellForRowAtIndexPath() shows, so the height follows the
      // introduction once the reply is in.
      return MemberManageTable::introductionRowHeight(foundation::stringValue(_circleInfoDict, "introduction"));
    default: return MemberManageTable::kPersonRowHeight;
  }
}

double CircleDatumViewController::heightForHeaderInSection(ui::TableView&, long) {
  return MemberManageTable::kHeaderHeight;
}

double CircleDatumViewController::heightForFooterInSection(ui::TableView&, long section) {
  return section == kName ? MemberManageTable::kThinSpacing : MemberManageTable::kSectionSpacing;
}

std::shared_ptr<ui::View> CircleDatumViewController::viewForHeaderInSection(ui::TableView&, long section) {
  // Guards the index and the conversion to an unsigned type; a section without a title gets no
  // header view.
  if (section < 0 || section >= static_cast<long>(_titleArray.size())) return nullptr;
  return MemberManageTable::sectionHeader(_titleArray[static_cast<std::size_t>(section)]);
}

void CircleDatumViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (indexPath.section == kMaster) {
    if (!_ownerArray.empty()) MemberManageTable::tryPushToPersonalHomePage(_ownerArray.front()->userid, *this);
    return;
  }
  if (indexPath.section != kAssistants) return;
  // Checked before the people, because the apply row's index lies just past the end of _userArray.
  if (isApplyRow(row)) {
    apply();
    return;
  }
  // The bound also covers the placeholder: with an empty list, row 0 is not below 0 and the tap
  // does nothing.
  if (row < _userArray.size()) MemberManageTable::tryPushToPersonalHomePage(_userArray[row]->userid, *this);
}

// The checks run in order: a navigation controller must exist, then the viewer must be logged in,
// then the circle must accept applications. A viewer who is not logged in therefore gets the login
// screen even when _allow_join is 0.
void CircleDatumViewController::apply() {
  auto navigation = navigationController();
  if (!navigation) return;
  // A user id whose number is 0 counts as not logged in.
  if (foundation::integerValue(Value(UserManager::userid())) == 0) {
    if (auto login = AppScreens::shared().login()) navigation->pushViewController(login, true);
    return;
  }
  if (_allow_join == 0) {
    // The refusal text is the one the server sent with the flag.
    UIViewControllerKP_helper::showMessage(*this, _allow_join_info);
    return;
  }
  navigation->pushViewController(ApplySmallMasterViewController::initWithCircleId(_cid), true);
}
