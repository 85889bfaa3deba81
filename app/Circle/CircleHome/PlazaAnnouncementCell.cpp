/*
 * Shows one post as a list row and keeps its counts current. create() builds the fixed views and
 * subscribes to the praise and comment notifications; setPlazaModel() then fills the row from top
 * to bottom, each part placed from the frame of the one above it. Pictures and tool bar are
 * rebuilt for a new post and kept for the one already shown. Taps go out through the blocks, while
 * notifications change the shared post object and then the labels. setType() and setIsShowFrom()
 * only store their values, so they must be called before setPlazaModel().
 */
#include "app/Circle/CircleHome/PlazaAnnouncementCell.h"

#include <algorithm>
#include <cstdio>

#include "app/Circle/CircleHome/CircleCountText.h"
#include "app/Circle/CircleHome/CirclePostListActions.h"
#include "app/Circle/CircleHome/CirclePostRowHeight.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PostLinkText.h"
#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ZYButton.h"
#include "app/Routes/AppRoute.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace {

graphics::Color postHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }
double postScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// One colour for each tag position. createBottomToolBarWithTags() indexes this by position, so its
// limit of three tags and the length of this table must change together.
const char* const kTagColours[] = {"ffada7", "6ed8ff", "ffb993"};

std::shared_ptr<ui::Label> postLabel(double fontSize, std::string_view colour) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(postHex(colour));
  return label;
}

// A tag name cut to its first k characters and "..." when longer.
std::string shortTagName(const std::string& name, std::size_t tagCount) {
  const double width = postScreenWidth();
  // Screens wider than 320 points keep 6 characters. Narrower ones keep 6 for one or two tags and
  // 4 from three tags on, so that the row of tags has room.
  const std::size_t keep = width > 320 ? 6 : (tagCount < 3 ? 6 : 4);
  // Counting composed characters instead of bytes keeps the cut from splitting a Chinese
  // character, which takes several bytes in UTF-8.
  const auto characters = foundation::text::composedCharacters(name);
  // With keep at 6, a name of 6 characters is returned whole and one of 7 becomes its first 6 and
  // the dots.
  if (characters.size() < keep + 1) return name;
  std::string shortened;
  for (std::size_t i = 0; i < keep; ++i) shortened += characters[i];
  return shortened + "...";
}

}  // namespace

std::shared_ptr<PlazaAnnouncementCell> PlazaAnnouncementCell::create(const std::string& reuseIdentifier) {
  // The constructor is protected, so make_shared cannot be used. The two calls below need
  // weak_from_this(), which is empty until a shared_ptr owns the cell; that is why they are not
  // made in the constructor.
  auto cell = std::shared_ptr<PlazaAnnouncementCell>(new PlazaAnnouncementCell(reuseIdentifier));
  cell->configUI();
  cell->observeEvents();
  return cell;
}

PlazaAnnouncementCell::PlazaAnnouncementCell(const std::string& reuseIdentifier)
    : FacingViewBaseCell(reuseIdentifier) {}

