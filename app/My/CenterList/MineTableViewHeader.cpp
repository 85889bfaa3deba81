/*
 * Builds the top of the My page: a picture with avatar, level, nickname and buttons, and below it
 * a strip with three counts. create runs tableViewHeaderView, which derives the sizes from the
 * frame's width as fractions of 360 and gives the strip the height that is left. Later calls only
 * change contents, apart from setNickname, which also resizes the label and its pill. A count is
 * either a value or a failure with a retry, and the methods that set a value first end the failure
 * through ReplyStates.
 */
#include "app/My/CenterList/MineTableViewHeader.h"

#include <cmath>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Views/AvatarView.h"
#include "app/General/Views/ReplyStates.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kMineHeaderPillHeight = 25;
constexpr double kMineHeaderPillExtraWidth = 50;
constexpr double kMineHeaderSignInWidth = 47;
const graphics::Color kMineHeaderCountColor = graphics::Color::hex(0xfd6d67);
const graphics::Color kMineHeaderDividerColor = graphics::Color::hex(0xb4b4b4);

// Pictures and tips share one index, so both lists need an entry for each step, seven here. A
// larger kCycleLength would still compile and leave null pointers at the end. The last picture is
// the one addTopPart starts with.
const char* const kMineHeaderBackgrounds[MineTableViewHeader::kCycleLength] = {
    "2_01", "3_01", "4_01", "5_01", "6_01", "7_01", "icon_my_avatar_bg"};
const char* const kMineHeaderTips[MineTableViewHeader::kCycleLength] = {
    "我忍！", "不要动我~好痒~", "再动我生气了！", "其实我不怕痒，嘿嘿！", "怎么会怕痒呢，多么奢侈的感受。",
    "呐，以后可以经常来陪我玩吗？", "真的吗？那么约定好了！"};

}  // namespace

// An index outside the cycle falls back to the first entry: -1 gives "2_01".
const char* MineTableViewHeader::cycleBackground(int index) {
  return kMineHeaderBackgrounds[index >= 0 && index < kCycleLength ? index : 0];
}

const char* MineTableViewHeader::cycleTip(int index) { return kMineHeaderTips[index >= 0 && index < kCycleLength ? index : 0]; }

std::shared_ptr<MineTableViewHeader> MineTableViewHeader::create(const ui::Rect& frame) {
  std::shared_ptr<MineTableViewHeader> header(new MineTableViewHeader(frame));
  header->tableViewHeaderView();
  return header;
}

MineTableViewHeader::MineTableViewHeader(const ui::Rect& frame) : ui::View(frame) {}

void MineTableViewHeader::tableViewHeaderView() {
  const double width = frame().size.width;
  // A width of 360 gives a picture 215 high; the rest of the frame goes to the strip.
  const double pictureHeight = width * 215 / 360;
  addTopPart(pictureHeight);
  addCountsStrip(pictureHeight);
}

