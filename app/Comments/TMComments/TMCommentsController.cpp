/*
 * Shows comments in a table under a sliding header, with a write button below and, for a whole
 * book, a picker that filters by chapter. A load runs from downloadNewData or downloadMoreData
 * through the request to parsingTMCommentsListData, which makes records, and on to applyPage,
 * which stores them in _dataArray and redraws. _end ties these together: at "0" a reply replaces
 * the rows, above zero it extends them. A picker choice sets _requestType, chapterid and the
 * header fields together and starts again from "0". In book mode the first two entries of
 * chapterArray are filters, not chapters.
 */
#include "app/Comments/TMComments/TMCommentsController.h"

#include <algorithm>

#include "app/Comments/TMComments/TMCommentListSlide.h"
#include "app/Comments/TMComments/TMCommentsBaseControler.h"
#include "app/Comments/TMComments/TMCommentsDetailControler.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrBookRequests.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/StatusHUDWait.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

constexpr long kCommentsSeparatorTag = 1000;

// Both filter entries carry the chapter id "0", so the request type alone tells them apart.
std::shared_ptr<TMBookChapterModel> tmCommentsFilterEntry(const std::string& name) {
  auto entry = TMBookChapterModel::create();
  entry->name = name;
  entry->cid = "0";
  return entry;
}

bool tmCommentsReadsNumberAboveZero(const std::string& text) { return foundation::intValue(Value(text)) > 0; }

}  // namespace

std::shared_ptr<TMCommentsController> TMCommentsController::create() {
  return std::shared_ptr<TMCommentsController>(new TMCommentsController());
}

// The picker hangs on the window, not on this page's view, so it would stay on screen after the
// page is gone if it were not removed here.
TMCommentsController::~TMCommentsController() {
  if (auto picker = _pickerView.lock()) picker->removeFromSuperview();
}

std::shared_ptr<TMCommentsController> TMCommentsController::sharedSelf() {
  return std::static_pointer_cast<TMCommentsController>(sharedController());
}

// The wish is stored as well as applied, because the pager may call this before the table exists;
// createTableView then reads the stored value.
void TMCommentsController::setScrollViewToTop(bool scrollViewToTop) {
  _scrollViewToTop = scrollViewToTop;
  if (auto table = tableView()) table->setScrollsToTop(scrollViewToTop);
}

// Order matters here: the button and its separator come before the table, whose height is measured
// from the separator, and the filter values are set before the first request reads them.
void TMCommentsController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  if (edgeTop != 0) {
    const ui::Rect frame = view()->frame();
    // Gives up 64 points and the tab bar's height, so the foot of the page stays inside the pager.
    // A 667 high view with an edgeTop of 40 becomes 563 high.
    view()->setFrame({0, 0, frame.width(), frame.height() - 64 - edgeTop});
  }
  view()->setBackgroundColor(graphics::Color::whiteColor());
  setAutomaticallyAdjustsScrollViewInsets(false);

  createWriteButton();
  _dataArray.clear();
  createHeaderView();
  createTableView();
  if (loadType != 0) {
    _requestType = "2";
  } else {
    // Book mode overwrites the chapter fields with the book's own cover, title and total, so the
    // header and the request code need no separate path for a whole book.
    _requestType = "0";
    chapterid = "0";
    chapterThumb = bookThumb;
    chapterTitle = kAllCommentsTitle;
    chapterCommentNum = allCommentsNum;
    if (chapterArray && !chapterArray->empty()) {
      // The list was handed over by the pager and has no filter entries yet. A list fetched by
      // downloadChapterList gets them when its reply arrives.
      insertFilterEntries();
    } else {
      downloadChapterList();
    }
  }
  downloadNewData();
  // Fills the header at once from the values handed over; applyPage refreshes it with the server's
  // count later.
  reloadHeaderView();
}

void TMCommentsController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Rows are drawn again on each return to the page, so they show the records as they are now.
  if (auto table = tableView()) table->reloadData();
}

