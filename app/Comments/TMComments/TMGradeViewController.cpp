/*
 * Shows a rating card over a dimmed full-screen view, either to display an earlier grade or to
 * take a new one. showViewOnTargetViewController stores the blocks and type, attaches the view to
 * a window and the controller to its host, then fills in the texts and lays out again. Star taps
 * record a grade that the submit button passes on. Both the submit and the close button end in
 * dismissTipsViewController, which runs the dismiss block and takes the view and controller out
 * again. Type 0 locks the stars, and type 1 adds the submit button and its own card height.
 */
#include "app/Comments/TMComments/TMGradeViewController.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace {

constexpr long kGradeStarCount = 5;
constexpr double kStarTop = 100;
constexpr double kStarGap = 4;

std::shared_ptr<ui::Label> makeGradeLabel(const char* hex, const graphics::Font& font) {
  auto label = ui::Label::create();
  label->setTextColor(UIColorUtilitys::changeColorToRGB(hex));
  label->setFont(font);
  label->setTextAlignment(graphics::TextAlignment::center);
  return label;
}

// Prefers the application delegate's window and falls back to the key window; the result may still
// be null, which prepareShow checks.
std::shared_ptr<ui::Window> gradeHostWindow() {
  if (auto delegate = ui::Application::shared()->delegate()) {
    if (auto window = delegate->window()) return window;
  }
  return ui::Application::shared()->keyWindow();
}

}  // namespace

std::shared_ptr<TMGradeViewController> TMGradeViewController::showViewOnTargetViewController(
    const std::shared_ptr<ui::ViewController>& target, unsigned long gradeType, const std::string& gradedPersonNum,
    const std::string& totalGrade, const std::string& myHistoryGrade, DismissAction dismissAction,
    IndexButtonClickAction indexButtonClickAction, ClickAction clilkAction) {
  std::shared_ptr<TMGradeViewController> popUp(new TMGradeViewController());
  popUp->_dismissTargetBlock = std::move(dismissAction);
  // The field names run crosswise to their use: _buttonCommitBlock is called on a star tap, and
  // _indexButtonClickBlock on submit with the grade.
  popUp->_buttonCommitBlock = std::move(indexButtonClickAction);
  popUp->_indexButtonClickBlock = std::move(clilkAction);
  popUp->gradedPersonNumLabel()->setText(foundation::StringFormat::format("%@人评分", {gradedPersonNum}));
  // Host and type are stored before prepareShow, which reads both: the type decides the card's
  // height and whether the submit button is built.
  popUp->_handleVC = target;
  popUp->_gradeType = gradeType;
  popUp->prepareShow();
  popUp->totalGradeLabel()->setText(foundation::StringFormat::format("%@", {totalGrade}));
  if (gradeType != 0) {
    popUp->titleLabel()->setText(kToGradeText);
  } else {
    popUp->titleLabel()->setText(kGradedText);
    // Has to follow prepareShow, since the stars do not exist before it. A history of "3" lights
    // stars 1 to 3, and 0 lights none. The earlier grade is only displayed and does not go into
    // _grade.
    popUp->selectStarsUpTo(foundation::intValue(foundation::Value(myHistoryGrade)));
  }
  // The total and the title were set after the first layout, so their labels are measured again
  // here.
  popUp->layoutSubviews();
  return popUp;
}

// The three labels are created on first use, so a text can be set before the card exists.
std::shared_ptr<ui::Label> TMGradeViewController::titleLabel() {
  if (!_titleLabel) _titleLabel = makeGradeLabel("333333", graphics::Font::systemFont(16));
  return _titleLabel;
}

std::shared_ptr<ui::Label> TMGradeViewController::totalGradeLabel() {
  if (!_totalGradeLabel) _totalGradeLabel = makeGradeLabel("ffc107", graphics::Font::named("Helvetica-Bold", 18));
  return _totalGradeLabel;
}

std::shared_ptr<ui::Label> TMGradeViewController::gradedPersonNumLabel() {
  if (!_gradedPersonNumLabel) _gradedPersonNumLabel = makeGradeLabel("aaaaaa", graphics::Font::systemFont(9));
  return _gradedPersonNumLabel;
}

