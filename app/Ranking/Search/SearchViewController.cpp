/*
 * Shows hot words and search history in a scroll view, lays a table of suggestions over it while
 * the user types, and opens a result list for the chosen word. Loading the view reads the history
 * and requests the hot words; their reply builds the hot view, then the history below it, then the
 * content height. A hot word, history word, suggestion or the search key all go through
 * startSearch, which keeps the word in _searchStr for the history. _bFromNV picks the store,
 * requests, placeholder and event names, so it must be set before the view loads.
 */
#include "app/Ranking/Search/SearchViewController.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIFontSize.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/ZYButton.h"
#include "app/Ranking/RankingRows.h"
#include "app/Ranking/Search/CustomSearchBar.h"
#include "app/Ranking/Search/NVSearchListViewController.h"
#include "app/Ranking/Search/SeacherListViewController.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrRequestBuilder.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

using foundation::Value;

namespace {

// The action is appended as it stands, without escaping, so it must be a plain name:
// "get_filter_tips" gives the comic base URL followed by "app/?c=MainRecommend&a=get_filter_tips".
std::string searchComicURL(const char* action) {
  return MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "app/?c=MainRecommend&a=" + action;
}

// An empty optional is what hotWordsArrived and suggestionsArrived take as an unreadable reply.
std::optional<Value> searchParsedReply(const std::string& data) { return foundation::parseJSON(data); }

// A hot word's text: its "title", else its "name".
std::string searchHotWordTitle(const Value& item) {
  const std::string title = foundation::stringValue(item, "title");
  return title.empty() ? foundation::stringValue(item, "name") : title;
}

// Empty text counts as blank too, so the caller tests for empty first. Bytes are compared one by
// one against four ASCII characters; a full-width space is three other bytes in UTF-8 and so
// counts as real text.
bool searchOnlyBlanks(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

// The font has to be set before measuring, as the frame takes the measured size. Callers place
// what follows from the caption's maxY.
std::shared_ptr<ui::Label> searchCaption(const std::string& text, double x, double y) {
  auto label = ui::Label::create();
  label->setText(text);
  label->setFont(UIFontSize::customFontSize(13));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  const ui::Size size = label->sizeThatFits({0, 0});
  label->setFrame({x, y, size.width, size.height});
  return label;
}

// Returned without a frame: the hot view sizes the button to its title, while the history
// stretches it to the rest of the row, where the left alignment keeps the word next to its icon.
std::shared_ptr<ui::Button> searchWordButton(const std::string& title) {
  auto button = ui::Button::create();
  button->setTitle(title);
  button->titleLabel()->setFont(UIFontSize::customFontSize(13));
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("666666"));
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  return button;
}

}  // namespace

// The constructor is protected, so std::make_shared cannot reach it. The screen must be held by a
// shared_ptr, because its callbacks rely on weak_from_this and its delegates on sharedController.
std::shared_ptr<SearchViewController> SearchViewController::create() {
  return std::shared_ptr<SearchViewController>(new SearchViewController());
}

// The side is chosen anew on each call. Changing _bFromNV after the history was loaded would leave
// _hisArray holding the other side's rows until the next load.
SearchHistoryStore SearchViewController::historyStore() const {
  return SearchHistoryStore(_bFromNV ? SearchHistoryStore::Side::novel : SearchHistoryStore::Side::comic);
}

void SearchViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  navigationItem()->setHidesBackButton(true);
  // Scoped to the screen: they end with it.
  auto& center = foundation::NotificationCenter::defaultCenter();
  // The handler captures a bare this, which holds only because the subscription is a member and
  // goes away together with the screen.
  _keyboardShowObserver = center.addObserver(ui::Keyboard::kWillShowNotification, [this](const auto& notification) {
    keyboardWillShow(std::floor(ui::Keyboard::frameEnd(notification).height()));
  });
  _keyboardHideObserver =
      center.addObserver(ui::Keyboard::kWillHideNotification, [this](const auto&) { keyboardWillHide(); });

  const double width = RankingRows::screenWidth();
  // The same 64 points are taken off in both keyboard handlers and added again in
  // layoutContentSize; change them together.
  const double height = RankingRows::screenHeight() - 64;
  _baseScrollView = ui::ScrollView::create({0, 0, width, height});
  _baseScrollView->setAccessibilityIdentifier("searchScrollView");
  view()->addSubview(_baseScrollView);

  _tableView = ui::TableView::create({0, 0, width, height}, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("suggestionTable");
  _tableView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  auto footer = ui::View::create({0, 0, width, 1});
  footer->setBackgroundColor(graphics::Color::whiteColor());
  _tableView->setTableFooterView(footer);
  // The table is owned by the screen, so it gets weak references back; strong ones would form a
  // cycle and neither would be freed.
  auto self = std::static_pointer_cast<SearchViewController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _tableView->setHidden(true);
  // Added after the scroll view, so it covers the hot words and the history once
  // suggestionsArrived unhides it.
  view()->addSubview(_tableView);

  _searchStr.clear();
  // Only fills _hisArray. The rows are drawn later, when layoutHotView calls layoutHisView, so
  // they have to be loaded before the hot words can arrive.
  loadSearchHistoryData();
  loadSearchHotData();
}

void SearchViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  navigationItem()->setHidesBackButton(true);
  // An empty button holds the left place: it has no size, so nothing shows
  // and nothing can be tapped there.
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(ui::Button::create()));
  // A fresh bar is built on each appearance, so coming back from a result list shows an empty
  // field with the keyboard up.
  buildSearchBar();
}

void SearchViewController::viewWillDisappear(bool animated) {
  if (auto bar = _searchBar.lock()) {
    bar->resignFirstResponder();
    // Clearing the field leaves _searchStr alone, even if it is reported as a change:
    // textDidChange returns on empty text before it stores anything. The result list's history
    // block still needs that word.
    bar->setText("");
  }
  _suggestions.dropAll();  // replies still on their way show nothing now
  _tableView->setHidden(true);
  // A search or hot word request may still be running; its indicator would otherwise stay over the
  // next screen.
  if (ui::StatusHUD::isVisible()) ui::StatusHUD::dismiss();
  FatherViewController::viewWillDisappear(animated);
}

void SearchViewController::buildSearchBar() {
  // The navigation bar keeps its margins around the title view.
  auto bar = CustomSearchBar::create({0, 0, RankingRows::screenWidth() - 40, 44});
  bar->setAccessibilityIdentifier("searchBar");
  bar->setPlaceholder(_bFromNV ? "请输入小说名/作者名" : "请输入漫画名/作者名");
  if (auto cancel = bar->cancelBtn()) {
    cancel->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"));
    cancel->titleLabel()->setFont(graphics::Font::systemFont(14));
  }
  auto field = bar->searchField();
  // Typed text keeps the bar's darker grey: in the hint's light grey it
  // would read as the hint, as if nothing were typed.
  field->setFont(graphics::Font::systemFont(13));
  field->setTintColor(UIColorUtilitys::changeColorToRGB("999999"));
  field->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  field->layer()->setCornerRadius(14);
  field->setClipsToBounds(true);
  field->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  bar->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(std::static_pointer_cast<SearchViewController>(sharedController())));
  navigationItem()->setTitleView(bar);
  // The navigation item owns the bar as its title view. Only a weak reference is kept here, so the
  // other methods lock it and do without it when it is gone.
  _searchBar = bar;
  // Focus is asked for after the bar has become the title view, since a field outside the view
  // tree cannot bring up the keyboard.
  bar->becomeFirstResponder();
  bar->setShowsCancelButton(true);
}

// --- Hot words ---

void SearchViewController::loadSearchHotData() {
  // The success and failure callbacks of both branches dismiss this indicator; a new way out of
  // the request has to do the same.
  ui::StatusHUD::show();
  if (_bFromNV) {
    NVXfrNetworkAPI::getSearchFictionRecommendByUserid(
        Value(UserManager::userid()), Value("0"), Value("0"),
        foundation::guard(weak_from_this(), [this](Value& reply) { hotWordsArrived(reply); }),
        foundation::guard(weak_from_this(),
                          [this](const net::NetError&) {
                            ui::StatusHUD::dismiss();
                            UIViewControllerKP_helper::isRequestError(*this);
                          }),
        false);
    return;
  }
  // The comic engine hands over raw text, which is parsed first, while the novel call above
  // delivers a finished Value. Both end in hotWordsArrived. The callbacks hold the screen weakly,
  // so a request under way does not keep it alive.
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      searchComicURL("get_search_recommend"), Value{{"ui", "0"}, {"ui_id", "0"}, {"userid", UserManager::userid()}},
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& data) {
                          hotWordsArrived(searchParsedReply(data));
                        }),
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) {
        ui::StatusHUD::dismiss();
        UIViewControllerKP_helper::isRequestError(*this);
      }));
}

