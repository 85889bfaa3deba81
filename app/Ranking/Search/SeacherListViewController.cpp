/*
 * Shows a comic list in one of two ways, a search for a word or the books of a class, and appends
 * pages to it. Replies are written into the shared _searchListArray and their end into _end;
 * loadDataSource then makes or refreshes the table, or asks for recommended books when the list is
 * empty. Both ways share nextPageArrived for later pages, and an _end of 0 stops the paging. The
 * word or class and, for a search, the first page or its failure have to be set before the view
 * loads.
 */
#include "app/Ranking/Search/SeacherListViewController.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Ranking/RankingRows.h"
#include "app/Ranking/Search/SearchResultTableView.h"
#include "app/Ranking/Search/TagFilterPanel.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrRequestBuilder.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

// The order is fixed by the type sent to the server: chooseFilter uses the type 0, 1 or 2 as the
// index here.
constexpr const char* kTagFilterTitles[] = {"最近", "人气", "完结"};

// A raw reply of the engine as JSON; null when it is not.
Value parsedListReply(const std::string& data) { return foundation::parseJSON(data).value_or(Value()); }

}  // namespace

std::shared_ptr<SeacherListViewController> SeacherListViewController::create() {
  return std::shared_ptr<SeacherListViewController>(new SeacherListViewController());
}

// Replaces the contents and not the pointer, since the table is handed the same shared list.
// Anything but a list, null for example, becomes an empty list, so the later size tests and
// push_back calls work on one.
void SeacherListViewController::setSearchListArray(Value books) {
  *_searchListArray = books.is_array() ? std::move(books) : Value::array();
}

void SeacherListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The type of the first filter title; later class pages send it until another filter is chosen.
  _type = "0";
  view()->setBackgroundColor(graphics::Color::whiteColor());
  if (isSearch()) {
    setATitleView("搜 " + _searchStr, "", graphics::Color::black());
    // A failed first page also has an empty list. Going on to loadDataSource would treat it as a
    // search that found nothing and ask for recommendations, so the failure is shown with its
    // retry instead.
    if (_firstPageFailure) {
      searchFirstPageFailed(*_firstPageFailure);
    } else {
      loadDataSource();
    }
  } else if (isTag()) {
    setATitleView(_nameStr);
    // The request goes out before the filter panel is made, so the code run by its reply tests
    // _filterPanel before using it.
    getClassiticationData();
    layoutRightBaritem();
  }
}

std::string SeacherListViewController::pageName() const { return isSearch() ? "seacherListView" : "classificationVC"; }

void SeacherListViewController::viewWillDisappear(bool animated) {
  if (isSearch() && _block) _block();
  FatherViewController::viewWillDisappear(animated);
}

// Makes the one table of the screen and keeps it in _searchResultTV. Callers test that member
// first, as a second call would lay another table over the first.
std::shared_ptr<SearchResultTableView> SeacherListViewController::makeTable() {
  auto table = SearchResultTableView::create({0, 5, RankingRows::screenWidth(), RankingRows::screenHeight() - 64},
                                             ui::TableViewStyle::plain);
  table->setAccessibilityIdentifier("searchResultTable");
  table->setBackgroundColor(graphics::Color::whiteColor());
  table->setShowsVerticalScrollIndicator(false);
  table->setSearchResultArray(_searchListArray);
  table->setSearchListVC(std::static_pointer_cast<SeacherListViewController>(sharedController()));
  view()->addSubview(table);
  // The table was just added on top and would cover the filter panel.
  if (_filterPanel) view()->bringSubviewToFront(_filterPanel);
  _searchResultTV = table;
  return table;
}

