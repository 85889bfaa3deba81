/*
 * Takes a comment thread from an empty page to a live list. viewDidLoad builds the table and the
 * bar around an empty model, the main comment's answer fills the header, and then the first
 * replies are requested. Each page of replies passes through acceptedPage, which keeps the paging
 * mark `_end`, and then extends `_dataArray`, the list the table reads by row number. Sending and
 * deleting change that list and the header's count once the server has accepted. `_masterType`,
 * taken from the main comment, decides what the action buttons do. Callbacks that touch the
 * controller hold it weakly.
 */
#include "app/Circle/CircleHome/PlazaPostsCommentDetailVC.h"

#include <algorithm>
#include <cstdlib>

#include "app/Circle/CircleHome/CircleListFooter.h"
#include "app/Circle/CircleHome/PlazaCommentPage.h"
#include "app/Circle/CircleHome/PlazaPostsCommentDetailCell.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PostCommentInputBar.h"
#include "app/Circle/CircleHome/PostDetailText.h"
#include "app/Circle/CircleManage/CircleManageAlertViewController.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

using foundation::Value;

namespace {

graphics::Color threadHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }
ui::Size threadScreen() { return ui::Screen::mainScreen().bounds().size; }
// atoll stops at the first character that is not part of a number and gives 0 when there is none.
// An empty id or an empty `_masterType` therefore counts as 0, and "12a" counts as 12.
long long threadInteger(const std::string& text) { return std::atoll(text.c_str()); }

}  // namespace

std::shared_ptr<PlazaPostsCommentDetailVC> PlazaPostsCommentDetailVC::create() {
  // The constructor is protected, which std::make_shared cannot reach, so the object is made with
  // new. It has to be owned by a shared_ptr because the callbacks below rely on weak_from_this().
  return std::shared_ptr<PlazaPostsCommentDetailVC>(new PlazaPostsCommentDetailVC());
}

PlazaPostsCommentDetailVC::~PlazaPostsCommentDetailVC() = default;

std::shared_ptr<PlazaPostsCommentDetailVC> PlazaPostsCommentDetailVC::self() {
  // The static cast holds because the controller being asked for is this very object.
  return std::static_pointer_cast<PlazaPostsCommentDetailVC>(sharedController());
}

void PlazaPostsCommentDetailVC::setStartCommentID(std::string value) {
  // "0", "-3" and "abc" all become an empty string, so the rest of the class can test for a
  // starting reply with empty() alone. The number is checked before the string is moved from.
  _startCommentID = threadInteger(value) > 0 ? std::move(value) : std::string();
}

void PlazaPostsCommentDetailVC::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

void PlazaPostsCommentDetailVC::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // The empty model has to exist before createTable(), which builds the header at once and reads
  // the model's fields through `*_model`.
  _model = PlazaPostsDetailCommentModel::create();
  createTable();
  requestMainComment();
  // The footer's callback refers to the controller weakly. The controller owns the table, so a
  // strong capture would let the two keep each other alive.
  _tableView->setRefreshFooter(
      ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { loadMoreData(); })));
  _myCommentModelArray.clear();
  createInputBar();
  AnalyticsEvents::kp_eventPV("event_plaza_circle_reply_pv", "event_plaza_circle_reply_uv",
                              Value{{"广场_回复详情", "广场_回复详情"}});
}

void PlazaPostsCommentDetailVC::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  dismissKeyboard();
}

void PlazaPostsCommentDetailVC::dismissKeyboard() {
  // `_inputBar` is created late in viewDidLoad, so the null test covers a call that comes before
  // then.
  if (_inputBar && _inputBar->commentTF()->isFirstResponder()) _inputBar->commentTF()->resignFirstResponder();
}

