/*
 * Builds the row from top to bottom, placing each view below the one before it, and ends by
 * setting the row's own height from the lowest view. A later refresh changes just the avatar image
 * and the name; the lines below stay where they were first put. Taps on the avatar and the reward
 * button go to the delegate through weak handlers.
 */
#include "app/BOOK/KPFooterAuthorView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Sized to the whole text, whatever the label's width was.
void fitAuthorRowLabel(ui::Label& label) { UIViewFrame::setSize(label, label.sizeThatFits({0, 0})); }

}  // namespace

// createSubViews() calls sharedView(), so it runs after a shared pointer owns the row and not in
// the constructor.
std::shared_ptr<KPFooterAuthorView> KPFooterAuthorView::initWithFrame(const ui::Rect& frame, unsigned long status,
                                                                      bool rewardEnable) {
  std::shared_ptr<KPFooterAuthorView> row(new KPFooterAuthorView(frame, status, rewardEnable));
  row->createSubViews();
  return row;
}

KPFooterAuthorView::KPFooterAuthorView(const ui::Rect& frame, unsigned long status, bool rewardEnable)
    : ui::View(frame), _rewardEnable(rewardEnable), _status(status) {}

std::string KPFooterAuthorView::statusText(unsigned long status) {
  switch (status) {
    case 0:
      return kInProgressText;
    case 1:
      return kStoppedText;
    case 2:
      return kFinishedText;
    default:
      return {};
  }
}

void KPFooterAuthorView::createSubViews() {
  const double centerX = bounds().width() / 2;
  // One device pixel in points: at a scale of 2 this is 0.5.
  const double hairline = 1 / ui::Screen::mainScreen().scale();
  // Handlers are held by views that the row itself holds, so they capture it weakly to avoid an
  // ownership cycle.
  std::weak_ptr<KPFooterAuthorView> weak = std::static_pointer_cast<KPFooterAuthorView>(sharedView());

  auto avatar = ui::ImageView::create(graphics::Image::named("icon_author_avatar_placeholder"));
  avatar->setFrame({0, 16, kAvatarSide, kAvatarSide});
  // A radius of half the side, 27.5, turns the square into a circle, and the clipping below cuts
  // the image to it.
  avatar->layer()->setCornerRadius(kAvatarSide / 2);
  avatar->setClipsToBounds(true);
  avatar->layer()->setBorderWidth(hairline);
  avatar->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("cccccc"));
  // The avatar has to accept touches for its tap recognizer to fire.
  avatar->setUserInteractionEnabled(true);
  avatar->setAccessibilityIdentifier("footerAuthorAvatar");
  avatar->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->avatarTapped();
  }));
  UIViewFrame::setCenterX(*avatar, centerX);
  addSubview(avatar);
  _avatarView = avatar;

  // This text stands in until refreshWithAuthorAvatarUrl() supplies the real name.
  auto name = ui::Label::withText("作者");
  name->setFont(graphics::Font::systemFont(13));
  name->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  name->setAccessibilityIdentifier("footerAuthorName");
  // Fitting comes before placing, because centring depends on the label's width and the next line
  // on its height.
  fitAuthorRowLabel(*name);
  UIViewFrame::setTop(*name, avatar->frame().maxY() + 8);
  UIViewFrame::setCenterX(*name, centerX);
  addSubview(name);
  _nameLabel = name;

  auto statusLine = ui::Label::withText(statusText(_status));
  statusLine->setFont(graphics::Font::systemFont(14));
  statusLine->setTextColor(UIColorUtilitys::changeColorToRGB("757575"));
  statusLine->setAccessibilityIdentifier("footerSerialState");
  fitAuthorRowLabel(*statusLine);
  UIViewFrame::setTop(*statusLine, name->frame().maxY() + 16);
  UIViewFrame::setCenterX(*statusLine, centerX);
  addSubview(statusLine);
  _statusLabel = statusLine;

  // Tracks the lowest edge so far. The avatar ends at 71 and the name starts at 79; if the status
  // line ends at 128, the row is 128 high without rewards, and with them the button runs from 144
  // to 184.
  double bottom = statusLine->frame().maxY();
  if (_rewardEnable) {
    auto reward = ui::Button::create({0, 0, 190, 40}, ui::ButtonType::custom);
    reward->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
    reward->layer()->setBorderWidth(hairline);
    reward->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("cccccc"));
    reward->layer()->setCornerRadius(5);
    reward->setClipsToBounds(true);
    reward->setTitle(std::string(kRewardTitle));
    reward->titleLabel()->setFont(graphics::Font::systemFont(15));
    reward->setTitleColor(UIColorUtilitys::changeColorToRGB("5b490b"));
    reward->setAccessibilityIdentifier("footerRewardButton");
    reward->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->rewardBtnHandler(static_cast<ui::Button&>(sender));
    });
    UIViewFrame::setTop(*reward, bottom + 16);
    UIViewFrame::setCenterX(*reward, centerX);
    addSubview(reward);
    _rewardBtn = reward;
    bottom = reward->frame().maxY();
  }
  // Replaces whatever height the caller's frame had, so a container should read the height after
  // creation.
  UIViewFrame::setHeight(*this, bottom);
}

void KPFooterAuthorView::refreshWithAuthorAvatarUrl(const std::optional<std::string>& avatarUrl,
                                                    const std::string& authorNick) {
  auto avatar = avatarView();
  // With no URL the avatar keeps its current image, and the name is still updated.
  if (avatarUrl && avatar) net::ImageViewLoader::setImageWithURL(avatar, *avatarUrl);
  auto name = nameLabel();
  if (!name) return;
  name->setText(authorNick);
  // The new name may be wider or narrower, so the label is fitted again and then centred; the
  // other order would leave it off centre.
  fitAuthorRowLabel(*name);
  if (avatar) UIViewFrame::setCenterX(*name, avatar->center().x);
}

void KPFooterAuthorView::avatarTapped() {
  // Keeps the row alive until the call returns, even if the delegate drops its last other
  // reference while handling the tap.
  auto protector = sharedView();
  if (auto owner = delegate()) owner->avatarViewTapHandler();
}

void KPFooterAuthorView::rewardBtnHandler(ui::Button& button) {
  // Holds the row for the length of the call, as in avatarTapped().
  auto protector = sharedView();
  if (auto owner = delegate()) owner->rewardBtnClikced(button);
}