// Inserts in reverse, so the all-comments entry ends at index 0 and the any-chapter entry at index
// 1, with the chapters from index 2 on. Run it once per list: a second run would shift the
// chapters, and applyPage and didSelectBtnWithView rely on these positions.
void TMCommentsController::insertFilterEntries() {
  chapterArray->insert(chapterArray->begin(), tmCommentsFilterEntry(kAnyChapterTitle));
  chapterArray->insert(chapterArray->begin(), tmCommentsFilterEntry(kAllCommentsTitle));
}

// --- Views ---

void TMCommentsController::createWriteButton() {
  const ui::Rect bounds = view()->bounds();
  auto button = ui::Button::create(ui::ButtonType::custom);
  button->setImage(graphics::Image::named("iconTM_comments_writeComment"));
  button->setImageEdgeInsets({0, -6, 0, 0});
  button->setTitle("发表评论");
  button->setTitleColor(graphics::Color::black());
  button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  button->layer()->setCornerRadius(2.5);
  button->setClipsToBounds(true);
  // Centred and 10 points above the bottom: in a 375 by 563 view the button sits at x 65.5 and y
  // 517. The separator then lies at y 506, which is where the table ends.
  button->setFrame({(bounds.width() - 244) / 2, bounds.height() - 10 - 36, 244, 36});
  button->setAutoresizingMask(ui::AutoresizingMask::flexibleTopMargin | ui::AutoresizingMask::flexibleLeftMargin |
                              ui::AutoresizingMask::flexibleRightMargin);
  button->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { commentBtnClick(); });
  view()->addSubview(button);
  _writeButton = button;

  auto separator = ui::View::create({0, button->frame().y() - 10 - 1, bounds.width(), 1});
  separator->setTag(kCommentsSeparatorTag);
  separator->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dddddd"));
  separator->setAutoresizingMask(ui::AutoresizingMask::flexibleTopMargin | ui::AutoresizingMask::flexibleWidth);
  view()->addSubview(separator);
  _separator = separator;
}

void TMCommentsController::createHeaderView() {
  auto header = TMCommentsHeaderView::initWithFrame({0, 0, view()->bounds().width(), kHeaderHeight});
  header->setIsShow(true);
  header->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth);
  header->setDelegate(std::weak_ptr<TMCommentsHeaderViewDelegate>(sharedSelf()));
  // The picker button only makes sense for a whole book; a page opened for one chapter hides it.
  header->chapterBtn()->setHidden(loadType != 0);
  view()->addSubview(header);
  _headerView = header;
}

void TMCommentsController::createTableView() {
  auto separator = _separator.lock();
  // The table fills the space between the header and the separator. slideHeader later changes its
  // top edge and keeps this bottom edge.
  const double bottom = separator ? separator->frame().y() : view()->bounds().height();
  auto table = ui::TableView::create({0, kHeaderHeight, view()->bounds().width(), bottom - kHeaderHeight},
                                     ui::TableViewStyle::plain);
  table->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth | ui::AutoresizingMask::flexibleHeight);
  table->setEstimatedRowHeight(130);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->registerCell(kCellIdentifier, [](const std::string& id) -> std::shared_ptr<ui::TableViewCell> {
    return TMCommentsListCell::initWithStyle(id);
  });
  auto self = sharedSelf();
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setScrollsToTop(_scrollViewToTop);
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { downloadMoreData(); }));
  table->setRefreshFooter(footer);
  // Hidden until there are rows; numberOfRowsInSection updates this on each count.
  footer->setHidden(true);
  view()->addSubview(table);
  _tableView = table;
}

// --- Loading ---

void TMCommentsController::showSpinner() { ui::StatusHUD::show(); }

void TMCommentsController::hideSpinner() { ui::StatusHUD::dismiss(); }

void TMCommentsController::endFooterLoading() {
  auto table = tableView();
  if (auto footer = table ? table->refreshFooter() : nullptr) footer->endRefreshing();
}

