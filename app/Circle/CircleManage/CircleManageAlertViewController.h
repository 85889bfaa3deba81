// The confirmation card of circle moderation: a white card over a dimming
// layer on the app's window, with a title, a question and, for revoking an
// assistant moderator, a warning line, all fixed by the card type. "确定" runs
// the completion block once (later taps do nothing) and closes the card
// 0.3 s later; closing, by either button or the close picture, runs the
// cancel block. The card is a child of the screen that opened it while it
// shows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Dispatch.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class CircleManageAlertViewController : public FatherViewController {
 public:
  static constexpr unsigned long kRevokeAssistant = 0;
  static constexpr unsigned long kLiftBan = 1;
  static constexpr unsigned long kPassApplication = 2;
  static constexpr unsigned long kRefuseApplication = 3;
  static constexpr unsigned long kDeletePost = 4;
  static constexpr unsigned long kDeleteComment = 5;
  static constexpr double kCloseDelay = 0.3;
  static constexpr double kShowDuration = 0.2;
  static constexpr double kCardWidth = 280;
  static constexpr double kCardHeight = 118;
  static constexpr double kCardHeightWithTips = 142;
  static constexpr std::size_t kShownNameLength = 6;

  // Shows the card at once; the caller need not hold it. The main title and
  // the tips are not shown (the type decides every text); the user name
  // fills the question of types 0 to 3. Nil blocks are not stored.
  static std::shared_ptr<CircleManageAlertViewController> showCircleManageAlertViewOn(
      const std::shared_ptr<ui::ViewController>& screen, unsigned long type, const std::string& mainTitle,
      const std::string& username, const std::string& tips, std::function<void()> complete,
      std::function<void()> cancel);

  // The card's texts for a type.
  static std::string titleForType(unsigned long type);
  static std::string questionForType(unsigned long type, const std::string& username);
  static std::string tipsForType(unsigned long type);
  // A name as openers pass it: shorter than six UTF-16 units it stays whole,
  // else its first six followed by "…".
  static std::string shortenedUserName(const std::string& name);

  void prepareShow();
  // Builds and places the card's subviews.
  void layoutSubviews();
  void confirmButtonDidClick();
  // The cancel action: runs the cancel block and closes the card.
  void dismissTipsViewController();
  void dismissVC();

  bool isShowing() const { return _shown; }
  std::shared_ptr<ui::View> backgroundView();
  std::shared_ptr<ui::ImageView> titleImageView();
  std::shared_ptr<ui::ImageView> cancelImageView();
  std::shared_ptr<ui::Label> titleLabel();
  std::shared_ptr<ui::Label> secondaryTitleLabel();
  std::shared_ptr<ui::Label> tipsLabel();
  std::shared_ptr<ui::Button> confirmButton();
  std::shared_ptr<ui::Button> cancelButton();

 private:
  CircleManageAlertViewController() = default;
  void createTipsView();
  std::shared_ptr<ui::Window> hostWindow() const;

  std::function<void()> _completionBlock;
  std::function<void()> _cancelBlock;
  std::shared_ptr<ui::View> _backgroundView;
  std::shared_ptr<ui::ImageView> _titleImageView;
  std::shared_ptr<ui::ImageView> _cancelImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _secondaryTitleLabel;
  std::shared_ptr<ui::Label> _tipsLabel;
  std::shared_ptr<ui::Button> _confirmButton;
  std::shared_ptr<ui::Button> _cancelButton;
  std::weak_ptr<ui::ViewController> _handleVC;
  // Held from showing until closing: the window only holds the view.
  bool _shown = false;
  std::shared_ptr<CircleManageAlertViewController> _showing;
  bool _confirmed = false;
  foundation::dispatch::DelayedBlock _closeAfterConfirm;
};
