/*
 * Lists works in a table that is its own data source and delegate, and carries out the row
 * actions: share, praise, delete and report. Rows come from _dataArray, whose entries hold both
 * the work and its ready height. Praise is shown first and undone on refusal, while deletion
 * changes the list only after the server agrees. Delete and report pass through an alert, whose
 * tag and work ID lead clickedButtonAtIndex to the right request.
 */
#include "app/ComicSquare/View/NewTableView.h"

#include <algorithm>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/Shared/Plaza/View/WorkPraiseAnimation.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

std::shared_ptr<NewTableView> NewTableView::initWithFrame(const ui::Rect& frame, ui::TableViewStyle style) {
  std::shared_ptr<NewTableView> table(new NewTableView(frame, style));
  table->setShowsVerticalScrollIndicator(false);
  table->setShowsHorizontalScrollIndicator(false);
  table->registerCell(kReuseIdentifier, [](const std::string& identifier) -> std::shared_ptr<ui::TableViewCell> {
    return PlazaTableCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
  });
  // Taken only now, because shared_from_this needs the shared_ptr above to own the table.
  auto self = table->self();
  table->setDataSource(self);
  table->setDelegate(self);
  return table;
}

NewTableView::NewTableView(const ui::Rect& frame, ui::TableViewStyle style) : ui::TableView(frame, style) {}

std::shared_ptr<NewTableView> NewTableView::self() {
  return std::static_pointer_cast<NewTableView>(shared_from_this());
}

const std::string& NewTableView::myUserid() {
  // Looked up on first use and then kept in _myUserid, so later calls do not ask UserManager.
  if (!_myUserid) _myUserid = getUserid();
  return *_myUserid;
}

std::string NewTableView::getUserid() {
  const std::string userid = UserManager::userid();
  // No user is written as "0", which the row actions read as the number 0 and answer with the
  // login page.
  return userid.empty() ? "0" : userid;
}

std::string NewTableView::getPlazaUrlWithDic(const std::string& controller, const std::string& action) {
  // For "Plaza/PlazaWork" and "report_plaza_work" the base is followed by
  // "app/?c=Plaza/PlazaWork&a=report_plaza_work". Nothing is escaped, so both names must already
  // be fit for a URL.
  return MHXfrSettings::shared().comicBase() + "app/?c=" + controller + "&a=" + action;
}

std::shared_ptr<ui::ViewController> NewTableView::owningScreen() const { return PlazaNavigation::owningScreen(*this); }

bool NewTableView::networkIsDown() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

void NewTableView::toast(const std::string& text) const {
  // A table that is not on a screen shows no message.
  if (auto screen = owningScreen()) UIViewControllerKP_helper::showMessage(*screen, text);
}

void NewTableView::pushLogin() const { PlazaNavigation::push(owningScreen(), AppScreens::shared().login(), true); }

std::optional<long> NewTableView::rowOf(const std::shared_ptr<PlazaTableCellFrame>& frame) const {
  // Matches the entry object itself, not the work's ID. A null entry gives no row, so callers may
  // pass the result of an expired weak pointer.
  const auto found = std::find(_dataArray.begin(), _dataArray.end(), frame);
  if (!frame || found == _dataArray.end()) return std::nullopt;
  return static_cast<long>(found - _dataArray.begin());
}

void NewTableView::reloadRowOf(const std::shared_ptr<PlazaTableCellFrame>& frame) {
  if (const auto row = rowOf(frame)) reloadRowsAtIndexPaths({ui::IndexPath::forRow(*row, 0)}, ui::TableViewRowAnimation::none);
}

// --- Rows ---

long NewTableView::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(_dataArray.size()); }

std::shared_ptr<ui::TableViewCell> NewTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                       const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PlazaTableCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = PlazaTableCell::create(ui::TableViewCellStyle::defaultStyle, kReuseIdentifier);
  // The index is used unchecked here and in heightForRowAtIndexPath: it holds because the row
  // count comes from the same list, so the table must be told of each change to _dataArray.
  cell->setMyNewCellFrame(_dataArray[static_cast<std::size_t>(indexPath.row)]);
  // The cell stores the blocks below; capturing it strongly would make it own itself and never be
  // freed.
  std::weak_ptr<PlazaTableCell> weakCell = cell;
  cell->setSharedBlock(foundation::guard(weak_from_this(), [this, weakCell] {
    if (auto row = weakCell.lock()) sharedToPlatformWithCell(*row);
  }));
  cell->setPraiseBlock(foundation::guard(weak_from_this(), [this, weakCell] {
    if (auto row = weakCell.lock()) praiseWithCell(*row);
  }));
  return cell;
}