void SearchViewController::hotWordsArrived(const std::optional<Value>& reply) {
  ui::StatusHUD::dismiss();
  // Unreadable or refused: the picture (with the server's message) asks again.
  if (!reply || !MHXfrReply::hasData(*reply, MHXfrReply::DataShape::list)) {
    // An unreadable reply has no message to read, so an empty string is passed on; a refused one
    // passes the server's text.
    UIViewControllerKP_helper::isRequestError(*this, reply ? MHXfrReply::message(*reply) : std::string());
    return;
  }
  // A failed earlier attempt may have left its error picture on the screen.
  UIViewControllerKP_helper::removeErrorImage(*this);
  // Button tags are indexes into _dataArray, so the buttons must be rebuilt whenever it is
  // replaced. A tag from the old layout would pick a word from the new list.
  _dataArray = (*reply)["data"];
  layoutHotView();
}

// Called to try again after a failure. Only the hot words are requested; the history was read from
// the store at load.
void SearchViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  loadSearchHotData();
}

void SearchViewController::layoutHotView() {
  if (_hotView) _hotView->removeFromSuperview();
  const double width = RankingRows::screenWidth();
  _hotView = ui::View::create({0, 0, width, 0});
  _hotView->setBackgroundColor(graphics::Color::whiteColor());
  _hotView->setAccessibilityIdentifier("hotView");
  auto title = searchCaption("热门搜索", width / 30, width / 30);
  _hotView->addSubview(title);
  double x = width / 14.4;
  double y = title->frame().maxY() + width * 13 / 360;
  double lineHeight = 0;
  // The buttons belong to views the screen owns, so their click handlers hold it weakly; a strong
  // reference would keep the screen alive for good.
  std::weak_ptr<SearchViewController> weakSelf = std::static_pointer_cast<SearchViewController>(sharedController());
  for (std::size_t i = 0; i < _dataArray.size(); ++i) {
    auto button = searchWordButton(searchHotWordTitle(_dataArray[i]));
    const ui::Size size = button->titleLabel()->sizeThatFits({0, 0});
    lineHeight = size.height;
    // A word that would cross the right margin starts a new line, unless it is already the first
    // on its line: an overlong word would gain nothing and leave an empty line. At width 360 with
    // words 100 wide, they start at 25 and 165; the third would run from 305 to 405, past 335, so
    // it wraps.
    if (x > width / 14.4 && x + size.width > width - width / 14.4) {
      x = width / 14.4;
      y += width / 18 + size.height;
    }
    button->setFrame({x, y, size.width, size.height});
    // The tag carries the index: the third word gets 1102, and hotButtonClick takes 1100 off again
    // to reach index 2.
    button->setTag(kHotTag + static_cast<long>(i));
    button->setAccessibilityIdentifier("hotWord_" + std::to_string(i));
    button->onClick = [weakSelf](ui::Control& sender) {
      if (auto self = weakSelf.lock()) self->hotButtonClick(sender.tag());
    };
    _hotView->addSubview(button);
    x += size.width + width / 9;
  }
  // With no words, y still points below the title as if a line followed, so the height is taken
  // from the title instead. Otherwise the last line's height and a gap are added.
  const double bottom = _dataArray.empty() ? title->frame().maxY() + width / 30 : y + lineHeight + width / 18;
  _hotView->setFrame({0, 0, width, bottom});
  _baseScrollView->addSubview(_hotView);
  // Must come after the final frame is set, because the history is placed at the hot view's maxY.
  layoutHisView();
}

// --- History ---

void SearchViewController::loadSearchHistoryData() { _hisArray = historyStore().rowsNewestFirst(); }

