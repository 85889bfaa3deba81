/*
 * Loads a first batch of comments and a separate total, draws up to three rows and handles likes,
 * reports and deletions. The factory sends both requests before any view exists, so a reply may
 * come first; it then only fills _dataArray and _commentNum, and the table reads the rows once it
 * is built. After that, changes to the rows go through reloadTable, which lays the table out, fits
 * its height to the footer and tells the host if that height moved. _type selects the row class
 * when cells are registered, measured and filled, so those places must agree. Alerts carry the
 * comment id from the tapped row to the request.
 */
#include "app/Comments/TMComments/TMCommentAlmostThreeViewController.h"

#include <algorithm>

#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "app/Comments/TMComments/TMCommentEmptyCell.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/OfflineToastFailure.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/FacingViewBaseCell.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrComicCommentRequests.h"
#include "app/XFR/MHXfrCommentMessageRequests.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

// One identifier serves both row styles, because _type is set once in the factory and a table
// therefore only ever holds one kind of comment row.
constexpr const char* kAlmostThreeRowIdentifier = "reuse1";
constexpr const char* kAlmostThreeEmptyIdentifier = "reuse2";
// Caps what is shown, not what is kept: _dataArray may hold more, and a deletion then lets the
// next one move up.
constexpr long kAlmostThreeMaxRows = 3;

double almostThreeScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// Treats a title as absent when nothing but whitespace is left, or when it is a null that was
// turned into text: "  null " is trimmed to "null" and counts as blank.
bool almostThreeIsBlankTitle(const std::string& text) {
  std::string trimmed = text;
  // For a text of spaces alone the search gives npos and this erases everything; the next line
  // then gets npos + 1, which wraps to 0, and erases from 0 on an empty string, which is allowed.
  trimmed.erase(0, trimmed.find_first_not_of(" \t\r\n"));
  trimmed.erase(trimmed.find_last_not_of(" \t\r\n") + 1);
  return trimmed.empty() || trimmed == "null" || trimmed == "(null)";
}

std::shared_ptr<ui::Label> almostThreeLabel(double fontSize, const char* color) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  return label;
}

}  // namespace

std::shared_ptr<TMCommentAlmostThreeViewController> TMCommentAlmostThreeViewController::VCWithBookId(
    const std::string& bookId, unsigned long comicType, const std::optional<std::string>& chapterId,
    SelectCellBlock selectCellBlock, FrameAdjustBlock frameAdjustBlock, SearchMoreBlock searchMoreBlock) {
  // The constructor is protected, so make_shared cannot be used here. The object must belong to a
  // shared_ptr before createUIWithChapteridBookId runs, since the callbacks there are built on
  // weak_from_this.
  std::shared_ptr<TMCommentAlmostThreeViewController> block(new TMCommentAlmostThreeViewController());
  block->_type = comicType;
  block->_selectCellBlock = std::move(selectCellBlock);
  block->_frameAdjustBlock = std::move(frameAdjustBlock);
  block->_searchMoreBlock = std::move(searchMoreBlock);
  // A missing or empty chapter id becomes "0", which both requests read as "the whole book".
  block->_chapterId = chapterId && !chapterId->empty() ? *chapterId : "0";
  block->_bookId = bookId;
  // Must come last: the requests read the ids stored above.
  block->createUIWithChapteridBookId();
  return block;
}

std::shared_ptr<TMCommentAlmostThreeViewController> TMCommentAlmostThreeViewController::sharedSelf() {
  return std::static_pointer_cast<TMCommentAlmostThreeViewController>(sharedController());
}

// --- Requests ---