// The common end of every first page, whether handed over, retried or filtered. It can run again
// on the same screen, so it reuses an existing table.
void SeacherListViewController::loadDataSource() {
  // Holds for a class without books as well as for a search. The table is made later, when the
  // recommendations arrive.
  if (_searchListArray->empty()) {
    AnalyticsEvents::kp_eventWithEventID("event_notfind_view");
    toRequestPrivateRecommend();
    return;
  }
  if (!_searchResultTV) makeTable();
  _searchResultTV->setSearchResultArray(_searchListArray);
  std::weak_ptr<SeacherListViewController> weakSelf =
      std::static_pointer_cast<SeacherListViewController>(sharedController());
  // A class gets a footer whatever its size, and a fresh one at each load, such as after a filter
  // change. A search gets one only from 10 books and keeps the one it has.
  if (isTag()) {
    _searchResultTV->setRefreshFooter(ui::RefreshFooter::create([weakSelf] {
      if (auto self = weakSelf.lock()) self->loadTagFooterMoreData();
    }));
  } else if (_searchListArray->size() >= 10 && !_searchResultTV->refreshFooter()) {
    _searchResultTV->setRefreshFooter(ui::RefreshFooter::create([weakSelf] {
      if (auto self = weakSelf.lock()) self->loadSearchFooterMoreData();
    }));
  }
  _searchResultTV->reloadData();
  // Repeated here because a table that already existed did not pass through makeTable.
  if (_filterPanel) view()->bringSubviewToFront(_filterPanel);
}

// Asks for the books offered in place of an empty result. Offline it only shows a message and
// sends nothing.
void SeacherListViewController::toRequestPrivateRecommend() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  MHXfrNetworkAPI::getPrivateRecommendByUserId(
      Value("0"), Value("0"), Value("[1,2,3]"), Value("0"),
      MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "get_private_recommend.php",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // Tested before the table is made: recommendFailed takes an existing
                          // table as the sign that books are on screen, so an early table would
                          // turn the failure page into a mere message.
                          if (!MHXfrReply::isCodeZero(reply)) {
                            recommendFailed(MHXfrReply::message(reply));
                            return;
                          }
                          if (!_searchResultTV) makeTable();
                          // The table gets the empty result list along with the recommendations.
                          _searchResultTV->setSearchResultArray(_searchListArray);
                          const Value& data = foundation::arrayValue(reply, "data");
                          // A good reply whose "data" is no list counts as no recommendations and
                          // not as a failure.
                          _searchResultTV->setPrivateRecommendArray(data.is_array() ? data : Value::array());
                          _searchResultTV->reloadData();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { recommendFailed({}); }), false);
}

// Ends the footer's pull if there is a table with a footer; without either it does nothing, so
// callers need no test.
void SeacherListViewController::endFooter() {
  if (_searchResultTV && _searchResultTV->refreshFooter()) _searchResultTV->refreshFooter()->endRefreshing();
}

void SeacherListViewController::loadSearchFooterMoreData() {
  if (_end == 0) {
    UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
    // No request follows, so the pull has to be ended here.
    endFooter();
    return;
  }
  // The same parameters as in searchFirstPage except for "start", which carries _end as text.
  // Change both together, or later pages will belong to a different query than the first.
  const Value parameters{{"ui", "0"},         {"ui_id", "0"},
                         {"userid", UserManager::userid()}, {"str", _searchStr},
                         {"start", std::to_string(_end)}, {"click", "0"},
                         {"type", "0"},       {"hot_id", "0"}};
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "app/?c=MainRecommend&a=get_filter_list", parameters,
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& data) {
                          // Text that is not JSON goes on as null, and nextPageArrived judges it
                          // like any other reply.
                          nextPageArrived(parsedListReply(data));
                        }),
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) {
        ui::StatusHUD::dismiss();
        nextPageFailed({});
      }));
}

void SeacherListViewController::searchFirstPageFailed(const std::string& serverMessage) {
  // Setting the optional marks the failure even when the message is empty, as it is after a
  // network error. From viewDidLoad the argument is the stored text itself, and assigning it to
  // itself changes nothing.
  _firstPageFailure = serverMessage;
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] { searchFirstPage(); }));
}