void PlazaPostsCommentDetailVC::createTable() {
  const auto screen = threadScreen();
  // The height ends where the input bar begins, since createInputBar uses the same subtraction for
  // the bar's top. On a screen 667 points high the table is 549 high and the bar starts at 549.
  // Change both places together.
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 64 - 54});
  _tableView->setAccessibilityIdentifier("commentThreadTable");
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setBackgroundColor(graphics::Color::clear());
  auto me = self();
  _tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  _tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(_tableView);
  // Needs `_tableView`, which receives the header, and so comes after the table is made.
  installHeader();
}

void PlazaPostsCommentDetailVC::createInputBar() {
  const auto screen = threadScreen();
  _inputBar = PostCommentInputBar::create(screen.width);
  _inputBar->setFrame({0, screen.height - 64 - 54, screen.width, PostCommentInputBar::kHeight});
  // The hint is hidden as soon as editing starts. It comes back in applySentReply, after a reply
  // has been accepted.
  _inputBar->onEditing = foundation::guard(weak_from_this(), [this] { _inputBar->placeLabel()->setHidden(true); });
  _inputBar->onSend = foundation::guard(weak_from_this(), [this] { sendReply(); });
  view()->addSubview(_inputBar);
}

// --- The header ---

void PlazaPostsCommentDetailVC::installHeader() {
  // Called once with the empty model and again when the main comment arrives. Each call replaces
  // the whole view, along with the button and count label that later code updates.
  _headerView = buildHeader();
  _tableView->setTableHeaderView(_headerView);
}