void MineTableViewHeader::addTopPart(double pictureHeight) {
  const double width = frame().size.width;
  _zibbmeiImageView = ui::ImageView::create(ui::Rect{0, 0, width, pictureHeight});
  _zibbmeiImageView->setImage(graphics::Image::named("icon_my_avatar_bg"));
  _zibbmeiImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _zibbmeiImageView->setClipsToBounds(true);
  // The buttons and the avatar are subviews of the picture, so it has to accept touches for them
  // to get any.
  _zibbmeiImageView->setUserInteractionEnabled(true);
  _zibbmeiImageView->setAccessibilityIdentifier("my.background");
  addSubview(_zibbmeiImageView);

  _settingButton = ui::Button::create(ui::Rect{width - 14 - 20, 30, 20, 20});
  _settingButton->setImage(graphics::Image::named("icon_mine_setting"));
  UIButtonEnlargeEdge::setEnlargeEdge(*_settingButton, 20);
  _settingButton->setAccessibilityIdentifier("my.setting");
  _settingButton->setAccessibilityLabel("设置");
  _zibbmeiImageView->addSubview(_settingButton);

  const double avatarSide = width * 65 / 360;
  const double avatarTop = pictureHeight - 10 - avatarSide;
  // Starts 30 left of the avatar's right edge and is added before the avatar, which therefore
  // covers its left end. On 360 the avatar spans 10 to 75 and the pill starts at 45. The width is
  // provisional until setNickname.
  _nickPill = ui::View::create(ui::Rect{10 + avatarSide - 30, pictureHeight - 42.5, kMineHeaderPillExtraWidth, kMineHeaderPillHeight});
  _nickPill->setBackgroundColor(graphics::Color::hex(0x000000, 0.7));
  _nickPill->layer()->setCornerRadius(kMineHeaderPillHeight / 2);
  _zibbmeiImageView->addSubview(_nickPill);

  _headImageView = AvatarView::create(ui::Rect{10, avatarTop, avatarSide, avatarSide});
  _headImageView->setImage(graphics::Image::named("icon_mine_avatar"));
  _headImageView->setUserInteractionEnabled(true);
  _headImageView->setAccessibilityIdentifier("my.avatar");
  _zibbmeiImageView->addSubview(_headImageView);

  const double levelWidth = width / 10;
  const double levelHeight = width * 13 / 360;
  // Centred across the avatar, with its middle 5 above the avatar's bottom edge. On 360 it is 36
  // by 13 and starts at 10 + (65 - 36) / 2 = 24.5.
  _levelImageView = ui::ImageView::create(
      ui::Rect{10 + (avatarSide - levelWidth) / 2, avatarTop + avatarSide - 5 - levelHeight / 2, levelWidth, levelHeight});
  _levelImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _levelImageView->setClipsToBounds(true);
  _levelImageView->setAccessibilityIdentifier("my.level");
  _zibbmeiImageView->addSubview(_levelImageView);

  // Has no width until setNickname measures the text.
  _nickLabel = ui::Label::create(ui::Rect{10 + avatarSide + 5, pictureHeight - 42.5, 0, kMineHeaderPillHeight});
  _nickLabel->setFont(graphics::Font::systemFont(15));
  _nickLabel->setTextColor(graphics::Color::whiteColor());
  _nickLabel->setBackgroundColor(graphics::Color::clear());
  _nickLabel->setAccessibilityIdentifier("my.nickname");
  _zibbmeiImageView->addSubview(_nickLabel);

  // Keeps a proportion of 41 to 25, so a width of 47 gives a height of about 28.7.
  const double signInHeight = kMineHeaderSignInWidth * 25 / 41;
  _signInButton = ui::Button::create(
      ui::Rect{width - kMineHeaderSignInWidth, pictureHeight - 7 - signInHeight, kMineHeaderSignInWidth, signInHeight});
  _signInButton->setBackgroundImage(graphics::Image::named("icon_mine_signin"));
  // Stays hidden until reloadSignInButtonState gets a status of 0.
  _signInButton->setHidden(true);
  _signInButton->setAccessibilityIdentifier("my.signin");
  _signInButton->setAccessibilityLabel("签到");
  _zibbmeiImageView->addSubview(_signInButton);
}

void MineTableViewHeader::addCountsStrip(double top) {
  const double width = frame().size.width;
  // Leaves 6 free at the header's bottom, below the strip.
  auto strip = ui::View::create(ui::Rect{0, top, width, frame().size.height - top - 6});
  strip->setBackgroundColor(graphics::Color::whiteColor());
  CALayerShadow::createShadow(*strip->layer());
  addSubview(strip);
  const double unit = width / 360;
  const double tileWidth = 83 * unit;
  // On 360 the tiles are 83 wide and start at 17, 138.5 and 260. The order on screen is works,
  // fans, attention, which differs from the type numbers in countLabel.
  _worksLabel = addTile(strip, 17 * unit, "icon_mine_works", "帖子", "my.works", _worksIV);
  _fansLabel = addTile(strip, (width - tileWidth) / 2, "icon_mine_fans", "粉丝", "my.fans", _fansIV);
  _attentionLabel = addTile(strip, width - 17 * unit - tileWidth, "icon_mine_attention", "关注", "my.attention", _attentionIV);
}