void TMCommentAlmostThreeViewController::createUIWithChapteridBookId() {
  // A chapter id above zero asks for that chapter's comments with type "2"; "0" asks for the
  // book's comments with type "0".
  const bool forChapter = foundation::intValue(Value(_chapterId)) > 0;
  const Value parameters = {{"ui", "0"},       {"ui_id", "0"},
                            {"bid", _bookId},  {"start", "0"},
                            {"type", forChapter ? "2" : "0"},
                            {"userid", UserManager::userid()},
                            {"chapterid", _chapterId}};
  // A failed request is ignored on purpose of the empty handler: the list stays empty and the
  // table keeps its placeholder row.
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_comment_list230", parameters,
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& data) {
                          const std::optional<Value> reply = foundation::parseJSON(data);
                          // A reply that is not JSON, or whose code is not zero, leaves the rows
                          // as they are.
                          if (!reply || !MHXfrReply::isCodeZero(*reply)) return;
                          // Appends without clearing first, which gives no duplicates as long as
                          // the list is requested once per controller, as it is now.
                          for (const Value& item :
                               foundation::arrayValue(foundation::dictValue(*reply, "data"), "data")) {
                            _dataArray.push_back(TMCommentModel::initWithDic(item));
                          }
                          reloadTable();
                        }),
      [](const std::shared_ptr<net::Task>&, const net::NetError&) {});
  // Does not wait for the list, so the two replies can arrive in either order and neither handler
  // may rely on the other.
  requestCount();
}

// Asks for the total on its own, at creation and again after a deletion, so the number comes from
// the server and is not worked out from the rows held here.
void TMCommentAlmostThreeViewController::requestCount() {
  const bool forChapter = foundation::intValue(Value(_chapterId)) > 0;
  auto onCount = foundation::guard(weak_from_this(), [this, forChapter](Value& reply) {
    if (!MHXfrReply::isCodeZero(reply)) return;
    // Kept as text because the see-more callback hands it on as a string; it stays unset until a
    // good reply arrives.
    _commentNum = foundation::stringValue(foundation::dictValue(reply, "data"), "comment_num");
    if (foundation::intValue(Value(*_commentNum)) > 0) {
      // Goes through footButton() and not the field, because this reply may come before loadView
      // has asked for the button.
      footButton()->setTitle(foundation::StringFormat::format("查看更多评论 (%@)", {*_commentNum}));
    }
    if (!forChapter) reloadTable();
  });
  const Value userid(UserManager::userid());
  // Both requests share onCount, so both replies must carry the number as comment_num inside data.
  if (!forChapter) {
    MHXfrCommentMessageRequests::getTMCommentSimpleByUserID(userid, Value(_bookId), Value("0"), Value("0"), onCount,
                                                            MHXfrFailureBlock::nothingWaits(), false);
  } else {
    MHXfrCommentMessageRequests::getTiaomanChapterCommentCountByUserid(
        userid, Value(_bookId), Value(_chapterId), Value("0"), Value("0"),
        MHXfrSettings::shared().comicBase() + "app/?c=Comment&a=get_chapter_comment_num", onCount,
        MHXfrFailureBlock::nothingWaits(), false);
  }
}

// --- View and height ---

std::shared_ptr<ui::Button> TMCommentAlmostThreeViewController::footButton() {
  // Made on first use and then kept, so a count that arrives before the view is loaded sets its
  // title on the same button that loadView later puts in the footer.
  if (_footButton) return _footButton;
  const double width = almostThreeScreenWidth();
  // Starts at 10 and is 39 tall, so it ends at 49, exactly kFooterHeight; change one and the other
  // must follow.
  _footButton = ui::Button::create(ui::Rect{10, 10, width - 20, 39});
  _footButton->setTitle("查看更多评论");
  _footButton->setTitleColor(UIColorUtilitys::changeColorToRGB("1e1e1e"));
  _footButton->titleLabel()->setFont(graphics::Font::systemFont(16));
  _footButton->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  _footButton->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("d8d7cd"));
  _footButton->layer()->setBorderWidth(0.5);
  _footButton->layer()->setCornerRadius(5);
  _footButton->setClipsToBounds(true);
  _footButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) {
    // Until a count has arrived the host receives an empty string, so it must accept one.
    if (_searchMoreBlock) _searchMoreBlock(_commentNum.value_or(""));
  });
  return _footButton;
}

