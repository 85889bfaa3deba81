/*
 * Builds the header of a vertical comic's detail page: the cover with its texts, an action bar
 * under it, a clear spacer, and later the fans-and-rewards roller, which is placed from the
 * spacer's bottom edge. The texts, the reward button and the roller's visibility come from the
 * book record, while the collect and read buttons start from the local database. A collect tap is
 * handled here through the collection manager, and the button then follows that manager's
 * notification; the other action taps go to the delegate. Construction has two steps, since the
 * subviews and callbacks need a view that a shared pointer already owns.
 */
#include "app/BOOK/BookDetail/VerticalComic/TMBookHeaderView.h"

#include <array>

#include "app/BOOK/BookDetail/VerticalComic/RewardRollingView.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewRXCAGradientLayer.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Shared/Collection/KPCollectManager.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

namespace {

constexpr double kBookHeaderToastSeconds = 1.5;
constexpr double kBookHeaderButtonWidth = 60;

// The rhythms of a running serial by "gx_type" 1 to 10.
constexpr std::array<const char*, 11> kBookHeaderRhythms{
    "", "每周更新", "一周两更", "一周三更", "隔日更新", "工作日更", "每日更新", "一周五更", "一周六更", "一周四更", "一日双更",
};

graphics::Color bookHeaderHex(std::string_view text, double alpha = 1) {
  return UIColorUtilitys::changeColorToRGB(text, alpha);
}

std::shared_ptr<ui::Label> bookHeaderWhiteLabel(const ui::Rect& frame, double fontSize) {
  auto label = ui::Label::create(frame);
  label->setTextColor(bookHeaderHex("ffffff"));
  label->setFont(graphics::Font::systemFont(fontSize));
  return label;
}

}  // namespace

// The setup runs after the shared pointer exists because it calls sharedView() for its weak
// callbacks, which a constructor could not do. The given height is provisional: createHeadView
// replaces it with the height of what it has stacked.
std::shared_ptr<TMBookHeaderView> TMBookHeaderView::create(double height, Value infoDict, std::string bookId) {
  const double width = ui::Screen::mainScreen().bounds().width();
  std::shared_ptr<TMBookHeaderView> view(
      new TMBookHeaderView({0, 0, width, height}, std::move(infoDict), std::move(bookId)));
  view->setup();
  return view;
}

TMBookHeaderView::TMBookHeaderView(const ui::Rect& frame, Value infoDict, std::string bookId)
    : ui::View(frame), _infoDict(std::move(infoDict)), _bookId(std::move(bookId)) {}

void TMBookHeaderView::setup() {
  setBackgroundColor(bookHeaderHex("e6e6e6"));
  createHeadView();
  // Must follow createHeadView, which makes the collect and read buttons that this call
  // dereferences.
  judgeActionButtonsState();
  // The notification centre holds the callback, so it captures the view weakly; a strong capture
  // would let the subscription keep the header alive.
  std::weak_ptr<TMBookHeaderView> weakSelf = std::static_pointer_cast<TMBookHeaderView>(sharedView());
  _collectSubscription = foundation::NotificationCenter::defaultCenter().addObserver(
      KPCollectManager::kCollectionStatusChangedNotification,
      [weakSelf](const foundation::NotificationCenter::Notification& notification) {
        if (auto self = weakSelf.lock()) self->collectedStateChanged(notification.userInfo);
      });
}

// Status "1" is a running serial and its "gx_type" picks the rhythm: 4 gives "隔日更新", while 0 or 11
// falls back to "连载中". The range check also guards the array index, as the table has eleven
// entries with an empty one at 0. A status other than "1" and "2", an empty one included, reads as
// finished.
std::string TMBookHeaderView::updateRhythmText(const Value& infoDict) {
  const std::string status = foundation::stringValue(infoDict, "status_bz");
  if (status == "1") {
    const int type = foundation::intValue(infoDict, "gx_type");
    return type >= 1 && type <= 10 ? kBookHeaderRhythms[static_cast<std::size_t>(type)] : "连载中";
  }
  return status == "2" ? "已停载" : "已完结";
}

