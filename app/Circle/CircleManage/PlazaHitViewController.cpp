/*
 * Builds a dimmed card over the window, spends the user's tickets from it and takes it down again.
 * showHitViewOn fills the fields and then calls prepareShow, because the layout reads _model
 * without a null check. viewDidLoad has layoutSubviews create the views and afterwards scales them
 * for short screens. A press on the use button goes through PlazaTicketSpending, whose handlers
 * write the result into labels kept as fields, and a refreshed model replaces _model so the next
 * press reads its count. Callbacks pair a bare this with a weak pointer, so the buttons and the
 * pending spend do not own the controller.
 */
#include "app/Circle/CircleManage/PlazaHitViewController.h"

#include <utility>

#include "app/Circle/CircleManage/PlazaDailyTaskView.h"
#include "app/Circle/CircleManage/PlazaHitAndTaskModel.h"
#include "app/Circle/CircleManage/PlazaHitTexts.h"
#include "app/Circle/CircleManage/PlazaTicketSpending.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/ZYButton.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// 285 / 2 = 142.5, in the card's own coordinates; views centred on the card take this as their x,
// not the middle of the screen.
constexpr double kPopupCardMiddle = PlazaHitViewController::kCardWidth / 2;

std::shared_ptr<ui::Label> popupLabel(const ui::Rect& frame, const std::string& text, double fontSize,
                                     const char* color, graphics::TextAlignment alignment) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(PlazaHitTexts::color(color));
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

std::shared_ptr<PlazaHitViewController> PlazaHitViewController::showHitViewOn(
    const std::shared_ptr<ui::ViewController>& screen, std::shared_ptr<PlazaHitAndTaskModel> model,
    std::string plazaid, std::function<void()> useButtonBlock, std::function<void()> cancel) {
  // The constructor is protected, which rules out make_shared here. The object must be owned by a
  // shared_ptr before any layout runs, since the button handlers take weak_from_this().
  auto popup = std::shared_ptr<PlazaHitViewController>(new PlazaHitViewController());
  popup->_handleVC = screen;
  popup->_plazaid = std::move(plazaid);
  // A null model is replaced by one built from an empty object, so the layout and the use button
  // can dereference _model without checking it.
  popup->_model = model ? std::move(model) : PlazaHitAndTaskModel::initDataWithDic(foundation::Value::object());
  // Empty blocks leave the fields empty, and both callers test the field before calling it,
  // because calling an empty std::function throws.
  if (useButtonBlock) popup->_useButtonlBlock = std::move(useButtonBlock);
  if (cancel) popup->_cancelBlock = std::move(cancel);
  popup->prepareShow();
  return popup;
}

void PlazaHitViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::black().withAlpha(0.6));
  // layoutSubviews must run before the next line because it also creates _dismissButton. The
  // button goes on the view and not on the card, as it sits above the card's top edge.
  view()->addSubview(layoutSubviews());
  view()->addSubview(_dismissButton);
  fitToSmallScreens();
}

// Does two separate jobs: the window displays the view, and the opening screen becomes the
// controller's parent. If there is no key window, the screen's own window is used; with neither,
// the view is not added. A screen that is null or already gone leaves the pop-up without a parent,
// so then the caller's returned pointer has to keep it alive.
void PlazaHitViewController::prepareShow() {
  view()->setFrame(ui::Screen::mainScreen().bounds());
  auto screen = _handleVC.lock();
  std::shared_ptr<ui::View> window = ui::Application::shared()->keyWindow();
  if (!window && screen) window = screen->view()->window();
  if (window) window->addSubview(view());
  if (screen) {
    // Containment order matters: the child is added first and told of its new parent afterwards.
    // dismissTipsViewController undoes this in the mirrored order.
    screen->addChildViewController(sharedController());
    didMoveToParentViewController(screen.get());
  }
}