// Lays the header out from top to bottom, each frame starting from the one above, so only the
// body's height varies. The body starts at 16 + 30 + 12 = 58. With a body 40 high, the count
// starts at 110, the icon spans 112.5 to 127.5, the band starts at 143.5 and the header ends at
// 153.5. The outer view gets its height last, when the band's position is known.
std::shared_ptr<ui::View> PlazaPostsCommentDetailVC::buildHeader() {
  const double W = threadScreen().width;
  const auto& model = *_model;
  auto header = ui::View::create({0, 0, W, 0});
  header->setAccessibilityIdentifier("mainCommentHeader");
  header->setBackgroundColor(graphics::Color::whiteColor());
  header->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        // A tap on the header drops the chosen row, so the next reply is addressed to the main
        // comment again.
        _indexPath.reset();
        _inputBar->placeLabel()->setText("");
      })));

  auto avatar = ui::ImageView::create({12, 16, 30, 30});
  avatar->setClipsToBounds(true);
  // Half of the 30-point side, which makes the picture round.
  avatar->layer()->setCornerRadius(15);
  avatar->layer()->setBorderWidth(0.5);
  avatar->layer()->setBorderColor(threadHex("dfdfdf"));
  net::ImageViewLoader::setImageWithURL(avatar, model.head, graphics::Image::named("icon_personal_works"));
  header->addSubview(avatar);
  auto name = ui::Label::create({avatar->frame().maxX() + 8, 12, W - 210, 20});
  name->setFont(graphics::Font::systemFont(14));
  name->setTextColor(threadHex("333333"));
  name->setText(model.username);
  header->addSubview(name);
  auto time = ui::Label::create({avatar->frame().maxX() + 8, name->frame().maxY() + 5, 180, 10});
  time->setFont(graphics::Font::systemFont(9));
  time->setTextColor(threadHex("bbbbbb"));
  time->setText(model.creat_at);
  header->addSubview(time);

  _deleteOrReportButton = ui::Button::create();
  _deleteOrReportButton->setAccessibilityIdentifier("mainCommentActionButton");
  // An empty `_masterType` means the comment has not arrived yet. The button then looks as it does
  // for "0", while headerActionTapped ignores taps on it.
  if (_masterType.empty() || _masterType == "0") {
    // The test for an empty userid keeps a model without an author from matching an empty user id
    // and being offered for deletion.
    _deleteOrReportButton->setTitle(!model.userid.empty() && model.userid == UserManager::userid() ? "删除" : "举报");
    _deleteOrReportButton->titleLabel()->setFont(graphics::Font::systemFont(9));
    _deleteOrReportButton->setTitleColor(threadHex("999999"));
    _deleteOrReportButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  } else {
    _deleteOrReportButton->setImage(graphics::Image::named("icon_plaza_downOriention"));
  }
  _deleteOrReportButton->sizeToFit();
  const auto size = _deleteOrReportButton->frame().size;
  // Placed by its right edge, 8 points from the side, so sizeToFit has to run first to give the
  // width for either the title or the image.
  _deleteOrReportButton->setFrame({W - 8 - size.width, name->frame().y(), size.width, size.height});
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_deleteOrReportButton, 10, 10, 25, 25);
  _deleteOrReportButton->addTarget(ui::ControlEvents::touchUpInside,
                                   foundation::guard(weak_from_this(), [this](ui::Control&) { headerActionTapped(); }));
  header->addSubview(_deleteOrReportButton);

  const auto text = PostDetailText::bodyText(model.content, 15, threadHex("333333"));
  // The height is measured with the same W - 20 that the label gets below. A different width would
  // wrap the text differently and cut it off or leave a gap.
  const double h = PostDetailText::bodyHeight(text, W - 20);
  auto content = ui::RichTextLabel::create({avatar->frame().x(), avatar->frame().maxY() + 12, W - 20, h});
  content->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  content->setAttributedText(text);
  header->addSubview(content);

  _commentCountLabel = ui::Label::create();
  _commentCountLabel->setAccessibilityIdentifier("mainCommentReplyCount");
  _commentCountLabel->setFont(graphics::Font::systemFont(9));
  _commentCountLabel->setTextColor(threadHex("999999"));
  _commentCountLabel->setTextAlignment(graphics::TextAlignment::center);
  // Without a comment id the count stays blank instead of showing a 0 that the server has not
  // confirmed.
  _commentCountLabel->setText(model.commentID.empty() ? std::string() : std::to_string(_headerReplyCount));
  _commentCountLabel->sizeToFit();
  const double countWidth = _commentCountLabel->frame().width();
  _commentCountLabel->setFrame({W - 12 - countWidth, content->frame().maxY() + 12, countWidth, 20});
  header->addSubview(_commentCountLabel);
  auto icon = ui::ImageView::create(
      {_commentCountLabel->frame().x() - 8 - 15, _commentCountLabel->frame().midY() - 7.5, 15, 15});
  icon->setImage(graphics::Image::named("icon_circleDetail_comment"));
  header->addSubview(icon);
  auto band = ui::View::create({0, icon->frame().maxY() + 16, W, 10});
  band->setBackgroundColor(graphics::Color(234 / 255.0, 234 / 255.0, 234 / 255.0, 1));
  header->addSubview(band);
  header->setFrame({0, 0, W, band->frame().maxY()});
  return header;
}

// Stores the count and resizes the label from its right edge. With the edge at 363, a text 5 wide
// starts at 358, and one 10 wide starts at 353. The old frame is read before sizeToFit changes it,
// and its height is put back afterwards.
void PlazaPostsCommentDetailVC::setHeaderReplyCount(long long count) {
  _headerReplyCount = count;
  if (!_commentCountLabel) return;
  const auto frame = _commentCountLabel->frame();
  _commentCountLabel->setText(std::to_string(count));
  _commentCountLabel->sizeToFit();
  const double width = _commentCountLabel->frame().width();
  _commentCountLabel->setFrame({frame.maxX() - width, frame.y(), width, frame.height()});
}

// --- Loading ---

void PlazaPostsCommentDetailVC::requestMainComment() {
  // A network failure shows nothing and leaves the header of the empty model in place.
  MHXfrNetworkAPI::getPlazaCommentByUserid(
      Value(UserManager::userid()), Value(_mainID), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(), [this](Value& reply) { applyMainComment(reply); }),
      [](const net::NetError&) {}, false);
}

