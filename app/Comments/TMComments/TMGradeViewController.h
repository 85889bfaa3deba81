// The five-star grading pop-up over a screen: "%@人评分" with the average,
// "给作品评个分吧" to grade or "你已经评过分了" once graded, five stars and
// "提交". Closing runs the dismiss handler; each star tap the star handler;
// "提交" the commit handler with the chosen star count, then it closes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class TMGradeViewController : public ui::ViewController {
 public:
  using DismissAction = std::function<void()>;
  using IndexButtonClickAction = std::function<void(unsigned long stars)>;
  using ClickAction = std::function<void(unsigned long stars)>;

  static constexpr const char* kToGradeText = "给作品评个分吧";
  static constexpr const char* kGradedText = "你已经评过分了";

  // gradeType: 0 already graded, 1 to grade. Added over the screen's view.
  static std::shared_ptr<TMGradeViewController> showViewOnTargetViewController(
      const std::shared_ptr<ui::ViewController>& target, unsigned long gradeType, const std::string& gradedPersonNum,
      const std::string& totalGrade, const std::string& myHistoryGrade, DismissAction dismissAction,
      IndexButtonClickAction indexButtonClickAction, ClickAction clilkAction);

  unsigned long gradeType() const { return _gradeType; }
  unsigned long chosenStars() const { return _chosenStars; }
  const std::vector<std::shared_ptr<ui::Button>>& starButtons() const { return _stars; }
  std::shared_ptr<ui::Button> submitButton() const { return _submitButton; }
  std::shared_ptr<ui::Button> closeButton() const { return _closeButton; }

  void viewDidLoad() override;
  void chooseStars(unsigned long stars);
  void submit();
  void close();

 protected:
  TMGradeViewController() = default;

 private:
  void remove();

  unsigned long _gradeType = 1;
  std::string _gradedPersonNum;
  std::string _totalGrade;
  std::string _myHistoryGrade;
  unsigned long _chosenStars = 0;
  DismissAction _dismissAction;
  IndexButtonClickAction _indexButtonClickAction;
  ClickAction _clickAction;
  std::vector<std::shared_ptr<ui::Button>> _stars;
  std::shared_ptr<ui::Button> _submitButton;
  std::shared_ptr<ui::Button> _closeButton;
};
