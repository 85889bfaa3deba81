// The level card above the daily tasks: the current level's badge, the
// experience bar ("EXP" and "cur/next") while a next level needs experience,
// and the next level's badge with its rewards. Its height follows what it
// shows.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class KPTaskListViewHeaderView : public ui::View {
 public:
  // The key of a level's picture name (a key, not a picture).
  static constexpr const char* kIconImageNameKey = "icon" "_image_name";

  static std::shared_ptr<KPTaskListViewHeaderView> create(const ui::Rect& frame);

  // currentLevel and nextLevel hold their picture name under kIconImageNameKey; nextLevel may hold
  // "reward" (items with "description") and may be null for none.
  void layoutSubviewsWithCurrentLevelInfo(const foundation::Value& currentLevel, long long curExp, long long nextExp,
                                          const foundation::Value& nextLevel);
  void layoutSubviews() override;

  const std::shared_ptr<ui::View>& bgView() const { return _bgView; }

 protected:
  explicit KPTaskListViewHeaderView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void setUpUI();

  foundation::Value _currentLevel;
  foundation::Value _nextLevel;
  long long _curExp = 0;
  long long _nextExp = 0;
  std::shared_ptr<ui::View> _bgView;
};