// Adds a picture with a line of title, divider and count below it. The picture goes out through
// tile and the count label is returned, since both are kept as members; the strip alone holds the
// title and the divider.
std::shared_ptr<ui::Label> MineTableViewHeader::addTile(const std::shared_ptr<ui::View>& strip, double left,
                                                        const char* picture, const char* title,
                                                        const char* identifier, std::shared_ptr<ui::ImageView>& tile) {
  const double unit = strip->frame().size.width / 360;
  const double stripHeight = strip->frame().size.height;
  const double tileWidth = 83 * unit;
  // The picture takes the height left after 12 units above it and 29 below, for the gap and the
  // text line. With a unit of 1 and a strip 100 high it is 59 high and the text starts at 12 + 59
  // + 8 = 79. In a strip that is too low it becomes 0 instead of negative.
  const double tileHeight = std::max(0.0, stripHeight - 12 * unit - 29 * unit);
  tile = ui::ImageView::create(ui::Rect{left, 12 * unit, tileWidth, tileHeight});
  tile->setImage(graphics::Image::named(picture));
  tile->setContentMode(ui::ContentMode::scaleAspectFit);
  tile->setClipsToBounds(true);
  tile->setUserInteractionEnabled(true);
  tile->setAccessibilityIdentifier(identifier);
  tile->setAccessibilityLabel(title);
  strip->addSubview(tile);

  const double fontSize = 12;
  const double lineTop = 12 * unit + tileHeight + 8 * unit;
  const double centre = left + tileWidth / 2;
  auto divider = ui::View::create(ui::Rect{centre - 0.5, lineTop, 1, fontSize});
  divider->setBackgroundColor(kMineHeaderDividerColor);
  strip->addSubview(divider);
  // The title ends and the count starts 5 away from the divider, so the two grow outwards from the
  // tile's centre whatever their length.
  auto titleLabel = ui::Label::create(ui::Rect{centre + 0.5 - 6 - 30, lineTop, 30, fontSize});
  titleLabel->setFont(graphics::Font::systemFont(fontSize));
  titleLabel->setTextColor(graphics::Color::black());
  titleLabel->setTextAlignment(graphics::TextAlignment::right);
  titleLabel->setText(title);
  strip->addSubview(titleLabel);
  auto count = ui::Label::create(ui::Rect{centre - 0.5 + 6, lineTop, tileWidth / 2, fontSize});
  count->setFont(graphics::Font::systemFont(fontSize));
  count->setTextColor(kMineHeaderCountColor);
  count->setTextAlignment(graphics::TextAlignment::left);
  // showCountFailure passes this identifier on as the name of the retry, so it has to differ
  // between the tiles.
  count->setAccessibilityIdentifier(std::string(identifier) + ".count");
  strip->addSubview(count);
  return count;
}

void MineTableViewHeader::reloadLevelImage(const foundation::Value& levelID) {
  // The level is part of the image name: 3 gives "icon_level_3".
  _levelImageView->setImage(graphics::Image::named("icon_level_" + foundation::stringValue(levelID)));
}

void MineTableViewHeader::reloadSignInButtonState(const foundation::Value& status) {
  _signInButton->setHidden(foundation::intValue(status) != 0);
}

// Maps the type numbers used by settingNumberWithReturnValue and showCountFailure to labels; for
// an unknown type it returns null, which both callers check.
std::shared_ptr<ui::Label> MineTableViewHeader::countLabel(int type) const {
  switch (type) {
    case 0:
      return _worksLabel;
    case 1:
      return _attentionLabel;
    case 2:
      return _fansLabel;
    default:
      return nullptr;
  }
}

void MineTableViewHeader::settingNumberWithReturnValue(const foundation::Value& dic) {
  auto label = countLabel(foundation::intValue(dic, "type"));
  if (!label) return;
  // Ends a failure shown in the label's place before the number is written.
  ReplyStates::showValue(*label);
  label->setText(countText(foundation::hasKey(dic, "count") ? dic["count"] : foundation::Value()));
}

// Writes the same label as type 0 of settingNumberWithReturnValue, but from the key "worksNum";
// the later of the two calls stands.
void MineTableViewHeader::settingWorksNumWithReturnValue(const foundation::Value& dic) {
  ReplyStates::showValue(*_worksLabel);
  _worksLabel->setText(countText(foundation::hasKey(dic, "worksNum") ? dic["worksNum"] : foundation::Value()));
}

void MineTableViewHeader::showCountFailure(int type, std::function<void()> retry) {
  if (auto label = countLabel(type)) ReplyStates::showValueFailure(*label, std::move(retry), label->accessibilityIdentifier());
}

void MineTableViewHeader::clearCounts() {
  for (const auto& label : {_worksLabel, _fansLabel, _attentionLabel}) {
    // Also ends a failure, so no retry is left behind the zero.
    ReplyStates::showValue(*label);
    label->setText("0");
  }
}

void MineTableViewHeader::setNickname(const std::string& nickname) {
  _nickLabel->setText(nickname);
  // Only the fitted width is kept; height and top are taken from the pill below, so that the text
  // sits in its middle.
  _nickLabel->sizeToFit();
  auto labelFrame = _nickLabel->frame();
  auto pillFrame = _nickPill->frame();
  labelFrame.size.height = pillFrame.size.height;
  labelFrame.origin.y = pillFrame.origin.y;
  _nickLabel->setFrame(labelFrame);
  // The pill begins 35 left of the label, so the extra 50 leaves 15 after the text. A label 60
  // wide gives a pill of 110.
  pillFrame.size.width = labelFrame.size.width + kMineHeaderPillExtraWidth;
  _nickPill->setFrame(pillFrame);
}

std::string MineTableViewHeader::countText(const foundation::Value& count) {
  const std::string text = foundation::stringValue(count);
  const long n = static_cast<long>(foundation::floatValue(count));
  if (n < 10000) return text;
  const double q = static_cast<double>(n) / 10000;
  if (n >= 100000) return foundation::StringFormat::format("%.0f万", {q});
  return foundation::StringFormat::format("%.1f万", {q});
}