// Finds a star by its tag, 1 to 5, among the card's subviews. Gives null before the card is built
// and after it is dismissed.
std::shared_ptr<ui::Button> TMGradeViewController::starButton(long k) const {
  if (!_backgroundView) return nullptr;
  for (const auto& subview : _backgroundView->subviews()) {
    if (subview->tag() == k) return std::dynamic_pointer_cast<ui::Button>(subview);
  }
  return nullptr;
}

void TMGradeViewController::prepareShow() {
  auto root = view();
  root->setFrame(ui::Screen::mainScreen().bounds());
  root->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  root->setAccessibilityIdentifier("gradePopUp");
  if (auto window = gradeHostWindow()) window->addSubview(root);
  // The host is held weakly, so the pop-up does not keep its page alive. If the host has gone, the
  // view still shows, but without a parent controller.
  if (auto host = _handleVC.lock()) {
    host->addChildViewController(sharedController());
    didMoveToParentViewController(host.get());
  }
  layoutSubviews();
}

void TMGradeViewController::layoutSubviews() {
  auto root = view();
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  const double cardHeight = _gradeType == 1 ? kGradingCardHeight : kCardHeight;
  auto weak = std::weak_ptr<TMGradeViewController>(
      std::static_pointer_cast<TMGradeViewController>(sharedController()));

  // Creation happens once; later calls skip this block and only set frames again, so
  // layoutSubviews may be called repeatedly.
  if (!_backgroundView) {
    _backgroundView = ui::View::create();
    _backgroundView->setBackgroundColor(graphics::Color::whiteColor());
    _backgroundView->layer()->setCornerRadius(10);
    root->addSubview(_backgroundView);

    _titleImageView = ui::ImageView::create(graphics::Image::named("icon_permitPush_tip"));
    _titleImageView->setContentMode(ui::ContentMode::scaleAspectFit);
    _backgroundView->addSubview(_titleImageView);

    _dismissButton = ui::ImageView::create(graphics::Image::named("icon_dismiss_imageView"));
    _dismissButton->setUserInteractionEnabled(true);
    // The tap handlers below use a raw this and rely on the guard's weak reference. A strong one
    // would form a cycle, as the controller owns these views.
    _dismissButton->setAccessibilityIdentifier("gradeClose");
    _dismissButton->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak, [this](ui::GestureRecognizer&) { dismissGradeView(); })));
    root->addSubview(_dismissButton);

    _backgroundView->addSubview(titleLabel());
    _backgroundView->addSubview(totalGradeLabel());
    _backgroundView->addSubview(gradedPersonNumLabel());

    for (long k = 1; k <= kGradeStarCount; ++k) {
      auto star = ui::Button::create(ui::ButtonType::custom);
      star->setImage(graphics::Image::named("star_gray"), ui::ControlState::normal);
      star->setImage(graphics::Image::named("star"), ui::ControlState::selected);
      // The tag doubles as the grade, so indexButtonClickAction can read it straight from the
      // tapped star.
      star->setTag(k);
      star->setAccessibilityIdentifier("gradeStar" + std::to_string(k));
      star->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak, [this](ui::Control& sender) {
                        indexButtonClickAction(static_cast<ui::Button&>(sender));
                      }));
      _backgroundView->addSubview(star);
    }

    if (_gradeType == 1) {
      _commitButton = ui::Button::create(ui::ButtonType::custom);
      _commitButton->setTitle(std::string("提交"));
      _commitButton->setTitleColor(UIColorUtilitys::changeColorToRGB("5d490b"));
      _commitButton->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
      _commitButton->titleLabel()->setFont(graphics::Font::systemFont(13));
      _commitButton->layer()->setCornerRadius(5);
      _commitButton->setAccessibilityIdentifier("gradeSubmit");
      _commitButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak, [this](ui::Control& sender) {
                                 commitButtonClick(static_cast<ui::Button&>(sender));
                               }));
      _backgroundView->addSubview(_commitButton);
    }
  }

  const ui::Rect bounds = root->bounds();
  _backgroundView->setFrame({(bounds.width() - kCardWidth) / 2, (bounds.height() - cardHeight) / 2, kCardWidth,
                             cardHeight});
  // A y of -91 with a height of 91 stands the picture on the card's top edge.
  _titleImageView->setFrame({(kCardWidth - 143) / 2, -91, 143, 91});
  // Measured from the card's frame, so it has to come after that is set. The close button's lower
  // end meets the card's top edge.
  _dismissButton->setFrame({(screenWidth - kCardWidth) / 2 + 232, _backgroundView->frame().minY() - 47, 22, 47});

  double y = 20;
  for (const auto& label : {titleLabel(), totalGradeLabel(), gradedPersonNumLabel()}) {
    // Heights are measured at a width of 143 and stacked from y 20. Heights of 20, 22 and 11 put
    // the labels at 20, 56 and 86, with the last one ending at 97.
    const double height = label->sizeThatFits({143, 1000}).height;
    label->setFrame({(kCardWidth - 143) / 2, y, 143, height});
    y = label->frame().maxY() + (label == _titleLabel ? 16 : 8);
  }

  // The stars sit at 100 unless the labels' line heights reach lower: then
  // just below the graders line, so the stars never cover it.
  const double starTop = std::max(kStarTop, gradedPersonNumLabel()->frame().maxY() + kStarGap);
  for (long k = 1; k <= kGradeStarCount; ++k) {
    auto star = starButton(k);
    // Left edges are 39 apart, from 53.5 to 209.5, which leaves 12 points between stars 27 wide.
    star->setFrame({53.5 + 39.0 * static_cast<double>(k - 1), starTop, 27, 25});
    star->setUserInteractionEnabled(_gradeType != 0);
  }
  // Keeps 20 points free below the button, so its top is at the card's height less 55.
  if (_commitButton) _commitButton->setFrame({(kCardWidth - 190) / 2, cardHeight - 20 - 35, 190, 35});
}

