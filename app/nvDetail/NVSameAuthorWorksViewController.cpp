/*
 * Shows a table of one author's books and appends further pages when its footer is pulled. The
 * creator supplies dataArr, firstEnd and bookId; viewDidLoad() turns the first two into the
 * starting rows and the paging mark _nextEnd. A pull sends _nextEnd through
 * toRequestMoreDataWithEnd(), and handleReply() stores the new mark, adds the records and reloads.
 * _dataArray backs the row count, the cells and the taps, so it has to be changed before the table
 * is reloaded.
 */
#include "app/nvDetail/NVSameAuthorWorksViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/BookLists/NVListCell.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr const char* kSameAuthorWorksCellIdentifier = "sameAuthorWorksCell";

}  // namespace

std::shared_ptr<NVSameAuthorWorksViewController> NVSameAuthorWorksViewController::create() {
  return std::shared_ptr<NVSameAuthorWorksViewController>(new NVSameAuthorWorksViewController());
}

// dataArr and firstEnd are read once here, so they have to be set before the view loads; later
// changes to them do not reach the table.
void NVSameAuthorWorksViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("该作者的其他作品");
  _nextEnd = firstEnd;
  for (const auto& record : dataArr) _dataArray.push_back(NVListModel::initWithDic(record));

  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  auto table = ui::TableView::create({0, 0, screen.width, screen.height - 64});
  table->setAccessibilityIdentifier("sameAuthorWorksTable");
  table->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  table->setShowsVerticalScrollIndicator(false);
  table->setShowsHorizontalScrollIndicator(false);
  table->setTableFooterView(ui::View::create());
  auto self = std::static_pointer_cast<NVSameAuthorWorksViewController>(sharedController());
  // The table gets weak references to the controller, which holds the table through its view;
  // strong ones would form an ownership cycle.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setRefreshFooter(ui::RefreshFooter::create(
      foundation::guard(weak_from_this(), [this] { toRequestMoreDataWithEnd(_nextEnd); })));
  view()->addSubview(table);
  _tableView = table;
  updateSeparators();
  table->reloadData();
}

// Separators are drawn only when there are rows. It has to run again after _dataArray changes, as
// handleReply() does when it adds records.
void NVSameAuthorWorksViewController::updateSeparators() {
  if (auto table = tableView()) {
    table->setSeparatorStyle(_dataArray.empty() ? ui::TableViewCellSeparatorStyle::none
                                                : ui::TableViewCellSeparatorStyle::singleLine);
  }
}

// Both callbacks are wrapped with the controller's weak pointer because they use a raw this and
// the reply may arrive after the screen has been closed.
void NVSameAuthorWorksViewController::toRequestMoreDataWithEnd(const std::string& end) {
  NVXfrNetworkAPI::getAuthorBooksByUserid(
      Value("0"), Value(bookId), Value(bookId), Value("1"), Value(end), Value("NVDetailVC"), Value("0"),
      foundation::guard(weak_from_this(), [this](Value& reply) { handleReply(reply); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          // The footer stops turning; the list stays as it was.
                          if (auto table = tableView(); table && table->refreshFooter()) {
                            table->refreshFooter()->endRefreshing();
                          }
                        }),
      false);
}

// Expects an outer "data" dictionary that holds the mark "end" and an inner "data" array of
// records. The footer is stopped on each path, or it would keep turning.
void NVSameAuthorWorksViewController::handleReply(const Value& reply) {
  auto table = tableView();
  // A reply with another code changes neither the rows nor _nextEnd, so the next pull repeats the
  // same request.
  if (!MHXfrReply::isCodeZero(reply)) {
    if (table && table->refreshFooter()) table->refreshFooter()->endRefreshing();
    return;
  }
  if (table && table->refreshFooter()) table->refreshFooter()->endRefreshing();
  const Value& data = foundation::dictValue(reply, "data");
  const Value* end = foundation::find(data, "end");
  // A missing, empty or "0" mark is not stored and the previous one stays. With _nextEnd at "20",
  // a reply with "40" moves it to "40", and one with "0" leaves it at "20".
  if (end && foundation::stringValue(*end) != "0" && !foundation::stringValue(*end).empty()) {
    _nextEnd = foundation::stringValue(*end);
  }
  const Value* records = foundation::find(data, "data");
  // An absent, empty or non-array list leaves the rows alone and tells the user that there is
  // nothing more.
  if (records && records->is_array() && !records->empty()) {
    for (const auto& record : *records) _dataArray.push_back(NVListModel::initWithDic(record));
    updateSeparators();
    if (table) table->reloadData();
  } else {
    UIViewControllerKP_helper::showMessage(*this, "没有更多了");
  }
}

long NVSameAuthorWorksViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> NVSameAuthorWorksViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath) {
  // Makes a new cell for each request instead of reusing one, so no content of another row can
  // linger. A row outside _dataArray gives a blank cell.
  auto cell = NVListCell::create(ui::TableViewCellStyle::defaultStyle, kSameAuthorWorksCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataArray.size()) cell->setListModel(_dataArray[row]);
  return cell;
}

double NVSameAuthorWorksViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // Keeps the row in proportion to the screen width: a screen 360 wide gives rows 100 high.
  return ui::Screen::mainScreen().bounds().size.width * 200 / 720;
}

void NVSameAuthorWorksViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return;
  auto detail = NVDetailViewController::create();
  // A model without a bookid opens the detail page with an empty id.
  detail->setBookid(_dataArray[row]->bookid.value_or(""));
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