// Asks for the first page again after a failure; a further failure puts up the same retry. On
// success it does what the owner does before the view loads, setting the list and _end, and then
// calls loadDataSource.
void SeacherListViewController::searchFirstPage() {
  const Value parameters{{"ui", "0"},   {"ui_id", "0"}, {"userid", UserManager::userid()},
                         {"str", _searchStr}, {"start", "0"}, {"click", "0"},
                         {"type", "0"}, {"hot_id", "0"}};
  ui::StatusHUD::show();
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "app/?c=MainRecommend&a=get_filter_list", parameters,
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& data) {
                          ui::StatusHUD::dismiss();
                          const Value reply = MHXfrReply::object(data);
                          // Code 4 is "nothing found": the server's own empty result.
                          const bool none = MHXfrReply::hasCode(reply, 4);
                          // Code 4 is let through without the data test. It becomes an empty list
                          // with an end of 0, and loadDataSource goes on to the recommendations.
                          if (!none && !MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            searchFirstPageFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // The failure is cleared and the content brought back before
                          // loadDataSource runs, so that whatever loadDataSource puts up is not
                          // undone afterwards.
                          _firstPageFailure.reset();
                          ReplyStates::showContent(*this);
                          setSearchListArray(none ? Value::array() : RankingRows::replyItems(reply));
                          _end = none ? 0 : foundation::integerValue(RankingRows::replyEnd(reply));
                          loadDataSource();
                        }),
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) {
        ui::StatusHUD::dismiss();
        searchFirstPageFailed({});
      }));
}

// An empty message stands for a network failure: no toast then, only the retry at the footer. _end
// is not touched, so the retry asks for the same page.
void SeacherListViewController::nextPageFailed(const std::string& serverMessage) {
  if (!serverMessage.empty()) UIViewControllerKP_helper::showMessage(*this, serverMessage);
  offerNextPageAgain(serverMessage);
}

void SeacherListViewController::offerNextPageAgain(const std::string& serverMessage) {
  if (!_searchResultTV) return;
  if (auto footer = _searchResultTV->refreshFooter()) RefreshFooterRetry::showFailure(*footer, serverMessage);
}

// A page ending at 0 still shows its books; the list then stops paging.
// A page that did not come keeps the books and offers the retry at the end.
void SeacherListViewController::nextPageArrived(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
    nextPageFailed(MHXfrReply::message(reply));
    return;
  }
  // A retry that worked has to remove the failure which offerNextPageAgain left at the footer.
  if (auto footer = _searchResultTV ? _searchResultTV->refreshFooter() : nullptr) {
    RefreshFooterRetry::clearShownFailure(*footer);
  }
  const Value items = RankingRows::replyItems(reply);
  // Appends to the shared list in place; the reload below then shows the old books and the new
  // ones.
  for (const Value& item : items) _searchListArray->push_back(item);
  const Value end = RankingRows::replyEnd(reply);
  // Both footer loaders send _end as the start of the next page and read 0 as the stop mark, so a
  // last page is stored as 0 whatever its "end" looks like.
  _end = MHXfrReply::isLastPage(end) ? 0 : foundation::integerValue(end);
  if (_end == 0) UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
  endFooter();
  if (_searchResultTV) _searchResultTV->reloadData();
}

// Loads the first page of the class, with type and start "0". It also serves as the retry of a
// failed class page.
void SeacherListViewController::getClassiticationData() {
  const Value parameters{{"tag", std::to_string(_tagNumber)}, {"type", "0"}, {"start", "0"}, {"label_type", labelType()}};
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "get_tag_book.php", parameters,
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& data) {
                          const Value reply = parsedListReply(data);
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            classFailed(MHXfrReply::message(reply));
                            return;
                          }
                          ReplyStates::showContent(*this);
                          const Value items = RankingRows::replyItems(reply);
                          // An empty page does not wipe books that are already there. With none
                          // there the list stays empty, and loadDataSource turns to the
                          // recommendations.
                          if (!items.empty()) *_searchListArray = items;
                          _end = foundation::integerValue(RankingRows::replyEnd(reply));
                          loadDataSource();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const net::NetError&) { classFailed({}); }));
}

void SeacherListViewController::classFailed(const std::string& serverMessage) {
  // A class that did not come is no empty class: its books shown stay, else
  // the failure shows.
  if (!_searchListArray->empty()) {
    // failureWords is used here because the server's message is empty after a network error.
    UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
    return;
  }
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] { getClassiticationData(); }));
}

// The books offered for a search that found none: with none shown the
// failure shows, and a tap asks again; those shown stay under a toast.
void SeacherListViewController::recommendFailed(const std::string& serverMessage) {
  // The table is made only when there is a list or a set of recommendations to show, so its
  // presence tells the two cases apart.
  if (_searchResultTV) {
    UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
    return;
  }
  ReplyStates::showFailure(*this, serverMessage,
                           foundation::guard(weak_from_this(), [this] { toRequestPrivateRecommend(); }));
}

