/*
 * Builds the header view of a circle page in code from one State and a set of callbacks. create
 * stores the callbacks and runs build, which places the elements from top to bottom and then calls
 * buildStrip for the white strip; buildStrip also sets the view's final height. Buttons and tap
 * recognisers hold their own copies of the callbacks. After that the setters change the two counts
 * and the joined and signed-in states in place; other changes need a new cover.
 */
#include "app/Circle/CircleHome/PlazaPersonPageCover.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/ZYButton.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

graphics::Color coverHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

std::shared_ptr<ui::Label> coverLabel(const std::string& text, double size, std::string_view colour) {
  auto label = ui::Label::withText(text);
  label->setFont(graphics::Font::systemFont(size));
  label->setTextColor(coverHex(colour));
  return label;
}

// Copies the callback into the control's handler, so the handler does not depend on the cover's
// own member. An empty callback makes the tap do nothing.
std::function<void(ui::Control&)> runs(const std::function<void()>& action) {
  return [action](ui::Control&) {
    if (action) action();
  };
}

}  // namespace

// The callbacks must be stored before build runs, because build copies them into the buttons; one
// assigned afterwards would reach no control.
std::shared_ptr<PlazaPersonPageCover> PlazaPersonPageCover::create(const State& state, Actions actions) {
  auto cover = std::shared_ptr<PlazaPersonPageCover>(new PlazaPersonPageCover());
  cover->_actions = std::move(actions);
  cover->build(state);
  return cover;
}

PlazaPersonPageCover::PlazaPersonPageCover() : ui::View({0, 0, ui::Screen::mainScreen().bounds().width(), kHeight}) {}

// Most top edges derive from the element above: avatar 48 to 118, name 130 to 146, counts from
// 158, introduction 182 to 194, join button 210 to 241, strip from 256. Moving one element
// therefore shifts those below it.
void PlazaPersonPageCover::build(const State& state) {
  const double width = bounds().width();
  const foundation::Value& info = state.circleInfo;
  const std::string picture = state.cdn + foundation::stringValue(info, "head");
  auto background = ui::ImageView::create({0, 0, width, kHeight});
  background->setContentMode(ui::ContentMode::scaleAspectFill);
  background->setClipsToBounds(true);
  // Without a head path the address would be the bare cdn prefix, so the background then stays
  // without a picture; the avatar is given a placeholder instead.
  if (!foundation::stringValue(info, "head").empty()) net::ImageViewLoader::setImageWithURL(background, picture, nullptr);
  addSubview(background);
  // A plain black layer at half opacity that keeps the white text readable over the picture;
  // nothing is blurred.
  auto blur = ui::View::create({0, 0, width, kHeight});
  blur->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.5));
  addSubview(blur);

  auto back = ZYButton::create({16, 30, 22, 22});
  back->setAccessibilityIdentifier("circleCoverBack");
  back->setImage(graphics::Image::named("icon_plaza_back"));
  back->setEnlargeEdgeWithTop(20, 30, 30, 15);
  back->addTarget(ui::ControlEvents::touchUpInside, runs(_actions.back));
  addSubview(back);
  _manageButton = ZYButton::create({width - 12 - 30, 30, 30, 22});
  _manageButton->setAccessibilityIdentifier("circleCoverManage");
  _manageButton->setTitle(std::string("管理"));
  _manageButton->titleLabel()->setFont(graphics::Font::systemFont(14));
  _manageButton->setTitleColor(graphics::Color::whiteColor());
  _manageButton->setHidden(!state.moderates);
  _manageButton->addTarget(ui::ControlEvents::touchUpInside, runs(_actions.manage));
  addSubview(_manageButton);

  auto avatar = ui::ImageView::create({(width - 70) / 2, 48, 70, 70});
  avatar->setAccessibilityIdentifier("circleAvatar");
  avatar->setContentMode(ui::ContentMode::scaleAspectFill);
  avatar->layer()->setCornerRadius(35);
  avatar->setClipsToBounds(true);
  avatar->layer()->setBorderWidth(1.5);
  avatar->layer()->setBorderColor(graphics::Color::rgba(1, 1, 1, 0.6));
  avatar->setUserInteractionEnabled(true);
  net::ImageViewLoader::setImageWithURL(avatar, picture, graphics::Image::named("icon_mine_avatar"));
  const auto profile = _actions.profile;
  avatar->addGestureRecognizer(ui::TapGestureRecognizer::create([profile](ui::GestureRecognizer&) {
    if (profile) profile();
  }));
  addSubview(avatar);

  auto name = coverLabel(foundation::stringValue(info, "name"), 16, "ffffff");
  name->setAccessibilityIdentifier("circleName");
  name->setTextAlignment(graphics::TextAlignment::center);
  name->setFrame({10, avatar->frame().maxY() + 12, width - 20, 16});
  addSubview(name);
  const double countsTop = name->frame().maxY() + 12;
  // The counts hang on either side of this bar. At a width of 375 it spans 186.5 to 188.5, so the
  // member label ends at 178.5 and the post label starts at 200.5.
  auto bar = ui::View::create({width / 2 - 1, countsTop, 2, 12});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(bar);
  const bool hasMembers = foundation::hasKey(info, "member_num");
  // Without the key the label is the bare word, so an absent count is not shown as a number.
  // sizeToFit must come before setFrame, which needs the measured width to right-align the label.
  _memberLabel = coverLabel(hasMembers ? "成员 " + foundation::stringValue(info, "member_num") : "成员", 12, "ffffff");
  _memberLabel->setAccessibilityIdentifier("circleMembers");
  _memberLabel->sizeToFit();
  _memberLabel->setFrame({bar->frame().x() - 8 - _memberLabel->frame().width(), countsTop, _memberLabel->frame().width(),
                          _memberLabel->frame().height()});
  addSubview(_memberLabel);
  const bool hasPosts = foundation::hasKey(info, "article_num");
  _postLabel = coverLabel(hasPosts ? "帖子 " + foundation::stringValue(info, "article_num") : "帖子", 12, "ffffff");
  _postLabel->setAccessibilityIdentifier("circlePosts");
  _postLabel->sizeToFit();
  _postLabel->setFrame({bar->frame().maxX() + 12, countsTop, _postLabel->frame().width(), _postLabel->frame().height()});
  addSubview(_postLabel);
  const std::string introduction = foundation::stringValue(info, "introduction");
  auto intro = coverLabel(introduction.empty() ? "我是介绍" : introduction, 13, "ffffff");
  intro->setTextAlignment(graphics::TextAlignment::center);
  intro->setFrame({10, countsTop + 12 + 12, width - 20, 12});
  addSubview(intro);

  _joinButton = ui::Button::create({(width - 130) / 2, intro->frame().maxY() + 16, 130, 31});
  _joinButton->setAccessibilityIdentifier("circleJoinButton");
  _joinButton->layer()->setCornerRadius(6);
  _joinButton->setTitle(std::string("加入圈子"));
  _joinButton->setTitle(std::string("已加入"), ui::ControlState::selected);
  _joinButton->setSelected(state.joined);
  _joinButton->addTarget(ui::ControlEvents::touchUpInside, runs(_actions.join));
  styleJoinButton();
  addSubview(_joinButton);
  buildStrip(state, _joinButton->frame().maxY() + 15);
  // The whole cover is built even when nothing is loaded, so the setters find their views. The
  // loop hides direct subviews; the strip's contents vanish with the strip.
  if (state.loaded) return;
  for (const auto& view : subviews()) {
    if (view != background && view != blur && view != back) view->setHidden(true);
  }
}