double NewTableView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return _dataArray[static_cast<std::size_t>(indexPath.row)]->cellHeightF;
}

void NewTableView::scrollViewWillBeginDragging(ui::ScrollView&) { setScrollsToTop(true); }

// Opens the work; its page reports praise, shares and deletion back to the
// row that opened it, found again by its entry.
void NewTableView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Done before the network check, so the row does not stay highlighted when the tap ends offline.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (networkIsDown()) {
    toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return;
  const std::shared_ptr<PlazaTableCellFrame> entry = _dataArray[row];
  // The callbacks keep the entry, not the row number, since rows may have moved by the time the
  // detail page reports.
  std::weak_ptr<PlazaTableCellFrame> weakEntry = entry;
  AppScreens::WorkDetailOpening opening;
  opening.worksID = entry->workModel()->ID;
  opening.praised = foundation::guard(weak_from_this(), [this, weakEntry](long long praise) {
    auto changed = weakEntry.lock();
    if (!changed) return;
    changed->workModel()->praise = praise;
    // The mark is set along with the count, so the reloaded cell is filled from a work that counts
    // as praised.
    changed->workModel()->praised = "1";
    reloadRowOf(changed);
  });
  opening.shared = foundation::guard(weak_from_this(), [this, weakEntry](long long shares) {
    auto changed = weakEntry.lock();
    if (!changed) return;
    changed->workModel()->share_count = shares;
    reloadRowOf(changed);
  });
  opening.deleted = foundation::guard(weak_from_this(), [this, weakEntry](const std::string&) {
    // An entry that is gone or no longer listed gives no row, and the report is dropped.
    const auto gone = rowOf(weakEntry.lock());
    if (!gone) return;
    // The list shrinks before the table does, so numberOfRowsInSection already answers with one
    // row fewer when the row is deleted.
    _dataArray.erase(_dataArray.begin() + *gone);
    deleteRowsAtIndexPaths({ui::IndexPath::forRow(*gone, 0)}, ui::TableViewRowAnimation::automatic);
  });
  PlazaNavigation::openWorkDetail(owningScreen(), opening);
}

// --- Row operations ---

void NewTableView::sharedToPlatformWithCell(PlazaTableCell& cell) {
  auto entry = cell.myNewCellFrame();
  if (!entry || !entry->workModel()) return;
  // Read before the panel opens: with 7 shares the title becomes 8, and a repeated callback from
  // the same panel writes 8 again instead of counting on.
  const std::int64_t shares = entry->workModel()->share_count;
  std::weak_ptr<PlazaTableCell> weakCell = std::static_pointer_cast<PlazaTableCell>(cell.shared_from_this());
  // The row shows one more share; the work record and the server are left as they are.
  cell.showSharePanel([weakCell, shares](const std::string&) {
    if (auto row = weakCell.lock()) row->shareButton()->setTitle(std::to_string(shares + 1));
  });
}

void NewTableView::praiseWithCell(PlazaTableCell& cell) {
  // The user check comes first, so without a login neither the count nor the button changes.
  if (foundation::integerValue(Value(myUserid())) == 0) {
    pushLogin();
    return;
  }
  auto entry = cell.myNewCellFrame();
  if (!entry || !entry->workModel()) return;
  const std::shared_ptr<PlazaModelDashen> work = entry->workModel();
  // Shown at once; a refusal takes it back.
  work->praised = "1";
  // The work is changed as well as the button, so a cell filled again from it shows the same
  // count: 12 becomes 13 in both.
  ++work->praise;
  auto button = cell.praiseButton();
  button->setSelected(true);
  button->setTitle(std::to_string(work->praise));
  WorkPraiseAnimation::addTo(*button->imageView());
  postPraisedWithMyUserid(myUserid(), work, std::static_pointer_cast<PlazaTableCell>(cell.shared_from_this()));
}

