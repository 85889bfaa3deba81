// A tap on a package tab of the emoticon keyboard.
#pragma once

class TMEmoTabBar;

class TMEmoTabBarDelegate {
 public:
  virtual ~TMEmoTabBarDelegate() = default;
  virtual void emotionTabBarDidSelectIndex(TMEmoTabBar& /*tabBar*/, long /*index*/) {}
};