// Creates the card from top to bottom, each row placed from the frame of the row above, so a
// changed height or gap moves everything below it. Apart from the close button, positions are in
// card coordinates.
std::shared_ptr<ui::View> PlazaHitViewController::layoutSubviews() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  const double width = screen.width();
  _backgroundView = ui::View::create({0, 0, kCardWidth, kCardHeight});
  _backgroundView->setAccessibilityIdentifier("hitCard");
  _backgroundView->setBackgroundColor(graphics::Color::whiteColor());
  _backgroundView->layer()->setCornerRadius(8);
  // On screens shorter than 667 the card's centre moves down 30, which leaves more room above it
  // for the picture and the close button. At a height of 480 the centre is 270 instead of 240.
  const double lower = screen.height() < 667 ? 30 : 0;
  _backgroundView->setCenter({width / 2, screen.height() / 2 + lower});

  // x is 142.5 - 52.5 = 90 and y is -60, so the picture rises 60 above the card and overlaps it by
  // 12. The card must therefore not clip its subviews.
  _titleImageView = ui::ImageView::create(ui::Rect{kPopupCardMiddle - 52.5, 12 - 72, 105, 72});
  _titleImageView->setImage(graphics::Image::named("icon_hit_zibb"));
  _titleImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _backgroundView->addSubview(_titleImageView);

  // The button is 47 high and starts 47 above the card, so it ends exactly at the card's top edge.
  // On a 375 by 667 screen the card starts at 103.5 and the button at 56.5.
  _dismissButton = ZYButton::create({0.75 * width, _backgroundView->frame().minY() - 47, 22, 47});
  _dismissButton->setAccessibilityIdentifier("hitDismissButton");
  _dismissButton->setImage(graphics::Image::named("icon_dismiss_imageView"));
  _dismissButton->setEnlargeEdgeWithTop(40, 60, 50, 60);
  _dismissButton->addTarget(ui::ControlEvents::touchUpInside,
                            foundation::guard(weak_from_this(), [this](ui::Control&) { dismissTipsViewController(); }));

  _titleLabel = popupLabel({10, 16, width - 20, 20}, "打榜", 15, "333333", graphics::TextAlignment::center);
  // sizeToFit shrinks the label to its text, so it has to be centred again afterwards; only the y
  // of the first frame still counts.
  _titleLabel->sizeToFit();
  _titleLabel->setCenter({kPopupCardMiddle, _titleLabel->center().y});
  _backgroundView->addSubview(_titleLabel);
  _tipsLabel = popupLabel({10, _titleLabel->frame().maxY() + 8, width - 20, 20}, "为喜欢的圈子应援吧", 11, "999999",
                         graphics::TextAlignment::center);
  _tipsLabel->sizeToFit();
  _tipsLabel->setCenter({kPopupCardMiddle, _tipsLabel->center().y});
  _backgroundView->addSubview(_tipsLabel);

  _workPic = ui::ImageView::create(ui::Rect{60, _tipsLabel->frame().maxY() + 12, 50, 50});
  _workPic->setContentMode(ui::ContentMode::scaleAspectFit);
  _workPic->setBackgroundColor(graphics::Color::clear());
  _workPic->setClipsToBounds(true);
  _workPic->layer()->setCornerRadius(25);
  _workPic->layer()->setBorderWidth(0.5);
  _workPic->layer()->setBorderColor(PlazaHitTexts::color("dfdfdf"));
  net::ImageViewLoader::setImageWithURL(_workPic, _model->cdn + _model->headUrl, nullptr);
  _backgroundView->addSubview(_workPic);

  const ui::Rect picture = _workPic->frame();
  // The badge's right edge lies 8 beyond the picture and its centre 15 below the picture's middle:
  // with the picture at 60 to 110, the badge spans 98 to 118. It is added to the card because
  // _workPic clips to its circle and would cut it off.
  auto badge = ui::ImageView::create(ui::Rect{picture.maxX() + 8 - 20, picture.midY() + 15 - 10, 20, 20});
  badge->setImage(graphics::Image::named("icon_plaza_hitRank"));
  badge->setContentMode(ui::ContentMode::scaleAspectFit);
  badge->layer()->setCornerRadius(10);
  _backgroundView->addSubview(badge);
  _hitRankNumLabel = popupLabel(badge->bounds(), _model->rankId, 10, "ffffff", graphics::TextAlignment::center);
  _hitRankNumLabel->setAccessibilityIdentifier("hitRankNumber");
  badge->addSubview(_hitRankNumLabel);

  _workTitleLabel = popupLabel({picture.maxX() + 17, picture.minY() + 5, 130, 20}, _model->circleName, 14, "333333",
                              graphics::TextAlignment::left);
  _backgroundView->addSubview(_workTitleLabel);
  _vitalityLabel = ui::Label::create({picture.maxX() + 17, _workTitleLabel->frame().maxY() + 8, width - 20, 20});
  _vitalityLabel->setFont(graphics::Font::systemFont(12));
  _vitalityLabel->setTextColor(PlazaHitTexts::color(PlazaHitTexts::kTicketColor));
  _vitalityLabel->setAttributedText(PlazaHitTexts::ticketLine("本周Zibb票", _model->ticketNum, 12));
  _backgroundView->addSubview(_vitalityLabel);
  _gapVitalityLabel = popupLabel({0, picture.maxY() + 12, width - 20, 10},
                                PlazaHitTexts::gapText(_model->count, PlazaHitTexts::Spacing::spaced), 9, "999999",
                                graphics::TextAlignment::center);
  _gapVitalityLabel->setCenter({kPopupCardMiddle, _gapVitalityLabel->center().y});
  _backgroundView->addSubview(_gapVitalityLabel);

  // The button takes x from 135 to 215, and addTicketControls works leftwards from there. The
  // helper sets no action, so the target is attached below.
  TicketControls controls = addTicketControls(*_backgroundView, {215 - 80, _gapVitalityLabel->frame().maxY() + 10, 80, 27},
                                              _model->userTicket);
  _useButton = controls.useButton;
  _useButton->setAccessibilityIdentifier("hitUseButton");
  _useButton->addTarget(ui::ControlEvents::touchUpInside,
                        foundation::guard(weak_from_this(), [this](ui::Control&) { useButtonClick(); }));
  _zibbTicketMultiple = controls.ticketCount;
  _zibbTicketPic = controls.ticketPicture;
  const ui::Rect use = _useButton->frame();

  auto hairline = ui::View::create({5, use.maxY() + 10, 275, 0.5});
  hairline->setBackgroundColor(PlazaHitTexts::color("dfdfdf"));
  _backgroundView->addSubview(hairline);
  _dailyTaskView = viewForDailyTaskWithSignStatus(_model->signNum, _model->commentNum, _model->worksNum);
  // The task view comes with its own size; only its origin is changed, to start directly under the
  // hairline.
  _dailyTaskView->setFrame({0, hairline->frame().maxY(), _dailyTaskView->frame().width(), _dailyTaskView->frame().height()});
  _backgroundView->addSubview(_dailyTaskView);
  return _backgroundView;
}