void TMCommentsController::downloadChapterList() {
  // Starts with a fresh list instead of clearing the old one, since the old list object may be
  // shared with the pager. While the request runs the list is empty and the picker refuses to
  // open.
  chapterArray = std::make_shared<TMChapterList>();
  MHXfrBookRequests::getChapterInfoByBookID(
      Value(bookid), Value("1"), Value(UserManager::userid()), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_chapter_list240",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            // Remembered apart from the comment list's own failure, so that a
                            // retry can fetch the chapters even when the comments arrived.
                            _chapterListFailed = true;
                            UIViewControllerKP_helper::showMessage(*this, "获取章节信息失败");
                            return;
                          }
                          _chapterListFailed = false;
                          const Value data = foundation::dictValue(reply, "data");
                          std::vector<Value> items;
                          for (const Value& item : foundation::arrayValue(data, "data")) items.push_back(item);
                          // Sorts by page from high to low, so pages 1, 2, 3 become 3, 2, 1 and
                          // the last element is the earliest chapter. The stable sort keeps the
                          // server's order for equal pages.
                          std::stable_sort(items.begin(), items.end(), [](const Value& a, const Value& b) {
                            return foundation::intValue(a, "page") > foundation::intValue(b, "page");
                          });
                          for (const Value& item : items) {
                            auto chapter = TMBookChapterModel::create();
                            // The image host is given once for the whole list, so it is copied
                            // into each chapter. It is set before the item's own values, which are
                            // applied on top.
                            chapter->setValueForKey("cdn", Value(foundation::stringValue(data, "cdn")));
                            chapter->setValuesForKeysWithDictionary(item);
                            chapterArray->push_back(chapter);
                          }
                          // An empty reply gets no filter entries either, so the list stays empty
                          // and the picker button reports that there are no chapters.
                          if (!chapterArray->empty()) {
                            insertFilterEntries();
                            // The sort has put the earliest chapter at the end, behind the filter
                            // entries and the later chapters.
                            firstChapterModel = chapterArray->back();
                          }
                          if (auto table = tableView()) table->reloadData();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          _chapterListFailed = true;
                          UIViewControllerKP_helper::showMessage(*this, "网络连接失败");
                        }),
      false);
}

// Starts over from the first page with the current filter. The old rows stay in place until the
// reply comes, as only applyPage replaces them.
void TMCommentsController::downloadNewData() {
  _end = "0";
  auto table = tableView();
  if (auto footer = table ? table->refreshFooter() : nullptr) footer->resetNoMoreData();
  downloadTMCommentList230WithBid(bookid, _end, _requestType, UserManager::userid(), chapterid);
}

// Asks for the page after the last one applied: _end holds the position the server returned with
// it.
void TMCommentsController::downloadMoreData() {
  downloadTMCommentList230WithBid(bookid, _end, _requestType, UserManager::userid(), chapterid);
}

// Sends one list request. A bid, start or type that is empty is left out of the parameters, while
// userid and chapterid are sent even when empty.
void TMCommentsController::downloadTMCommentList230WithBid(const std::string& bid, const std::string& start,
                                                           const std::string& type, const std::string& userid,
                                                           const std::string& chapterId) {
  Value parameters = {{"ui", "0"}, {"ui_id", "0"}, {"userid", userid}, {"chapterid", chapterId}};
  if (!bid.empty()) parameters["bid"] = bid;
  if (!start.empty()) parameters["start"] = start;
  if (!type.empty()) parameters["type"] = type;
  // A first page waits under the spinner, unless a pull spins already.
  const auto table = tableView();
  // Only a start that reads as 0 gets a spinner; later pages have the footer. Both callbacks share
  // the waiting object, so whichever one runs ends it.
  const auto waiting = foundation::intValue(Value(start)) == 0 ? ReplyStates::waitUnderSpinner(false, table.get()) : nullptr;
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment_list230", parameters,
      foundation::guard(weak_from_this(),
                        [this, waiting](const std::shared_ptr<net::Task>&, const std::string& data) {
                          // Ended before the reply is looked at, so the spinner goes away on
                          // success and on failure alike.
                          if (waiting) waiting->end();
                          const Value reply = MHXfrReply::object(data);
                          if (MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            parsingTMCommentsListData(reply);
                            return;
                          }
                          showloadFailueCommentImageView(MHXfrReply::message(reply));
                        }),
      foundation::guard(weak_from_this(), [this, waiting](const std::shared_ptr<net::Task>&, const net::NetError&) {
        if (waiting) waiting->end();
        showloadFailueCommentImageView("网络请求失败");
      }));
}