// Also called alone after a word is recorded or the history deleted, so it first removes its old
// view and works with or without a hot view.
void SearchViewController::layoutHisView() {
  if (_hisView) {
    _hisView->removeFromSuperview();
    _hisView.reset();
  }
  // Emptiness is asked of the store, but the rows below come from _hisArray. Callers must bring
  // both in step before calling.
  if (historyStore().isEmpty()) {
    // The height still has to be set without a history, or the scroll view would keep the removed
    // block's share.
    layoutContentSize();
    return;
  }
  const double width = RankingRows::screenWidth();
  const double top = _hotView ? _hotView->frame().maxY() : 0;
  _hisView = ui::View::create({0, top, width, 0});
  _hisView->setBackgroundColor(graphics::Color::whiteColor());
  _hisView->setAccessibilityIdentifier("historyView");
  auto band = ui::View::create({0, 0, width, width / 36});
  band->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  _hisView->addSubview(band);
  auto title = searchCaption("历史记录", width / 30, band->frame().maxY() + width / 30);
  _hisView->addSubview(title);
  std::weak_ptr<SearchViewController> weakSelf = std::static_pointer_cast<SearchViewController>(sharedController());
  // Taking half of the button's 20 points off the title's centre lines the two up vertically.
  auto trash = ZYButton::create({width - width / 30 - 20, title->center().y - 10, 20, 20});
  trash->setImage(graphics::Image::named("icon_search_delete"));
  trash->setEnlargeEdge(10);
  trash->setAccessibilityIdentifier("historyDelete");
  trash->onClick = [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->deleteSearch();
  };
  _hisView->addSubview(trash);
  double y = title->frame().maxY() + width / 30;
  const double rowHeight = width / 9;
  // At width 375 the icon is 13 wide and starts at 12.5, so the word starts at 38; the row is
  // about 41.7 high and the icon sits about 14.3 below its top.
  const double icon = width * 13 / 375;
  for (std::size_t i = 0; i < _hisArray.size(); ++i) {
    auto mark = ui::ImageView::create({width / 30, y + (rowHeight - icon) / 2, icon, icon});
    mark->setImage(graphics::Image::named("icon_search_history"));
    _hisView->addSubview(mark);
    const double left = mark->frame().maxX() + width / 30;
    auto button = searchWordButton(foundation::stringValue(_hisArray[i], "content"));
    button->setFrame({left, y, width - left, rowHeight});
    // The tag is 1500 plus the index into _hisArray, which hisButtonClick undoes.
    button->setTag(kHistoryTag + static_cast<long>(i));
    button->setAccessibilityIdentifier("historyWord_" + std::to_string(i));
    button->onClick = [weakSelf](ui::Control& sender) {
      if (auto self = weakSelf.lock()) self->hisButtonClick(sender.tag());
    };
    _hisView->addSubview(button);
    _hisView->addSubview(UIViewLineView::createLineViewWithXYWidth(0, y + rowHeight - 0.5, width));
    y += rowHeight;
  }
  // y is counted from the top of this view, so after the last row it equals the height needed.
  _hisView->setFrame({0, top, width, y});
  _baseScrollView->addSubview(_hisView);
  layoutContentSize();
}

// A block that does not exist counts as 0. With a hot view 120 high and a history 200 high the
// content is 200 + 70 + 120 + 64 = 454.
void SearchViewController::layoutContentSize() {
  const double hot = _hotView ? _hotView->frame().height() : 0;
  const double history = _hisView ? _hisView->frame().height() : 0;
  _baseScrollView->setContentSize({RankingRows::screenWidth(), history + 70 + hot + 64});
}

void SearchViewController::getHisDataWithStr(const std::string& word) {
  // The cast cuts off the fraction of the time.
  const auto now = static_cast<std::int64_t>(foundation::RunLoop::main().now());
  // When the store reports that nothing was recorded, the rows on screen are left as they are.
  if (!historyStore().record(word, now)) return;
  loadSearchHistoryData();
  layoutHisView();
}

void SearchViewController::deleteSearch() {
  _hisArray = Value::array();
  // The store has to be emptied before the layout call: layoutHisView asks it whether to draw the
  // block at all.
  historyStore().deleteAll();
  layoutHisView();
}

// Handed to each result list. It holds the screen weakly and reads _searchStr when it runs, not
// when it is made. _searchType is false until startSearch has run once, so a list opened by
// calling a search method directly records nothing before that.
std::function<void()> SearchViewController::historyBlock() {
  std::weak_ptr<SearchViewController> weakSelf = std::static_pointer_cast<SearchViewController>(sharedController());
  return [weakSelf] {
    auto self = weakSelf.lock();
    if (self && self->_searchType) self->getHisDataWithStr(self->_searchStr);
  };
}

// --- Starting a search ---

bool SearchViewController::offlineToast() {
  // Status 0 is taken as offline. True means the message has been shown and the caller must stop.
  if (UIViewControllerKP_helper::getNetWorkStaus() != 0) return false;
  UIViewControllerKP_helper::showCenterMessage(*this, UIViewControllerKP_helper::kOfflineText, 1);
  return true;
}

