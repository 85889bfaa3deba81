/*
 * Loads a post, draws it as the table's header and starts the load of its comments. viewDidLoad
 * puts up an empty header and sends the request; applyPostDetail stores the answer in
 * _workInfoDic, and viewForTableHeadView, addPictures and createBottomToolBarWithTags build a new
 * header from it. The members for the header's button, text, pictures and tags therefore point
 * into the newest header. An empty _workInfoDic means that no post has been shown yet, and this
 * decides how a failure is reported. Request and tap callbacks reach the page through a weak
 * reference.
 */
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"

#include <cstdlib>

#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PostCommentInputBar.h"
#include "app/Circle/CircleHome/PostContentLinks.h"
#include "app/Circle/CircleHome/PostDetailText.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/NSObjectExtension.h"
#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

using foundation::Value;

namespace {

graphics::Color postHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }
ui::Size postScreen() { return ui::Screen::mainScreen().bounds().size; }

}  // namespace

std::shared_ptr<PlazaPostsDetailTVC> PlazaPostsDetailTVC::create() {
  return std::shared_ptr<PlazaPostsDetailTVC>(new PlazaPostsDetailTVC());
}

PlazaPostsDetailTVC::~PlazaPostsDetailTVC() = default;

std::shared_ptr<PlazaPostsDetailTVC> PlazaPostsDetailTVC::self() {
  return std::static_pointer_cast<PlazaPostsDetailTVC>(sharedController());
}

void PlazaPostsDetailTVC::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

// Does nothing when the page is in no navigation stack or when there is no screen to show, so
// callers can pass on what AppScreens returns unchecked.
void PlazaPostsDetailTVC::push(const std::shared_ptr<ui::ViewController>& screen) {
  if (auto navigation = navigationController(); navigation && screen) navigation->pushViewController(screen, true);
}

void PlazaPostsDetailTVC::pushLogin() { push(AppScreens::shared().login()); }

// The first header is built while _workInfoDic is still empty, so the table has one before the
// reply comes. bottomToolForComment has to run before the frame is set, because _toolView is
// dereferenced right after it.
void PlazaPostsDetailTVC::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _end = 0;
  _is_administer = "0";
  const auto screen = postScreen();
  // The table ends where the comment bar begins, as both use the same sum. On a screen 667 high
  // the table is 667 - 64 - 54 = 549 high and the bar starts at 549. Change the two together, or
  // they overlap or leave a gap.
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 64 - 54});
  _tableView->setAccessibilityIdentifier("postDetailTable");
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(graphics::Color::clear());
  auto me = self();
  _tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  _tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(_tableView);
  _backView = viewForTableHeadView();
  _tableView->setTableHeaderView(_backView);
  requestPostDetailData();
  setUpTableViewRefresh();
  bottomToolForComment();
  _toolView->setFrame({0, screen.height - 64 - 54, screen.width, PostCommentInputBar::kHeight});
  view()->addSubview(_toolView);
  // The id is taken from the note's userInfo, not from its object. The observer captures a bare
  // this and relies on the subscription member to end with the page.
  _mainCommentDeleted = foundation::NotificationCenter::defaultCenter().addObserver(
      kMainCommentDeletedNotification, [this](const auto& notification) {
        const long long id = std::atoll(foundation::stringValue(notification.userInfo, "commentID").c_str());
        // Ids are compared as numbers, so a difference in leading zeros between the note and the
        // row does not matter.
        removeFirstRow([id](const PlazaPostsDetailCommentModel& row) { return std::atoll(row.commentID.c_str()) == id; });
      });
  AnalyticsEvents::kp_eventPV("event_plaza_circle_article_read_pv", "event_plaza_circle_article_read_uv",
                              Value{{"广场_Zibb圈_帖子阅读", "广场_Zibb圈_帖子阅读"}});
}

void PlazaPostsDetailTVC::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  showPraiseButton(true);
}

void PlazaPostsDetailTVC::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // The bar exists only once viewDidLoad has run, hence the null check before its field is asked.
  if (_toolView && _toolView->commentTF()->isFirstResponder()) _toolView->commentTF()->resignFirstResponder();
}

