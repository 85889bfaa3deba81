// The footer's support bar: a tip line and a row of icon buttons spread with
// equal gaps. Style 0 (the last chapter): collect, comment, share, score.
// Other styles: collect, comment, share and, with rewards, reward. It only
// draws and forwards taps; the footer sets the collect button's state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class KPBRFunctionButton;

class KPBRFunctionViewDelegate {
 public:
  virtual ~KPBRFunctionViewDelegate() = default;
  virtual void shareBtnClicked(ui::Button& button) = 0;
  virtual void collectionBtnClicked(ui::Button& button) = 0;
  virtual void commentBtnClicked(ui::Button& button) = 0;
  virtual void scoreBtnHandler(ui::Button& /*button*/) {}
  virtual void rewardBtnClikced(ui::Button& /*button*/) {}
};

class KPBRFunctionView : public ui::View {
 public:
  static constexpr double kButtonWidth = 40;
  static constexpr double kButtonHeight = 75;
  static constexpr const char* kNotLastTip = "可以用以下方式支持作者哦";
  static constexpr const char* kLastRewardTip = "还可以用以下方式支持哦";
  static constexpr const char* kLastTip = "可以用以下方式支持哦";

  // style: 0 the last chapter's layout, others a chapter before it. The bar
  // has its final height once made.
  static std::shared_ptr<KPBRFunctionView> initWithFrame(const ui::Rect& frame, unsigned long style,
                                                         bool rewardEnable);

  bool rewardEnable() const { return _rewardEnable; }
  unsigned long style() const { return _style; }
  // Made on first read and added to the bar.
  std::shared_ptr<KPBRFunctionButton> collectBtn();
  std::shared_ptr<KPBRFunctionButton> commentBtn();
  std::shared_ptr<KPBRFunctionButton> shareBtn();
  std::shared_ptr<ui::Label> tipLabel();
  std::shared_ptr<KPBRFunctionButton> scoreBtn();
  std::shared_ptr<KPBRFunctionButton> rewardBtn();
  // The buttons on the bar, left to right.
  std::vector<std::shared_ptr<KPBRFunctionButton>> rowButtons() const;
  std::shared_ptr<KPBRFunctionViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPBRFunctionViewDelegate> delegate) { _delegate = std::move(delegate); }

 protected:
  KPBRFunctionView(const ui::Rect& frame, unsigned long style, bool rewardEnable);

 private:
  enum class Action { collect, comment, share, score, reward };
  void createSubViews();
  void layoutLastChapterUI();
  void layoutNotLastChapterUI();
  void layoutRow(const std::vector<std::shared_ptr<KPBRFunctionButton>>& buttons, double gap);
  std::shared_ptr<KPBRFunctionButton> makeButton(const char* icon, const char* title, Action action,
                                                 const char* identifier);
  // The button kept in slot, made on first use.
  std::shared_ptr<KPBRFunctionButton> keptButton(std::weak_ptr<KPBRFunctionButton>& slot, const char* icon,
                                                 const char* title, Action action, const char* identifier);
  void forward(Action action, ui::Button& button);

  bool _rewardEnable;
  unsigned long _style;
  std::weak_ptr<KPBRFunctionButton> _collectBtn;
  std::weak_ptr<KPBRFunctionButton> _commentBtn;
  std::weak_ptr<KPBRFunctionButton> _shareBtn;
  std::weak_ptr<ui::Label> _tipLabel;
  std::weak_ptr<KPBRFunctionButton> _scoreBtn;
  std::weak_ptr<KPBRFunctionButton> _rewardBtn;
  std::weak_ptr<KPBRFunctionViewDelegate> _delegate;
};