// Turns a reply into records and, beside them, the text and width entries handed to the face
// cache. The rows are not touched here: the cache's callback passes the records to applyPage.
void TMCommentsController::parsingTMCommentsListData(const Value& reply) {
  const Value data = foundation::dictValue(reply, "data");
  std::vector<std::shared_ptr<TMCommentModel>> records;
  Value layouts = Value::array();
  for (const Value& item : foundation::arrayValue(data, "data")) {
    auto record = TMCommentModel::initWithDic(item);
    layouts.push_back({{"commentStr", record->mainCommentStr()},
                       {"width", foundation::StringFormat::format("%f", {record->maxWidth()})}});
    // A comment gives one layout entry and a second one when it has a reply text, so 20 comments
    // with 5 replies make 25 entries.
    if (const auto reply = record->replyCommentStr(); reply && !reply->empty()) {
      layouts.push_back({{"commentStr", *reply},
                         {"width", foundation::StringFormat::format("%f", {record->replyMaxWidth().value_or(0)})}});
    }
    records.push_back(std::move(record));
  }
  // Must come before the empty check below, because showEmptyImageView does nothing while an
  // earlier picture is still alive.
  removeStatePictures();
  ReplyStates::showContent(*this);
  auto table = tableView();
  if (auto footer = table ? table->refreshFooter() : nullptr) {
    RefreshFooterRetry::clearShownFailure(*footer);
    footer->endRefreshing();
    // Lets the footer load again; applyPage closes it once more if this turns out to be the last
    // page.
    footer->resetNoMoreData();
  }
  // No records on the first page means an empty list. An empty later page just adds nothing, so no
  // picture covers the rows already shown.
  if (records.empty() && foundation::intValue(Value(_end)) == 0) showEmptyImageView();
  SelectFaceString::asynAdvanceFacingCacheObject(
      layouts, foundation::guard(weak_from_this(), [this, data, records = std::move(records)]() mutable {
        applyPage(data, std::move(records));
      }));
}

// Puts one page into the list and moves _end on. For example, with _end "0" and a reply whose end
// is "20", the rows are replaced and _end becomes "20"; the next reply is then appended.
void TMCommentsController::applyPage(const Value& data, std::vector<std::shared_ptr<TMCommentModel>> records) {
  auto table = tableView();
  // Applied by the list's end now, not by which request the reply answers.
  if (foundation::intValue(Value(_end)) == 0) {
    _dataArray = std::move(records);
    if (table) {
      table->reloadData();
      // Row 0 can only be scrolled to if it exists, so an empty result skips this. Otherwise a
      // change of filter made far down the list brings the reader back to the top.
      if (!table->visibleCells().empty()) {
        table->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, 0), ui::TableViewScrollPosition::top, true);
      }
    }
    // Takes the place of the provisional count that the picker or the opener set for the header.
    chapterCommentNum = foundation::stringValue(data, "comment_num");
    // Three entries mean, in book mode, both filters and at least one chapter. The totals are
    // stored in the filter entries, where titleForRow reads them for the picker.
    if (chapterArray && chapterArray->size() >= 3) {
      (*chapterArray)[0]->comment_nums = foundation::stringValue(data, "all_num");
      (*chapterArray)[1]->comment_nums = foundation::stringValue(data, "book_num");
    }
    reloadHeaderView();
  } else if (foundation::intValue(Value(_end)) > 0) {
    for (auto& record : records) _dataArray.push_back(std::move(record));
    if (table) table->reloadData();
  }
  // On the last page _end keeps its old value and the footer closes instead, so a list that fits
  // on one page stays at "0".
  if (!MHXfrReply::isLastPage(foundation::stringValue(data, "end"))) {
    _end = foundation::stringValue(data, "end");
  } else if (auto footer = table ? table->refreshFooter() : nullptr) {
    footer->endRefreshingWithNoMoreData();
  }
}

