/*
 * Fills a grouped table with one circle's people and keeps it in step when an assistant is
 * revoked. viewDidLoad builds the table and starts requestData, whose answer goes through
 * applyReply into the info dictionary, the two lists and the count, and then reloads the table.
 * The row callbacks read those fields and turn a section number into a kind through sectionKind,
 * so a change to _userArray can also change how many sections there are. Once the table exists, a
 * change to the lists is therefore followed by reloadData.
 */
#include "app/Circle/CircleManage/MemberManageViewController.h"

#include <algorithm>

#include "app/Circle/CircleManage/BannedPostListViewController.h"
#include "app/Circle/CircleManage/CircleManageAlertViewController.h"
#include "app/Circle/CircleManage/MemberManageCellStyleTitle.h"
#include "app/Circle/CircleManage/MemberManageCellStyleTitleValue.h"
#include "app/Circle/CircleManage/MemberManageCellStyleValue1.h"
#include "app/Circle/CircleManage/MemberManageCellStyleValue2.h"
#include "app/Circle/CircleManage/MemberManageModel.h"
#include "app/Circle/CircleManage/MemberManageTable.h"
#include "app/Circle/CircleManage/SmallMasterListViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/net/NetError.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace {

using foundation::Value;


// Gives a reused cell, or a new one when the queue has none or the cast to Cell fails. A reused
// cell may still carry what its last row set, so callers set the properties in which rows sharing
// a class differ.
template <class Cell>
std::shared_ptr<Cell> dequeueRow(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCell(Cell::kReuseIdentifier));
  return cell ? cell : Cell::create();
}

}  // namespace

// The constructor is protected, so std::make_shared can't reach it. The page must be owned by a
// shared_ptr, because createDatumTableView and the revoke card call shared_from_this.
std::shared_ptr<MemberManageViewController> MemberManageViewController::initWithCircleID(std::string circleID) {
  return std::shared_ptr<MemberManageViewController>(new MemberManageViewController(std::move(circleID)));
}

MemberManageViewController::MemberManageViewController(std::string circleID) : _circleID(std::move(circleID)) {}

void MemberManageViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setTitle("成员管理");
  setEdgesForExtendedLayout(ui::RectEdge::none);
  _titleArray = {"圈子名称", "圈子简介", "圈主", "小圈主"};
  _userArray.clear();
  _ownerArray.clear();
  // The table must exist before the request starts, since applyReply calls reloadData on it
  // without a null check.
  createDatumTableView();
  requestData();
  _refreshObservation = foundation::NotificationCenter::defaultCenter().addObserver(
      SmallMasterListViewController::kRefreshMemberListNotification,
      foundation::guard(weak_from_this(), [this](const auto&) { refreshDate(); }));
}

void MemberManageViewController::createDatumTableView() {
  auto self = std::static_pointer_cast<MemberManageViewController>(shared_from_this());
  _datumTableView = MemberManageTable::create(self, self);
  _datumTableView->setAccessibilityIdentifier("memberManageList");
  view()->addSubview(_datumTableView);
}

void MemberManageViewController::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

// --- Loading ---

void MemberManageViewController::requestData() {
  // Each load takes the next number and its callback remembers it. If load 1 is still open when
  // load 2 starts, the counter is 2, so the late answer to load 1 compares 1 with 2 and is dropped
  // instead of overwriting newer rows.
  const std::uint64_t generation = ++_loadGeneration;
  MHXfrNetworkAPI::getCircleInfoMoreByUserid(
      Value(UserManager::userid()), Value(_circleID), Value("1"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, generation](Value& reply) {
                          if (generation != _loadGeneration || !MHXfrReply::isCodeZero(reply)) return;
                          applyReply(foundation::dictValue(reply, "data"));
                        }),
      [](const net::NetError&) {}, false);
}