void PlazaAnnouncementCell::configUI() {
  const double width = postScreenWidth();
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  setBackgroundColor(graphics::Color::whiteColor());
  auto content = contentView();
  _backView = ui::View::create({0, 0, width, 10});
  _backView->setBackgroundColor(postHex("f3f3f3"));
  content->addSubview(_backView);

  _headImageView = ui::ImageView::create({12, 26, 30, 30});
  _headImageView->layer()->setCornerRadius(15);
  _headImageView->layer()->setBorderWidth(0.5);
  _headImageView->layer()->setBorderColor(postHex("dfdfdf"));
  _headImageView->setClipsToBounds(true);
  _headImageView->setUserInteractionEnabled(true);
  _headImageView->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        // The post is read when the tap comes, not when the handler is made, so a reused row
        // reports the author it shows now.
        if (_plazaModel && tapAvatarBlock) tapAvatarBlock(_plazaModel->userid);
      })));
  content->addSubview(_headImageView);

  _nameLabel = postLabel(14, "333333");
  _nameLabel->setFrame({50, 26, 200, 16});
  content->addSubview(_nameLabel);
  _timeLabel = postLabel(9, "bbbbbb");
  content->addSubview(_timeLabel);
  _fromThi = postLabel(9, "bbbbbb");
  _fromThi->setHidden(true);
  content->addSubview(_fromThi);

  _contentLabel = ui::LinkLabel::create();
  _contentLabel->setFont(graphics::Font::systemFont(15));
  _contentLabel->setTextColor(postHex("333333"));
  _contentLabel->setNumberOfLines(4);
  _contentLabel->setBackgroundColor(graphics::Color::clear());
  content->addSubview(_contentLabel);

  // The button is only built here; placeActionButton() adds it to the row or takes it out,
  // depending on the type.
  _delOrRepOrAdministerBtn = ZYButton::create();
  _delOrRepOrAdministerBtn->titleLabel()->setFont(graphics::Font::systemFont(9));
  _delOrRepOrAdministerBtn->setTitleColor(postHex("999999"));
  _delOrRepOrAdministerBtn->addTarget(ui::ControlEvents::touchUpInside,
                                      foundation::guard(weak_from_this(), [this](ui::Control&) { actionButtonTapped(); }));
}

void PlazaAnnouncementCell::observeEvents() {
  auto& center = foundation::NotificationCenter::defaultCenter();
  // Gives an empty value when the notification carries no foundation::Value, so the handlers need
  // no null check of their own.
  const auto valueOf = [](const foundation::NotificationCenter::Notification& note) {
    const foundation::Value* value = note.objectAs<foundation::Value>();
    return value ? *value : foundation::Value();
  };
  // The subscriptions are kept in _observations for as long as the cell lives. Each cell hears
  // every such notification, and the handlers drop those whose post id is not the row's.
  _observations.push_back(center.addObserver(
      kPraiseNotification, foundation::guard(weak_from_this(), [this, valueOf](const auto& note) {
        circlePraiseCancelPraise(valueOf(note));
      })));
  _observations.push_back(center.addObserver(
      kWriteCommentNotification, foundation::guard(weak_from_this(), [this, valueOf](const auto& note) {
        changeCommentCount(valueOf(note), "work_id", 1);
      })));
  // The two comment notifications name the post under different keys, "work_id" for a new comment
  // and "workId" for a deleted one, so the key is passed along with the step.
  _observations.push_back(center.addObserver(
      kDeleteCommentNotification, foundation::guard(weak_from_this(), [this, valueOf](const auto& note) {
        changeCommentCount(valueOf(note), "workId", -1);
      })));
}

// Reads _plazaModel unchecked, so it may be called only once a post is set.
std::string PlazaAnnouncementCell::rowId(const std::string& name) const { return name + "." + _plazaModel->idStr; }

std::shared_ptr<ui::ViewController> PlazaAnnouncementCell::viewController() const {
  return UIViewViewController::getVC(*this);
}