// The reply handlers hold the work strongly and the row weakly. The count can thus be taken back
// after the cell is gone, and as the table is not captured, it need not outlive the request.
void NewTableView::postPraisedWithMyUserid(const std::string& userid, const std::shared_ptr<PlazaModelDashen>& work,
                                           const std::weak_ptr<PlazaTableCell>& row) {
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      getPlazaUrlWithDic("Plaza/PlazaWork", "add_plaza_works_praise"),
      Value{{"userid", userid}, {"works_id", work->ID}, {"ui", "0"}, {"ui_id", "0"}},
      [work, row](const std::shared_ptr<net::Task>&, const std::string& bytes) {
        const auto reply = foundation::parseJSON(bytes);
        // A reply that cannot be parsed counts as a refusal, like one whose code is not zero.
        if (!reply || !MHXfrReply::isCodeZero(*reply)) PlazaTableCell::takeBackPraise(work, row);
      },
      [work, row](const std::shared_ptr<net::Task>&, const net::NetError&) { PlazaTableCell::takeBackPraise(work, row); });
}

void NewTableView::deleteWithCell(PlazaTableCell& cell) {
  // Deleting needs a user; the server decides whose work it is.
  if (foundation::integerValue(Value(myUserid())) == 0) {
    pushLogin();
    return;
  }
  auto entry = cell.myNewCellFrame();
  if (!entry || !entry->workModel()) return;
  auto alert = ui::AlertView::create("提示", "删除后不可恢复，是否删除该作品",
                                     std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(self())),
                                     std::string("取消"), {"删除"});
  // The tag tells clickedButtonAtIndex which request to send, as both alerts report to this same
  // delegate.
  alert->setTag(kDeleteAlertTag);
  // The ID travels with the alert, so the answer does not depend on the cell, which may show
  // another work by then.
  alert->userInfo() = Value{{"works_id", entry->workModel()->ID}};
  alert->show();
}

void NewTableView::reportWithCell(PlazaTableCell& cell) {
  if (foundation::integerValue(Value(myUserid())) == 0) {
    pushLogin();
    return;
  }
  auto entry = cell.myNewCellFrame();
  if (!entry || !entry->workModel()) return;
  // The order of the reasons matters: clickedButtonAtIndex sends a reason's position as its type,
  // so moving or inserting one changes what is reported.
  auto alert = ui::AlertView::create("举报原因选择", "",
                                     std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(self())),
                                     std::string("取消"), {"色情", "灌水", "广告", "其他"});
  alert->setTag(kReportAlertTag);
  alert->userInfo() = Value{{"works_id", entry->workModel()->ID}};
  alert->show();
}

void NewTableView::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  // Index 0 is the cancel button; the other titles count from 1.
  if (index == 0) return;
  const std::string workID = foundation::stringValue(alert.userInfo(), "works_id");
  if (alert.tag() == kDeleteAlertTag) {
    if (networkIsDown()) toast(UIViewControllerKP_helper::kOfflineText);
    // The list is touched only once the server has accepted. Each entry with this ID is removed,
    // repeats included, so the whole table is reloaded instead of a single row being deleted.
    postWorkAction("del_plaza_work_info", workID, Value::object(), foundation::guard(weak_from_this(), [this, workID] {
                     // The entry by its work: the rows may have changed meanwhile.
                     std::erase_if(_dataArray, [&](const auto& entry) { return entry->workModel()->ID == workID; });
                     reloadData();
                   }));
  } else if (alert.tag() == kReportAlertTag) {
    // Button indexes start at 1 and types at 0: "灌水" is button 2 and is sent as type "1".
    postWorkAction("report_plaza_work", workID, Value{{"type", std::to_string(index - 1)}},
                   foundation::guard(weak_from_this(), [this] { toast("举报成功，我们会尽快核实"); }));
  }
}

void NewTableView::postWorkAction(const std::string& action, const std::string& workID, Value extra,
                                  std::function<void()> done) {
  Value parameters{{"userid", myUserid()}, {"works_id", workID}, {"ui", "0"}, {"ui_id", "0"}};
  // Extra values are written over the common ones, so a key such as "userid" in extra would
  // replace the user set above. Deletion passes an empty object and adds nothing.
  for (auto& [key, value] : extra.items()) parameters[key] = value;
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      getPlazaUrlWithDic("Plaza/PlazaWork", action), parameters,
      [done = std::move(done)](const std::shared_ptr<net::Task>&, const std::string& bytes) {
        const auto reply = foundation::parseJSON(bytes);
        // done runs only for a readable reply with code zero; after a refusal or a failed request
        // the rows stay as they are and no success message appears.
        if (reply && MHXfrReply::isCodeZero(*reply) && done) done();
      },
      [](const std::shared_ptr<net::Task>&, const net::NetError&) {});
}
