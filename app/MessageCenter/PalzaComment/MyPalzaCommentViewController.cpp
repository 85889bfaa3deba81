#include "app/MessageCenter/PalzaComment/MyPalzaCommentViewController.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UINavigationControllerIOS7Support.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/MessageCenter/PalzaComment/MyPalzaReplyTableViewCell.h"
#include "app/MessageCenter/PalzaComment/WorkReplyModel.h"
#include "app/MessageCenter/View/MessageTabStrip.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr const char* kPalzaWorkCell = "workReplyCell";
constexpr const char* kPalzaReplyCell = "commentReplyCell";

ui::Rect palzaScreen() { return ui::Screen::mainScreen().bounds(); }

std::string palzaWidthText(double width) { return foundation::StringFormat::format("%f", {Value(width)}); }

}  // namespace

std::shared_ptr<MyPalzaCommentViewController> MyPalzaCommentViewController::create() {
  return std::shared_ptr<MyPalzaCommentViewController>(new MyPalzaCommentViewController());
}

void MyPalzaCommentViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(kTitle);
  _workDataArr.clear();
  _commentDataArr.clear();
  const std::string userid = UserManager::userid();
  _userid = isBlankString(userid) ? "0" : userid;
  buildTabBar();
  buildPages();
  getUserCommentRequestByStart("0");
  getCommentReplyUserRequestByStart("0");
  if (auto navigation = navigationController()) {
    if (auto edge = UINavigationControllerIOS7Support::screenEdgePanGestureRecognizer(*navigation)) {
      _bigScrollView->panGestureRecognizer()->requireGestureRecognizerToFail(edge);
    }
  }
}

void MyPalzaCommentViewController::buildTabBar() {
  const double width = palzaScreen().width();
  const double barHeight = 73 * width / 720;
  _tabs = MessageTabStrip::create(view(), width, barHeight, kWorksTag);
  const auto& topView = _tabs->topView();
  const double buttonWidth = 130 * width / 720 + 10;
  auto works = MessageViews::tabButton({180 * width / 720, 0, buttonWidth, barHeight}, "作品回复", kWorksTag);
  auto replies = MessageViews::tabButton({works->frame().maxX() + 100 * width / 720, 0, buttonWidth, barHeight},
                                         "评论回复", kRepliesTag);
  works->setSelected(true);
  works->setAccessibilityIdentifier("palza.tab.works");
  replies->setAccessibilityIdentifier("palza.tab.replies");
  auto makeDot = [](const ui::Rect& button, const char* identifier) {
    auto dot = ui::View::create({button.maxX() - 5, 6, 8, 8});
    dot->setBackgroundColor(graphics::Color::rgb255(255, 0, 0));
    dot->layer()->setCornerRadius(4);
    dot->setClipsToBounds(true);
    dot->setHidden(true);
    dot->setAccessibilityIdentifier(identifier);
    return dot;
  };
  _workReplyIsReadView = makeDot(works->frame(), "palza.dot.works");
  _commentReplyIsReadView = makeDot(replies->frame(), "palza.dot.replies");
  for (const auto& button : {works, replies}) {
    button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control& sender) {
                        selectItemButtonClick(static_cast<ui::Button&>(sender));
                      }));
    topView->addSubview(button);
  }
  topView->addSubview(_workReplyIsReadView);
  topView->addSubview(_commentReplyIsReadView);
  _tabs->addUnderline();
}

void MyPalzaCommentViewController::buildPages() {
  const ui::Rect screen = palzaScreen();
  const double top = _tabs->topView()->frame().maxY();
  _bigScrollView = ui::ScrollView::create({0, top, screen.width(), screen.height() - top - 64});
  _bigScrollView->setTag(kPagerTag);
  _bigScrollView->setShowsHorizontalScrollIndicator(false);
  _bigScrollView->setShowsVerticalScrollIndicator(false);
  _bigScrollView->setPagingEnabled(true);
  _bigScrollView->setContentSize({2 * screen.width(), _bigScrollView->frame().height()});
  _bigScrollView->setAccessibilityIdentifier("palza.pages");
  _bigScrollView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(
      std::static_pointer_cast<MyPalzaCommentViewController>(sharedController())));
  view()->addSubview(_bigScrollView);
  _workReplyTableView = makeTable(0, "palza.works");
  _commentReplyTableView = makeTable(screen.width(), "palza.replies");
  auto weak = weak_from_this();
  _workReplyTableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak, [this] { workRefreshHeader(); })));
  _workReplyTableView->setRefreshFooter(ui::RefreshFooter::create(foundation::guard(weak, [this] { workRefreshFooter(); })));
  _commentReplyTableView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak, [this] { comRefreshHeader(); })));
  _commentReplyTableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak, [this] { comRefreshFooter(); })));
}