// --- The post ---

namespace {

// A reply that brings a post: the page draws nothing else as one.
bool bringsPost(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::object)) return false;
  const Value* info = foundation::find(foundation::dictValue(reply, "data"), "work_info");
  // An empty work_info counts as no post. This is what lets _workInfoDic.empty() stand for
  // "nothing shown yet": applyPostDetail never stores an empty one.
  return info && info->is_object() && !info->empty();
}

}  // namespace

// May be called again at any time, as the retry does. A reply goes to applyPostDetail, which sorts
// out refusals by itself; a network failure shows the error picture only if there is no post on
// the page, and otherwise leaves the page as it is.
void PlazaPostsDetailTVC::requestPostDetailData() {
  MHXfrNetworkAPI::getPlazaWorkInfoByUserid(
      Value(UserManager::userid()), Value(_worksID), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(), [this](Value& reply) { applyPostDetail(reply); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (_workInfoDic.empty()) UIViewControllerKP_helper::isRequestError(*this);
                        }),
      true);
}

void PlazaPostsDetailTVC::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  requestPostDetailData();
}

// A refused reply changes none of the stored state. An accepted one first starts the comment
// request, then replaces the stored post, the bar's texts and the header.
void PlazaPostsDetailTVC::applyPostDetail(const Value& reply) {
  if (!bringsPost(reply)) {
    const std::string message = MHXfrReply::message(reply);
    // A post never shown has nothing to stand on; one shown stays.
    if (_workInfoDic.empty()) {
      UIViewControllerKP_helper::isRequestError(*this, message);
    } else if (!message.empty()) {
      toast(message);
    }
    return;
  }
  UIViewControllerKP_helper::removeErrorImage(*this);
  // info refers into reply and is valid only as long as reply is. The assignment to _workInfoDic
  // below makes the page's own copy, which later taps read.
  const Value& info = foundation::dictValue(foundation::dictValue(reply, "data"), "work_info");
  const std::string content = foundation::stringValue(info, "content");
  setATitleView(NSStringUtilitys::subStrFromContentAndPadPotsIfNeed(content, 10));
  // Opened at a comment, the list is asked for around that comment. Otherwise it is asked for from
  // _end, which viewDidLoad sets to 0.
  if (!_startCommentID.empty()) {
    requestCommentListWithType3(_startCommentID);
  } else {
    _needShowLoadMoreBtn = false;
    requestPostDetailCommentDataWithStart(std::to_string(_end));
  }
  // This and _is_administer have to be set before viewForTableHeadView runs: it takes no arguments
  // and reads both, the second to choose the corner button.
  _workInfoDic = info;
  if (!info.empty()) _is_administer = foundation::stringValue(info, "is_administer");
  const long long comments = foundation::integerValue(info, "comment_num");
  // The number decides the wording while the server's own text is shown: "12" gives "已有12条评论", and
  // 0, a negative number or a missing one gives the "no comments" line.
  _existCommentLabel->setText(comments <= 0 ? "还没有人评论过哦"
                                            : "已有" + foundation::stringValue(info, "comment_num") + "条评论");
  _praiseCount = foundation::integerValue(info, "praise");
  _praiseCountLabel->setText(convertPraiseNumFormetWithString(std::to_string(_praiseCount)));
  // The header is replaced as a whole rather than updated, and handed to the table again because
  // its height changes with the post.
  _backView = viewForTableHeadView();
  _tableView->setTableHeaderView(_backView);
  setPraised(foundation::stringValue(info, "is_praise") == "1");
}