void PlazaPostsCommentDetailVC::applyMainComment(const Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) {
    toast(foundation::stringValue(reply, "msg"));
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  // The model, `_masterType` and `_headerReplyCount` are all set before installHeader(), because
  // buildHeader reads them for the text, the button's form and the count. requestReplies then
  // needs the new model's commentID.
  _model = PlazaPostsDetailCommentModel::initDataWithDic(data);
  setATitleView(_model->floor_id + "楼");
  _masterType = foundation::stringValue(data, "master_type");
  _mainCommentUserid = foundation::stringValue(data, "userid");
  _headerReplyCount = foundation::integerValue(data, "reply_count");
  installHeader();
  // With a starting reply the page around it is requested with type "3". Otherwise the thread is
  // read from its beginning, with start "0" and type "1".
  if (!_startCommentID.empty()) {
    requestReplies(_startCommentID, "3");
  } else {
    requestReplies("0", "1");
  }
}

// Requests one page of replies to the main comment and picks the handler by type: "3" goes to
// applyAnchoredPage, anything else to applyReplyPage. `start` and `type` are captured by value
// because the answer comes after this call has returned and `_startCommentID` may have been
// cleared meanwhile.
void PlazaPostsCommentDetailVC::requestReplies(const std::string& start, const std::string& type) {
  MHXfrNetworkAPI::getCommentReplyByUseridCommentID(
      Value(UserManager::userid()), Value(_model->commentID), Value(start), Value(type), Value("0"), Value("0"),
      Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, start, type](Value& reply) {
                          if (type == "3") {
                            applyAnchoredPage(reply);
                          } else {
                            applyReplyPage(reply, start);
                          }
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { stopLoader(false); }), false);
}

void PlazaPostsCommentDetailVC::stopLoader(bool noMore) {
  CircleListFooter::end(_tableView.get(), noMore, CircleListFooter::NoMore::stays);
}

std::optional<PlazaCommentPage> PlazaPostsCommentDetailVC::acceptedPage(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  // A zero code is not enough: the inner "data" must also be an array, or the answer is treated as
  // failed and the rows stay as they are.
  if (!MHXfrReply::isCodeZero(reply) || !foundation::arrayValue(data, "data").is_array()) {
    stopLoader(false);
    return std::nullopt;
  }
  PlazaCommentPage page(data);
  // The last page leaves `_end` alone. A thread whose first page is also its last thus keeps the
  // initial 0, and loadMoreData requests nothing.
  if (!page.lastPage()) _end = page.end();
  return page;
}

void PlazaPostsCommentDetailVC::applyReplyPage(const Value& reply, const std::string& start) {
  const auto page = acceptedPage(reply);
  if (!page) return;
  const bool lastPage = page->lastPage();
  // The replies sent here give way to the server's copies.
  std::erase_if(_dataArray, [&](const auto& row) {
    // Rows are compared as pointers, which works because applySentReply puts the same object in
    // both lists. With rows A, B and a sent S, a page holding C and the server's copy S' gives A,
    // B, C, S'. Without this step S would appear twice.
    return std::find(_myCommentModelArray.begin(), _myCommentModelArray.end(), row) != _myCommentModelArray.end();
  });
  for (const Value& item : page->list()) _dataArray.push_back(PlazaPostsDetailCommentModel::initDataWithDic(item));
  _tableView->reloadData();
  if (lastPage) {
    stopLoader(true);
    // start "0" is the first page, so a short thread opens without a message. The toast appears
    // when a further pull has reached the end.
    if (start != "0") toast("没有更多了");
  } else {
    stopLoader(false);
  }
}