void TMBookHeaderView::createHeadView() {
  const double width = ui::Screen::mainScreen().bounds().width();
  // The cover keeps a ratio of 8 to 5: a screen 400 wide gives a cover 250 high, and the texts and
  // the bar are placed from that bottom edge.
  auto cover = ui::ImageView::create(ui::Rect{0, 0, width, width * 5 / 8});
  cover->setTag(kCoverTag);
  cover->setContentMode(ui::ContentMode::scaleAspectFill);
  // Aspect fill lets the picture reach beyond the view's edges; without clipping it would spill
  // over the action bar.
  cover->setClipsToBounds(true);
  cover->setAccessibilityIdentifier("bookCover");
  addSubview(cover);
  net::ImageViewLoader::setImageWithURL(cover, foundation::stringValue(_infoDict, "thumb_2"),
                                        graphics::Image::named("icon_cover_home03"));
  UIImageViewRXCAGradientLayer::cagradientLayerByinputColors(
      *cover, {graphics::Color::rgba(0, 0, 0, 0), graphics::Color::rgba(0, 0, 0, 0.75)}, {0.5}, {1, 0.5}, {1, 1});

  const double coverBottom = cover->frame().maxY();
  buildCoverTexts(coverBottom);
  buildActionBar(coverBottom);

  auto spacer = ui::View::create({0, coverBottom + kActionBarHeight, bounds().width(), kSpacerHeight});
  spacer->setBackgroundColor(graphics::Color::clear());
  addSubview(spacer);
  // Kept because addRewardRollingViewWithFansArray takes the spacer's bottom as the roller's top.
  _liveView = spacer;

  // The header ends where the spacer ends, so its height is cover plus bar plus spacer. The roller
  // comes later and is not counted in it.
  ui::Rect frame = this->frame();
  frame.size.height = spacer->frame().maxY();
  setFrame(frame);
}

// Places two lines of text upwards from the cover's bottom. With the bottom at 250 the title spans
// 197 to 222, and the author and the counts start at 227.
double TMBookHeaderView::buildCoverTexts(double coverBottom) {
  const double width = ui::Screen::mainScreen().bounds().width();

  auto title = bookHeaderWhiteLabel({12, coverBottom - 53, width - 24, 25}, 16);
  const std::string titleText = foundation::StringFormat::format(
      "%@ %.1f", {Value(foundation::stringValue(_infoDict, "title")), Value(foundation::floatValue(_infoDict, "average_score"))});
  title->setText(titleText);
  graphics::TextAttributes plain;
  plain.font = graphics::Font::systemFont(16);
  plain.foregroundColor = bookHeaderHex("ffffff");
  graphics::AttributedString attributed(titleText, plain);
  // The text ends in a "%.1f" score, so its last three characters are the units digit, the point
  // and the tenths. For 8.5 the offset length - 3 hits the 8; for 10.0 it hits the 0 before the
  // point and the 1 stays at 16. The length checks keep the unsigned subtraction from wrapping.
  const std::size_t length = attributed.length();
  // The score's units digit stands out; its tenths stay at 16.
  if (length >= 3) attributed.setFont({length - 3, 1}, graphics::Font::systemFont(17));
  if (length >= 1) attributed.setFont({length - 1, 1}, graphics::Font::systemFont(16));
  title->setAttributedText(attributed);
  title->setAccessibilityIdentifier("bookTitleLine");
  addSubview(title);

  auto author = bookHeaderWhiteLabel({12, title->frame().maxY() + 5, 200, 20}, 13);
  author->setText(foundation::stringValue(_infoDict, "author"));
  author->sizeToFit();
  addSubview(author);

  addSubview(gxLabel(title->frame().midY()));

  // The two counts treat a missing key differently: without "views" the text is a plain "0", while
  // without "hit_num" an empty value still goes through the unit conversion.
  const Value* hits = foundation::find(_infoDict, "hit_num");
  const Value* views = foundation::find(_infoDict, "views");
  const std::string counts = "点击：" + NSStringHelper::unitConversionWithStr(hits ? *hits : Value()) +
                             "   人气：" + (views ? NSStringHelper::unitConversionWithStr(*views) : "0");
  // The counts are measured in the same size 13 font the label uses, so the label can be set to
  // end 12 from the right edge: on a width of 400, a text 150 wide starts at 238. Change both font
  // sizes together or the text no longer fits its frame.
  const double countsWidth =
      graphics::TextMeasure::labelSize(graphics::AttributedString(counts, graphics::TextAttributes().withFont(
                                                                              graphics::Font::systemFont(13))),
                                       0, 1)
          .width;
  auto countsLabel = bookHeaderWhiteLabel({width - countsWidth - 12, author->frame().minY(), countsWidth, 20}, 13);
  countsLabel->setText(counts);
  addSubview(countsLabel);
  return author->frame().maxY();
}

// Lines the rhythm up with the title: half the label's height of 21 is taken from the title's
// centre, so a centre of 209.5 puts the top at 199. The frame given at creation is replaced by
// this one.
std::shared_ptr<ui::Label> TMBookHeaderView::gxLabel(double titleCenterY) {
  auto label = bookHeaderWhiteLabel({0, 13, 60, 21}, 13);
  label->setTextAlignment(graphics::TextAlignment::right);
  label->setText(updateRhythmText(_infoDict));
  label->setFrame({bounds().width() - 12 - 60, titleCenterY - 21.0 / 2, 60, 21});
  label->setAccessibilityIdentifier("updateRhythm");
  return label;
}