// Lays the parts out downwards, each starting from the frame of the one before. It works on an
// empty _workInfoDic too, giving a header with blank texts and a hidden button. Apart from
// returning the view, it reassigns the button, text, picture and tag members.
std::shared_ptr<ui::View> PlazaPostsDetailTVC::viewForTableHeadView() {
  const double W = postScreen().width;
  const Value& info = _workInfoDic;
  const std::string content = foundation::stringValue(info, "content");
  // A blank post becomes one space, so the text measured and shown below is never an empty string.
  _mainPostContent = PostDetailText::isBlankString(content) ? " " : content;

  auto header = ui::View::create({0, 0, W, 0});
  header->setAccessibilityIdentifier("postHeader");
  header->setBackgroundColor(graphics::Color::whiteColor());
  header->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        dismissKeyboard();
      })));
  // One closure serves both the avatar and the name. It looks up the author's id when tapped, not
  // when the header is built.
  auto openAuthor = [weak = weak_from_this()](ui::GestureRecognizer&) {
    auto page = std::static_pointer_cast<PlazaPostsDetailTVC>(weak.lock());
    if (!page) return;
    page->push(AppScreens::shared().personalHomePage(foundation::stringValue(page->_workInfoDic, "userid")));
  };
  auto avatar = ui::ImageView::create({12, 16, 30, 30});
  avatar->setAccessibilityIdentifier("postAuthorAvatar");
  avatar->setClipsToBounds(true);
  avatar->layer()->setCornerRadius(15);
  avatar->layer()->setBorderWidth(0.5);
  avatar->layer()->setBorderColor(postHex("dfdfdf"));
  avatar->setContentMode(ui::ContentMode::scaleAspectFit);
  avatar->setUserInteractionEnabled(true);
  avatar->addGestureRecognizer(ui::TapGestureRecognizer::create(openAuthor));
  net::ImageViewLoader::setImageWithURL(avatar, foundation::stringValue(info, "head"),
                                        graphics::Image::named("icon_mine_avatar"));
  header->addSubview(avatar);
  auto name = ui::Label::create();
  name->setFont(graphics::Font::systemFont(14));
  name->setTextColor(postHex("333333"));
  name->setText(foundation::stringValue(info, "author"));
  name->sizeToFit();
  name->setFrame({avatar->frame().maxX() + 8, avatar->frame().y(), name->frame().width(), name->frame().height()});
  name->setUserInteractionEnabled(true);
  name->addGestureRecognizer(ui::TapGestureRecognizer::create(openAuthor));
  header->addSubview(name);
  auto time = ui::Label::create();
  time->setFont(graphics::Font::systemFont(9));
  time->setTextColor(postHex("bbbbbb"));
  if (foundation::hasKey(info, "time"))
    time->setText(NSDateUility::commentDateWithTimestamp(*foundation::find(info, "time")));
  time->sizeToFit();
  time->setFrame({avatar->frame().maxX() + 8, name->frame().maxY() + 5, time->frame().width(), time->frame().height()});
  header->addSubview(time);

  _deleteOrReportButton = ui::Button::create();
  _deleteOrReportButton->setAccessibilityIdentifier("postActionButton");
  _deleteOrReportButton->titleLabel()->setFont(graphics::Font::systemFont(9));
  _deleteOrReportButton->setTitleColor(postHex("999999"));
  // A moderator gets an arrow without title or tag, whoever wrote the post. Others get a titled
  // button whose tag tells the two cases apart: 1 for deleting an own post, 0 for reporting.
  if (std::atoll(_is_administer.c_str()) >= 1) {
    _deleteOrReportButton->setImage(graphics::Image::named("icon_plaza_downOriention"));
    _deleteOrReportButton->setFrame({W - 12 - 12, name->frame().y(), 12, 8});
  } else {
    const std::string author = foundation::stringValue(info, "userid");
    // Without the check for an empty author, a post that has no userid would count as one's own
    // whenever UserManager::userid() is empty as well.
    const bool own = !author.empty() && author == UserManager::userid();
    _deleteOrReportButton->setTitle(own ? "删除" : "举报");
    _deleteOrReportButton->setTag(own ? 1 : 0);
    _deleteOrReportButton->setFrame({W - 12 - 30, name->frame().y(), 30, 18});
  }
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_deleteOrReportButton, 10, 8, 20, 20);
  // Nothing to delete or report before the post has come.
  _deleteOrReportButton->setHidden(info.empty());
  _deleteOrReportButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                                     deleteOrReportButtonClick();
                                   }));
  header->addSubview(_deleteOrReportButton);

  // The label keeps the height of the text before its addresses became links.
  const double textHeight = PostDetailText::bodyHeight(_mainPostContent, 15, W - 20);
  _contentLabel = ui::RichTextLabel::create({12, avatar->frame().maxY() + 12, W - 20, textHeight});
  _contentLabel->setAccessibilityIdentifier("postContent");
  _contentLabel->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  // The links are buttons inside the label: it must pass touches on.
  _contentLabel->setUserInteractionEnabled(true);
  _contentLabel->setAttributedText(PostContentLinks::attributedText(
      _mainPostContent, foundation::guard(weak_from_this(), [this](const std::string& url) { openLink(url); })));
  header->addSubview(_contentLabel);

  double bottom = addPictures(header, _contentLabel->frame().maxY() + 12);
  // With no pictures addPictures returns the top it was given, which already includes the gap of
  // 12; this takes the gap back. For a text ending at 100, the tags start at 117. One picture 200
  // high moves them to 112 + 200 + 17 = 329.
  if (_pictureViews.empty()) bottom = _contentLabel->frame().maxY();
  const Value& tags = foundation::arrayValue(info, "works_tag");
  auto tagsRow = createBottomToolBarWithTags(tags);
  const bool hasTags = tags.is_array() && !tags.empty();
  // Without tags the row stays in place with no height, so the floor label can be set below it in
  // either case.
  tagsRow->setFrame({0, bottom + (hasTags ? 17 : 0), W, hasTags ? 15.0 : 0.0});
  header->addSubview(tagsRow);
  auto floor = ui::Label::create();
  floor->setText("1楼");
  floor->setFont(graphics::Font::systemFont(9));
  floor->setTextColor(postHex("999999"));
  floor->sizeToFit();
  floor->setFrame({12, tagsRow->frame().maxY() + 9, floor->frame().width(), floor->frame().height()});
  header->addSubview(floor);
  auto band = ui::View::create({0, floor->frame().maxY() + 16, W, 10});
  band->setBackgroundColor(graphics::Color(234 / 255.0, 234 / 255.0, 234 / 255.0, 1));
  header->addSubview(band);
  // Only now is the full height known; the view was created with height 0.
  header->setFrame({12, 0, W - 24, band->frame().maxY()});
  return header;
}