// Replaces everything the rows are built from. Afterwards _ownerArray holds one entry, as the
// master comes as a single dictionary and not as a list.
void MemberManageViewController::applyReply(const Value& data) {
  _apply_num = foundation::stringValue(data, "apply_num");
  _circleInfoDict = foundation::dictValue(data, "circle_info");
  _userArray.clear();
  for (const Value& user : foundation::arrayValue(data, "circle_user_info")) {
    _userArray.push_back(MemberManageModel::initWithDic(user));
  }
  _ownerArray.clear();
  _ownerArray.push_back(MemberManageModel::initWithDic(foundation::dictValue(data, "circle_user_info_master")));
  _datumTableView->reloadData();
}

// Empties the people first, so the table shows no master and only the placeholder for assistants
// until the answer arrives; _circleInfoDict is kept, so name and introduction stay. With no
// assistants the application entry is there meanwhile, its count hidden by the "0".
void MemberManageViewController::refreshDate() {
  _apply_num = "0";
  _userArray.clear();
  _ownerArray.clear();
  // Reloading before the request keeps the table from asking for rows of the emptied lists, where
  // at() would throw.
  _datumTableView->reloadData();
  requestData();
}

// --- Revoking an assistant moderator ---

void MemberManageViewController::memberManageDidClickedRevokeButtonWithModel(
    const std::shared_ptr<MemberManageModel>& model) {
  if (!model) return;
  // The card's closure holds the page weakly, so a confirmation after the page is gone does
  // nothing. The model is held strongly, so it is still there for revoke.
  const std::weak_ptr<MemberManageViewController> weak =
      std::static_pointer_cast<MemberManageViewController>(shared_from_this());
  CircleManageAlertViewController::showCircleManageAlertViewOn(
      std::static_pointer_cast<ui::ViewController>(shared_from_this()), 0, "", MemberManageTable::cardName(model->nickname), "",
      [weak, model] {
        if (auto page = weak.lock()) page->revoke(model);
      },
      [] {});
}

// Asks the server first and touches the list only on success; a refusal shows the reply's msg and
// leaves the row. std::erase compares pointers, so it removes nothing when the list now holds
// other model objects.
void MemberManageViewController::revoke(const std::shared_ptr<MemberManageModel>& model) {
  MHXfrNetworkAPI::applyOutByUserid(
      Value(UserManager::userid()), Value(_circleID), Value(model->userid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, model](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            toast(foundation::stringValue(reply, "msg"));
                            return;
                          }
                          toast("撤销成功");
                          // A refresh in between may have replaced the list.
                          std::erase(_userArray, model);
                          // Removing one of ten assistants leaves nine, which brings the
                          // application section back and moves the banned entry from section 4 to
                          // 5, so the whole table is reloaded and not just one row.
                          _datumTableView->reloadData();
                        }),
      [](const net::NetError&) {}, false);
}

// --- Rows ---

MemberManageViewController::Section MemberManageViewController::sectionKind(long section) const {
  switch (section) {
    case 0: return Section::name;
    case 1: return Section::introduction;
    case 2: return Section::master;
    case 3: return Section::assistants;
    // With nine assistants section 4 is the applications and 5 the banned users; with ten, section
    // 4 is already the banned users and numberOfSectionsInTableView ends there. Both test
    // showsApplications and must keep agreeing.
    case 4: return showsApplications() ? Section::applications : Section::banned;
    default: return Section::banned;
  }
}

long MemberManageViewController::numberOfSectionsInTableView(ui::TableView&) { return showsApplications() ? 6 : 5; }

long MemberManageViewController::numberOfRowsInSection(ui::TableView&, long section) {
  switch (sectionKind(section)) {
    case Section::master: return static_cast<long>(_ownerArray.size());
    case Section::assistants: return std::max<long>(1, static_cast<long>(_userArray.size()));
    default: return 1;
  }
}

