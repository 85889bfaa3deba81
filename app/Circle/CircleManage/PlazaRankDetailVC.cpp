/*
 * Shows a circle's weekly standing in a scrolling page: a week card with the ticket row and a
 * strip of contributors, and a daily task card below. loadView makes the scroll view the
 * controller's view, and viewDidLoad makes sure there is a model, asks for the contributors and
 * builds the cards. The strip starts in its empty form; showPreview stores the reply and swaps in
 * a newly built strip. Spending tickets goes through PlazaTicketSpending, whose handlers update
 * labels kept as fields. _myRank and _realRank carry the user's own place from the reply into the
 * building of the strip.
 */
#include "app/Circle/CircleManage/PlazaRankDetailVC.h"

#include <utility>

#include "app/Circle/CircleManage/ContributionPreviewSlots.h"
#include "app/Circle/CircleManage/ContributionViewController.h"
#include "app/Circle/CircleManage/PlazaDailyTaskView.h"
#include "app/Circle/CircleManage/PlazaHitAndTaskModel.h"
#include "app/Circle/CircleManage/PlazaHitTexts.h"
#include "app/Circle/CircleManage/PlazaHitViewController.h"
#include "app/Circle/CircleManage/PlazaTicketSpending.h"
#include "app/Circle/CircleHome/CirclePostListActions.h"
#include "app/Circle/CircleHome/ZibbQuanRankViewController.h"
#include "app/Circle/CircleManage/RuleViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/ZYButton.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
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
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

using foundation::Value;

// Margin on both sides of the page, so cards are 24 narrower than the screen: 351 on a width of
// 375. The week card, the strip and the task card each work out their width from it and line up
// only while they all do.
constexpr double kDetailCardInset = 12;
// The strip's children are centred by hand against this height, so a change here moves them all.
constexpr double kDetailStripHeight = 56;
constexpr double kDetailAvatarSize = 29;

double detailScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// The label gets no frame here; callers must call sizeToFit or setFrame before they place other
// views against it.
std::shared_ptr<ui::Label> detailLabel(const std::string& text, double fontSize, const char* color) {
  auto label = ui::Label::withText(text);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(PlazaHitTexts::color(color));
  return label;
}

}  // namespace

// The handlers take weak_from_this(), which works only while a shared_ptr owns the object, so
// instances should come from here.
std::shared_ptr<PlazaRankDetailVC> PlazaRankDetailVC::create() {
  return std::shared_ptr<PlazaRankDetailVC>(new PlazaRankDetailVC());
}

// The log line marks the release of the controller; a closed screen that does not print it is
// still held by something.
PlazaRankDetailVC::~PlazaRankDetailVC() { foundation::debugLog("PlazaRankDetailVC 控制器释放了*****"); }

// Gives short screens a page taller than themselves so the lower card can be scrolled into view:
// 480 becomes 576, 568 becomes 624.8, and 667 stays 667. The week card ends at 108 + 190 = 298 and
// the task card, asked for at 268 high, starts 10 lower, which also comes to 576.
double PlazaRankDetailVC::contentHeightForScreenHeight(double height) {
  if (height < 560) return height * 1.2;
  if (height > 560 && height < 667) return height * 1.1;
  return height;
}

void PlazaRankDetailVC::loadView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  _scrollView = ui::ScrollView::create(screen);
  _scrollView->setAccessibilityIdentifier("rankDetailScroll");
  _scrollView->setBackgroundColor(graphics::Color::clear());
  // The content is exactly as wide as the screen, so the page has nothing to scroll sideways.
  _scrollView->setContentSize({screen.width(), contentHeightForScreenHeight(screen.height())});
  setView(_scrollView);
}

void PlazaRankDetailVC::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // A screen opened without a model gets one built from an empty object, because layoutSubviews
  // and useButtonClick dereference _model unchecked.
  if (!_model) _model = PlazaHitAndTaskModel::initDataWithDic(Value::object());
  setTitle("排行详情");
  auto rules = ui::Button::create({0, 0, 35, 20});
  rules->setAccessibilityIdentifier("rankDetailRulesButton");
  for (const auto state : {ui::ControlState::normal, ui::ControlState::highlighted}) {
    rules->setTitle(std::string("规则"), state);
    rules->setTitleColor(PlazaHitTexts::color("666666"), state);
  }
  rules->titleLabel()->setFont(graphics::Font::systemFont(14));
  rules->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  rules->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this](ui::Control&) { rightBarButtonClick(); }));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(rules));
  // view() is the scroll view set in loadView, so this grey replaces the clear background given
  // there.
  view()->setBackgroundColor(PlazaHitTexts::color("f3f3f3"));
  contributionRankDetailData();
  layoutSubviews();
}