void TMGradeViewController::selectStarsUpTo(long k) {
  for (long j = 1; j <= kGradeStarCount; ++j) {
    // Also clears the stars above k, so a lower grade replaces a higher one; any k above 5 simply
    // lights all five.
    if (auto star = starButton(j)) star->setSelected(j <= k);
  }
}

void TMGradeViewController::indexButtonClickAction(ui::Button& star) {
  auto protector = sharedController();
  // Runs before the choice is applied, so during this call _grade and the stars still hold the
  // previous state. The protector covers a block that releases the controller.
  if (_buttonCommitBlock) _buttonCommitBlock();
  const long k = star.tag();
  selectStarsUpTo(k);
  _grade = static_cast<unsigned long>(k);
  foundation::DebugLog::writef(__FILE__, __LINE__, "第%ld颗星", k);
}

void TMGradeViewController::commitButtonClick(ui::Button& /*button*/) {
  auto protector = sharedController();
  // The grade is delivered first and the dismiss block runs after it, within
  // dismissTipsViewController. The close button leads to the dismiss block alone.
  if (_indexButtonClickBlock) _indexButtonClickBlock(_grade);
  foundation::DebugLog::writef(__FILE__, __LINE__, "被选中的星星:%ld", static_cast<long>(_grade));
  dismissTipsViewController();
}

void TMGradeViewController::dismissGradeView() { dismissTipsViewController(); }

void TMGradeViewController::dismissTipsViewController() {
  // Leaving the parent may drop the last strong reference, so one is held until the method ends.
  auto protector = sharedController();
  // The owner is told while the pop-up is still on screen and attached to its parent.
  if (_dismissTargetBlock) _dismissTargetBlock();
  if (_backgroundView) {
    _backgroundView->removeFromSuperview();
    // Resetting the pointer makes starButton return null from now on and skips this step if
    // dismissal runs again.
    _backgroundView.reset();
  }
  // view() could load a view just to remove it, so this asks first whether one exists.
  if (isViewLoaded()) view()->removeFromSuperview();
  // Skips the removal if it is already under way or there is no parent. The notice with a null
  // parent has to come before the removal itself.
  if (!isMovingFromParentViewController() && parentViewController()) {
    willMoveToParentViewController(nullptr);
    removeFromParentViewController();
  }
}
