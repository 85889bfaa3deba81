/*
 * Shows the novels found for a word and appends further pages to them. The owner sets the way, the
 * word, the first page and its end before the view loads, because the title, the table and the
 * no-result picture are decided once in viewDidLoad. A pull at the footer sends _end as the start
 * of the next page, and the reply adds to _searchListArray, moves _end on and reloads the table.
 * An _end of 0 means that no page follows.
 */
#include "app/Ranking/Search/NVSearchListViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Ranking/RankingRows.h"
#include "app/Ranking/Search/SeacherListViewController.h"
#include "app/Shared/BookLists/NVDetailOpening.h"
#include "app/Shared/BookLists/NVListCell.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<NVSearchListViewController> NVSearchListViewController::create() {
  return std::shared_ptr<NVSearchListViewController>(new NVSearchListViewController());
}

// Way "1" is the search; another way, an unset one included, counts as the class page.
std::string NVSearchListViewController::pageName() const {
  return _tagWayStr == "1" ? "seacherListView" : "classificationVC";
}

void NVSearchListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  setATitleView("搜 " + _searchStr, "", graphics::Color::black());
  loadDataSource();
  auto picture = graphics::Image::named("nv_search_no_result");
  const ui::Size size = picture ? picture->size() : ui::Size{160, 160};
  // Centred across, with its lower edge 64 above the screen's. A 160 square on a 375 × 667 screen
  // gets x 107.5 and y 443. The 160 square is also the size used when the picture cannot be
  // loaded.
  _noresultView = ui::ImageView::create(
      {(RankingRows::screenWidth() - size.width) / 2, RankingRows::screenHeight() - 64 - size.height, size.width,
       size.height});
  _noresultView->setImage(picture);
  _noresultView->setAccessibilityIdentifier("nvSearchNoResult");
  // The picture is added after the table and so lies above it; it has to be hidden as soon as
  // there are rows.
  _noresultView->setHidden(!_searchListArray.empty());
  view()->addSubview(_noresultView);
}

void NVSearchListViewController::viewWillDisappear(bool animated) {
  // The block runs before the base class handles the disappearance, and only for a search.
  if (_tagWayStr == "1" && _block) _block();
  FatherViewController::viewWillDisappear(animated);
}

void NVSearchListViewController::loadDataSource() {
  // With no rows no table is made and _searchResultTV stays null. The paging methods below use it
  // without a test, so they may run only once a table exists.
  if (_searchListArray.empty()) return;
  _searchResultTV = ui::TableView::create({0, 0, RankingRows::screenWidth(), RankingRows::screenHeight() - 64},
                                          ui::TableViewStyle::plain);
  _searchResultTV->setAccessibilityIdentifier("nvSearchResultTable");
  _searchResultTV->setBackgroundColor(graphics::Color::clear());
  _searchResultTV->setSeparatorColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  _searchResultTV->setShowsVerticalScrollIndicator(false);
  // The controller owns the table through _searchResultTV, so the table gets only weak pointers
  // back. A strong one would keep both alive for good. The footer's block holds a weak pointer for
  // the same reason.
  auto self = std::static_pointer_cast<NVSearchListViewController>(sharedController());
  _searchResultTV->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _searchResultTV->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // Tested once, for the first page: a list that starts with 9 rows gets no footer later either.
  if (_tagWayStr == "1" && _searchListArray.size() >= 10) {
    std::weak_ptr<NVSearchListViewController> weakSelf = self;
    _searchResultTV->setRefreshFooter(ui::RefreshFooter::create([weakSelf] {
      if (auto list = weakSelf.lock()) list->loadSearchFooterMoreData();
    }));
  }
  view()->addSubview(_searchResultTV);
}