// Font, background and border belong to the button and not to a control state, so this must run
// after each change of the selection. Both branches set the border width, as the same button can
// change in either direction.
void PlazaPersonPageCover::styleJoinButton() {
  auto& button = *_joinButton;
  button.titleLabel()->setFont(graphics::Font::systemFont(12, button.isSelected() ? graphics::FontWeight::regular
                                                                                   : graphics::FontWeight::bold));
  if (button.isSelected()) {
    button.setBackgroundColor(graphics::Color::clear());
    button.setTitleColor(coverHex("bfbfbf"), ui::ControlState::selected);
    button.layer()->setBorderWidth(0.5);
    button.layer()->setBorderColor(coverHex("bfbfbf"));
  } else {
    button.setBackgroundColor(coverHex("ffc107"));
    button.setTitleColor(graphics::Color::whiteColor());
    button.layer()->setBorderWidth(0);
  }
}

void PlazaPersonPageCover::buildStrip(const State& state, double top) {
  const double width = bounds().width();
  auto strip = ui::View::create({0, top, width, 88});
  strip->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(strip);
  // The strip runs from 256 to 344, one point past kHeight, so the frame grows from 343 to 344.
  // The background and the dimming layer keep 343, and the white strip covers the last point.
  setFrame({0, 0, width, std::max(kHeight, strip->frame().maxY())});
  const auto stripButton = [&](const char* title, const char* icon, double widthOfButton, double centerX,
                               const std::function<void()>& action) {
    // Centred on centerX and on y 22, the middle of the strip's upper 44 points. At a width of 375
    // the sign button is centred at 93.75 and the hit button at 281.25.
    auto button = ZYButton::create({centerX - widthOfButton / 2, 22 - 9.5, widthOfButton, 19});
    button->setType(2);
    button->setGap(8);
    button->setTitle(std::string(title));
    button->titleLabel()->setFont(graphics::Font::systemFont(13));
    button->setTitleColor(coverHex("666666"));
    button->setImage(graphics::Image::named(icon));
    button->addTarget(ui::ControlEvents::touchUpInside, runs(action));
    strip->addSubview(button);
    return button;
  };
  _signButton = stripButton("签到", "icon_circleDetail_sign", 80, width / 4, _actions.signIn);
  _signButton->setAccessibilityIdentifier("circleSignButton");
  _signButton->setTitle(std::string("已签到"), ui::ControlState::selected);
  _signButton->setTitleColor(coverHex("cccccc"), ui::ControlState::selected);
  _signButton->setImage(graphics::Image::named("icon_circleDetail_signed"), ui::ControlState::selected);
  _signButton->setSelected(state.signedIn);
  auto hit = stripButton("打榜", "icon_circleDetail_rank", 60, width / 4 + width / 2, _actions.hit);
  hit->setAccessibilityIdentifier("circleHitButton");
  for (const ui::Rect& line : {ui::Rect{width / 2 - 0.25, 4.5, 0.5, 35}, ui::Rect{0, 43.5, width, 0.5},
                               ui::Rect{0, 87.5, width, 0.5}}) {
    auto view = ui::View::create(line);
    view->setBackgroundColor(coverHex("dfdfdf"));
    strip->addSubview(view);
  }
  auto title = coverLabel("圈子排行 本周排行", 12, "666666");
  title->sizeToFit();
  title->setFrame({12, 45, title->frame().width(), 44});
  title->setUserInteractionEnabled(true);
  const auto rankDetail = _actions.rankDetail;
  title->addGestureRecognizer(ui::TapGestureRecognizer::create([rankDetail](ui::GestureRecognizer&) {
    if (rankDetail) rankDetail();
  }));
  strip->addSubview(title);
  // An empty rank counts as first place and large ones are capped: an empty text gives NO.1, "99"
  // gives NO.99 and "100" gives NO.99+.
  std::string rank = state.rank.empty() ? "1" : state.rank;
  if (foundation::integerValue(foundation::Value(rank)) >= 100) rank = "99+";
  _rankLabel = coverLabel("NO." + rank, 12, "ffc107");
  _rankLabel->setAccessibilityIdentifier("circleRank");
  _rankLabel->setFont(graphics::Font::systemFont(12, graphics::FontWeight::bold));
  _rankLabel->sizeToFit();
  _rankLabel->setFrame({title->frame().maxX() + 4, title->frame().midY() - _rankLabel->frame().height() / 2,
                        _rankLabel->frame().width(), _rankLabel->frame().height()});
  strip->addSubview(_rankLabel);
  auto examine = ZYButton::create({width - 12 - 50, title->frame().midY() - 6, 50, 12});
  examine->setAccessibilityIdentifier("circleRankDetail");
  examine->setType(3);
  examine->setGap(12);
  examine->setImageWidthToHeightRatio(0.667);
  examine->setTitle(std::string("查看"));
  examine->titleLabel()->setFont(graphics::Font::systemFont(10));
  examine->setTitleColor(coverHex("999999"));
  examine->setImage(graphics::Image::named("icon_plaza_more"));
  examine->setEnlargeEdgeWithTop(5, 5, 5, 200);
  examine->addTarget(ui::ControlEvents::touchUpInside, runs(_actions.rankDetail));
  strip->addSubview(examine);
}