void TMCommentAlmostThreeViewController::loadView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  // This height is only a start value; viewDidLoad replaces it with the bottom edge of the footer.
  _tableView = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::grouped);
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setShowsHorizontalScrollIndicator(false);
  _tableView->setScrollEnabled(false);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->registerCell(kAlmostThreeEmptyIdentifier, [](const std::string& id) -> std::shared_ptr<ui::TableViewCell> {
    return TMCommentEmptyCell::create(ui::TableViewCellStyle::defaultStyle, id);
  });
  // cellForRowAtIndexPath casts the dequeued cell without a check, by the same test on _type. A
  // new style has to be added in both places and in heightForRowAtIndexPath.
  _tableView->registerCell(kAlmostThreeRowIdentifier, [this](const std::string& id) -> std::shared_ptr<ui::TableViewCell> {
    if (_type == 1) return TMCommentsListCell::initWithStyle(id);
    return FacingViewBaseCell::create(id);
  });
  auto footer = ui::View::create({0, 0, screen.width(), kFooterHeight});
  footer->setBackgroundColor(graphics::Color::clear());
  footer->addSubview(footButton());
  _tableView->setTableFooterView(footer);
  auto self = sharedSelf();
  // The controller owns the table, so the table gets weak references back; strong ones would form
  // a cycle and neither would be freed.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  setView(_tableView);
}

void TMCommentAlmostThreeViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The host is still reading the view: it places it itself once it has it.
  _tableView->reloadData();
  // The footer gets its final position only when the rows have been laid out, so this has to run
  // before its frame is read.
  _tableView->layoutIfNeeded();
  auto footer = _tableView->tableFooterView();
  ui::Rect frame = _tableView->frame();
  // With no comments this comes to about 248: the 199 placeholder row, two gaps of 0.01 and the 49
  // footer.
  frame.size.height = footer->frame().maxY();
  _tableView->setFrame(frame);
}

void TMCommentAlmostThreeViewController::reloadTable() {
  // A reply that lands before loadView stops here; its data is already stored and viewDidLoad will
  // show it.
  if (!_tableView) return;
  _tableView->reloadData();
  // Without this the footer would still report its old position and the height check below would
  // compare stale numbers.
  _tableView->layoutIfNeeded();
  footerFrameDidChange();
}

// Fits the table to its content after a reload. The footer lies below the last row, so its bottom
// edge is the full content height.
void TMCommentAlmostThreeViewController::footerFrameDidChange() {
  auto footer = _tableView ? _tableView->tableFooterView() : nullptr;
  if (!footer) return;
  const double bottom = footer->frame().maxY();
  // Stops the host from being called when nothing moved. Exact comparison works because the height
  // was itself set from this same footer value.
  if (_tableView->frame().height() == bottom) return;
  ui::Rect frame = _tableView->frame();
  frame.size.height = bottom;
  _tableView->setFrame(frame);
  // Called after the new frame is set, so a host that reads the view's height in the callback gets
  // the new one.
  if (_frameAdjustBlock) _frameAdjustBlock();
}

// --- Rows ---

long TMCommentAlmostThreeViewController::numberOfRowsInSection(ui::TableView&, long) {
  // An empty list still has one row, the placeholder. So 0 comments give 1 row, 2 give 2 and 20
  // give 3.
  if (_dataArray.empty()) return 1;
  return std::min(static_cast<long>(_dataArray.size()), kAlmostThreeMaxRows);
}

// Nearly zero and not zero, since grouped tables in the UIKit manner take 0 as a request for their
// default spacing.
double TMCommentAlmostThreeViewController::heightForHeaderInSection(ui::TableView&, long) { return 0.01; }
double TMCommentAlmostThreeViewController::heightForFooterInSection(ui::TableView&, long) { return 0.01; }

double TMCommentAlmostThreeViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Has to come before the lookup: the placeholder row is asked for as row 0, and at(0) on an
  // empty list would throw.
  if (_dataArray.empty()) return kEmptyRowHeight;
  const auto& model = _dataArray.at(static_cast<std::size_t>(indexPath.row));
  if (_type == 1) return TMCommentsListCell::heightForCellMainStr(model->mainCommentStr(), model->maxWidth());
  // Must match loadCommentViewIndexPath: the same text width of W - 95, then 50 above the bubble,
  // 30 inside it besides the text and 10 below. Text 40 tall gives a bubble from 50 to 120 and a
  // row of 130.
  return SelectFaceString::getHeightByCommentStr(model->content, almostThreeScreenWidth() - 95) + 90;
}

