// The cover of a circle page: the blurred picture behind the circle's
// avatar, name, member and post counts and introduction, the join button,
// and the white strip with "签到", "打榜" and the weekly rank line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class ZYButton;
namespace ui {
class Button;
class Label;
}  // namespace ui

class PlazaPersonPageCover : public ui::View {
 public:
  static constexpr double kHeight = 343;

  // What the cover shows. Until the circle's information has come it shows
  // its back button alone: no made-up circle, nothing to join or sign.
  struct State {
    bool loaded = false;
    std::string cdn;
    foundation::Value circleInfo;  // "name", "head", "member_num", "article_num", "introduction"
    bool joined = false;
    bool signedIn = false;
    std::string rank;
    bool moderates = false;
  };
  struct Actions {
    std::function<void()> join;
    std::function<void()> signIn;
    std::function<void()> hit;
    std::function<void()> rankDetail;
    std::function<void()> profile;
    std::function<void()> manage;
    std::function<void()> back;
  };

  static std::shared_ptr<PlazaPersonPageCover> create(const State& state, Actions actions);

  // "成员 %lu" after a join (+1) or leave (-1); the label keeps its left edge.
  void setMemberCount(std::uint64_t count);
  void setPostCount(std::uint64_t count);
  void setJoined(bool joined);
  void setSignedIn(bool signedIn);

  std::shared_ptr<ui::Button> joinButton() const { return _joinButton; }
  std::shared_ptr<ui::Label> memberLabel() const { return _memberLabel; }
  std::shared_ptr<ui::Label> postLabel() const { return _postLabel; }
  std::shared_ptr<ui::Label> rankLabel() const { return _rankLabel; }
  std::shared_ptr<ZYButton> signButton() const { return _signButton; }
  std::shared_ptr<ui::Button> manageButton() const { return _manageButton; }

 protected:
  PlazaPersonPageCover();

 private:
  void build(const State& state);
  void buildStrip(const State& state, double top);
  void styleJoinButton();

  Actions _actions;
  std::shared_ptr<ui::Button> _joinButton;
  std::shared_ptr<ui::Label> _memberLabel;
  std::shared_ptr<ui::Label> _postLabel;
  std::shared_ptr<ui::Label> _rankLabel;
  std::shared_ptr<ZYButton> _signButton;
  std::shared_ptr<ui::Button> _manageButton;
};