// Draws the header from the chapter fields, whichever of the opener, the picker or a reply set
// them last.
void TMCommentsController::reloadHeaderView() {
  auto header = headerView();
  if (!header) return;
  if (auto thumb = header->thumbImageView()) {
    net::ImageViewLoader::setImageWithURL(thumb, chapterThumb, graphics::Image::named("icon_cover_home01"));
  }
  header->titleLabel()->setText(chapterTitle);
  // An unset count is stored and shown as "0", so the label never lacks its number.
  if (chapterCommentNum.empty()) chapterCommentNum = "0";
  header->commentNumLabel()->setText(foundation::StringFormat::format("%@条评论", {chapterCommentNum}));
}

// --- Empty and failure pictures ---

void TMCommentsController::removeStatePictures() {
  // Only the empty picture is handled here; the failure view belongs to ReplyStates and goes with
  // showContent.
  if (auto empty = _emptyImageView.lock()) empty->removeFromSuperview();
}

void TMCommentsController::showEmptyImageView() {
  if (_emptyImageView.lock()) return;
  auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(view(), "icon_comment_empty",
                                                               "这里空空的～快来组成评论吧");
  auto table = tableView();
  // With the header in place, subtracting half its height from the table's middle gives the middle
  // of the whole space above the separator: a table from 100 to 506 has its middle at 303, and the
  // picture is centred at 253.
  const double centreY = table ? table->frame().midY() - kHeaderHeight / 2 : view()->bounds().midY();
  empty->setCenter({view()->bounds().width() / 2, centreY});
  _emptyImageView = empty;
}

// Tells ReplyStates whether rows are already on screen and whether the first page was the one that
// failed, so it can choose how to show it. Without a table nothing is shown.
void TMCommentsController::showloadFailueCommentImageView(const std::string& serverMessage) {
  removeStatePictures();
  auto table = tableView();
  if (!table) return;
  // The first page (from end 0) failed, or a later one.
  const bool firstPage = foundation::intValue(Value(_end)) == 0;
  ReplyStates::showListFailure(*this, *table, !_dataArray.empty(), firstPage, serverMessage,
                               foundation::guard(weak_from_this(), [this] {
                                 // This page restarts itself first, which clears its failure view
                                 // before the pager looks for other parts that failed.
                                 askAgain();
                                 // The pager's other parts that failed ask again with this one.
                                 if (auto pager = dynamic_cast<TMCommentsBaseControler*>(parentViewController().get())) {
                                   pager->askAgainWhatFailed();
                                 }
                               }));
}

// Called by the pager's common retry. A failed comment list takes the full path, which covers the
// chapter list too; if only the chapters are missing, the rows on screen are left alone.
void TMCommentsController::askAgainIfFailed() {
  if (ReplyStates::showsFailure(*this)) {
    askAgain();
  } else if (_chapterListFailed) {
    downloadChapterList();
  }
}

// Clears the failure view first, then loads the comments from the first page, and the chapters as
// well if they failed.
void TMCommentsController::askAgain() {
  ReplyStates::showContent(*this);
  if (_chapterListFailed) downloadChapterList();
  downloadNewData();
}

// --- Chapter picker ---

void TMCommentsController::didSelectChapterBtnClick(ui::Button& button) {
  // The button stays off while the picker is up, so a second tap cannot open another one.
  // pickerViewDidHidden turns it on again, and the early return below has to do so itself.
  button.setEnabled(false);
  if (!chapterArray || chapterArray->empty()) {
    HudHelpers::show("章节信息获取失败", 1);
    button.setEnabled(true);
    return;
  }
  auto picker = TMPickerView::initWithFrame(ui::Screen::mainScreen().bounds());
  auto self = sharedSelf();
  picker->pickerView()->setDataSource(std::weak_ptr<ui::PickerViewDataSource>(self));
  picker->pickerView()->setDelegate(std::weak_ptr<ui::PickerViewDelegate>(self));
  picker->setDelegate(std::weak_ptr<TMPickerViewDelegate>(self));
  if (auto window = view()->window()) window->addSubview(picker);
  _pickerView = picker;
  // Reopens on the row chosen last. Row 0 is skipped because a new picker already stands there.
  if (_pickerViewRow > 0) picker->pickerView()->selectRow(_pickerViewRow, 0, true);
}