// Lays the row out from right to left, so the count has to be measured before the picture can be
// placed. With the button at 135 and a count 30 wide, the count starts at 135 - 12 - 30 = 93 and
// the picture at 93 - 4 - 34 = 55. Both are centred on the button's height. It is static and keeps
// nothing, which lets PlazaRankDetailVC use the same row on its own card.
PlazaHitViewController::TicketControls PlazaHitViewController::addTicketControls(ui::View& card,
                                                                                 const ui::Rect& buttonFrame,
                                                                                 const std::string& userTicket) {
  TicketControls controls;
  const graphics::Color yellow = PlazaHitTexts::color(PlazaHitTexts::kTicketColor);
  controls.useButton = ui::Button::create(buttonFrame);
  controls.useButton->setBackgroundColor(yellow);
  controls.useButton->layer()->setCornerRadius(5);
  for (const auto state : {ui::ControlState::normal, ui::ControlState::highlighted}) {
    controls.useButton->setTitle(std::string("使用"), state);
    controls.useButton->setTitleColor(graphics::Color::whiteColor(), state);
  }
  controls.useButton->titleLabel()->setFont(graphics::Font::systemFont(13));
  card.addSubview(controls.useButton);

  controls.ticketCount = ui::Label::withText(PlazaHitTexts::heldTicketsText(userTicket));
  controls.ticketCount->setTextColor(yellow);
  controls.ticketCount->setTextAlignment(graphics::TextAlignment::center);
  controls.ticketCount->sizeToFit();
  const ui::Size held = controls.ticketCount->frame().size;
  controls.ticketCount->setFrame(
      {buttonFrame.minX() - 12 - held.width, buttonFrame.midY() - held.height / 2, held.width, held.height});
  card.addSubview(controls.ticketCount);
  controls.ticketPicture = ui::ImageView::create(
      ui::Rect{controls.ticketCount->frame().minX() - 4 - 34, buttonFrame.midY() - 9, 34, 18});
  controls.ticketPicture->setImage(graphics::Image::named("icon_zibb_ticket"));
  controls.ticketPicture->setContentMode(ui::ContentMode::scaleAspectFit);
  controls.ticketPicture->setBackgroundColor(graphics::Color::rgba(1, 1, 0));
  card.addSubview(controls.ticketPicture);
  return controls;
}

