// What the account screens share: their simple form look (white input rows
// on the "f6f6f6" background, the yellow "ffc107" main button, grey text
// buttons), toasts, the waiting HUD and the network check.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/My/LoginFlowScreen.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextInput.h"

namespace ui {
class TextField;
}

class AccountScreenSupport {
 public:
  static constexpr double kSideMargin = 15;
  static constexpr double kRowHeight = 45;
  static constexpr double kButtonHeight = 40;
  static constexpr const char* kNetworkFailureText = "网络连接失败，请检查网络设置";

  // The form starts below the navigation bar.
  static void layOutBelowBars(ui::ViewController& screen);

  // A white row across the parent at y holding a text field; returns the field.
  static std::shared_ptr<ui::TextField> addInputRow(const std::shared_ptr<ui::View>& parent, double y,
                                                    const std::string& placeholder, const std::string& identifier,
                                                    ui::KeyboardType keyboard = ui::KeyboardType::defaultType,
                                                    bool secure = false);
  // The yellow button across the parent at y.
  static std::shared_ptr<ui::Button> addMainButton(const std::shared_ptr<ui::View>& parent, double y,
                                                   const std::string& title, const std::string& identifier);
  // A grey text button.
  static std::shared_ptr<ui::Button> addTextButton(const std::shared_ptr<ui::View>& parent, const ui::Rect& frame,
                                                   const std::string& title, const std::string& identifier);
  // A grey note across the parent at y.
  static std::shared_ptr<ui::Label> addNoteLabel(const std::shared_ptr<ui::View>& parent, double y,
                                                 const std::string& text);

  // A short toast near the bottom of the screen's view, for a second.
  static void showMessage(ui::ViewController& screen, const std::string& text);
  // A short toast on the key window, for a screen that is closing.
  static void showWindowMessage(const std::string& text);
  // The dimmed waiting HUD over the screen's view.
  static void showWaiting(ui::ViewController& screen);
  static void hideWaiting(ui::ViewController& screen);

  // Goes back to the screen below this one (closing every screen pushed
  // above it), or dismisses it when it was presented.
  static void closeScreen(ui::ViewController& screen);
  // Goes back to the first screen below this one that is not a screen of
  // the login flow (or dismisses the stack when there is none).
  static void closeAccountScreens(ui::ViewController& screen);

  // False only when reachability says the network is not reachable.
  static bool isNetworkReachable();
  // Network check before a request: the failure toast when offline.
  static bool checkNetwork(ui::ViewController& screen);

  // Form checks before a request; each shows its toast and answers false
  // when the value is not usable.
  static bool checkAccountAndPassword(ui::ViewController& screen, const std::string& account,
                                      const std::string& password);
  static bool checkPhoneAndCode(ui::ViewController& screen, const std::string& mobile, const std::string& code);
  static bool checkPassword(ui::ViewController& screen, const std::string& password);
  // A request that failed in transport: the screen stops waiting and shows
  // the network failure toast.
  static void requestFailed(ui::ViewController& screen, bool& sending);
  // A request that was answered: the screen stops waiting; a refusal shows
  // the reply's "msg" (or failureText) and answers false.
  static bool requestAnswered(ui::ViewController& screen, bool& sending, const foundation::Value& reply,
                              const std::string& failureText);

  // The text without blanks and line breaks at both ends.
  static std::string trimmed(std::string_view text);
  // The reply's "msg", or fallback when it has none.
  static std::string replyMessage(const foundation::Value& reply, const std::string& fallback);
  // Whether the reply's "code" is 0 (the number or its text).
  static bool isSuccess(const foundation::Value& reply);

  static graphics::Color mainColor();
  static graphics::Color textColor();
  static graphics::Color noteColor();
};