long TMCommentsController::numberOfComponentsInPickerView(ui::PickerView&) { return 1; }

long TMCommentsController::numberOfRowsInComponent(ui::PickerView&, long) {
  return chapterArray ? static_cast<long>(chapterArray->size()) : 0;
}

// Adds the count in brackets only when it reads above zero: a name "A" with "12" gives "A(12)",
// with "0" just "A". A row outside the list gives an empty title.
std::string TMCommentsController::titleForRow(ui::PickerView&, long row, long) {
  if (!chapterArray || row < 0 || row >= static_cast<long>(chapterArray->size())) return {};
  const auto& entry = (*chapterArray)[static_cast<std::size_t>(row)];
  if (tmCommentsReadsNumberAboveZero(entry->comment_nums)) {
    return foundation::StringFormat::format("%@(%@)", {entry->name, entry->comment_nums});
  }
  return entry->name;
}

std::shared_ptr<ui::View> TMCommentsController::viewForRow(ui::PickerView& pickerView, long row, long component,
                                                           const std::shared_ptr<ui::View>& reusing) {
  // The cast gives null both when there is no old view and when it is not a label; a new label is
  // made in either case.
  auto label = std::dynamic_pointer_cast<ui::Label>(reusing);
  if (!label) label = ui::Label::create();
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setBackgroundColor(graphics::Color::clear());
  label->setFont(graphics::Font::systemFont(15));
  label->setText(titleForRow(pickerView, row, component));
  return label;
}

void TMCommentsController::pickerViewDidHidden() {
  if (auto picker = _pickerView.lock()) {
    // Walks over a copy of the subviews, because each removal changes the picker's own list during
    // the loop.
    for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(picker->subviews())) {
      subview->removeFromSuperview();
    }
    picker->removeFromSuperview();
  }
  _pickerView.reset();
  auto header = headerView();
  // The counterpart of the disabling in didSelectChapterBtnClick; closing by any path that ends
  // here makes the button usable again.
  if (auto button = header ? header->chapterBtn() : nullptr) button->setEnabled(true);
}

void TMCommentsController::didEndRemoveView(TMPickerView&) { pickerViewDidHidden(); }

// Applies the picker's answer. Only index 1 confirms; any other button closes the picker and
// leaves the filter as it was.
void TMCommentsController::didSelectBtnWithView(ui::View&, long index) {
  auto picker = _pickerView.lock();
  // Read before pickerViewDidHidden, which takes the picker apart. Without a picker the row is -1.
  const long row = picker && picker->pickerView() ? picker->pickerView()->selectedRowInComponent(0) : -1;
  pickerViewDidHidden();
  if (index != 1) return;
  if (row < 0) {
    _pickerViewRow = row;
    return;
  }
  if (!chapterArray || row >= static_cast<long>(chapterArray->size())) return;
  const auto entry = (*chapterArray)[static_cast<std::size_t>(row)];
  // Set before the request, so that its reply replaces the rows instead of being added to those of
  // the former filter.
  _end = "0";
  chapterid = entry->cid;
  // Rows 0 and 1 are the filters: both send the chapter id "0", with type "0" or "1", and show the
  // book's cover. From row 2 on, type "2" goes out with the chapter's own id, and the header takes
  // that chapter's cover, name and count.
  if (row == 0 || row == 1) {
    _requestType = row == 0 ? "0" : "1";
    chapterThumb = bookThumb;
    chapterTitle = row == 0 ? kAllCommentsTitle : kAnyChapterTitle;
    chapterCommentNum = allCommentsNum;
  } else {
    _requestType = "2";
    // The stored thumb is only the tail of the address, so the chapter's cdn value goes in front
    // of it.
    chapterThumb = foundation::StringFormat::format("%@%@", {entry->cdn, entry->thumb});
    chapterTitle = entry->name;
    chapterCommentNum = entry->comment_nums;
  }
  downloadTMCommentList230WithBid(bookid, "0", _requestType, UserManager::userid(), entry->cid);
  // Shows the new title and cover without waiting; the count is corrected when applyPage runs.
  reloadHeaderView();
  _pickerViewRow = row;
}