std::shared_ptr<ui::TableView> MyPalzaCommentViewController::makeTable(double x, const char* identifier) {
  auto table = ui::TableView::create({x, 0, palzaScreen().width(), _bigScrollView->frame().height()},
                                     ui::TableViewStyle::plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setShowsVerticalScrollIndicator(false);
  table->setShowsHorizontalScrollIndicator(false);
  table->setBackgroundColor(graphics::Color::rgb255(239, 239, 239));
  table->setAccessibilityIdentifier(identifier);
  auto self = std::static_pointer_cast<MyPalzaCommentViewController>(sharedController());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  _bigScrollView->addSubview(table);
  return table;
}

// --- Tabs ---

void MyPalzaCommentViewController::selectItemButtonClick(ui::Button& button) {
  _workReplyIsReadView->setHidden(true);
  _commentReplyIsReadView->setHidden(true);
  _bigScrollView->setContentOffset({static_cast<double>(button.tag() - kWorksTag) * palzaScreen().width(), 0}, 0.2);
  _tabs->changeButtonColorByTag(button.tag());
  _tabs->changeIVFrameAnimationByTag(button.tag(), true);
}

void MyPalzaCommentViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (scrollView.tag() != kPagerTag) return;
  const long tag = _tabs->tagForPage(scrollView);
  _tabs->changeButtonColorByTag(tag);
  _tabs->changeIVFrameAnimationByTag(tag, true);
}

// --- Pages ---

std::shared_ptr<ui::TableView> MyPalzaCommentViewController::tableFor(List list) const {
  return list == List::works ? _workReplyTableView : _commentReplyTableView;
}

MyPalzaCommentViewController::Entries& MyPalzaCommentViewController::entriesFor(List list) {
  return list == List::works ? _workDataArr : _commentDataArr;
}

void MyPalzaCommentViewController::getUserCommentRequestByStart(const std::string& start) { request(List::works, start); }

void MyPalzaCommentViewController::getCommentReplyUserRequestByStart(const std::string& start) {
  request(List::replies, start);
}

void MyPalzaCommentViewController::request(List list, const std::string& start) {
  auto done = foundation::guard(weak_from_this(), [this, list](Value& reply) { applyPage(list, reply); });
  auto failed = foundation::guard(weak_from_this(), [this, list](const net::NetError&) { stopControls(list); });
  const std::string base = MHXfrSettings::shared().comicBase() + "app/?c=Plaza/PlazaComment&a=";
  if (list == List::works) {
    MHXfrNetworkAPI::plazaMessageGetCommentByUserid(Value(_userid), Value(start), Value("0"), Value("0"),
                                                    base + "plaza_get_comment_user", done, failed, false);
  } else {
    MHXfrNetworkAPI::plazaGetCommentReplyUserByUserid(Value(_userid), Value(start), Value("0"), Value("0"),
                                                      base + "plaza_get_comment_reply_user", done, failed, false);
  }
}

bool MyPalzaCommentViewController::pullWithoutNetwork(List list) {
  if (UIViewControllerKP_helper::getNetWorkStaus() != 0) return false;
  UIViewControllerKP_helper::showMessage(*this, kOfflineText);
  stopControls(list);
  return true;
}

void MyPalzaCommentViewController::workRefreshHeader() {
  if (!pullWithoutNetwork(List::works)) request(List::works, "0");
}

void MyPalzaCommentViewController::workRefreshFooter() {
  if (!pullWithoutNetwork(List::works)) request(List::works, foundation::stringValue(_workEndid));
}

void MyPalzaCommentViewController::comRefreshHeader() {
  if (!pullWithoutNetwork(List::replies)) request(List::replies, "0");
}

void MyPalzaCommentViewController::comRefreshFooter() {
  if (!pullWithoutNetwork(List::replies)) request(List::replies, foundation::stringValue(_commentEndid));
}

void MyPalzaCommentViewController::stopControls(List list) {
  auto table = tableFor(list);
  if (auto header = table->refreshHeader()) header->endRefreshing();
  if (auto footer = table->refreshFooter()) footer->endRefreshing();
}

void MyPalzaCommentViewController::endOfList(List list) {
  stopControls(list);
  if (auto footer = tableFor(list)->refreshFooter()) RefreshFooterEnd::showEnd(*footer, !entriesFor(list).empty());
  UIViewControllerKP_helper::showMessage(*this, kNoMoreText);
  // A pull down has emptied the list already: show it as it is.
  tableFor(list)->reloadData();
}