// Sets the word and the flag that historyBlock checks, besides sending the request. Calling
// startKPSearchWithContent or startNVSearchWithContent directly skips both.
void SearchViewController::startSearch(const std::string& word, const std::string& hotID) {
  _searchStr = word;
  if (_bFromNV) {
    startNVSearchWithContent(word, "1", hotID);
  } else {
    startKPSearchWithContent(word, "1", hotID);
  }
  _searchType = true;
}

void SearchViewController::hotButtonClick(long tag) {
  const long index = tag - kHotTag;
  // The network test comes last, so a tag outside the list is dropped without showing the offline
  // message.
  if (index < 0 || static_cast<std::size_t>(index) >= _dataArray.size() || offlineToast()) return;
  const Value& item = _dataArray[static_cast<std::size_t>(index)];
  const std::string word = searchHotWordTitle(item);
  const std::string key = _bFromNV ? "搜索小说_热门搜索词" : "搜索漫画_热门搜索词";
  // The reported position counts from 1: the first word is sent as the key followed by "_1_" and
  // the word.
  AnalyticsEvents::kp_eventPV(eventName("event_search_cartoon_hot_word_pv", "event_search_novel_hot_word_pv"),
                              eventName("event_search_cartoon_hot_word_uv", "event_search_novel_hot_word_uv"),
                              Value{{key, key + "_" + std::to_string(index + 1) + "_" + word}});
  // Dismissed when the search replies or fails, or when this screen disappears.
  ui::StatusHUD::show();
  const std::string hotID = foundation::stringValue(item, "id");
  // "0" stands for no hot word: the history, suggestion and typed searches pass the same value.
  startSearch(word, hotID.empty() ? "0" : hotID);
}

void SearchViewController::hisButtonClick(long tag) {
  const long index = tag - kHistoryTag;
  // The same order as in hotButtonClick: the range first, then the network.
  if (index < 0 || static_cast<std::size_t>(index) >= _hisArray.size() || offlineToast()) return;
  AnalyticsEvents::kp_eventWithEventID(
      eventName("event_search_cartoon_history_word", "event_search_novel_history_word"));
  ui::StatusHUD::show();
  startSearch(foundation::stringValue(_hisArray[static_cast<std::size_t>(index)], "content"), "0");
}

void SearchViewController::searchBarSearchButtonClicked(ui::SearchBar& searchBar) {
  const std::string text = CustomSearchBar::limitedText(searchBar.text());
  // Nothing happens on an empty field and the keyboard stays up. This also has to precede the
  // blank test, which is true for empty text.
  if (text.empty()) return;
  searchBar.resignFirstResponder();
  if (searchOnlyBlanks(text)) {
    UIViewControllerKP_helper::showMessage(*this, kSpacesText);
    return;
  }
  AnalyticsEvents::kp_eventWithEventID(eventName("event_search_cartoon_custom_word", "event_search_novel_custom_word"));
  ui::StatusHUD::show();
  startSearch(text, "0");
}