// Builds the week card from top to bottom, then the task card beneath it. It needs _scrollView
// from loadView and a model that is not null. Rows are placed from the frames of earlier ones, so
// the order of the blocks cannot be changed freely.
void PlazaRankDetailVC::layoutSubviews() {
  const double width = detailScreenWidth();
  const double cardWidth = width - 2 * kDetailCardInset;
  _weekendRankView = ui::View::create({kDetailCardInset, 108, cardWidth, 190});
  _weekendRankView->setAccessibilityIdentifier("rankDetailWeekCard");
  _weekendRankView->setBackgroundColor(graphics::Color::whiteColor());
  _weekendRankView->layer()->setCornerRadius(8);
  _scrollView->addSubview(_weekendRankView);

  // y is 17 - 108 = -91, so the picture rises 91 above the card and overlaps it by 17. With the
  // card at 108 its top is 17 below the start of the page.
  _titleImageView = ui::ImageView::create(ui::Rect{(cardWidth - 157) / 2, 17 - 108, 157, 108});
  _titleImageView->setImage(graphics::Image::named("icon_hit_zibb"));
  _weekendRankView->addSubview(_titleImageView);
  _titleLabel = detailLabel("本周排行", 14, "333333");
  _titleLabel->sizeToFit();
  _titleLabel->setCenter({cardWidth / 2, 12 + _titleLabel->frame().height() / 2});
  _weekendRankView->addSubview(_titleLabel);

  _workPic = ui::ImageView::create(ui::Rect{12, _titleLabel->frame().maxY() + 12, 50, 50});
  _workPic->setClipsToBounds(true);
  _workPic->layer()->setCornerRadius(25);
  _workPic->layer()->setBorderWidth(0.5);
  _workPic->layer()->setBorderColor(PlazaHitTexts::color("dfdfdf"));
  _workPic->layer()->setShadowRadius(5);
  net::ImageViewLoader::setImageWithURL(_workPic, _model->cdn + _model->headUrl,
                                        graphics::Image::named("icon_mine_avatar"));
  _weekendRankView->addSubview(_workPic);
  const ui::Rect picture = _workPic->frame();

  // The badge hangs 8 past the picture's right edge, so it belongs to the card; inside _workPic it
  // would be clipped to the circle.
  auto badge = ui::ImageView::create(ui::Rect{picture.maxX() + 8 - 20, picture.midY() + 15 - 10, 20, 20});
  badge->setImage(graphics::Image::named("icon_plaza_hitRank"));
  badge->setClipsToBounds(true);
  badge->layer()->setCornerRadius(10);
  _weekendRankView->addSubview(badge);
  _hitRankNumLabel = detailLabel(_model->rankId, 10, "ffffff");
  _hitRankNumLabel->setFrame(badge->bounds());
  _hitRankNumLabel->setTextAlignment(graphics::TextAlignment::center);
  badge->addSubview(_hitRankNumLabel);

  // Created before the circle's name because the name's width depends on it. On a 351 wide card
  // this button spans 254 to 339, leaving 12 at the right.
  auto examine = ZYButton::create({cardWidth - 12 - 85, picture.midY() - 6, 85, 12});
  examine->setAccessibilityIdentifier("rankDetailCircleRankButton");
  examine->setType(3);
  examine->setGap(12);
  examine->setImageWidthToHeightRatio(0.667);
  examine->setEnlargeEdgeWithTop(30, 5, 10, 20);
  examine->setTitle(std::string("查看圈子排行"));
  examine->setTitleColor(PlazaHitTexts::color("999999"));
  examine->titleLabel()->setFont(graphics::Font::systemFont(10));
  examine->titleLabel()->setTextAlignment(graphics::TextAlignment::right);
  examine->setImage(graphics::Image::named("icon_plaza_more"));
  examine->setImage(graphics::Image::named("icon_plaza_more"), ui::ControlState::highlighted);
  examine->addTarget(ui::ControlEvents::touchUpInside,
                     foundation::guard(weak_from_this(), [this](ui::Control&) { examineButtonClick(); }));
  _weekendRankView->addSubview(examine);

  const double textLeft = picture.maxX() + 17;
  _workTitleLabel = detailLabel(_model->circleName, 14, "333333");
  // The name stops 4 short of the button: with the text starting at 79, the width is 254 - 4 - 79
  // = 171.
  _workTitleLabel->setFrame({textLeft, picture.minY() + 5, examine->frame().minX() - 4 - textLeft, 16});
  _weekendRankView->addSubview(_workTitleLabel);
  _vitalityLabel = ui::Label::create({textLeft, _workTitleLabel->frame().maxY() + 8, cardWidth - 12 - textLeft, 20});
  _vitalityLabel->setFont(graphics::Font::systemFont(12));
  _vitalityLabel->setTextColor(PlazaHitTexts::color(PlazaHitTexts::kTicketColor));
  _vitalityLabel->setAttributedText(PlazaHitTexts::ticketLine("Zibb票", _model->ticketNum, 12));
  _weekendRankView->addSubview(_vitalityLabel);

  _gapVitalityLabel = detailLabel(PlazaHitTexts::gapText(_model->count, PlazaHitTexts::Spacing::spaced), 12, "999999");
  const double buttonLeft = cardWidth - 12 - 80;
  _gapVitalityLabel->setFrame({picture.minX(), picture.maxY() + 12, buttonLeft - picture.minX(), 20});
  _weekendRankView->addSubview(_gapVitalityLabel);
  // The button is 27 high, so taking 13.5 from the middle of the gap label centres the row on that
  // line.
  const auto controls = PlazaHitViewController::addTicketControls(
      *_weekendRankView, {buttonLeft, _gapVitalityLabel->frame().midY() - 13.5, 80, 27}, _model->userTicket);
  _useButton = controls.useButton;
  _useButton->setAccessibilityIdentifier("rankDetailUseButton");
  _useButton->addTarget(ui::ControlEvents::touchUpInside,
                        foundation::guard(weak_from_this(), [this](ui::Control&) { useButtonClick(); }));
  _zibbTicketMultiple = controls.ticketCount;
  _zibbTicketPic = controls.ticketPicture;
  const ui::Rect use = _useButton->frame();

  // width - 48 is the card's width less 12 on each side, for example 375 - 48 = 327 on a 351 wide
  // card.
  _lineView = ui::View::create({12, use.maxY() + 10, width - 48, 0.5});
  _lineView->setBackgroundColor(PlazaHitTexts::color("dfdfdf"));
  _weekendRankView->addSubview(_lineView);
  // No contributors are known at this point, so the strip is built in its empty form; _lineView
  // has to exist already, as placeContributionView reads its frame.
  _contributionView = contributionViewWithNums({});
  placeContributionView();

  _dailyTaskView = viewForDailyTaskWithSignStatus(_model->signNum, _model->commentNum, _model->worksNum);
  const ui::Rect card = _weekendRankView->frame();
  _dailyTaskView->setFrame({card.minX(), card.maxY() + 10, _dailyTaskView->frame().width(),
                            _dailyTaskView->frame().height()});
  // These two labels belong to the task view; the fields only keep a direct way to reach them.
  _dailyTaskLabel = _dailyTaskView->dailyTaskLabel();
  _sloganLabel = _dailyTaskView->sloganLabel();
  _scrollView->addSubview(_dailyTaskView);
}

