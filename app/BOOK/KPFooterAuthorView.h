// The author row at the top of the chapter-end footer: the round avatar, the
// author's name, a line about the book's serial state and, for books that
// take rewards, the button "打赏支持一下". It only draws and forwards taps.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class KPFooterAuthorViewDelegate {
 public:
  virtual ~KPFooterAuthorViewDelegate() = default;
  virtual void rewardBtnClikced(ui::Button& button) = 0;
  virtual void avatarViewTapHandler() = 0;
};

class KPFooterAuthorView : public ui::View {
 public:
  static constexpr const char* kInProgressText = "作者大大正在爆肝赶稿中";
  static constexpr const char* kStoppedText = "作者大大已停载";
  static constexpr const char* kFinishedText = "完结撒花*★,°*:.☆(￣▽￣)/$:*.°★*";
  static constexpr const char* kRewardTitle = "打赏支持一下";
  static constexpr double kAvatarSide = 55;

  // status: 0 serialising, 1 stopped, 2 finished; others show no text.
  // The row has its final height once made.
  static std::shared_ptr<KPFooterAuthorView> initWithFrame(const ui::Rect& frame, unsigned long status,
                                                           bool rewardEnable);
  // The serial-state text of a status; empty for an unknown one.
  static std::string statusText(unsigned long status);

  bool rewardEnable() const { return _rewardEnable; }
  unsigned long status() const { return _status; }
  std::shared_ptr<ui::ImageView> avatarView() const { return _avatarView.lock(); }
  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel.lock(); }
  std::shared_ptr<ui::Label> statusLabel() const { return _statusLabel.lock(); }
  // Only with rewards.
  std::shared_ptr<ui::Button> rewardBtn() const { return _rewardBtn.lock(); }
  std::shared_ptr<KPFooterAuthorViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPFooterAuthorViewDelegate> delegate) { _delegate = std::move(delegate); }

  // Loads the avatar (when a URL is given) and shows the name centred on it.
  void refreshWithAuthorAvatarUrl(const std::optional<std::string>& avatarUrl, const std::string& authorNick);

 protected:
  KPFooterAuthorView(const ui::Rect& frame, unsigned long status, bool rewardEnable);

 private:
  void createSubViews();
  void avatarTapped();
  void rewardBtnHandler(ui::Button& button);

  bool _rewardEnable;
  unsigned long _status;
  std::weak_ptr<ui::ImageView> _avatarView;
  std::weak_ptr<ui::Label> _nameLabel;
  std::weak_ptr<ui::Label> _statusLabel;
  std::weak_ptr<ui::Button> _rewardBtn;
  std::weak_ptr<KPFooterAuthorViewDelegate> _delegate;
};
