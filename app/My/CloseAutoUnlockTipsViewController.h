// The question before auto-unlock of one comic is switched off: a card over
// the whole app window with the comic's title and the discount it loses.
// "确定" runs the confirm block and closes 0.75 s later; "我再想想" closes at
// once. Closing always runs the cancel block first. The pop-up lives as a
// child of the screen that opened it until it has faded out.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Timer.h"

class CloseAutoUnlockTipsViewController : public FatherViewController {
 public:
  using Block = std::function<void()>;

  static constexpr double kConfirmDismissDelay = 0.75;
  static constexpr double kFadeDuration = 0.2;

  // mainTitle may be empty ("关闭自动解锁" then); type is not used.
  static std::shared_ptr<CloseAutoUnlockTipsViewController> showCloseAutoUnlockTipsViewOn(
      const std::shared_ptr<ui::ViewController>& screen, long type, const std::optional<std::string>& mainTitle,
      const std::string& secondaryTitle, const std::string& tips, Block compelte, Block cancel);

  // "你确定要关闭 %@ 的自动解锁吗?", a title of 6 characters or more cut to 5 and "...".
  static std::string questionText(const std::string& secondaryTitle);

  const std::shared_ptr<ui::View>& backgroundView() const { return _backgroundView; }

  void viewDidLoad() override;

 protected:
  CloseAutoUnlockTipsViewController() = default;

 private:
  void fillCard();
  void layoutCard();
  void confirmClicked();
  void dismiss();

  Block _completionBlock;
  Block _cancelBlock;
  std::weak_ptr<ui::ViewController> _handleVC;
  std::string _mainTitle;
  std::string _secondaryTitle;
  std::string _tips;
  bool _dismissing = false;
  foundation::Timer _dismissTimer;
  std::shared_ptr<ui::View> _backgroundView;
  std::shared_ptr<ui::ImageView> _titleImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _confirmCloseLabel;
  std::shared_ptr<ui::Label> _tipDiscountLabel;
  std::shared_ptr<ui::Button> _confirmButton;
  std::shared_ptr<ui::Button> _thinkagainButton;
};