std::shared_ptr<ui::TableViewCell> TMCommentAlmostThreeViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The same emptiness test as in the row count and the height, so row 0 of an empty list is
  // consistently the placeholder.
  if (_dataArray.empty()) {
    auto cell = tableView.dequeueReusableCell(kAlmostThreeEmptyIdentifier, indexPath);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
    cell->setBackgroundColor(graphics::Color::clear());
    return cell;
  }
  const auto model = _dataArray.at(static_cast<std::size_t>(indexPath.row));
  if (_type == 1) {
    auto cell = std::static_pointer_cast<TMCommentsListCell>(
        tableView.dequeueReusableCell(kAlmostThreeRowIdentifier, indexPath));
    cell->setDataModel(model);
    // The callback receives the comment id and not a row number, so it still names the right
    // comment if rows shift before the tap.
    cell->setReportBlock(foundation::guard(weak_from_this(), [this](const std::string& commentid) {
      showAlert(kReportAlertTag, Value{{"commentid", commentid}});
    }));
    cell->setDeleteBlock(foundation::guard(weak_from_this(), [this](const std::string& commentid) {
      showAlert(kDeleteAlertTag, Value{{"commentid", commentid}});
    }));
    // The line separates a row from the one above, so the first row hides it; it is set both ways
    // because cells are reused.
    if (auto line = cell->lineView()) line->setHidden(indexPath.row == 0);
    cell->setBackgroundColor(graphics::Color::whiteColor());
    return cell;
  }
  ui::StatusHUD::dismiss();
  auto cell = std::static_pointer_cast<FacingViewBaseCell>(
      tableView.dequeueReusableCell(kAlmostThreeRowIdentifier, indexPath));
  // A reused cell still holds the views of its last comment, and new ones would pile up on them.
  // The loop runs over a copy because each removal changes the cell's own list.
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(cell->contentView()->subviews())) {
    subview->removeFromSuperview();
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  loadCommentViewIndexPath(indexPath, *cell, model);
  cell->setBackgroundColor(graphics::Color::whiteColor());
  return cell;
}