void TMBookHeaderView::buildActionBar(double coverBottom) {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto bar = ui::View::create({0, coverBottom, width, kActionBarHeight});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(bar);
  _actionView = bar;

  _collectBtn = createActionButton("收藏", "已收藏", "iconTM_detail_uncollected", "iconTM_detail_collected", "",
                                   kCollectTag);
  _readBtn = createActionButton("开始阅读", "继续阅读", "iconTM_detail_read", "iconTM_detail_read",
                                "iconTM_detail_read", kReadTag);
  auto share = createActionButton("分享", "分享", "iconTM_detail_share", "iconTM_detail_share", "iconTM_detail_share",
                                  kShareTag);
  std::vector<std::shared_ptr<ui::Button>> buttons{_collectBtn, _readBtn, share};
  // Rewards are off for a book whose "get_coin" is "0".
  const bool rewardsOn = foundation::stringValue(_infoDict, "get_coin") != "0";
  if (rewardsOn) {
    buttons.push_back(createActionButton("打赏", "打赏", "iconTM_detail_reward", "iconTM_detail_reward",
                                         "iconTM_detail_reward", kRewardTag));
  }
  const double count = static_cast<double>(buttons.size());
  // Half of the space between two neighbours, so the outer margins are half as wide as the inner
  // spaces. Four buttons on a width of 400 give (400 - 240) / 8 = 20 and start at 20, 120, 220 and
  // 320; without the reward button three share the bar and the gap grows to about 36.7.
  const double gap = (width - count * kBookHeaderButtonWidth) / (2 * count);
  double x = gap;
  for (const auto& button : buttons) {
    button->setFrame({x, 0, kBookHeaderButtonWidth, kActionBarHeight});
    bar->addSubview(button);
    x += kBookHeaderButtonWidth + 2 * gap;
  }
}

// Makes one button of the bar without a frame, which buildActionBar sets once the number of
// buttons is known. The tag matters: actionButtonDidClick and the delegate get just the button and
// tell the actions apart by it.
std::shared_ptr<ui::Button> TMBookHeaderView::createActionButton(const std::string& normalTitle,
                                                                 const std::string& selectedTitle,
                                                                 const std::string& normalImage,
                                                                 const std::string& selectedImage,
                                                                 const std::string& disabledImage, long tag) {
  auto button = ui::Button::create(ui::ButtonType::custom);
  // Image above, title below.
  button->setTitleEdgeInsets({30, -80, 0, -50});
  button->setImageEdgeInsets({0, 10, 20, 0});
  button->titleLabel()->setTextAlignment(graphics::TextAlignment::center);
  button->titleLabel()->setFont(graphics::Font::systemFont(12));
  button->setTitle(normalTitle, ui::ControlState::normal);
  button->setTitle(selectedTitle, ui::ControlState::selected);
  for (ui::ControlState state : {ui::ControlState::normal, ui::ControlState::selected, ui::ControlState::disabled}) {
    button->setTitleColor(bookHeaderHex("666666"), state);
  }
  button->setImage(graphics::Image::named(normalImage), ui::ControlState::normal);
  button->setImage(graphics::Image::named(selectedImage), ui::ControlState::selected);
  // An empty name means no picture of its own for the disabled state, as for the collect button.
  if (!disabledImage.empty()) button->setImage(graphics::Image::named(disabledImage), ui::ControlState::disabled);
  button->setTag(tag);
  // The view owns its buttons, so a strong capture in the tap handler would form a cycle and
  // neither would be freed.
  std::weak_ptr<TMBookHeaderView> weakSelf = std::static_pointer_cast<TMBookHeaderView>(sharedView());
  button->addTarget(ui::ControlEvents::touchUpInside, [weakSelf](ui::Control& sender) {
    if (auto self = weakSelf.lock()) self->actionButtonDidClick(static_cast<ui::Button&>(sender));
  });
  return button;
}

// Sets both buttons from the local database. With a user model present, the stored row must match
// both the book and the user; without one, a row for the book is enough. The read button turns to
// "继续阅读" as soon as this user has a history row for the book.
void TMBookHeaderView::judgeActionButtonsState() {
  DataBase& database = DataBase::sharedDataBase();
  const std::string userid = UserManager::userid();
  bool collected = false;
  if (UserManager::sharedManager().userModel()) {
    const Value row = database.selectDataWithItemBid(_bookId, userid);
    collected = foundation::stringValue(row, "bookid") == _bookId && foundation::stringValue(row, "userid") == userid;
  } else {
    collected = foundation::stringValue(database.selectDataWithItemBid(_bookId), "bookid") == _bookId;
  }
  _collectBtn->setSelected(collected);
  _readBtn->setSelected(!database.selectDataWithHistoryBid(_bookId, userid).empty());
}

void TMBookHeaderView::refreshCollectBtnStatusByHasbeenCollected(bool collected) { _collectBtn->setSelected(collected); }

