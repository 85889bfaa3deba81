// What every screen uses to tell the user about waiting, success, failure
// and a missing network: toasts on the screen or the window, a progress HUD
// turning into a success or error HUD, the screen's dimmed waiting HUD, the
// network and login checks, the full-view network-error picture with
// tap-to-reload, the notification check and the reward after a comic was
// shared. The screen is the first argument. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Forward.h"

namespace ui {
class ProgressHUD;
}

// A screen that loads again after a tap on the network-error picture. Its
// netErrorRefreshRequest calls UIViewControllerKP_helper's first.
class KPNetErrorRefreshing {
 public:
  virtual ~KPNetErrorRefreshing() = default;
  virtual void netErrorRefreshRequest() = 0;
};

class UIViewControllerKP_helper {
 public:
  static constexpr long kErrorImageTag = 9001;
  static constexpr const char* kHudKey = "hud";
  static constexpr const char* kExpLevelKey = "key_ExpLVID";
  static constexpr const char* kOfflineText = "网络连接失败，请检查网络设置";
  static constexpr const char* kLoginFirstText = "请先登录";
  static constexpr const char* kMobileDataText = "正在使用移动网络";
  static constexpr const char* kNotificationsOffText = "检测到您的推送功能未开启，请到设置中打开通知";
  static constexpr const char* kErrorImageText = "您的网络不给力啊亲,请点击重新加载";

  // --- Toasts ---
  // Makes the screen's view visible, then a one-second toast near its bottom.
  static void showMessage(ui::ViewController& screen, const std::string& text);
  // A toast 69 points above the bottom of the screen's view.
  static void showMessage(ui::ViewController& screen, const std::string& text, double seconds);
  // A toast 200 points below the top of the screen's view.
  static void showCenterMessage(ui::ViewController& screen, const std::string& text, double seconds);
  // A toast in the middle of the window that shows the screen.
  static void showCenterWindowMessage(ui::ViewController& screen, const std::string& text, double seconds);

  // --- Progress, then success or error, on the screen's window ---
  static void showMBHudProgressH(ui::ViewController& screen, double progress, const std::string& title);
  static void showMBHudSuccess(ui::ViewController& screen, const std::string& title, const std::string& detail);
  static void showMBHudError(ui::ViewController& screen, const std::string& title, const std::string& detail);

  // --- The screen's waiting HUD on the key window ---
  // Dimmed, it covers the window below the screen's top bar, so the back
  // button stays in reach, and it ends when the screen begins to disappear.
  static void showHUD(ui::ViewController& screen);
  static void hideHUD(ui::ViewController& screen);
  static std::shared_ptr<ui::ProgressHUD> hud(const ui::ViewController& screen);

  // --- Checks ---
  // -1 not yet known, 0 offline, 1 mobile data, 2 Wi-Fi.
  static int getNetWorkStaus();
  // Offline: a toast and false. Online: the login check when asked, else true.
  static bool APIHook(ui::ViewController& screen, bool needLogin);
  // Logged out: a toast, the login screen pushed, false.
  static bool LoginHook(ui::ViewController& screen);
  // The login screen LoginHook pushes, set by the shell (none: only the toast).
  using LoginScreenMaker = std::function<std::shared_ptr<ui::ViewController>()>;
  static void setLoginScreenMaker(LoginScreenMaker maker);
  // True for none and for text that is empty after trimming blanks and line breaks.
  static bool isEmpty(const std::optional<std::string>& text);
  // Whether the user allows notifications; else a toast and false.
  static bool apnsJudgeOpen(ui::ViewController& screen);
  // Offline: a toast. On mobile data: a toast when the app settings ask for
  // the reminder.
  static void showNetWorkCondation(ui::ViewController& screen);
  // Where the mobile-data reminder switch is read; the app settings store
  // sets it when it is made. Until then the reminder is on, the store's default.
  static void setMobileNetworkRemindSource(std::function<bool()> source);

  // --- The network-error picture (tag 9001 on the screen's view) ---
  static void isNetError(ui::ViewController& screen);
  static void isRequestError(ui::ViewController& screen);
  // The picture for a refused or failed reply: its caption is the server's
  // message when it gave one.
  static void isRequestError(ui::ViewController& screen, const std::string& serverMessage);
  // A tap on the picture runs retry when one is given (the picture goes
  // first), else the screen's netErrorRefreshRequest.
  static void createErrorImageView(ui::ViewController& screen, const std::string& caption = kErrorImageText,
                                   std::function<void()> retry = {});
  static bool showsErrorImage(const ui::ViewController& screen);
  // Removes the picture when online.
  static void netErrorRefreshRequest(ui::ViewController& screen);
  static void removeErrorImage(ui::ViewController& screen);

  // Tells the server a comic was shared to platform and shows the reward
  // (task announcement, level toast) that the reply carries.
  static void sharedSuceessPostToGetSocre(ui::ViewController& screen, const std::string& platform,
                                          const std::string& bookID);

 private:
  static void resultHUD(ui::ViewController& screen, const char* picture, const std::string& title,
                        const std::string& detail);
};
