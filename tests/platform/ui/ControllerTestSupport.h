// Shared set-up of the controller, window and alert tests: a fresh main loop
// on a manual clock, fresh UI state (application, windows, alerts, HUDs,
// touches, keyboard, device), and controllers that write down every hook
// they get.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

class ControllerTestFixture : public MainLoopFixture {
 private:
  ui::testing::UIStateReset _uiState;
};

using EventLog = std::vector<std::string>;

// A controller that logs "<name>.<hook>" for its life-cycle hooks.
class RecordingController : public ui::ViewController {
 public:
  static std::shared_ptr<RecordingController> create(std::string name, std::shared_ptr<EventLog> log) {
    std::shared_ptr<RecordingController> controller(new RecordingController());
    controller->_name = std::move(name);
    controller->_log = std::move(log);
    return controller;
  }

  void loadView() override {
    write("loadView");
    ViewController::loadView();
  }
  void viewDidLoad() override { write("viewDidLoad"); }
  void viewWillAppear(bool) override { write("willAppear"); }
  void viewDidAppear(bool) override { write("didAppear"); }
  void viewWillDisappear(bool) override { write("willDisappear"); }
  void viewDidDisappear(bool) override { write("didDisappear"); }
  void didReceiveMemoryWarning() override { write("memoryWarning"); }
  void willMoveToParentViewController(ui::ViewController* parent) override {
    write(parent ? "willMoveToParent" : "willMoveToNil");
  }
  void didMoveToParentViewController(ui::ViewController* parent) override {
    ViewController::didMoveToParentViewController(parent);
    write(parent ? "didMoveToParent" : "didMoveToNil");
  }
  bool prefersStatusBarHidden() const override { return statusBarHidden; }
  ui::StatusBarStyle preferredStatusBarStyle() const override { return statusBarStyle; }

  bool statusBarHidden = false;
  ui::StatusBarStyle statusBarStyle = ui::StatusBarStyle::defaultStyle;

 private:
  RecordingController() = default;
  void write(const std::string& hook) {
    if (_log) _log->push_back(_name + "." + hook);
  }

  std::string _name;
  std::shared_ptr<EventLog> _log;
};

// The entries of log that start with prefix, in order.
inline EventLog entriesOf(const EventLog& log, const std::string& prefix) {
  EventLog found;
  for (const auto& entry : log) {
    if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
  }
  return found;
}