void SearchViewController::searchBarCancelButtonClicked(ui::SearchBar& searchBar) {
  searchBar.resignFirstResponder();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void SearchViewController::pushResultList(const std::shared_ptr<ui::ViewController>& list) {
  // Without a navigation controller the list is simply dropped.
  if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void SearchViewController::startKPSearchWithContent(const std::string& word, const std::string& click,
                                                    const std::string& hotID) {
  AnalyticsEvents::kp_eventWithEventID("event_search_cartoon_total");
  const Value parameters{{"ui", "0"},   {"ui_id", "0"}, {"userid", UserManager::userid()},
                         {"str", word}, {"start", "0"}, {"click", click},
                         {"type", "0"}, {"hot_id", hotID.empty() ? "0" : hotID}};
  // The callbacks copy the word, as the reference passed in may be gone by the time the reply
  // arrives.
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      searchComicURL("get_filter_list"), parameters,
      foundation::guard(weak_from_this(),
                        [this, word](const std::shared_ptr<net::Task>&, const std::string& data) {
                          if (auto bar = _searchBar.lock()) bar->resignFirstResponder();
                          ui::StatusHUD::dismiss();
                          const Value reply = MHXfrReply::object(data);
                          // Code 4 is "nothing found"; a refused or unreadable
                          // reply is a failed search, not an empty result.
                          const bool none = MHXfrReply::hasCode(reply, 4);
                          auto list = SeacherListViewController::create();
                          if (!none && !MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            // The results open on the failure, which asks again.
                            list->setFirstPageFailure(MHXfrReply::message(reply));
                          }
                          const Value items = RankingRows::replyItems(reply);
                          // Items are set only for code 0 with a list that has entries. For
                          // "nothing found", or a good reply with no entries, the list opens
                          // without items and without a failure.
                          if (!none && !items.empty() && MHXfrReply::isCodeZero(reply) &&
                              MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            list->setSearchListArray(items);
                            list->setEnd(foundation::integerValue(RankingRows::replyEnd(reply)));
                          }
                          // The list is given its word, tag and block before it is pushed, so they
                          // are in place when its view loads.
                          list->setSearchStr(word);
                          list->setTagWayStr("1");
                          list->setBlock(historyBlock());
                          pushResultList(list);
                        }),
      foundation::guard(weak_from_this(), [this, word](const std::shared_ptr<net::Task>&, const net::NetError&) {
        ui::StatusHUD::dismiss();
        if (auto bar = _searchBar.lock()) bar->resignFirstResponder();
        auto list = SeacherListViewController::create();
        // There is no server message when the request itself failed. The list is pushed all the
        // same, so a comic search ends on the result screen in either case.
        list->setFirstPageFailure({});
        list->setSearchStr(word);
        list->setTagWayStr("1");
        list->setBlock(historyBlock());
        pushResultList(list);
      }));
}

// Used by novel searches, which stay here on failure; a comic search shows its failure in the
// pushed list.
void SearchViewController::searchFailed(const std::string& serverMessage) {
  if (auto bar = _searchBar.lock()) bar->resignFirstResponder();
  UIViewControllerKP_helper::showMessage(*this, serverMessage.empty() ? std::string(kSearchFailedText) : serverMessage);
}

void SearchViewController::startNVSearchWithContent(const std::string& word, const std::string& click,
                                                    const std::string& hotID) {
  AnalyticsEvents::kp_eventWithEventID("event_search_novel_total");
  NVXfrNetworkAPI::getSearchFictionListByUserid(
      Value(UserManager::userid()), Value(word), Value("0"), Value(click), Value(hotID.empty() ? "0" : hotID),
      Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, word](Value& reply) {
                          // Dismissed before the reply is judged, so that the early return for a
                          // failed search leaves no indicator behind.
                          ui::StatusHUD::dismiss();
                          const bool none = MHXfrReply::hasCode(reply, 4);
                          // A refused or unreadable reply is a failed search.
                          if (!none && !MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            searchFailed(MHXfrReply::message(reply));
                            return;
                          }
                          auto list = NVSearchListViewController::create();
                          // Code 4 opens the list empty. Otherwise the entries are turned into
                          // NVListModel objects here, while the comic list receives the raw items.
                          if (!none) {
                            for (const Value& item : RankingRows::replyItems(reply)) {
                              list->searchListArray().push_back(NVListModel::initWithDic(item));
                            }
                            list->setEnd(foundation::integerValue(RankingRows::replyEnd(reply)));
                          }
                          if (auto bar = _searchBar.lock()) bar->resignFirstResponder();
                          list->setSearchStr(word);
                          list->setTagWayStr("1");
                          list->setBlock(historyBlock());
                          pushResultList(list);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          ui::StatusHUD::dismiss();
                          searchFailed({});
                        }),
      false);
}

// --- Suggestions ---

void SearchViewController::textDidChange(ui::SearchBar& /*searchBar*/, const std::string& searchText) {
  // The limited text is what gets stored and sent, so the request matches what the search key
  // would search for.
  const std::string text = CustomSearchBar::limitedText(searchText);
  if (text.empty()) {
    _suggestions.dropAll();  // replies still on their way show nothing now
    _tableView->setHidden(true);
    return;
  }
  _searchStr = text;
  if (_bFromNV) {
    lenovoNVSearchWithContent(text);
  } else {
    lenovoKPSearchWithContent(text);
  }
}