// Moves the current strip to just under the line, keeping its size, and adds it to the week card.
// Shared by the first layout and by showPreview so that a replacement lands in the same spot.
void PlazaRankDetailVC::placeContributionView() {
  const ui::Rect strip = _contributionView->frame();
  _contributionView->setFrame({0, _lineView->frame().maxY(), strip.width(), strip.height()});
  _weekendRankView->addSubview(_contributionView);
}

// Returns a detached strip with its origin at zero; placeContributionView positions it. With no
// entries it holds a hint to contribute, otherwise a row of avatars chosen by
// ContributionPreviewSlots. It reads _myRank and _realRank, so these must be set before the call.
std::shared_ptr<ui::View> PlazaRankDetailVC::contributionViewWithNums(const std::vector<Value>& nums) {
  const double width = detailScreenWidth();
  const double stripWidth = width - 2 * kDetailCardInset;
  auto strip = ui::View::create({0, 0, stripWidth, kDetailStripHeight});
  strip->setAccessibilityIdentifier("contributionStrip");
  strip->setBackgroundColor(graphics::Color::whiteColor());
  strip->layer()->setCornerRadius(8);
  auto title = detailLabel("贡献排行", 11, "999999");
  title->sizeToFit();
  title->setFrame({12, (kDetailStripHeight - title->frame().height()) / 2, title->frame().width(), title->frame().height()});
  strip->addSubview(title);

  auto arrow = ZYButton::create({stripWidth - 12 - 8, (kDetailStripHeight - 12) / 2, 8, 12});
  arrow->setAccessibilityIdentifier("contributionMoreButton");
  arrow->setImage(graphics::Image::named("icon_plaza_more"));
  arrow->setImage(graphics::Image::named("icon_plaza_more"), ui::ControlState::highlighted);
  arrow->setImageWidthToHeightRatio(0.667);
  arrow->setEnlargeEdgeWithTop(15, 8, 20, 100);
  // The flag is copied into the handler, so a strip's arrow keeps the behaviour it was built with.
  // Going from the message to the contribution screen takes a new strip, which is why showPreview
  // replaces it and does not edit it.
  const bool hasContributors = !nums.empty();
  arrow->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this, hasContributors](ui::Control&) {
                     if (hasContributors) {
                       CirclePostListActions::pushScreen(*this, ContributionViewController::create());
                     } else {
                       UIViewControllerKP_helper::showMessage(*this, "暂无人贡献");
                     }
                   }));
  strip->addSubview(arrow);

  if (!hasContributors) {
    auto empty = detailLabel("暂无人贡献，快去打榜吧", 11, "999999");
    empty->setTextAlignment(graphics::TextAlignment::right);
    empty->sizeToFit();
    const ui::Size size = empty->frame().size;
    // The text ends 12 left of the arrow; on a 351 wide strip the arrow starts at 331, so the hint
    // ends at 319.
    empty->setFrame({arrow->frame().minX() - 12 - size.width, (kDetailStripHeight - size.height) / 2, size.width, size.height});
    strip->addSubview(empty);
    return strip;
  }
  const auto slots = ContributionPreviewSlots::slots(nums.size(), width, _myRank, _realRank);
  for (std::size_t index = 0; index < slots.size(); ++index) {
    const ContributionPreviewSlots::Slot& slot = slots[index];
    // Avatars are 29 wide and 35 apart, which leaves 6 between neighbours; the third one starts 70
    // after the first.
    const double x = title->frame().maxX() + 22 + 35 * static_cast<double>(index);
    auto avatar = ui::ImageView::create(ui::Rect{x, (kDetailStripHeight - kDetailAvatarSize) / 2, kDetailAvatarSize, kDetailAvatarSize});
    avatar->setAccessibilityIdentifier("contributionSlot" + std::to_string(index));
    avatar->setClipsToBounds(true);
    avatar->setBackgroundColor(graphics::Color::clear());
    avatar->layer()->setCornerRadius(kDetailAvatarSize / 2);
    // The border colour is optional, and a slot without one keeps a plain avatar.
    if (slot.border) {
      avatar->layer()->setBorderWidth(2);
      avatar->layer()->setBorderColor(PlazaHitTexts::color(*slot.border));
    }
    // slot.entry, not index, selects the person, since a slot's position and its entry in nums are
    // separate values. The entry must be below nums.size(), as the vector does not check it.
    net::ImageViewLoader::setImageWithURL(avatar, foundation::stringValue(nums[slot.entry], "head"),
                                          graphics::Image::named("icon_mine_avatar"));
    strip->addSubview(avatar);
    // Only the user's own slot goes on to get the tag below.
    if (!slot.isMine) continue;
    auto mine = detailLabel("我", 8, "ffffff");
    mine->setAccessibilityIdentifier("contributionMine");
    mine->setFrame({0, 0, 32, 12});
    mine->setTextAlignment(graphics::TextAlignment::center);
    mine->setBackgroundColor(PlazaHitTexts::color(ContributionPreviewSlots::kMineColor));
    mine->setClipsToBounds(true);
    mine->layer()->setCornerRadius(6);
    // The tag's centre is at 28 + 14 = 42, so it covers 36 to 48 while the avatar ends at 42.5,
    // overlapping its lower edge by 6.5. At 32 wide it is also broader than the avatar, which
    // clips its contents, so it is added to the strip.
    mine->setCenter({avatar->center().x, kDetailStripHeight / 2 + 14});
    strip->addSubview(mine);
  }
  return strip;
}