void TMBookHeaderView::collectedStateChanged(const Value& userInfo) {
  // The notification is posted for whichever book changed, so one about another book must leave
  // this button alone.
  if (foundation::stringValue(userInfo, "bookID") != _bookId) return;
  _collectBtn->setSelected(foundation::boolValue(Value(foundation::stringValue(userInfo, "collected"))));
}

void TMBookHeaderView::actionButtonDidClick(ui::Button& button) {
  // Holds the view until the method returns, since the handler called below may drop the header
  // from the page.
  auto protector = sharedView();
  // Checked before the tag, so offline the read and share buttons also show just the toast and the
  // delegate hears nothing.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    HudHelpers::show(UIViewControllerKP_helper::kOfflineText, kBookHeaderToastSeconds);
    return;
  }
  if (button.tag() == kCollectTag) {
    AnalyticsEvents::kp_eventPV("event_verticalcomic_home_collection_pv", "event_verticalcomic_home_collection_uv",
                                {{"条漫主页_收藏按钮", "条漫主页_收藏按钮"}});
    // The button's selected state is passed on as the present collection state. It is not flipped
    // here; collectedStateChanged does that when the manager's notification arrives.
    KPCollectManager::collectOrCancelCollectWithHandleVC(handleVC(), _bookId, button.isSelected(), _infoDict);
    return;
  }
  if (auto delegate = _delegate.lock()) delegate->tMBookHeaderViewActionButtonDidClick(button);
}

void TMBookHeaderView::addRewardRollingViewWithFansArray(std::vector<Value> fansArray,
                                                         std::vector<std::shared_ptr<AwardListModel>> awardArray,
                                                         std::string totalContribute) {
  // Taking the old roller out first lets the method be called again with new data without stacking
  // a second one.
  if (auto old = _fansView.lock()) old->removeFromSuperview();
  _fansView.reset();

  const double width = ui::Screen::mainScreen().bounds().width();
  const double u = RewardRollingView::avatarSize(width);
  const double top = _liveView->frame().maxY();
  // Both flags must be read before the arrays are moved into the roller below, after which their
  // contents can no longer be relied on.
  const bool hasFans = !fansArray.empty();
  const bool hasRewards = !awardArray.empty();
  // This frame is provisional, as each of the four cases below sets the roller's final one.
  auto roller = RewardRollingView::create({0, top + 9, width, u + 160}, std::move(fansArray), std::move(awardArray),
                                          std::move(totalContribute));
  roller->setBackgroundColor(graphics::Color::whiteColor());
  roller->setAccessibilityIdentifier("rewardRoller");
  addSubview(roller);
  // The member is a weak reference, so it is the superview that keeps the roller alive.
  _fansView = roller;

  const std::string getCoin = foundation::stringValue(_infoDict, "get_coin");
  auto strip = roller->zhanliView();
  auto list = roller->announcementSV();
  auto more = roller->moreBtn();
  // An empty "get_coin" counts as off here, just like "0". The final height depends on the case:
  // with an avatar size of 60 it is 220 for fans and rewards, 110 for fans alone and 140 for
  // rewards alone. With nothing to show the roller is hidden and also 0 high, so its frame takes
  // no room.
  if (getCoin.empty() || getCoin == "0" || (!hasFans && !hasRewards)) {
    roller->setFrame({0, top, width, 0});
    roller->setHidden(true);
  } else if (hasFans && hasRewards) {
    roller->setFrame({0, top, width, u + 160});
    strip->setFrame({0, 35, width, u + 45});
    strip->setHidden(false);
    list->setHidden(false);
    more->setHidden(false);
  } else if (hasFans) {
    roller->setFrame({0, top, width, u + 50});
    strip->setHidden(false);
    // With the list hidden there is nothing below the strip to divide it from. The removal is
    // final for this roller, but the next call creates a fresh one.
    if (auto separator = strip->viewWithTag(RewardRollingView::kStripSeparatorTag)) separator->removeFromSuperview();
    // The empty list would hang below the roller over the page.
    list->setHidden(true);
    more->setHidden(false);
  } else {
    roller->setFrame({0, top, width, 140});
    strip->setHidden(true);
    // The list moves up to 35, the place the strip takes when there are fans as well.
    list->setFrame({0, 35, width, RewardRollingView::kListHeight});
    list->setHidden(false);
    more->setHidden(true);
  }
}

// Climbs from this view through its superviews and returns the first view controller found as a
// next responder. The result is null while no controller stands above the header, for instance
// before it has been added to a page.
std::shared_ptr<ui::ViewController> TMBookHeaderView::viewController() const {
  for (const ui::View* view = this; view; view = view->superview().get()) {
    if (auto controller = std::dynamic_pointer_cast<ui::ViewController>(view->nextResponder())) return controller;
  }
  return nullptr;
}