void NVSearchListViewController::loadSearchFooterMoreData() {
  // A list that ended asks nothing more.
  if (_end == 0) {
    UIViewControllerKP_helper::showMessage(*this, SeacherListViewController::kNoMoreText);
    // The pull has already set the footer refreshing and no request follows here to end it.
    if (auto footer = _searchResultTV->refreshFooter()) footer->endRefreshing();
    return;
  }
  // The current _end goes out as decimal text. Both callbacks use the bare this, so they are
  // wrapped in a guard on the controller's weak pointer; keep that wrapping on a new callback.
  NVXfrNetworkAPI::getSearchFictionListByUserid(
      Value(UserManager::userid()), Value(_searchStr), Value(std::to_string(_end)), Value("0"), Value("0"), Value("0"),
      Value("0"), foundation::guard(weak_from_this(), [this](Value& reply) { nextPageArrived(reply); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { ReplyStates::showPageFailure(*_searchResultTV, {}); }),
      false);
}

// A page ending at 0 still shows its novels; the list then stops paging.
void NVSearchListViewController::nextPageArrived(const Value& reply) {
  // A refused page leaves the rows and _end as they were, so the next pull asks for the same page
  // again.
  if (!MHXfrReply::isCodeZero(reply)) {
    ReplyStates::showPageFailure(*_searchResultTV, MHXfrReply::message(reply));
    return;
  }
  for (const Value& item : RankingRows::replyItems(reply)) _searchListArray.push_back(NVListModel::initWithDic(item));
  const Value end = RankingRows::replyEnd(reply);
  // A last page is folded to 0, the one value the test at the head of loadSearchFooterMoreData
  // looks for.
  _end = MHXfrReply::isLastPage(end) ? 0 : foundation::integerValue(end);
  if (_end == 0) UIViewControllerKP_helper::showMessage(*this, SeacherListViewController::kNoMoreText);
  if (auto footer = _searchResultTV->refreshFooter()) footer->endRefreshing();
  // Comes after the rows were appended, since the table counts its rows from _searchListArray.
  _searchResultTV->reloadData();
}

// The count also switches the separators, so an empty table draws no lines; each reload brings
// them up to date.
long NVSearchListViewController::numberOfRowsInSection(ui::TableView& tableView, long /*section*/) {
  tableView.setSeparatorStyle(_searchListArray.empty() ? ui::TableViewCellSeparatorStyle::none
                                                       : ui::TableViewCellSeparatorStyle::singleLine);
  return static_cast<long>(_searchListArray.size());
}

// A share of the width plus two margins of a 36th: at 360 wide about 82.5 + 20 = 102.5.
double NVSearchListViewController::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                           const ui::IndexPath& /*indexPath*/) {
  const double width = RankingRows::screenWidth();
  return width / 4.363636 + width / 36 * 2;
}

std::shared_ptr<ui::TableViewCell> NVSearchListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<NVListCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  // Cells are reused, so one from the queue may still carry another novel until setListModel
  // replaces it.
  if (!cell) cell = NVListCell::create(ui::TableViewCellStyle::defaultStyle, kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _searchListArray.size()) cell->setListModel(_searchListArray[row]);
  return cell;
}

void NVSearchListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // A negative row becomes a huge number in this cast, so the single test below catches both ends.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _searchListArray.size()) return;
  const NVListModel& item = *_searchListArray[row];
  Value info = Value::object();
  // Pairs each key of the detail page's dictionary with a text of the model. "description" is
  // filled from content, the others from the member of the same name. A missing text is stored as
  // "", so each key is present.
  const std::pair<const char*, const NVListModel::Text*> fields[] = {
      {"thumb_big", &item.thumb_big}, {"title", &item.title},         {"author", &item.author},
      {"description", &item.content}, {"bookid", &item.bookid},       {"gx_type", &item.gx_type},
      {"status_bz", &item.status_bz}, {"update_chapter_name", &item.update_chapter_name},
      {"updatetime", &item.updatetime}};
  for (const auto& [key, value] : fields) info[key] = value->value_or("");
  NVDetailOpening::pushDetail(item.bookid.value_or(""), info, sharedController());
}