// --- Header sliding ---

void TMCommentsController::slideHeader(bool in, bool animated) {
  auto header = headerView();
  auto table = tableView();
  if (!header || !table) return;
  // Set before the animation starts, so scroll events that arrive meanwhile already see the new
  // state and do not ask for the same move again.
  header->setIsShow(in);
  const double headerHeight = header->frame().height();
  auto place = [header, table, in, headerHeight] {
    ui::Rect headerFrame = header->frame();
    const ui::Rect tableFrame = table->frame();
    if (in) {
      // The header was made kHeaderHeight high, so at that height this puts it back at y 0.
      headerFrame.origin.y = kHeaderHeight - headerHeight;
      header->setFrame(headerFrame);
      table->setFrame({0, headerFrame.maxY(), tableFrame.width(), tableFrame.height() - headerHeight});
    } else {
      headerFrame.origin.y = -headerHeight;
      header->setFrame(headerFrame);
      table->setFrame({0, 0, tableFrame.width(), tableFrame.height() + headerHeight});
    }
  };
  if (animated) {
    ui::View::animate(0.3, place);
  } else {
    place();
  }
}

// Notes where a drag begins. The drag flag and the last offset live in TMCommentListSlide rather
// than in this object, so the check on the table keeps other scroll views from writing to them.
void TMCommentsController::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  if (&scrollView != tableView().get()) return;
  TMCommentListSlide::commentListDragEnded() = false;
  TMCommentListSlide::commentListLastOffsetY() = static_cast<float>(scrollView.contentOffset().y);
}

void TMCommentsController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (&scrollView != tableView().get()) return;
  TMCommentListSlide::commentListDragEnded() = true;
}

void TMCommentsController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != tableView().get()) return;
  TMCommentListSlide::commentListLastOffsetY() = static_cast<float>(scrollView.contentOffset().y);
}

// TMCommentListSlide decides from the scroll position, the header's state and its height whether
// to hide, show or leave it; this method only carries out the move.
void TMCommentsController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto header = headerView();
  if (&scrollView != tableView().get() || !header) return;
  switch (TMCommentListSlide::moveForScroll(scrollView, header->isShow(), header->frame().height())) {
    case TMCommentListSlide::Move::hide:
      slideHeader(false, true);
      break;
    case TMCommentListSlide::Move::show:
      slideHeader(true, true);
      break;
    case TMCommentListSlide::Move::stay:
      break;
  }
}

void TMCommentsController::scrollViewDidScrollToTop(ui::ScrollView& scrollView) {
  auto header = headerView();
  if (&scrollView != tableView().get() || !header) return;
  TMCommentListSlide::commentListLastOffsetY() = static_cast<float>(scrollView.contentOffset().y);
  // After a jump to the top a hidden header comes back without animation. The isShow check keeps
  // slideHeader from shrinking the table a second time.
  if (scrollView.contentOffset().y == 0 && !header->isShow()) slideHeader(true, false);
}

// --- Rows ---

long TMCommentsController::numberOfRowsInSection(ui::TableView& tableView, long) {
  // The table asks for the count on each reload, which makes this a fitting place to keep the
  // footer hidden for as long as there are no rows.
  if (auto footer = tableView.refreshFooter()) footer->setHidden(_dataArray.empty());
  return static_cast<long>(_dataArray.size());
}