// The class counterpart of loadSearchFooterMoreData: the same stop at 0 and the same
// nextPageArrived, but another request.
void SeacherListViewController::loadTagFooterMoreData() {
  if (_end == 0) {
    UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
    endFooter();
    return;
  }
  // Sends the chosen _type along with _end, so the next page continues the filter whose books are
  // shown.
  MHXfrNetworkAPI::getTagBooKByTagRequestUrl(
      Value(std::to_string(_tagNumber)), Value(_type), Value(std::to_string(_end)),
      MHXfrComicHomeRequests::typeLabelURL(labelType()),
      foundation::guard(weak_from_this(), [this](Value& reply) { nextPageArrived(reply); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError& error) {
                          // The error's own words go to the toast, and the footer gets an empty
                          // message with its retry.
                          UIViewControllerKP_helper::showMessage(*this, error.description());
                          offerNextPageAgain({});
                        }),
      false);
}

void SeacherListViewController::layoutRightBaritem() {
  _filterButton = ui::Button::create({0, 0, 40, 40});
  // Has to match the _type "0" set in viewDidLoad, because chooseFilter compares titles to see
  // whether a choice is new.
  _filterButton->setTitle(kTagFilterTitles[0]);
  _filterButton->setTitleColor(graphics::Color::black());
  _filterButton->titleLabel()->setFont(graphics::Font::systemFont(18));
  _filterButton->setAccessibilityIdentifier("tagFilterButton");
  _filterPanel = TagFilterPanel::create();
  // The panel gives the entry as a number, while chooseFilter and the requests work with its text:
  // entry 2 becomes "2", the type behind "完结".
  _filterPanel->onChoose = foundation::guard(weak_from_this(), [this](int entry) { chooseFilter(std::to_string(entry)); });
  view()->addSubview(_filterPanel);
  // Reads _filterPanel when tapped, so the panel has to exist by then; it was made above.
  _filterButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { _filterPanel->toggle(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_filterButton));
}

// Switches the class to another order and reloads it from the start. Type and title change at
// once, before the reply, and the books only when it arrives.
void SeacherListViewController::chooseFilter(const std::string& type) {
  const int index = foundation::intValue(Value(type));
  // The three titles allow 0 to 2; anything else would index past them. The button is missing
  // until layoutRightBaritem has run, which happens only for a class.
  if (index < 0 || index > 2 || !_filterButton) return;
  // The title on the button stands for the current choice, so choosing it again sends nothing.
  if (_filterButton->title() == std::optional<std::string>(kTagFilterTitles[index])) return;
  _type = type;
  // Each choice takes its own ticket, and both callbacks below are wrapped by it. This ties a
  // reply to the choice that asked for it when filters are changed quickly, so leave neither
  // callback unwrapped.
  const auto ticket = _filteredList.next();
  _filterButton->setTitle(kTagFilterTitles[index]);
  MHXfrNetworkAPI::getTagBooKByTagLabel_type(
      Value(std::to_string(_tagNumber)), Value(_type), Value("0"), Value(labelType()),
      MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "get_tag_book.php",
      ticket.keep(foundation::guard(weak_from_this(),
                                    [this](Value& reply) {
                                      if (!MHXfrReply::isCodeZero(reply)) {
                                        classFailed(MHXfrReply::message(reply));
                                        return;
                                      }
                                      const Value items = RankingRows::replyItems(reply);
                                      if (items.empty()) return;
                                      *_searchListArray = items;
                                      // Replaced together with the books: an _end left from the
                                      // former filter would make the next pull start at the wrong
                                      // place.
                                      _end = foundation::integerValue(RankingRows::replyEnd(reply));
                                      loadDataSource();
                                      // Comes after the reload, so the new order is read from its
                                      // first book and not from where the old list was scrolled
                                      // to.
                                      if (_searchResultTV) _searchResultTV->setContentOffset({0, 0});
                                    })),
      ticket.keep(foundation::guard(weak_from_this(), [this](const net::NetError&) { classFailed({}); })), false);
}