// Builds a style 0 row from scratch. The name line runs left to right, pin, name, level icon and
// title, each placed from the right edge of the one before, so their order here matters. The
// bubble below takes its height from the measured text and holds the like and reply buttons.
void TMCommentAlmostThreeViewController::loadCommentViewIndexPath(const ui::IndexPath& indexPath,
                                                                  FacingViewBaseCell& cell,
                                                                  const std::shared_ptr<TMCommentModel>& model) {
  const double W = almostThreeScreenWidth();
  auto content = cell.contentView();

  auto avatar = LevelHeaderView::create({20, 10, 40, 45});
  avatar->showUIByDataDic(Value{{"headURL", model->head}, {"levelImage", "icon_level"}});
  content->addSubview(avatar);
  if (foundation::intValue(Value(model->user_type)) != 0) {
    auto badge = ui::ImageView::create(graphics::Image::named("icon_author"));
    badge->setFrame({45, 40, 20, 20});
    badge->layer()->setCornerRadius(10);
    badge->setClipsToBounds(true);
    content->addSubview(badge);
  }

  // Written back to the model, so an empty value and "0" both mean not pinned in the test below.
  if (model->top_index.empty()) model->top_index = "0";
  const bool pinned = model->top_index != "0";
  auto pin = almostThreeLabel(9, "ffffff");
  // The frame is set even when the pin is not shown, because the name is placed from it: the name
  // starts at 70 + 27 + 3 = 100 when pinned and at 70 otherwise.
  pin->setFrame({70, 12, pinned ? 27.0 : 0.0, 14});
  if (pinned) {
    pin->setText("置顶");
    pin->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ff7d6f"));
    pin->setTextAlignment(graphics::TextAlignment::center);
    pin->layer()->setCornerRadius(1.5);
    pin->setClipsToBounds(true);
    content->addSubview(pin);
  }

  auto name = almostThreeLabel(13, "5b5a5a");
  name->setText(model->username);
  // Measured in a practically unlimited box to get the one-line width, then capped. On a 375 wide
  // screen the cap is 165, so a pinned name ends by 265 and the level icon by 309, short of the
  // action button at 330.
  const double nameWidth =
      std::min(graphics::TextMeasure::boundingSize(model->username, graphics::Font::systemFont(13), {1e6, 1e6}).width,
               W - 210);
  name->setFrame({pin->frame().maxX() + (pinned ? 3 : 0), 10, nameWidth, 20});
  content->addSubview(name);

  const std::string levelId = foundation::stringValue(model->user_lv_title, "exp_lv_id");
  auto level = ui::ImageView::create(graphics::Image::named(foundation::StringFormat::format("icon_level_%@", {levelId})));
  // A level of 0 or none gets zero width but still a position, as the title badge is placed from
  // its right edge.
  level->setFrame({name->frame().maxX() + 3, 12, foundation::intValue(Value(levelId)) != 0 ? 41.0 : 0.0, 15});
  content->addSubview(level);

  const std::string curTitle = foundation::stringValue(model->user_title, "cur_title");
  if (!almostThreeIsBlankTitle(curTitle)) {
    auto badge = almostThreeLabel(12, "00b7ee");
    const double titleWidth =
        graphics::TextMeasure::boundingSize(curTitle, graphics::Font::systemFont(12), {1e6, 1e6}).width;
    badge->setText(foundation::StringFormat::format(" %@ ", {curTitle}));
    badge->setFrame({level->frame().maxX() + 3, 12, titleWidth + 6, 15});
    badge->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("00b7ee"));
    badge->layer()->setBorderWidth(1);
    badge->layer()->setCornerRadius(7);
    content->addSubview(badge);
  }

  auto date = almostThreeLabel(10, "5c5c5c");
  date->setText(NSDateUility::commentDateWithTimestamp(Value(model->creat_at)));
  // Moved up by 3 to sit close under the name: it spans 27 to 47 and stays clear of the bubble at
  // 50.
  date->setFrame({70, name->frame().maxY() - 3, 110, name->frame().height()});
  content->addSubview(date);

  // The width must be the one used in heightForRowAtIndexPath, or the text would wrap differently
  // from the height the row was given.
  auto cache = SelectFaceString::getFacingCacheObject(model->content, W - 95);
  cache->attr.setForegroundColor(cache->attr.fullRange(), UIColorUtilitys::changeColorToRGB("666666"));
  cell.setMainCommentCacheObject(cache);
  const double textHeight = cache->height();
  // Of the extra 30, 5 lie above the text and 25 below it, where the two buttons are centred 15
  // from the bottom.
  auto bubble = ui::View::create({66, 50, W - 81, textHeight + 30});
  bubble->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  bubble->layer()->setCornerRadius(3);
  bubble->setClipsToBounds(true);
  content->addSubview(bubble);
  auto text = ui::RichTextLabel::create({10, 5, W - 95, textHeight});
  // Lets taps on the text pass through, so they select the row.
  text->setUserInteractionEnabled(false);
  text->setTextLayout(cache->layout, cache->attr);
  bubble->addSubview(text);

  auto praise = ui::Button::create(ui::ButtonType::custom);
  praise->setImage(graphics::Image::named("iconTM_praise_n"));
  praise->setImage(graphics::Image::named("iconTM_praise_h"), ui::ControlState::selected);
  // A pressed button that is already selected is a state of its own; without an image for it, the
  // button would fall back to the normal one while held.
  praise->setImage(graphics::Image::named("iconTM_praise_h"), ui::ControlState::selected | ui::ControlState::highlighted);
  praise->setImageEdgeInsets({0, -10, 0, 0});
  // Empty, negative or non-numeric counts are shown as 0.
  praise->setTitle(foundation::intValue(Value(model->support)) < 1 ? std::string("0") : model->support);
  praise->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
  praise->titleLabel()->setFont(graphics::Font::systemFont(9));
  praise->setSelected(foundation::intValue(Value(model->is_praise)) > 0);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*praise, 5, 10, 5, 10);
  praise->setAccessibilityIdentifier("TMCommentAlmostThree.praise");
  // The size must be settled first, because the centre below is worked out from the button's
  // width.
  praise->sizeToFit();
  praise->setCenter({bubble->bounds().width() - 12 - praise->frame().width() / 2, bubble->bounds().height() - 15});
  // Ties the comment itself to the button, so praiseBtnClick needs no row index, which a deletion
  // could make stale.
  praise->setAssociatedObject("model", model);
  praise->onClick = foundation::guard(weak_from_this(), [this](ui::Control& sender) {
    praiseBtnClick(static_cast<ui::Button&>(sender));
  });
  bubble->addSubview(praise);

  auto replies = ui::Button::create(ui::ButtonType::custom);
  replies->setImage(graphics::Image::named("iconTM_homePage_comments"));
  replies->setImageEdgeInsets({0, -10, 0, 0});
  replies->setTitle(foundation::intValue(Value(model->reply_count)) < 1 ? std::string("0") : model->reply_count);
  replies->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
  replies->titleLabel()->setFont(graphics::Font::systemFont(9));
  // This button only displays a number; with interaction off, a tap on it selects the row.
  replies->setUserInteractionEnabled(false);
  replies->sizeToFit();
  // Puts its right edge 20 to the left of the like button, so it shifts along when the like count
  // grows wider; this needs the like button to be placed already.
  replies->setCenter({praise->frame().x() - 20 - replies->frame().width() / 2, praise->center().y});
  bubble->addSubview(replies);

  const std::string userid = UserManager::userid();
  const bool own = foundation::intValue(Value(userid)) == foundation::intValue(Value(model->userid));
  auto action = ui::Button::create(ui::Rect{W - 45, name->frame().y() + 5, 30, 12});
  action->setBackgroundColor(graphics::Color::clear());
  action->setTitleColor(UIColorUtilitys::changeColorToRGB("bbbbbb"));
  action->titleLabel()->setFont(graphics::Font::systemFont(9));
  action->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*action, 20, 30, 5, 15);
  // The tag travels with the tap: showAlert uses it to choose between the delete and the report
  // alert.
  action->setTag(own ? kDeleteAlertTag : kReportAlertTag);
  action->setTitle(own ? "删除" : "举报");
  action->userInfo() = own ? Value{{"commentid", model->ID}, {"userid", userid}} : Value{{"commentid", model->ID}};
  action->onClick = foundation::guard(weak_from_this(), [this](ui::Control& sender) {
    showAlert(sender.tag(), sender.userInfo());
  });
  content->addSubview(action);
  content->bringSubviewToFront(action);

  if (indexPath.row > 0) {
    // One physical pixel: at a scale of 3 this is a third of a point.
    auto separator = ui::View::create({0, 0, W, 1 / ui::Screen::mainScreen().scale()});
    separator->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
    content->addSubview(separator);
  }
}