// Handles the first page of a thread opened at a reply. appendAround adds the page's rows and
// reports where the wanted reply landed and whether rows above it were cut. A cut turns on the
// strip in row 0, which leads to loadEarlier.
void PlazaPostsCommentDetailVC::applyAnchoredPage(const Value& reply) {
  const auto page = acceptedPage(reply);
  if (!page) return;
  const bool lastPage = page->lastPage();
  const auto anchor = page->appendAround(_dataArray, _startCommentID);
  if (anchor.trimmed) _needShowLoadMoreBtn = true;
  const long m = anchor.row;
  // The reload comes before the scroll, since the table has to know the new rows before it can be
  // sent to one of them.
  _tableView->reloadData();
  // Row -1 means the wanted reply is not in the list. The other rows are still shown, with a
  // message instead of a scroll.
  if (m == -1) {
    toast("该评论已被删除");
  } else if (m < static_cast<long>(_dataArray.size())) {
    _tableView->scrollToRowAtIndexPath({0, m}, ui::TableViewScrollPosition::bottom, true);
  }
  if (lastPage) {
    stopLoader(true);
    toast("没有更多了");
  } else {
    stopLoader(false);
  }
}

void PlazaPostsCommentDetailVC::loadMoreData() {
  if (_end != 0 && _model && !_model->commentID.empty()) {
    requestReplies(std::to_string(_end), "1");
  } else {
    // Nothing is known to follow: the pull ends at once.
    stopLoader(false);
  }
}

// Starts the thread over from its beginning. With `_startCommentID` cleared, the reply the page
// was opened at is not flashed again, and with the flag cleared row 0 loses its strip.
void PlazaPostsCommentDetailVC::loadEarlier() {
  _startCommentID.clear();
  _dataArray.clear();
  _needShowLoadMoreBtn = false;
  requestReplies("0", "1");
}

// --- The table ---

long PlazaPostsCommentDetailVC::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> PlazaPostsCommentDetailVC::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  // heightForRowAtIndexPath uses this same condition. If the two differed, row 0 would get the
  // wrong height for its strip.
  const bool strip = indexPath.row == 0 && _needShowLoadMoreBtn;
  const std::string identifier = strip ? PlazaPostsCommentDetailCell::kLoadMoreReuseIdentifier
                                       : PlazaPostsCommentDetailCell::kReuseIdentifier;
  auto cell = std::dynamic_pointer_cast<PlazaPostsCommentDetailCell>(tableView.dequeueReusableCell(identifier));
  // The cast gives null both when there is no cell to reuse and when the cell is of another class,
  // so a new one is made in either case.
  if (!cell) cell = PlazaPostsCommentDetailCell::create(identifier);
  // A reused cell may still carry the tint from willDisplayCell, so its background is set back to
  // white.
  cell->contentView()->setBackgroundColor(graphics::Color::whiteColor());
  cell->setNeedShowLoadMoreButton(strip);
  if (strip) cell->loadMoreBlock = foundation::guard(weak_from_this(), [this] { loadEarlier(); });
  // Clamped at 0 because a negative number would turn into a huge value when cast to unsigned.
  cell->setType(static_cast<unsigned long>(std::max(0LL, threadInteger(_masterType))));
  cell->setPostDetailModel(_dataArray[static_cast<std::size_t>(indexPath.row)]);
  // The row's action hands back a reply id instead of a row number, since rows can move or vanish
  // before the tap.
  cell->deleteOrReportBlock =
      foundation::guard(weak_from_this(), [this](const std::string& replyID) { rowActionTapped(replyID); });
  return cell;
}

double PlazaPostsCommentDetailVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto& model = *_dataArray[static_cast<std::size_t>(indexPath.row)];
  return PlazaPostsCommentDetailCell::rowHeight(model, indexPath.row == 0 && _needShowLoadMoreBtn, _rowHeights);
}

double PlazaPostsCommentDetailVC::heightForHeaderInSection(ui::TableView&, long) { return 0.1; }
double PlazaPostsCommentDetailVC::heightForFooterInSection(ui::TableView&, long) { return 0.1; }

