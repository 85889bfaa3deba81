// Account screens driven as a user drives them, against the local stand-in
// server: a window with a navigation stack over a plain first screen, and
// helpers to push a screen, type into a field and tap by accessibility id,
// wait for the server's answer and read the toasts.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/User/UserDataModel.h"
#include "app/My/AccountTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/areas/AccountRequests.h"

namespace accounttest {

class AccountScreenFixture : public AccountFixture {
 protected:
  void SetUp() override {
    devserver::DevServer::Options options;
    options.log = [](std::string_view) {};
    _server = devserver::DevServer::create(options);
    devserver::registerAccountRequests(_server->router());
    ASSERT_TRUE(_server->start());
    MHXfrSettings::shared().setComicBase(_server->comicBase());
    _root = FatherViewController::create("首页");
    _navigation = ui::NavigationController::create(_root);
    _window = ui::testing::makeWindow(_navigation);
  }

  void TearDown() override {
    _window.reset();
    _server.reset();
  }

  void push(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation->pushViewController(screen, true);
    settle();
  }
  // Lets pushes, pops and fades finish.
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }

  std::shared_ptr<ui::View> find(const std::string& identifier) {
    return ui::testing::findByAccessibilityId(_window, identifier);
  }
  void type(const std::string& identifier, const std::string& text) {
    auto field = find(identifier);
    ASSERT_NE(field, nullptr) << identifier;
    ASSERT_TRUE(ui::testing::focus(field)) << identifier;
    auto* input = dynamic_cast<ui::TextField*>(field.get());
    if (input) input->setText("");
    ASSERT_TRUE(ui::testing::typeText(text)) << identifier;
  }
  std::string textOf(const std::string& identifier) {
    auto* field = dynamic_cast<ui::TextField*>(find(identifier).get());
    return field ? field->text() : std::string("<no field>");
  }
  void tapId(const std::string& identifier) {
    auto view = find(identifier);
    ASSERT_NE(view, nullptr) << identifier;
    EXPECT_TRUE(ui::testing::tap(view)) << identifier;
  }
  // Runs until the server has answered and the app has handled the answer.
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
  // Waits for the stand-in to have taken a request of this script.
  bool waitForCall(const std::string& script, std::size_t count = 1) {
    return waitFor([&] { return _server->calls(script).size() >= count && !_server->lastCall(script).method.empty(); });
  }

  // The text of every HUD and toast on the window.
  bool showsToast(const std::string& text) {
    return ui::testing::isHUDShowingText(_window, text);
  }
  std::shared_ptr<ui::ViewController> topScreen() { return _navigation->topViewController(); }

  static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standardUserDefaults(); }

  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<FatherViewController> _root;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
};

}  // namespace accounttest