// Sends a like or takes one back. Model and button change only after the server agrees, so a
// failure has nothing to undo.
void TMCommentAlmostThreeViewController::praiseBtnClick(ui::Button& button) {
  auto model = std::static_pointer_cast<TMCommentModel>(button.associatedObject("model"));
  if (!model) return;
  // The row may be rebuilt while the request runs, so the button is held weakly; the model is held
  // strongly so that the result is kept anyway.
  std::weak_ptr<ui::View> weakButton = button.sharedView();
  auto apply = [weakButton, model](bool selected, long support) {
    // The model is updated before the button is looked up, so a row drawn again later shows the
    // right state even if this button is gone.
    model->is_praise = selected ? "1" : "0";
    model->support = foundation::StringFormat::format("%ld", {support});
    auto shown = std::static_pointer_cast<ui::Button>(weakButton.lock());
    if (!shown) return;
    shown->setSelected(selected);
    shown->setTitle(model->support);
    shown->sizeToFit();
  };
  const long support = foundation::intValue(Value(model->support));
  // A liked comment whose count is already 0 is only reset locally, with no request, so the shown
  // count cannot drop below zero.
  if (button.isSelected() && support <= 0) {
    button.setSelected(false);
    model->is_praise = "0";
    button.setTitle("0");
    button.sizeToFit();
    return;
  }
  const bool praising = !button.isSelected();
  MHXfrComicCommentRequests::postGive_comment_praiseByUserid(
      Value(UserManager::userid()), Value(model->ID), Value(praising ? "1" : "0"), Value("0"), Value("0"),
      [apply, praising, model](Value& reply) {
        if (!MHXfrReply::isCodeZero(reply)) return;
        // Read again when the reply arrives, so the step applies to the model's current count and
        // not to the one at the tap: 7 becomes 8 for a like, 8 becomes 7 when it is taken back.
        const long now = foundation::intValue(Value(model->support));
        if (praising) AnalyticsEvents::kp_eventWithEventID("event_discuss_praise_button_num");
        apply(praising, praising ? now + 1 : now - 1);
      },
      OfflineToastFailure::on(*this),
      false);
}

void TMCommentAlmostThreeViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Catches a tap on the placeholder: row 0 with an empty list gives 0 >= 0 and nothing is
  // selected.
  if (indexPath.row >= static_cast<long>(_dataArray.size())) return;
  if (_selectCellBlock) _selectCellBlock(_dataArray.at(static_cast<std::size_t>(indexPath.row)));
}

// --- Report and delete ---

void TMCommentAlmostThreeViewController::showAlert(long tag, const Value& userInfo) {
  auto self = std::weak_ptr<ui::AlertViewDelegate>(sharedSelf());
  auto alert = tag == kDeleteAlertTag ? CommentDeleteReport::deleteAlert(self) : CommentDeleteReport::reportAlert(self);
  // Set before the alert is shown, because clickedButtonAtIndex has no other source for the
  // comment id.
  alert->userInfo() = userInfo;
  alert->show();
}

void TMCommentAlmostThreeViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  // Button 0 dismisses the alert without a request; the action buttons start at 1.
  if (index == 0) return;
  const std::string commentid = foundation::stringValue(alert.userInfo(), "commentid");
  if (alert.tag() == kDeleteAlertTag) {
    deleteCommentWithCommentID(commentid);
  } else if (alert.tag() == kReportAlertTag) {
    // Report types count from 0 while their buttons count from 1, so the first reason sends "0"
    // and the third sends "2".
    reportCommentWithCommentIDAndReportType(commentid, foundation::StringFormat::format("%ld", {index - 1}));
  }
}

void TMCommentAlmostThreeViewController::reportCommentWithCommentIDAndReportType(const std::string& commentid,
                                                                                 const std::string& type) {
  ui::StatusHUD::show();
  MHXfrCommentMessageRequests::reportCommentByUserid(
      Value(UserManager::userid()), Value(type), Value(commentid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          ui::StatusHUD::dismiss();
                          // Any other code just removes the progress display and shows no message.
                          if (MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, "举报成功，我们会尽快核实");
                          }
                        }),
      [](const net::NetError&) { ui::StatusHUD::dismiss(); }, false);
}

void TMCommentAlmostThreeViewController::deleteCommentWithCommentID(const std::string& commentid) {
  ui::StatusHUD::show();
  // The row stays in place until the server confirms, so a refused or failed deletion changes
  // nothing in the list.
  MHXfrCommentMessageRequests::delCommentByUserid(
      Value(UserManager::userid()), Value(commentid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, commentid](Value& reply) {
                          // The id is captured by value because the caller's string may be gone by
                          // the time the reply comes.
                          ui::StatusHUD::dismiss();
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          UIViewControllerKP_helper::showMessage(*this, "删除成功");
                          // Searched by id at this point, since the list may have changed since
                          // the alert opened. Only the first match is removed, and no match is
                          // accepted.
                          auto found = std::find_if(_dataArray.begin(), _dataArray.end(),
                                                    [&](const auto& model) { return model->ID == commentid; });
                          if (found != _dataArray.end()) _dataArray.erase(found);
                          // Shows the next stored comment in the gap, or the placeholder if that
                          // was the last one, without waiting for the new count.
                          reloadTable();
                          requestCount();
                        }),
      [](const net::NetError&) { ui::StatusHUD::dismiss(); }, false);
}