void PlazaAnnouncementCell::setPlazaModel(const std::shared_ptr<PlazaAnnounceModel>& model) {
  // Given the post it shows already (the list reloaded), the cell keeps its
  // pictures and tool bar, so the next frame draws none of them afresh.
  const bool shownAlready = model && model == _plazaModel && _albumView && _bottomToolView;
  // Stored after the comparison above, which needs the previous post, and before the rowId() calls
  // below, which read the new one. The comparison is by pointer: a new object for the same post id
  // rebuilds the pictures and the tool bar.
  _plazaModel = model;
  if (!model) return;
  const double width = postScreenWidth();
  _headImageView->setAccessibilityIdentifier(rowId("postAvatar"));
  _contentLabel->setAccessibilityIdentifier(rowId("postText"));
  _delOrRepOrAdministerBtn->setAccessibilityIdentifier(rowId("postActionButton"));
  net::ImageViewLoader::setImageWithURL(_headImageView, model->headUrl, graphics::Image::named("icon_personal_works"));
  _nameLabel->setFrame({50, _headImageView->frame().y(), 200, 16});
  _nameLabel->setText(model->author);
  _timeLabel->setText(model->lastqtime);
  _timeLabel->sizeToFit();
  _timeLabel->setFrame({50, _nameLabel->frame().maxY() + 5, _timeLabel->frame().width(), _timeLabel->frame().height()});
  // Set both ways on each call, because a reused row may have shown the source circle for its
  // previous post.
  _fromThi->setHidden(!_isShowFrom);
  if (_isShowFrom) {
    _fromThi->setText("来自" + model->circle_name);
    _fromThi->sizeToFit();
    _fromThi->setFrame({_timeLabel->frame().maxX() + 8, _timeLabel->frame().y(), _fromThi->frame().width(),
                        _fromThi->frame().height()});
  }
  // The text has to be in place before the height is measured below. The label's limit of four
  // lines is set in configUI().
  fillContent();
  _contentLabel->setFrame({12, _timeLabel->frame().maxY() + 12, width - 20, 0});
  const ui::Size fitted = _contentLabel->sizeThatFits({width - 20, 0});
  _contentLabel->setFrame({12, _timeLabel->frame().maxY() + 12, width - 20, fitted.height});

  if (shownAlready) {
    // The button is placed again even for the same post, since the list may have changed the type
    // in between. The early return leaves the album and the tool bar as they are.
    placeActionButton();
    showCounts();
    return;
  }
  // A reused row still carries the views of its previous post; without removing them the new ones
  // would be stacked on top.
  if (_albumView) _albumView->removeFromSuperview();
  if (_bottomToolView) _bottomToolView->removeFromSuperview();
  placeActionButton();
  // The album comes before the tool bar, which takes its top from the album's frame. Only the
  // height made by createAlbumWithNum() is kept; the position is set here, 12 points under the
  // text.
  _albumView = createAlbumWithNum(model->pictureCount(), model->works_pic);
  _albumView->setFrame({0, _contentLabel->frame().maxY() + 12, width, _albumView->frame().height()});
  contentView()->addSubview(_albumView);
  createBottomToolBarWithTags(model->works_tag);
}

// Swaps each web address for the link word and collects the addresses on the way, then adds one
// link per address once the label has its text. All links show the same word, so each carries its
// own address as its parameter.
void PlazaAnnouncementCell::fillContent() {
  std::vector<std::string> addresses;
  const std::string shown = PostLinkText::replaceAddresses(
      _plazaModel->content, PlazaAnnounceModel::kLinkWord,
      [&](const std::string&, const std::string& address) { addresses.push_back(address); });
  _contentLabel->setLinkText(shown);
  for (const std::string& address : addresses) {
    _contentLabel->addLink(PlazaAnnounceModel::kLinkWord, postHex("76a1d1"), foundation::Value{{"url", address}},
                           foundation::guard(weak_from_this(), [this](const foundation::Value& parameter) {
                             openLink(foundation::stringValue(parameter, "url"));
                           }));
  }
}

void PlazaAnnouncementCell::openLink(const std::string& address) {
  // Only web pages open, and without the script bridge of the app's own pages.
  if (!PostLinkText::isOpenableAddress(address)) return;
  // A row that is not on a screen has no view controller, and the tap is then dropped.
  auto screen = viewController();
  if (screen) CirclePostListActions::openRoute(*screen, AppRoute::webPage(address));
}

// Places the button for the current type: none for kNoAction, a 12 by 8 arrow for 1 and 2, and a
// 28 by 12 word for the rest. It reads the name label's frame, so that must be set first.
void PlazaAnnouncementCell::placeActionButton() {
  auto& button = *_delOrRepOrAdministerBtn;
  if (_type == kNoAction) {
    button.removeFromSuperview();
    return;
  }
  contentView()->addSubview(_delOrRepOrAdministerBtn);
  double width = 28;
  double height = 12;
  if (_type == 1 || _type == 2) {
    width = 12;
    height = 8;
    // One button serves both looks, so each branch clears what the other sets; otherwise a reused
    // row could show the arrow and the word together.
    button.setTitle(std::string());
    button.setImage(graphics::Image::named("icon_plaza_downOriention"));
  } else {
    button.setImage(nullptr);
    // The user's own post offers delete, anyone else's offers report.
    button.setTitle(UserManager::userid() == _plazaModel->userid ? "删除" : "举报");
  }
  button.setEnlargeEdgeWithTop(10, 8, 10, 20);
  // The right edge stays 12 points from the screen's edge and the middle level with the name. On a
  // 375-point screen the arrow starts at x 351 and the word at 335; with the name at y 26 and 16
  // high, their tops are at 30 and 28.
  button.setFrame({postScreenWidth() - 12 - width, _nameLabel->frame().midY() - height / 2, width, height});
}