// Stacks the pictures without gaps from top and returns the lower edge of the last one, or top
// itself if none is shown. The three lists are emptied before anything else, because the header is
// built more than once and old entries would shift the indexes.
double PlazaPostsDetailTVC::addPictures(const std::shared_ptr<ui::View>& header, double top) {
  const double W = postScreen().width;
  _pictureViews.clear();
  _bigPicArray.clear();
  _picModelArr.clear();
  const Value& pictures = foundation::arrayValue(_workInfoDic, "works_pic");
  const std::string base = foundation::stringValue(_workInfoDic, "works_pic_head");
  if (!pictures.is_array()) return top;
  double y = top;
  // The viewer's list holds the pictures shown, so its pages and the views
  // agree; a picture without a size is left out of both.
  for (const Value& picture : pictures) {
    auto model = WorkPicModel::initDataWithDic(picture);
    if (!model->hasUsableSize()) continue;
    // Scales to the full width and keeps the proportions: with W at 375, a picture of 1000 by 500
    // is shown 351 wide and 175.5 high. The check above has to come first, since the stored width
    // is the divisor.
    const double height = (W - 24) * std::atof(model->picHeight.c_str()) / std::atof(model->picWidth.c_str());
    // Counts the pictures shown, not the place in works_pic. If the second of three is left out,
    // the third gets index 1, which is also its place in the viewer's lists.
    const long index = static_cast<long>(_pictureViews.size());
    auto view = ui::ImageView::create({12, y, W - 24, height});
    view->setAccessibilityIdentifier("postPicture." + std::to_string(index));
    view->setContentMode(ui::ContentMode::scaleAspectFit);
    view->layer()->setBorderWidth(0.5);
    view->layer()->setBorderColor(postHex("dfdfdf"));
    view->setUserInteractionEnabled(true);
    view->setImage(graphics::Image::named("im_postSnacth_false"));
    view->setTag(index);
    const std::string thumb = foundation::stringValue(picture, "thumb");
    std::string full = thumb;
    std::string shown = thumb;
    // A thumb that contains "http" is used as it stands for both purposes. Any other is a path
    // that needs the post's works_pic_head in front; the viewer then gets the plain address, and
    // the view one made for its own size.
    if (thumb.find("http") == std::string::npos) {
      full = base + thumb;
      shown = NSStringUtilitys::mannagerOSSImageUrlWithUrl(full, W - 24, height);
    }
    net::ImageViewLoader::setImageWithURL(view, shown, graphics::Image::named("icon_cover_home01"));
    _bigPicArray.push_back(full);
    _picModelArr.push_back(model);
    view->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, index](ui::GestureRecognizer&) { openPicture(index); })));
    header->addSubview(view);
    _pictureViews.push_back(view);
    y += height;
  }
  return y;
}