// Flashes the reply the page was opened at when its row first comes into view, whether by the
// scroll in applyAnchoredPage or by the reader's hand.
void PlazaPostsCommentDetailVC::willDisplayCell(ui::TableView&, ui::TableViewCell& cell,
                                                const ui::IndexPath& indexPath) {
  if (_startCommentID.empty()) return;
  const auto& model = _dataArray[static_cast<std::size_t>(indexPath.row)];
  if (model->commentID != _startCommentID) return;
  // Cleared before the animation starts, so scrolling the row away and back does not flash it
  // again.
  _startCommentID.clear();
  auto content = cell.contentView();
  // The row's layer holds the completion until it runs, so it holds the row weakly.
  ui::View::animate(0.75, [content] { content->setBackgroundColor(threadHex("fffce9")); },
                    [weak = std::weak_ptr<ui::View>(content)](bool) {
                      auto highlighted = weak.lock();
                      if (!highlighted) return;
                      ui::View::animate(0.75, [highlighted] { highlighted->setBackgroundColor(graphics::Color::whiteColor()); });
                    });
}

void PlazaPostsCommentDetailVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Keeps the row number, not the reply's id. sendReply turns it into an id when the reader sends.
  _indexPath = indexPath.row;
  _inputBar->placeLabel()->setText("回复:" + _dataArray[static_cast<std::size_t>(indexPath.row)]->username);
}

void PlazaPostsCommentDetailVC::scrollViewWillBeginDragging(ui::ScrollView&) { dismissKeyboard(); }

// --- Replying ---

void PlazaPostsCommentDetailVC::sendReply() {
  if (threadInteger(UserManager::userid()) <= 0) {
    if (auto login = AppScreens::shared().login(); login && navigationController())
      navigationController()->pushViewController(login, true);
    return;
  }
  const std::string text = _inputBar->commentTF()->text();
  if (PostDetailText::isBlankString(text)) {
    view()->endEditing(true);
    toast("评论内容不能为空");
    return;
  }
  // The row number may be left over from a longer list. Row 4 with three rows loaded falls back to
  // the main comment instead of reading past the end.
  const bool toRow = _indexPath && *_indexPath < static_cast<long>(_dataArray.size());
  const std::string targetID = toRow ? _dataArray[static_cast<std::size_t>(*_indexPath)]->commentID : _model->commentID;
  _commentID = targetID;
  MHXfrNetworkAPI::writePlazaCommentReplyByUserid(
      Value(UserManager::userid()), Value(targetID), Value(text), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, text, targetID](Value& reply) { applySentReply(reply, text, targetID); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          view()->endEditing(true);
                          // The field is not emptied here, so the reader can send the same text
                          // again.
                          toast("回复失败");
                        }),
      true);
}

