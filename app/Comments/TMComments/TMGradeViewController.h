// The five-star grading pop-up of the chapter-end footers, over the whole
// window: a white card with a picture on its top edge, a close picture, the
// title, the average grade, "%@人评分" and five stars.
//
// gradeType 0: already graded, the stars lit up to the earlier grade and
// read-only. Any other value: the stars take taps; only 1 adds "提交" and a
// taller card. The pop-up sends nothing; it reports through its callbacks:
// a star tap (before the stars change), "提交" (with the grade, then the
// dismiss callback) and the close picture (the dismiss callback only).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

class TMGradeViewController : public ui::ViewController {
 public:
  using DismissAction = std::function<void()>;
  using IndexButtonClickAction = std::function<void()>;
  using ClickAction = std::function<void(unsigned long grade)>;

  static constexpr const char* kToGradeText = "给作品评个分吧";
  static constexpr const char* kGradedText = "你已经评过分了";
  static constexpr double kCardWidth = 290;
  static constexpr double kGradingCardHeight = 202;
  static constexpr double kCardHeight = 142;

  // Shows a new pop-up on the app window as a child of target and returns it.
  static std::shared_ptr<TMGradeViewController> showViewOnTargetViewController(
      const std::shared_ptr<ui::ViewController>& target, unsigned long gradeType, const std::string& gradedPersonNum,
      const std::string& totalGrade, const std::string& myHistoryGrade, DismissAction dismissAction,
      IndexButtonClickAction indexButtonClickAction, ClickAction clilkAction);

  unsigned long gradeType() const { return _gradeType; }
  unsigned long grade() const { return _grade; }
  std::shared_ptr<ui::ViewController> handleVC() const { return _handleVC.lock(); }

  const std::shared_ptr<ui::View>& backgroundView() const { return _backgroundView; }
  const std::shared_ptr<ui::ImageView>& titleImageView() const { return _titleImageView; }
  const std::shared_ptr<ui::ImageView>& dismissButton() const { return _dismissButton; }
  std::shared_ptr<ui::Label> titleLabel();
  std::shared_ptr<ui::Label> totalGradeLabel();
  std::shared_ptr<ui::Label> gradedPersonNumLabel();
  const std::shared_ptr<ui::Button>& commitButton() const { return _commitButton; }
  // Star k (1 to 5) of the card, found by its tag; nullptr once closed.
  std::shared_ptr<ui::Button> starButton(long k) const;

  void indexButtonClickAction(ui::Button& star);
  void commitButtonClick(ui::Button& button);
  void dismissGradeView();

 protected:
  TMGradeViewController() = default;

 private:
  void prepareShow();
  void layoutSubviews();
  void selectStarsUpTo(long k);
  void dismissTipsViewController();

  unsigned long _gradeType = 0;
  unsigned long _grade = 0;
  std::weak_ptr<ui::ViewController> _handleVC;
  DismissAction _dismissTargetBlock;
  IndexButtonClickAction _buttonCommitBlock;
  ClickAction _indexButtonClickBlock;
  std::shared_ptr<ui::View> _backgroundView;
  std::shared_ptr<ui::ImageView> _titleImageView;
  std::shared_ptr<ui::ImageView> _dismissButton;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _totalGradeLabel;
  std::shared_ptr<ui::Label> _gradedPersonNumLabel;
  std::shared_ptr<ui::Button> _commitButton;
};