// Unlike the pop-up's task list, which sits inside a white card, this one lies directly on the
// grey page, so it asks for a white card of its own and takes the week card's width.
std::shared_ptr<PlazaDailyTaskView> PlazaRankDetailVC::viewForDailyTaskWithSignStatus(
    const std::string& signStatus, const std::string& commentStatus, const std::string& postStatus) {
  PlazaDailyTaskView::Style style;
  style.width = detailScreenWidth() - 2 * kDetailCardInset;
  style.height = 268;
  style.whiteCard = true;
  style.countFontSize = 12;
  return PlazaDailyTaskView::create(style, signStatus, commentStatus, postStatus);
}

// Only a reply with code zero reaches showPreview. Another code or a network error changes nothing
// and shows no message, so the strip stays as it was.
void PlazaRankDetailVC::contributionRankDetailData() {
  MHXfrNetworkAPI::getContributionRankByUseridMapType(
      Value(UserManager::userid()), Value("1"), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (MHXfrReply::isCodeZero(reply)) showPreview(foundation::dictValue(reply, "data"));
                        }),
      [](const net::NetError&) {}, false);
}

// Stores the list and the user's place first and rebuilds the strip last, because the slots are
// worked out from all of them.
void PlazaRankDetailVC::showPreview(const Value& data) {
  const Value& list = foundation::arrayValue(data, "all_rank");
  // The entries are copied into the member, so they outlive the reply they came from.
  _allRankArr.assign(list.begin(), list.end());
  const Value* own = foundation::find(data, "self_rank");
  // Without a self_rank object that has an id, _realRank and _myRank keep their earlier values.
  if (own && own->is_object() && own->contains("id")) {
    _realRank = foundation::intValue(*own, "id");
    _myRank = ContributionPreviewSlots::mySlotForPlace(_realRank, detailScreenWidth());
  }
  // Until layoutSubviews has made the line there is no strip to replace and no frame to place one
  // by, so only the stored values change.
  if (!_lineView) return;
  // The card holds its subviews itself, so reassigning the field alone would leave the old strip
  // in the card under the new one.
  _contributionView->removeFromSuperview();
  _contributionView = contributionViewWithNums(_allRankArr);
  placeContributionView();
}