void MyPalzaCommentViewController::applyPage(List list, const Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) return;
  if (list == List::works) foundation::debugLog("获取用户作品评论列表 ----> " + foundation::writeJSON(reply));
  const Value& data = foundation::dictValue(reply, "data");
  const Value* items = foundation::find(data, "data");
  if (!items || !items->is_array()) {
    endOfList(list);
    return;
  }
  auto header = tableFor(list)->refreshHeader();
  if (header && header->isRefreshing()) {
    // A pull down starts the list again: it pages on from its first page.
    entriesFor(list).clear();
    if (auto footer = tableFor(list)->refreshFooter()) RefreshFooterEnd::reopen(*footer);
  }
  const Value end = foundation::hasKey(data, "end") ? data.at("end") : Value();
  Value& marker = list == List::works ? _workEndid : _commentEndid;
  // The page that ends the list shows its rows too, then the end. A page
  // of the works list ends it where its end meets its start, or when empty.
  const Value start = foundation::hasKey(data, "start") ? data.at("start") : Value();
  const bool lastPage =
      MHXfrReply::isLastPage(end) ||
      (list == List::works && (foundation::stringValue(end) == foundation::stringValue(start) || items->empty()));
  if (!MHXfrReply::isLastPage(end)) marker = end;
  if (lastPage && items->empty()) {
    endOfList(list);
    return;
  }
  Value layouts = Value::array();
  auto& dot = list == List::works ? _workReplyIsReadView : _commentReplyIsReadView;
  for (const Value& item : *items) {
    auto model = WorkReplyModel::initWithDataDic(item);
    if (model->isUnread()) dot->setHidden(false);
    entriesFor(list).push_back(model);
    layouts.push_back(Value{{"commentStr", model->mainCommentStr()}, {"width", palzaWidthText(model->maxWidth())}});
  }
  SelectFaceString::asynAdvanceFacingCacheObject(layouts, foundation::guard(weak_from_this(), [this, list, lastPage] {
                                                   tableFor(list)->reloadData();
                                                   if (lastPage) {
                                                     endOfList(list);
                                                   } else {
                                                     stopControls(list);
                                                   }
                                                 }));
}

void MyPalzaCommentViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (_workDataArr.empty()) return;
  const std::string deleted = foundation::UserDefaults::standardUserDefaults().stringForKey(kDeletedCommentKey);
  if (isBlankString(deleted)) return;
  auto last = std::find_if(_workDataArr.rbegin(), _workDataArr.rend(),
                           [&](const auto& model) { return model->ids == deleted; });
  if (last != _workDataArr.rend()) _workDataArr.erase(std::next(last).base());
  _workReplyTableView->reloadData();
}

// --- Rows ---

long MyPalzaCommentViewController::numberOfRowsInSection(ui::TableView& tableView, long) {
  return static_cast<long>(&tableView == _workReplyTableView.get() ? _workDataArr.size() : _commentDataArr.size());
}

double MyPalzaCommentViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const Entries& entries = &tableView == _workReplyTableView.get() ? _workDataArr : _commentDataArr;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= entries.size()) return 0;
  return MyPalzaReplyTableViewCell::heightForCellMainStr(entries[row]->mainCommentStr(), entries[row]->maxWidth());
}

std::shared_ptr<ui::TableViewCell> MyPalzaCommentViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                       const ui::IndexPath& indexPath) {
  const bool works = &tableView == _workReplyTableView.get();
  const char* identifier = works ? kPalzaWorkCell : kPalzaReplyCell;
  auto cell = std::dynamic_pointer_cast<MyPalzaReplyTableViewCell>(tableView.dequeueReusableCell(identifier));
  if (!cell) {
    cell = MyPalzaReplyTableViewCell::create(identifier, works);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  }
  const Entries& entries = works ? _workDataArr : _commentDataArr;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < entries.size()) cell->setDataModel(entries[row]);
  return cell;
}

void MyPalzaCommentViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const bool works = &tableView == _workReplyTableView.get();
  (works ? _workReplyIsReadView : _commentReplyIsReadView)->setHidden(true);
  const Entries& entries = works ? _workDataArr : _commentDataArr;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= entries.size()) return;
  const auto model = entries[row];
  AppScreens::PlazaCommentDetailOpening opening;
  opening.cid = model->ids;
  opening.commentid = works ? model->ids : model->reply;
  opening.isNeedRefresh = !works;
  opening.works_id = model->bookid;
  opening.replyUserName = model->userName;
  const List list = works ? List::works : List::replies;
  // The entry goes by itself, not by its row, so a list that changed meanwhile stays intact.
  opening.deleted = foundation::guard(weak_from_this(), [this, list, model] {
    Entries& entries = entriesFor(list);
    std::erase(entries, model);
    tableFor(list)->reloadSections({0}, ui::TableViewRowAnimation::none);
  });
  auto detail = AppScreens::shared().plazaCommentDetail(opening);
  if (!detail) {
    HudHelpers::show(kDetailNotAvailableText, 1.5);
    return;
  }
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
