// A user's round avatar with the badge of the user's level under it, as
// comment rows and floor rows show it.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class LevelHeaderView : public ui::View {
 public:
  static std::shared_ptr<LevelHeaderView> create(const ui::Rect& frame = {});

  // {"headURL": avatar URL text, "levelImage": bundle picture of the badge}.
  void showUIByDataDic(const foundation::Value& data);

  const std::shared_ptr<ui::ImageView>& headIV();
  const std::shared_ptr<ui::ImageView>& levelIV();

 protected:
  explicit LevelHeaderView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void showUIHUD();

  std::shared_ptr<ui::ImageView> _headIV;
  std::shared_ptr<ui::ImageView> _levelIV;
};