void PlazaPostsCommentDetailVC::applySentReply(const Value& reply, const std::string& text,
                                               const std::string& targetID) {
  view()->endEditing(true);
  // A refusal ends here with the server's message. The list, the count and the typed text stay as
  // they were.
  if (!MHXfrReply::isCodeZero(reply)) {
    toast(foundation::stringValue(reply, "msg"));
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  toast(foundation::integerValue(data, "ticket") >= 1 ? "评论成功,Zibb票+1" : "评论成功");
  // The row is built from the answer's data and the text that was sent, so it can be shown without
  // loading the thread again.
  auto model = PlazaPostsDetailCommentModel::sentWithData(data, text);
  model->target_userid = foundation::stringValue(data, "target_userid");
  model->target_username = foundation::stringValue(data, "target_username");
  model->reply_main_id = _model->commentID;
  model->reply_id = targetID;
  _myCommentModel = model;
  // The same object goes into both lists, and applyReplyPage uses that to find and remove it when
  // the next page comes.
  _myCommentModelArray.push_back(model);
  _dataArray.push_back(model);
  _tableView->reloadData();
  _inputBar->commentTF()->setText("");
  dismissKeyboard();
  _inputBar->placeLabel()->setHidden(false);
  _inputBar->placeLabel()->setText(PostCommentInputBar::kHint);
  setHeaderReplyCount(_headerReplyCount + 1);
}

// --- Actions ---

void PlazaPostsCommentDetailVC::headerActionTapped() {
  if (_masterType.empty() || _masterType == "0") {
    if (_masterType.empty()) return;  // the header before the comment arrived
    if (!UIViewControllerKP_helper::LoginHook(*this)) return;
    if (_model->userid == UserManager::userid()) {
      CircleManageAlertViewController::showCircleManageAlertViewOn(
          self(), CircleManageAlertViewController::kDeleteComment, "", "", "",
          foundation::guard(weak_from_this(), [this] { deleteMainComment(); }), [] {});
    } else {
      report(_mainID);
    }
    return;
  }
  if (threadInteger(_masterType) < 1) return;
  _sheet = CircleCommentSheetViewController::showCircleCommentSheetWithUserid(_mainCommentUserid, _mainID);
  // The sheet answers through the circleCommentSheet methods at the end, so the delegate is set
  // before it is shown.
  _sheet->delegate = std::static_pointer_cast<CircleCommentSheetDelegate>(self());
  _sheet->show();
}

void PlazaPostsCommentDetailVC::rowActionTapped(const std::string& replyID) {
  // The id is looked up in the current list, so a tap on a reply that has since been removed does
  // nothing.
  auto row = std::find_if(_dataArray.begin(), _dataArray.end(), [&](const auto& r) { return r->commentID == replyID; });
  if (row == _dataArray.end()) return;
  // An empty `_masterType` counts as 0 here and leads to the same delete or report choice as "0".
  if (threadInteger(_masterType) < 1) {
    if ((*row)->userid == UserManager::userid()) {
      deleteChildCommentAndRefreshUIWithDeleteID(replyID);
    } else {
      report(replyID);
    }
    return;
  }
  _sheet = CircleCommentSheetViewController::showCircleCommentSheetWithUserid((*row)->userid, replyID);
  _sheet->delegate = std::static_pointer_cast<CircleCommentSheetDelegate>(self());
  _sheet->show();
}

void PlazaPostsCommentDetailVC::deleteMainComment() {
  MHXfrNetworkAPI::plazaCommentDeleteByUserid(
      Value(UserManager::userid()), Value(_mainID), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          // The post's id comes from the answer's "work_id", as this page itself
                          // knows only the comment's id.
                          mainCommentDeleted(foundation::stringValue(foundation::dictValue(reply, "data"), "work_id"),
                                             false);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError& error) { toast(error.description()); }),
      false);
}

void PlazaPostsCommentDetailVC::mainCommentDeleted(const std::string& workID, bool animated) {
  // Popping may release the last outside reference to this controller. The local copy keeps it
  // alive until the method returns.
  auto protector = self();
  auto& center = foundation::NotificationCenter::defaultCenter();
  center.post(kDeleteCommentNotification, Value{{"workId", workID}});
  // Posted before the pop, with this controller as the sender, so listeners are told while the
  // page is still on the stack.
  center.post(kMainCommentDeletedNotification, protector, Value{{"commentID", _mainID}});
  if (auto navigation = navigationController()) navigation->popViewController(animated);
}

void PlazaPostsCommentDetailVC::deleteChildCommentAndRefreshUIWithDeleteID(const std::string& replyID) {
  CircleManageAlertViewController::showCircleManageAlertViewOn(
      self(), CircleManageAlertViewController::kDeleteComment, "", "", "",
      foundation::guard(weak_from_this(),
                        [this, replyID] {
                          // Runs only after the alert's confirmation. The row stays in the list
                          // until the server has answered with code zero, so a refused deletion
                          // has nothing to put back.
                          MHXfrNetworkAPI::plazaCommentDeleteByUserid(
                              Value(UserManager::userid()), Value(replyID), Value("0"), Value("0"), "",
                              foundation::guard(weak_from_this(),
                                                [this, replyID](Value& reply) {
                                                  if (!MHXfrReply::isCodeZero(reply)) {
                                                    toast(foundation::stringValue(reply, "msg"));
                                                    return;
                                                  }
                                                  toast("删除成功");
                                                  removeReplyAndLowerCount(replyID);
                                                }),
                              [](const net::NetError&) {}, false);
                        }),
      [] {});
}