// The left edge is read before sizeToFit and put back after it, so it holds whatever sizeToFit
// does to the origin. The text is rebuilt whole, prefix included, which also gives a number to a
// label built without one.
void PlazaPersonPageCover::setMemberCount(std::uint64_t count) {
  _memberLabel->setText("成员 " + std::to_string(count));
  const double left = _memberLabel->frame().x();
  _memberLabel->sizeToFit();
  _memberLabel->setFrame({left, _memberLabel->frame().y(), _memberLabel->frame().width(), _memberLabel->frame().height()});
}

void PlazaPersonPageCover::setPostCount(std::uint64_t count) {
  _postLabel->setText("帖子 " + std::to_string(count));
  const double left = _postLabel->frame().x();
  _postLabel->sizeToFit();
  _postLabel->setFrame({left, _postLabel->frame().y(), _postLabel->frame().width(), _postLabel->frame().height()});
}

// The selection is set first because styleJoinButton reads it.
void PlazaPersonPageCover::setJoined(bool joined) {
  _joinButton->setSelected(joined);
  styleJoinButton();
}

// buildStrip has already set title, colour and image for the selected state, so the flag is all
// that changes. The page reads it back to refuse a second sign-in.
void PlazaPersonPageCover::setSignedIn(bool signedIn) { _signButton->setSelected(signedIn); }
