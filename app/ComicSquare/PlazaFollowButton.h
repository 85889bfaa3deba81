// The follow button of a theme page (type "0") or a star page (type "1"):
// disabled until the follow status arrives, then follows and unfollows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"

class PlazaFollowButton : public std::enable_shared_from_this<PlazaFollowButton> {
 public:
  static std::shared_ptr<PlazaFollowButton> create(ui::ViewController& screen, std::string type);

  // A new disabled button for the navigation bar.
  std::shared_ptr<ui::Button> makeButton();
  std::shared_ptr<ui::Button> button() const { return _button.lock(); }
  void setTargetID(std::optional<std::string> id) { _targetID = std::move(id); }
  void setUnfollowed(std::function<void()> block) { _unfollowed = std::move(block); }

  // Asks whether the user follows the target.
  void judgeAttention();
  void giveAttentionButtonClick();

 private:
  PlazaFollowButton(ui::ViewController& screen, std::string type);
  void showFollowed(bool followed);

  ui::ViewController& _screen;
  std::string _type;
  std::optional<std::string> _targetID;
  std::weak_ptr<ui::Button> _button;
  std::function<void()> _unfollowed;
};