std::shared_ptr<ui::View> PlazaAnnouncementCell::createAlbumWithNum(std::size_t count, const foundation::Value& pictures) {
  const double width = postScreenWidth();
  const double tileWidth = CirclePostRowHeight::tileWidth(count, width);
  const double tileHeight = CirclePostRowHeight::tileHeight(count, width);
  // Without pictures the album has no height, but it still exists, so setPlazaModel() can place it
  // and later see that the row has been built.
  auto album = ui::View::create({0, 0, width, count == 0 ? 0 : tileHeight});
  album->setAccessibilityIdentifier("postPictures");
  // pictures[i] is read without a check, so count must not exceed the size of the array;
  // setPlazaModel() takes both from works_pic.
  for (std::size_t i = 0; i < std::min<std::size_t>(count, 3); ++i) {
    const foundation::Value& picture = pictures[i];
    const std::string thumb = foundation::stringValue(picture, "thumb");
    // An entry containing "http" is taken as a full address and used as it is. Any other is joined
    // to works_pic_head, and the picture is asked for at the tile's size.
    const std::string shown = thumb.find("http") != std::string::npos
                                  ? thumb
                                  : NSStringUtilitys::mannagerOSSImageUrlWithUrl(_plazaModel->works_pic_head + thumb,
                                                                                tileWidth, tileHeight);
    // Tiles start 12 points in, with 3 points between them: a tile width of 115 gives x 12, 130
    // and 248.
    auto tile = ui::ImageView::create({(tileWidth + 3) * static_cast<double>(i) + 12, 0, tileWidth, tileHeight});
    tile->setAccessibilityIdentifier(rowId("postPicture") + "." + std::to_string(i));
    tile->setContentMode(ui::ContentMode::scaleAspectFill);
    tile->setClipsToBounds(true);
    tile->layer()->setBorderWidth(0.5);
    tile->layer()->setBorderColor(postHex("dfdfdf"));
    tile->setTag(static_cast<long>(i));
    tile->setUserInteractionEnabled(true);
    // Copied into the handler, so each tile opens its own picture after the loop has moved on.
    const long index = static_cast<long>(i);
    tile->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, index](ui::GestureRecognizer&) { openPicture(index); })));
    net::ImageViewLoader::setImageWithURL(tile, shown, graphics::Image::named("icon_cover_home01"));
    album->addSubview(tile);
  }
  return album;
}

void PlazaAnnouncementCell::openPicture(long index) {
  auto screen = viewController();
  if (!screen || !_plazaModel) return;
  // The viewer gets every picture shown, the list and its count from one source.
  AppScreens::PictureViewerOpening opening;
  opening.title = NSStringUtilitys::subStrFromContentAndPadPotsIfNeed(_plazaModel->content, 10);
  // Goes through the whole list, not only the three tiles drawn. The order is that of the tiles,
  // so a tile's index is also right for the viewer, and each pass adds one address and one record
  // to keep the two lists in step.
  for (const foundation::Value& picture : _plazaModel->works_pic) {
    const std::string thumb = foundation::stringValue(picture, "thumb");
    // The same rule for addresses as in createAlbumWithNum(), but asking for 4096 by 4096 instead
    // of the tile's size.
    opening.urls.push_back(thumb.find("http") != std::string::npos
                               ? thumb
                               : NSStringUtilitys::mannagerOSSImageUrlWithUrl(_plazaModel->works_pic_head + thumb, 4096, 4096));
    opening.pictures.push_back(WorkPicModel::initDataWithDic(picture));
  }
  opening.currentIndex = index;
  opening.worksID = _plazaModel->idStr;
  CirclePostListActions::pushScreen(*screen, AppScreens::shared().pictureViewer(opening));
}