// Returns a row without a frame, which the caller sets from the presence of tags. Anything but an
// array gives an empty row.
std::shared_ptr<ui::View> PlazaPostsDetailTVC::createBottomToolBarWithTags(const Value& tags) {
  auto row = ui::View::create();
  row->setBackgroundColor(graphics::Color::clear());
  _tagButtons.clear();
  if (!tags.is_array()) return row;
  static const char* const kTagColors[] = {"ffada7", "6ed8ff", "ffb993"};
  double x = 17;
  // The limit of 3 also keeps i inside kTagColors; showing more tags needs more colours there.
  for (std::size_t i = 0; i < tags.size() && i < 3; ++i) {
    const Value& tag = tags[i];
    std::string shown = foundation::stringValue(tag, "tag_name");
    // Counts UTF-16 units: a name of six is shown whole, one of seven as its first six and "...".
    // A character outside the basic plane, such as most emoji, counts as two.
    if (foundation::text::utf16Length(shown) > 6) shown = foundation::text::substring(shown, {0, 6}) + "...";
    const graphics::Color color = postHex(kTagColors[i]);
    auto button = ui::Button::create();
    button->setAccessibilityIdentifier("postTag." + std::to_string(i));
    button->setTitle(shown);
    button->titleLabel()->setFont(graphics::Font::systemFont(9));
    button->setTitleColor(color);
    button->sizeToFit();
    // The width is the title's own plus 5. A title 30 wide gives a button of 35 at x 17, and the
    // next button starts at 17 + 35 + 18 = 70.
    button->setFrame({x, 0, button->titleLabel()->intrinsicContentSize().width + 5, 15});
    button->setTag(static_cast<long>(i));
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(color);
    button->layer()->setCornerRadius(4);
    // The button carries its tag's id along, as the title may be cut. tagName holds the cut form,
    // not the server's full name.
    NSObjectExtension::setUserInfo(button, Value{{"tagID", foundation::stringValue(tag, "tag_id")}, {"tagName", shown}});
    row->addSubview(button);
    _tagButtons.push_back(button);
    x += button->frame().width() + 18;
  }
  return row;
}

// index is valid for both lists, since addPictures lengthens them together with the views. The
// lists are copied into the opening as they are at the time of the tap.
void PlazaPostsDetailTVC::openPicture(long index) {
  AppScreens::PictureViewerOpening opening;
  opening.title = NSStringUtilitys::subStrFromContentAndPadPotsIfNeed(foundation::stringValue(_workInfoDic, "content"), 10);
  opening.urls = _bigPicArray;
  opening.pictures = _picModelArr;
  opening.currentIndex = index;
  opening.worksID = _worksID;
  push(AppScreens::shared().pictureViewer(opening));
}

// An address that PostContentLinks does not accept is dropped without a message.
void PlazaPostsDetailTVC::openLink(const std::string& url) {
  if (!PostContentLinks::opens(url)) return;
  push(AppScreens::shared().webPage(url));
}