std::shared_ptr<ui::TableViewCell> MemberManageViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  switch (sectionKind(indexPath.section)) {
    case Section::name:
    case Section::introduction: {
      auto cell = dequeueRow<MemberManageCellStyleTitle>(tableView);
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
      cell->titleLabel()->setText(foundation::stringValue(
          _circleInfoDict, sectionKind(indexPath.section) == Section::name ? "name" : "introduction"));
      // The banned entry uses the same cell class with an identifier and another selection style;
      // setting both here keeps a reused cell from passing them on to a plain text row.
      cell->setAccessibilityIdentifier("");
      return cell;
    }
    case Section::master: {
      auto cell = dequeueRow<MemberManageCellStyleValue1>(tableView);
      cell->setModel(_ownerArray.at(row));
      cell->setAccessibilityIdentifier("memberMasterRow");
      return cell;
    }
    case Section::assistants: {
      // Must match the one row that numberOfRowsInSection reports for an empty list; without this
      // branch at(0) would throw.
      if (_userArray.empty()) {
        auto cell = dequeueRow<MemberManageCellStyleTitle>(tableView);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
        cell->titleLabel()->setText("暂无小圈主");
        cell->setAccessibilityIdentifier("");
        return cell;
      }
      auto cell = dequeueRow<MemberManageCellStyleValue2>(tableView);
      cell->delegate = std::static_pointer_cast<MemberManageViewController>(shared_from_this());
      cell->setModel(_userArray.at(row));
      cell->setAccessibilityIdentifier("memberAssistantRow" + std::to_string(row));
      return cell;
    }
    case Section::applications: {
      auto cell = dequeueRow<MemberManageCellStyleTitleValue>(tableView);
      cell->setBackgroundColor(graphics::Color::whiteColor());
      cell->titleLabel()->setText("小圈主申请");
      cell->appleyNumLabel()->setText(_apply_num);
      // The text is compared as a number, so whatever reads as 0 hides the label.
      cell->appleyNumLabel()->setHidden(foundation::integerValue(Value(_apply_num)) == 0);
      cell->setAccessibilityIdentifier("memberApplyEntry");
      return cell;
    }
    case Section::banned: {
      auto cell = dequeueRow<MemberManageCellStyleTitle>(tableView);
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::defaultStyle);
      cell->titleLabel()->setText("禁言用户");
      cell->setAccessibilityIdentifier("memberBannedEntry");
      return cell;
    }
  }
  return nullptr;
}

double MemberManageViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  switch (sectionKind(indexPath.section)) {
    case Section::name: return MemberManageTable::kNameRowHeight;
    case Section::introduction:
      return MemberManageTable::introductionRowHeight(foundation::stringValue(_circleInfoDict, "introduction"));
    default: return MemberManageTable::kPersonRowHeight;
  }
}

double MemberManageViewController::heightForHeaderInSection(ui::TableView&, long section) {
  return section < 4 ? MemberManageTable::kHeaderHeight : MemberManageTable::kThinSpacing;
}

double MemberManageViewController::heightForFooterInSection(ui::TableView&, long section) {
  // The thin footer after the name lets the introduction's header follow at once; the other
  // sections end in a gap of 10.
  return section == 0 ? MemberManageTable::kThinSpacing : MemberManageTable::kSectionSpacing;
}

std::shared_ptr<ui::View> MemberManageViewController::viewForHeaderInSection(ui::TableView&, long section) {
  if (section >= static_cast<long>(_titleArray.size())) return nullptr;
  return MemberManageTable::sectionHeader(_titleArray[static_cast<std::size_t>(section)]);
}

std::shared_ptr<ui::View> MemberManageViewController::viewForFooterInSection(ui::TableView&, long) { return nullptr; }

void MemberManageViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  switch (sectionKind(indexPath.section)) {
    case Section::master:
      if (row < _ownerArray.size()) MemberManageTable::pushPersonalHomePage(_ownerArray[row]->userid, *this);
      return;
    case Section::assistants:
      // The placeholder row arrives here as row 0 of an empty list; 0 < 0 fails, so tapping it
      // opens nothing.
      if (row < _userArray.size()) MemberManageTable::pushPersonalHomePage(_userArray[row]->userid, *this);
      return;
    case Section::applications:
      if (auto navigation = navigationController()) {
        navigation->pushViewController(SmallMasterListViewController::initWithCircleID(_circleID), true);
      }
      return;
    case Section::banned:
      if (auto navigation = navigationController()) {
        navigation->pushViewController(BannedPostListViewController::initWithCircleID(_circleID), true);
      }
      return;
    default: return;
  }
}

