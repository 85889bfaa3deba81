#include "app/Comments/TMComments/TMGradeViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<TMGradeViewController> TMGradeViewController::showViewOnTargetViewController(
    const std::shared_ptr<ui::ViewController>& target, unsigned long gradeType, const std::string& gradedPersonNum,
    const std::string& totalGrade, const std::string& myHistoryGrade, DismissAction dismissAction,
    IndexButtonClickAction indexButtonClickAction, ClickAction clilkAction) {
  std::shared_ptr<TMGradeViewController> popUp(new TMGradeViewController());
  popUp->_gradeType = gradeType;
  popUp->_gradedPersonNum = gradedPersonNum;
  popUp->_totalGrade = totalGrade;
  popUp->_myHistoryGrade = myHistoryGrade;
  popUp->_dismissAction = std::move(dismissAction);
  popUp->_indexButtonClickAction = std::move(indexButtonClickAction);
  popUp->_clickAction = std::move(clilkAction);
  if (target) {
    target->addChildViewController(popUp);
    popUp->view()->setFrame(target->view()->bounds());
    target->view()->addSubview(popUp->view());
    popUp->didMoveToParentViewController(target.get());
  }
  return popUp;
}

void TMGradeViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.4));
  root->setAccessibilityIdentifier("gradePopUp");
  const double width = 280;
  auto card = ui::View::create({0, 0, width, 200});
  card->setBackgroundColor(graphics::Color::whiteColor());
  card->layer()->setCornerRadius(6);
  card->setCenter(root->bounds().center());
  root->addSubview(card);

  std::weak_ptr<TMGradeViewController> weak = std::static_pointer_cast<TMGradeViewController>(sharedController());
  _closeButton = ui::Button::create({width - 34, 6, 28, 28}, ui::ButtonType::custom);
  _closeButton->setTitle(std::string("×"));
  _closeButton->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
  _closeButton->setAccessibilityIdentifier("gradeClose");
  _closeButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->close();
  });
  card->addSubview(_closeButton);

  auto count = ui::Label::create({0, 20, width, 20});
  count->setText(foundation::StringFormat::format("%@人评分", {_gradedPersonNum}) + "  " + _totalGrade);
  count->setFont(graphics::Font::systemFont(13));
  count->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  count->setTextAlignment(graphics::TextAlignment::center);
  card->addSubview(count);

  auto prompt = ui::Label::create({0, 48, width, 22});
  prompt->setText(_gradeType == 0 ? kGradedText : kToGradeText);
  prompt->setFont(graphics::Font::systemFont(15));
  prompt->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  prompt->setTextAlignment(graphics::TextAlignment::center);
  card->addSubview(prompt);

  const unsigned long shown = _gradeType == 0 ? std::strtoul(_myHistoryGrade.c_str(), nullptr, 10) : 0;
  for (unsigned long index = 0; index < 5; ++index) {
    auto star = ui::Button::create({40 + 42.0 * static_cast<double>(index), 84, 32, 32}, ui::ButtonType::custom);
    star->setTitle(std::string("☆"));
    star->setTitle(std::string("★"), ui::ControlState::selected);
    star->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"));
    star->setSelected(index < shown);
    star->setEnabled(_gradeType != 0);
    star->setAccessibilityIdentifier("gradeStar" + std::to_string(index + 1));
    star->addTarget(ui::ControlEvents::touchUpInside, [weak, index](ui::Control&) {
      if (auto self = weak.lock()) self->chooseStars(index + 1);
    });
    card->addSubview(star);
    _stars.push_back(star);
  }

  _submitButton = ui::Button::create({(width - 120) / 2, 140, 120, 36}, ui::ButtonType::custom);
  _submitButton->setTitle(std::string("提交"));
  _submitButton->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _submitButton->setTitleColor(graphics::Color::whiteColor());
  _submitButton->layer()->setCornerRadius(4);
  _submitButton->setAccessibilityIdentifier("gradeSubmit");
  _submitButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->submit();
  });
  card->addSubview(_submitButton);
}

void TMGradeViewController::chooseStars(unsigned long stars) {
  _chosenStars = stars;
  for (std::size_t index = 0; index < _stars.size(); ++index) _stars[index]->setSelected(index < stars);
  if (_indexButtonClickAction) _indexButtonClickAction(stars);
}

void TMGradeViewController::submit() {
  auto protector = sharedController();
  auto action = _clickAction;
  const unsigned long stars = _chosenStars;
  remove();
  if (action) action(stars);
}

void TMGradeViewController::close() {
  auto protector = sharedController();
  auto action = _dismissAction;
  remove();
  if (action) action();
}

void TMGradeViewController::remove() {
  view()->removeFromSuperview();
  removeFromParentViewController();
}