std::shared_ptr<PlazaDailyTaskView> PlazaHitViewController::viewForDailyTaskWithSignStatus(
    const std::string& signStatus, const std::string& commentStatus, const std::string& postStatus) {
  PlazaDailyTaskView::Style style;
  style.width = kCardWidth;
  style.height = 238;
  style.countFontSize = 10;
  return PlazaDailyTaskView::create(style, signStatus, commentStatus, postStatus);
}

void PlazaHitViewController::fitToSmallScreens() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  const double height = screen.height();
  if (height >= 667 || height == 550) return;
  const double scale = height > 550 ? 0.9 : 0.8;
  _backgroundView->setTransform(foundation::AffineTransform::scale(scale, scale));
  _dismissButton->setTransform(foundation::AffineTransform::scale(scale, scale));
  // The frames are read after scaling because the button has to meet the card's new top edge. At
  // 320 by 568 the card is centred at 314, so its top moves from 84 to 107 and the button's centre
  // is set half its scaled height above that.
  const ui::Rect button = _dismissButton->frame();
  const double left = height > 550 ? 0.75 * screen.width() : button.minX();
  _dismissButton->setCenter(
      {left + button.width() / 2, _backgroundView->frame().minY() - button.height() / 2});
}

void PlazaHitViewController::useButtonClick() {
  // The block below may close the pop-up and drop its last owner; this reference keeps the object
  // alive for the member reads that follow.
  auto protector = sharedController();
  // The opener's block and the analytics event run on each press, even when there are no tickets
  // to spend.
  if (_useButtonlBlock) _useButtonlBlock();
  const std::string tickets = _model->userTicket;
  const std::string label = "广场_Zibb圈详情_打榜弹窗(使用按钮)";
  AnalyticsEvents::kp_eventPV("event_plaza_circle_details_hit_list_popup_pv",
                              "event_plaza_circle_details_hit_list_popup_uv", foundation::Value{{label, label}});
  // The count is text, so only exactly "0" stops here; other text goes on to the spend.
  if (tickets == "0") {
    UIViewControllerKP_helper::showMessage(*this, PlazaHitTexts::kNoTicketsText);
    return;
  }
  PlazaTicketSpending::Handlers handlers;
  handlers.used = foundation::guard(weak_from_this(), [this](const std::string& spent) {
    UIViewControllerKP_helper::showMessage(*this, PlazaHitTexts::usedText(spent));
    _zibbTicketMultiple->setText("*0");
  });
  handlers.refreshed = foundation::guard(
      weak_from_this(), [this](const std::shared_ptr<PlazaHitAndTaskModel>& model) { showRefreshedModel(model); });
  PlazaTicketSpending::spend(_plazaid, std::move(handlers));
}

// Replaces the model as a whole and rewrites the three labels that depend on the circle's
// standing. The label with the user's own tickets is left to the used handler.
void PlazaHitViewController::showRefreshedModel(const std::shared_ptr<PlazaHitAndTaskModel>& model) {
  _model = model;
  _hitRankNumLabel->setText(_model->rankId);
  _vitalityLabel->setText("本周Zibb票 " + _model->ticketNum);
  _gapVitalityLabel->setText(PlazaHitTexts::gapText(_model->count, PlazaHitTexts::Spacing::spaced));
}

// The cancel block runs first, while the card is still in place. Dropping _backgroundView means
// backgroundView() returns null from then on.
void PlazaHitViewController::dismissTipsViewController() {
  // Leaving the parent can release the last owner in the middle of this method, so a reference is
  // held until it returns.
  auto protector = sharedController();
  if (_cancelBlock) _cancelBlock();
  if (_backgroundView) _backgroundView->removeFromSuperview();
  _backgroundView.reset();
  _dismissButton->removeFromSuperview();
  view()->removeFromSuperview();
  // Skipped when a removal from the parent is already under way, so that it is not started a
  // second time.
  if (!isMovingFromParentViewController()) {
    willMoveToParentViewController(nullptr);
    removeFromParentViewController();
  }
}