void PlazaAnnouncementCell::createBottomToolBarWithTags(const foundation::Value& tags) {
  const double width = postScreenWidth();
  // Without pictures the top is measured from the text, because the empty album lies 12 points
  // lower. For text ending at 100 this gives 117, where the album's edge would give 129.
  const double top = (_plazaModel->pictureCount() > 0 ? _albumView->frame().maxY() : _contentLabel->frame().maxY()) + 17;
  _bottomToolView = ui::View::create({0, top, width, 20});
  contentView()->addSubview(_bottomToolView);
  const std::size_t tagCount = tags.is_array() ? tags.size() : 0;
  double x = 17;
  // At most three tags are drawn, but shortTagName() gets the full count.
  for (std::size_t i = 0; i < std::min<std::size_t>(tagCount, 3); ++i) {
    const graphics::Color colour = postHex(kTagColours[i]);
    auto tag = ui::Button::create();
    tag->setAccessibilityIdentifier(rowId("postTag") + "." + std::to_string(i));
    tag->setTitle(shortTagName(foundation::stringValue(tags[i], "tag_name"), tagCount));
    tag->titleLabel()->setFont(graphics::Font::systemFont(9));
    tag->setTitleColor(colour);
    tag->setTag(static_cast<long>(i));
    tag->sizeToFit();
    const double buttonWidth = tag->titleLabel()->sizeThatFits({0, 0}).width + 5;
    tag->setFrame({x, 10 - 7.5, buttonWidth, 15});
    const long index = static_cast<long>(i);
    tag->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this, index](ui::Control&) {
                     if (tagBlock) tagBlock(index);
                   }));
    // The outline reaches 5 points past the tag at each side. The first tag at x 17 thus has its
    // outline at 12, in line with the text, and the step of buttonWidth + 18 leaves 8 points
    // between two outlines.
    auto outline = ui::View::create({x - 5, tag->frame().y() - 2, buttonWidth + 10, 15 + 5});
    outline->layer()->setBorderWidth(1);
    outline->layer()->setBorderColor(colour);
    outline->layer()->setCornerRadius(4);
    // The outline is only decoration; it takes no touches and is added before the tag, so it lies
    // under it.
    outline->setUserInteractionEnabled(false);
    _bottomToolView->addSubview(outline);
    _bottomToolView->addSubview(tag);
    x += buttonWidth + 18;
  }

  _praiseCountLabel = postLabel(9, "999999");
  _praiseCountLabel->setAccessibilityIdentifier("postPraiseCount");
  _praiseCountLabel->setTextAlignment(graphics::TextAlignment::right);
  _praiseButton = ZYButton::create();
  _praiseButton->setAccessibilityIdentifier(rowId("postPraiseButton"));
  _praiseButton->setImage(graphics::Image::named("icon_circleDetail_praise"));
  _praiseButton->setImage(graphics::Image::named("icon_circleDetail_praised"), ui::ControlState::selected);
  _praiseButton->setSelected(_plazaModel->isPraised());
  _praiseButton->setEnlargeEdgeWithTop(20, 18, 20, 20);
  _praiseButton->addTarget(ui::ControlEvents::touchUpInside,
                           foundation::guard(weak_from_this(), [this](ui::Control&) { praiseButtonTapped(); }));
  _commentCountLabel = postLabel(9, "999999");
  _commentCountLabel->setAccessibilityIdentifier("postCommentCount");
  _commentCountLabel->setTextAlignment(graphics::TextAlignment::center);
  auto commentIcon = ui::ImageView::create();
  commentIcon->setImage(graphics::Image::named("icon_circleDetail_comment"));
  _bottomToolView->addSubview(_praiseCountLabel);
  _bottomToolView->addSubview(_praiseButton);
  _bottomToolView->addSubview(_commentCountLabel);
  _bottomToolView->addSubview(commentIcon);
  // The counts must be filled in before the frames below, which run from right to left from the
  // praise label. On a 375-point screen with both numbers 10 wide, that label starts at 353, the
  // praise button at 330, the comment count at 304 and its icon at 281.
  showCounts();
  _praiseButton->setFrame({_praiseCountLabel->frame().x() - 8 - 15, 10 - 1 - 7.5, 15, 15});
  _commentCountLabel->sizeToFit();
  const double commentWidth = _commentCountLabel->frame().width();
  _commentCountLabel->setFrame({_praiseButton->frame().x() - 16 - commentWidth, 0, commentWidth, 20});
  commentIcon->setFrame({_commentCountLabel->frame().x() - 8 - 15, 10 - 7.5, 15, 15});
}