// Records the press, stops with a message when the ticket text is exactly "0", and otherwise hands
// the spend to PlazaTicketSpending. The handlers use labels made in layoutSubviews, and each holds
// the controller only weakly, so a pending spend does not keep a closed screen alive.
void PlazaRankDetailVC::useButtonClick() {
  const std::string label = "广场_排行详情_使用按钮";
  AnalyticsEvents::kp_eventPV("event_plaza_circle_rank_use_pv", "event_plaza_circle_rank_use_uv",
                              Value{{label, label}});
  if (_model->userTicket == "0") {
    UIViewControllerKP_helper::showMessage(*this, PlazaHitTexts::kNoTicketsText);
    return;
  }
  PlazaTicketSpending::Handlers handlers;
  handlers.used = foundation::guard(weak_from_this(), [this](const std::string& spent) {
    UIViewControllerKP_helper::showMessage(*this, PlazaHitTexts::usedText(spent));
    _zibbTicketMultiple->setText("*0");
  });
  // The new model replaces the old one before the labels are written, so they and the next press
  // of the button read the same data. The label with the user's own tickets is written by the used
  // handler instead.
  handlers.refreshed = foundation::guard(weak_from_this(), [this](const std::shared_ptr<PlazaHitAndTaskModel>& model) {
    _model = model;
    _hitRankNumLabel->setText(_model->rankId);
    _vitalityLabel->setText("Zibb票 " + _model->ticketNum);
    _gapVitalityLabel->setText(PlazaHitTexts::gapText(_model->count, PlazaHitTexts::Spacing::spaced));
  });
  // This screen reports a failed refresh by showing its description; the pop-up sets no such
  // handler.
  handlers.refreshFailed = foundation::guard(weak_from_this(), [this](const std::string& description) {
    UIViewControllerKP_helper::showMessage(*this, description);
  });
  PlazaTicketSpending::spend(_plazaid, std::move(handlers));
}

void PlazaRankDetailVC::examineButtonClick() { openCircleRank(); }

void PlazaRankDetailVC::openCircleRank() {
  CirclePostListActions::pushScreen(*this, ZibbQuanRankViewController::create());
}

void PlazaRankDetailVC::rightBarButtonClick() { CirclePostListActions::pushScreen(*this, RuleViewController::create()); }