void PlazaPostsCommentDetailVC::removeReplyAndLowerCount(const std::string& replyID) {
  foundation::NotificationCenter::defaultCenter().post(kDeleteReplyNotification, Value{{"mainCommentId", _mainID}});
  const long long id = threadInteger(replyID);
  // Ids are compared as numbers, so "042" and "42" name the same reply.
  auto row = std::find_if(_dataArray.begin(), _dataArray.end(),
                          [&](const auto& r) { return threadInteger(r->commentID) == id; });
  if (row != _dataArray.end()) _dataArray.erase(row);
  _tableView->reloadData();
  // The count drops even when the reply was not among the loaded rows, since it covers the whole
  // thread and not just this list.
  setHeaderReplyCount(_headerReplyCount - 1);
}

void PlazaPostsCommentDetailVC::report(const std::string& targetID) {
  _reportAlert = ui::AlertView::create("举报原因选择", "", std::static_pointer_cast<ui::AlertViewDelegate>(self()),
                                       "取消", {"色情", "广告", "灌水", "其他"});
  _reportAlert->setTag(kReportAlertTag);
  // The alert reports just a button index, so the target's id is kept here until
  // clickedButtonAtIndex reads it.
  _reportTargetID = targetID;
  _reportAlert->show();
}

void PlazaPostsCommentDetailVC::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  // Lets through only a reason chosen in the report alert. The reason is sent as index - 1, so
  // button 1 goes out as "0" and button 4 as "3".
  if (alert.tag() != kReportAlertTag || index == alert.cancelButtonIndex() || index < 1) return;
  MHXfrNetworkAPI::plazaReportByUserid(
      Value(UserManager::userid()), Value("1"), Value(_reportTargetID), Value(std::to_string(index - 1)), Value("0"),
      Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          toast(MHXfrReply::isCodeZero(reply) ? "举报成功，我们会尽快核实"
                                                              : foundation::stringValue(reply, "msg"));
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError& error) { toast(error.description()); }),
      true);
}

// Shared end of the sheet's three deletions, which differ only in their message. Deleting the main
// comment closes the page, while any other id removes a row and lowers the count.
void PlazaPostsCommentDetailVC::refreshDeleteCommentWithReturnData(const Value& reply, const std::string& commentID,
                                                                   const std::string& tip) {
  if (!MHXfrReply::isCodeZero(reply)) {
    toast(foundation::stringValue(reply, "msg"));
    return;
  }
  toast(tip);
  if (commentID == _mainID) {
    mainCommentDeleted(foundation::stringValue(foundation::dictValue(reply, "data"), "work_id"), true);
    return;
  }
  removeReplyAndLowerCount(commentID);
}

void PlazaPostsCommentDetailVC::circleCommentSheetChooseDeleteAndProhibit_15DayWithReturnData(
    const Value& reply, const std::string& commentID) {
  refreshDeleteCommentWithReturnData(reply, commentID, "删除并禁言15天成功");
}

void PlazaPostsCommentDetailVC::circleCommentSheetChooseDeleteAndProhibit_1DayWithReturnData(
    const Value& reply, const std::string& commentID) {
  refreshDeleteCommentWithReturnData(reply, commentID, "删除并禁言1天成功");
}

void PlazaPostsCommentDetailVC::circleCommentSheetChooseDeleteWithReturnData(const Value& reply,
                                                                             const std::string& commentID) {
  refreshDeleteCommentWithReturnData(reply, commentID, "删除成功");
}
