// Shared set-up of the list, scrolling and text-input tests: a fresh main
// loop on a manual clock, no touches or keyboard left from another test,
// and a 320 x 480 root view to put views in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "testing/MainLoopFixture.h"

class ListTestFixture : public MainLoopFixture {
 protected:
  ListTestFixture() {
    ui::EventDispatcher::shared().reset();
    if (auto responder = ui::Responder::currentFirstResponder()) responder->resignFirstResponder();
    ui::Keyboard::shared().resetForTesting();
    root = ui::View::create({0, 0, 320, 480});
  }
  ~ListTestFixture() override {
    if (auto responder = ui::Responder::currentFirstResponder()) responder->resignFirstResponder();
    ui::EventDispatcher::shared().reset();
    ui::Keyboard::shared().resetForTesting();
  }

  std::shared_ptr<ui::View> root;
};

// Writes down delegate calls by name, in order.
struct CallLog {
  std::vector<std::string> calls;
  void add(std::string call) { calls.push_back(std::move(call)); }
  long count(const std::string& call) const {
    long n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }
  bool has(const std::string& call) const { return count(call) > 0; }
};