// The height comes from the main text and the width stored in the record, the same pair that
// parsingTMCommentsListData put in the layout list.
double TMCommentsController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto& record = _dataArray.at(static_cast<std::size_t>(indexPath.row));
  return TMCommentsListCell::heightForCellMainStr(record->mainCommentStr(), record->maxWidth());
}

std::shared_ptr<ui::TableViewCell> TMCommentsController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<TMCommentsListCell>(tableView.dequeueReusableCell(kCellIdentifier, indexPath));
  // Cells are reused, so the line is set both ways on each use; only the first row goes without
  // it.
  if (auto line = cell->lineView()) line->setHidden(indexPath.row == 0);
  // The callbacks carry the comment's id and not its row, since rows shift when others are deleted
  // or the list is loaded again.
  cell->setReportBlock(foundation::guard(weak_from_this(), [this](const std::string& commentid) {
    reportComment(commentid);
  }));
  cell->setDeleteBlock(foundation::guard(weak_from_this(), [this](const std::string& commentid) {
    deleteComment(commentid);
  }));
  cell->setDataModel(_dataArray.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

void TMCommentsController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Copied as a shared pointer, so the record outlives its row if the list changes while the
  // thread is open.
  const auto record = _dataArray.at(static_cast<std::size_t>(indexPath.row));
  auto detail = TMCommentsDetailControler::create();
  detail->setBookid(bookid);
  detail->setBookTitle(bookTitle);
  detail->setChapterid(record->chapterid);
  detail->setCommentid(record->ID);
  detail->setUser_type(record->user_type);
  detail->setChapterThumb(bookThumb);
  // A comment with chapter id 0 belongs to no single chapter, so the thread is given the book's
  // first chapter to work with.
  if (foundation::intValue(Value(record->chapterid)) == 0) detail->setFirstChapterModel(firstChapterModel);
  // The thread pops itself after deleting its comment; its row goes too.
  detail->setReloadTableBlock(foundation::guard(weak_from_this(), [this](const std::string& commentid) {
    removeCommentRow(commentid);
  }));
  // A praise of the main comment there shows on its row here.
  detail->setIs_praiseBlock(foundation::guard(
      weak_from_this(), [this, record](const std::string& is_praise, const std::string& support) {
        record->is_praise = is_praise;
        record->support = support;
        // Looked up again by identity, because the row may have moved since the tap. If a reload
        // has replaced the records, only the old record is updated and no row is redrawn.
        const auto found = std::find(_dataArray.begin(), _dataArray.end(), record);
        auto table = this->tableView();
        if (found == _dataArray.end() || !table) return;
        const long row = static_cast<long>(found - _dataArray.begin());
        table->reloadRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::automatic);
      }));
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// Takes one comment out of the list by its id. An id that is not in the list changes nothing.
void TMCommentsController::removeCommentRow(const std::string& commentid) {
  auto found = std::find_if(_dataArray.begin(), _dataArray.end(),
                            [&](const auto& model) { return model->ID == commentid; });
  if (found == _dataArray.end()) return;
  // The row number is worked out before erase, which invalidates the iterator. The data then
  // shrinks before the table is told, because the table compares its new row count with the
  // deletion.
  const long row = static_cast<long>(found - _dataArray.begin());
  _dataArray.erase(found);
  if (auto table = tableView()) {
    table->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::left);
  }
}

// Opens a chapter for reading. A page for one chapter, or a picker row above 1, opens the chapter
// it shows. On the two filter rows chapterid is "0" and names no chapter, so the book's first
// chapter is opened instead when it is known.
void TMCommentsController::didThumbImageViewClick(ui::View&) {
  std::string chapterId = chapterid;
  std::string title = chapterTitle;
  const bool useOwn = loadType != 0 || _pickerViewRow > 1 || !chapterArray || chapterArray->size() < 3;
  if (!useOwn && firstChapterModel) {
    chapterId = firstChapterModel->cid;
    title = firstChapterModel->name;
  }
  AppScreens::shared().openVerticalChapter(sharedSelf(), {bookid, bookTitle, chapterId, title});
}
