// The full-screen loading view of the comic reader and the material pages:
// a looping three-picture animation with a random sentence under it, an
// optional progress bar and a back button. Still shown 15 s after it was
// made without complete progress, it says "加载失败!点击重新加载", and a tap
// on that message asks the owner to load again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ScrollView.h"

namespace foundation::dispatch {
class TimerSource;
}

class CMAnimationView : public ui::ScrollView {
 public:
  static constexpr double kTimeOut = 15;
  static constexpr double kTrackWidth = 240;
  static constexpr const char* kFailureText = "加载失败!点击重新加载";
  // Follows the server's words of a failure.
  static constexpr const char* kRetryText = "!点击重新加载";

  using BackButtonBlock = std::function<void(ui::Button& button)>;
  // Gets the failure's description (none when there was no error).
  using TimeOutBlock = std::function<void(const std::optional<std::string>& description)>;
  using TapBlock = std::function<void()>;
  using CompleteBlock = std::function<void(bool complete)>;

  // Builds the view and starts the 15-second watchdog.
  static std::shared_ptr<CMAnimationView> create();
  ~CMAnimationView() override;

  // nullptr also hides the back button.
  void setBackButtonBlock(BackButtonBlock block);
  void setTimeOutBlock(TimeOutBlock timeOutBlock, TapBlock tapBlock);

  // Both put the progress fill back to one point.
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const;

  // Shows the bar with progress × 240 points filled; answers YES (and stops
  // the watchdog) from 0.99 on.
  void refreshVithProgress(double progress, const CompleteBlock& compeleteBlock);
  void setContent(const std::string& text);
  // A random sentence of "RandomSentences.plist".
  void resetLabelText();
  // Declares loading failed (owners call it when their request failed), in
  // the server's words when there are some.
  void showTimeOutImageView(const std::optional<std::string>& errorDescription);
  // Hiding stops the animation; showing puts up a new sentence. Owners call
  // it on the loading view itself.
  void setHidden(bool hidden);
  void show() {}

  std::shared_ptr<ui::ImageView> animatingImageView() const { return _animatingImageView.lock(); }
  std::shared_ptr<ui::Label> indicatorLabel() const { return _indicatorLabel.lock(); }
  std::shared_ptr<ui::View> indicatorProgressView() const { return _indicatorProgressView.lock(); }
  std::shared_ptr<ui::View> currentProgressView() const { return _currentProgressView.lock(); }
  std::shared_ptr<ui::Button> indicatorBackBtn() const { return _indicatorBackBtn.lock(); }

 protected:
  CMAnimationView();

 private:
  void build();
  void configTimeOutTimer();
  void cancelTimeOutTimer();
  void setFillWidth(double width);
  void timeOutTap();
  void indicatorBackBtnDidClicked(ui::Button& button);

  std::weak_ptr<ui::ImageView> _animatingImageView;
  std::weak_ptr<ui::Label> _indicatorLabel;
  std::weak_ptr<ui::View> _indicatorProgressView;
  std::weak_ptr<ui::View> _currentProgressView;
  std::weak_ptr<ui::Button> _indicatorBackBtn;
  BackButtonBlock _backButtonBlock;
  TimeOutBlock _timeOutBlock;
  TapBlock _tapBlock;
  std::unique_ptr<foundation::dispatch::TimerSource> _timeOutTimer;
  bool _watchdogMade = false;
};