void PlazaAnnouncementCell::showCounts() {
  // Before the first tool bar there are no count labels. The praise label, the comment label and
  // the praise button are made together, so one check covers them.
  if (!_plazaModel || !_praiseCountLabel) return;
  const double width = postScreenWidth();
  _praiseCountLabel->setText(CircleCountText::countText(_plazaModel->praise));
  _praiseCountLabel->sizeToFit();
  const double praiseWidth = _praiseCountLabel->frame().width();
  // The frame is set again after each change so that the right edge stays 12 points from the
  // screen's edge when the number gets wider or narrower.
  _praiseCountLabel->setFrame({width - 12 - praiseWidth, 0, praiseWidth, 20});
  _commentCountLabel->setText(CircleCountText::countText(_plazaModel->comment_num));
  _praiseButton->setSelected(_plazaModel->isPraised());
}

// A user id that does not read as a number above zero counts as logged out. The result is true
// even when no screen is found to show the login, so the caller stops in either case.
bool PlazaAnnouncementCell::sendsToLoginWhenLoggedOut() {
  if (foundation::integerValue(foundation::Value(UserManager::userid())) > 0) return false;
  auto screen = viewController();
  if (screen) CirclePostListActions::pushScreen(*screen, AppScreens::shared().login());
  return true;
}

void PlazaAnnouncementCell::praiseButtonTapped() {
  if (sendsToLoginWhenLoggedOut()) return;
  // Keeps the cell alive until the block returns, even if the block makes the list let go of the
  // row.
  auto protector = shared_from_this();
  // Only the button flips at once. The post and its count change when the praise notification
  // arrives, and showPraiseOf() can set the button back to the post's state.
  _praiseButton->setSelected(!_praiseButton->isSelected());
  if (praiseBlock) praiseBlock();
}

void PlazaAnnouncementCell::showPraiseOf(const std::string& postID) {
  // The id is compared because the row may have been reused for another post by the time this is
  // called.
  if (_plazaModel && _praiseButton && _plazaModel->idStr == postID) _praiseButton->setSelected(_plazaModel->isPraised());
}

void PlazaAnnouncementCell::actionButtonTapped() {
  if (sendsToLoginWhenLoggedOut() || !_plazaModel) return;
  auto protector = shared_from_this();
  if (delOrRepOrAdministerBlock) delOrRepOrAdministerBlock(_plazaModel->idStr);
}

void PlazaAnnouncementCell::circlePraiseCancelPraise(const foundation::Value& event) {
  // The event's "thid" is matched against the post's idStr, not against its own thid field.
  if (!_plazaModel || foundation::stringValue(event, "thid") != _plazaModel->idStr) return;
  if (foundation::intValue(event, "status") == 1) {
    _plazaModel->praise += 1;
    _plazaModel->is_praise = "1";
  } else {
    // Any status but 1 takes a praise away. The count stops at zero, so a late or repeated event
    // cannot make it negative.
    _plazaModel->praise = std::max<std::int64_t>(0, _plazaModel->praise - 1);
    _plazaModel->is_praise = "0";
  }
  showCounts();
}

void PlazaAnnouncementCell::changeCommentCount(const foundation::Value& event, const char* postKey, long delta) {
  if (!_plazaModel || foundation::stringValue(event, postKey) != _plazaModel->idStr) return;
  // The change goes into the shared post object, so it is still there when the row is filled
  // again. A count of 0 with a delta of -1 stays 0.
  _plazaModel->comment_num = std::max<std::int64_t>(0, _plazaModel->comment_num + delta);
  showCounts();
}