void SearchViewController::lenovoKPSearchWithContent(const std::string& text) {
  // Taken before the request goes out, so that the order in _suggestions is the order of sending.
  auto shown = suggestionShown();
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      searchComicURL("get_filter_tips"), Value{{"ui", "0"}, {"ui_id", "0"}, {"userid", UserManager::userid()}, {"str", text}},
      foundation::guard(weak_from_this(),
                        [this, shown](const std::shared_ptr<net::Task>&, const std::string& data) mutable {
                          // Counted before the check for stale replies, which happens inside
                          // shown. A failed request is not counted and leaves the table as it was.
                          ++_suggestionRepliesArrived;
                          shown(searchParsedReply(data));
                        }),
      nullptr);
}

void SearchViewController::lenovoNVSearchWithContent(const std::string& text) {
  auto shown = suggestionShown();
  NVXfrNetworkAPI::getSearchFictionTipByUserid(
      Value(UserManager::userid()), Value(text), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, shown](Value& reply) mutable {
                          ++_suggestionRepliesArrived;
                          shown(reply);
                        }),
      [](const net::NetError&) {}, false);
}

// Only the reply to the newest text shows: one to an older text, or to a
// field emptied since, is stale.
std::function<void(const std::optional<foundation::Value>&)> SearchViewController::suggestionShown() {
  // Call this once per request: next() makes the new one the newest, and from then on earlier
  // replies are ignored.
  return _suggestions.next().keep(
      foundation::guard(weak_from_this(), [this](const std::optional<Value>& reply) { suggestionsArrived(reply); }));
}

// There are three outcomes: an unreadable or refused reply empties the rows, an accepted one with
// an array replaces them, and an accepted one without an array keeps the former rows. The table is
// shown and reloaded in each case.
void SearchViewController::suggestionsArrived(const std::optional<Value>& reply) {
  if (!reply || !reply->is_object() || !MHXfrReply::isCodeZero(*reply)) {
    _resultArray = Value::array();
  } else if (const Value& data = (*reply)["data"]; data.is_array()) {
    _resultArray = data;
  }
  _tableView->setHidden(false);
  _tableView->reloadData();
}

long SearchViewController::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_resultArray.size());
}

double SearchViewController::heightForRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& /*indexPath*/) {
  // Has to equal the height cellForRowAtIndexPath gives its label.
  return RankingRows::screenWidth() / 9;
}

std::shared_ptr<ui::TableViewCell> SearchViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell("myCell");
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, "myCell");
  // A reused cell still holds the label and line of its former row. The list is copied first
  // because removing a subview changes the list being walked.
  for (const auto& subview : std::vector(cell->contentView()->subviews())) subview->removeFromSuperview();
  cell->setBackgroundColor(graphics::Color::whiteColor());
  const double width = RankingRows::screenWidth();
  const double height = width / 9;
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the current results gets an empty label instead of reading past the array.
  auto label = RankingRows::label(13, "666666",
                                  row < _resultArray.size() ? foundation::stringValue(_resultArray[row], "title") : "");
  label->setFrame({15, 0, width - 15, height});
  label->setAccessibilityIdentifier("suggestion_" + std::to_string(row));
  cell->contentView()->addSubview(label);
  // The line is drawn at the top of a row, so the first row has none.
  if (row > 0) cell->contentView()->addSubview(UIViewLineView::createLineViewWithXYWidth(0, 0, width));
  return cell;
}

void SearchViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The results may have been replaced since the row was drawn, so the index is checked again.
  if (row >= _resultArray.size()) return;
  if (auto bar = _searchBar.lock()) bar->resignFirstResponder();
  AnalyticsEvents::kp_eventWithEventID(
      eventName("event_search_cartoon_proposal_word", "event_search_novel_proposal_word"));
  startSearch(foundation::stringValue(_resultArray[row], "title"), "0");
}

// --- Keyboard ---

void SearchViewController::keyboardWillShow(double keyboardHeight) {
  // With a screen 667 high and a keyboard of 258, both views become 667 - 258 - 64 = 345 high, so
  // their last rows can be scrolled clear of the keyboard.
  const ui::Rect frame{0, 0, RankingRows::screenWidth(), RankingRows::screenHeight() - keyboardHeight - 64};
  _tableView->setFrame(frame);
  _baseScrollView->setFrame(frame);
}

void SearchViewController::keyboardWillHide() {
  // The same frame as in viewDidLoad, which undoes keyboardWillShow.
  const ui::Rect frame{0, 0, RankingRows::screenWidth(), RankingRows::screenHeight() - 64};
  _tableView->setFrame(frame);
  _baseScrollView->setFrame(frame);
}
