// The My page's table header: the background picture with the avatar,
// nickname, level picture, sign-in and settings buttons, and a white strip
// of three tiles (posts, fans, following) with their counts. The screen
// attaches the taps and feeds the values.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

class AvatarView;

class MineTableViewHeader : public ui::View {
 public:
  static std::shared_ptr<MineTableViewHeader> create(const ui::Rect& frame);

  // The picture "icon_level_<id>".
  void reloadLevelImage(const foundation::Value& levelID);
  // Shown for a status of 0, hidden otherwise.
  void reloadSignInButtonState(const foundation::Value& status);
  // {"count", "type"}: type 0 the posts, 1 the following, 2 the fans.
  void settingNumberWithReturnValue(const foundation::Value& dic);
  // {"worksNum"}: the posts count.
  void settingWorksNumWithReturnValue(const foundation::Value& dic);
  // The count of a type (as above) could not be had: its place says so, and
  // a tap there runs retry, until the count is set.
  void showCountFailure(int type, std::function<void()> retry);
  // Every count reads 0 (nobody logged in).
  void clearCounts();
  // The nickname, with the pill behind it fitted to it.
  void setNickname(const std::string& nickname);

  // The mascot's seven backgrounds and answers, shown in turn when the
  // header's picture is tapped (index 0 to 6).
  static constexpr int kCycleLength = 7;
  static const char* cycleBackground(int index);
  static const char* cycleTip(int index);

  // A count as shown: unchanged below 10000, else in 万.
  static std::string countText(const foundation::Value& count);

  std::shared_ptr<AvatarView> headImageView() const { return _headImageView; }
  std::shared_ptr<ui::ImageView> levelImageView() const { return _levelImageView; }
  std::shared_ptr<ui::ImageView> zibbmeiImageView() const { return _zibbmeiImageView; }
  std::shared_ptr<ui::Label> nickLabel() const { return _nickLabel; }
  std::shared_ptr<ui::Button> signInButton() const { return _signInButton; }
  std::shared_ptr<ui::Button> settingButton() const { return _settingButton; }
  std::shared_ptr<ui::ImageView> worksIV() const { return _worksIV; }
  std::shared_ptr<ui::ImageView> fansIV() const { return _fansIV; }
  std::shared_ptr<ui::ImageView> attentionIV() const { return _attentionIV; }
  std::shared_ptr<ui::Label> worksLabel() const { return _worksLabel; }
  std::shared_ptr<ui::Label> fansLabel() const { return _fansLabel; }
  std::shared_ptr<ui::Label> attentionLabel() const { return _attentionLabel; }

 protected:
  explicit MineTableViewHeader(const ui::Rect& frame);

 private:
  void tableViewHeaderView();
  void addTopPart(double pictureHeight);
  void addCountsStrip(double top);
  std::shared_ptr<ui::Label> countLabel(int type) const;
  std::shared_ptr<ui::Label> addTile(const std::shared_ptr<ui::View>& strip, double left, const char* picture,
                                     const char* title, const char* identifier, std::shared_ptr<ui::ImageView>& tile);

  std::shared_ptr<AvatarView> _headImageView;
  std::shared_ptr<ui::ImageView> _levelImageView;
  std::shared_ptr<ui::ImageView> _zibbmeiImageView;
  std::shared_ptr<ui::View> _nickPill;
  std::shared_ptr<ui::Label> _nickLabel;
  std::shared_ptr<ui::Button> _signInButton;
  std::shared_ptr<ui::Button> _settingButton;
  std::shared_ptr<ui::ImageView> _worksIV;
  std::shared_ptr<ui::ImageView> _fansIV;
  std::shared_ptr<ui::ImageView> _attentionIV;
  std::shared_ptr<ui::Label> _worksLabel;
  std::shared_ptr<ui::Label> _fansLabel;
  std::shared_ptr<ui::Label> _attentionLabel;
};
