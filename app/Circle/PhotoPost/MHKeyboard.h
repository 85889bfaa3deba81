// Keeps the field being edited above the on-screen keyboard: a screen
// registers the view to move; when the keyboard shows, the view slides up
// so the edited field's bottom sits 8 points above the keyboard; when the
// edited field changes while the keyboard stays up, the view re-aims at the
// new field; when it hides, the view goes back to its registered frame. The
// view is held weakly and the subscriptions end with removeRegister or the
// next registration. Main thread only.
#pragma once

#include <algorithm>
#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"

class MHKeyboard {
 public:
  struct MHKeyboardObjects {
    std::weak_ptr<ui::View> observerView;
    std::weak_ptr<ui::View> firstResponderView;
    ui::Rect originalViewFrame;
    ui::Rect keyboardFrame;
    double shiftHeight = 0;
    double keyboardAnimationDutation = 0.25;
    bool isKeyboardShow = false;
    foundation::Subscription showSubscription;
    foundation::Subscription hideSubscription;
    foundation::Subscription responderSubscription;
  };

  static MHKeyboardObjects& objects() {
    static auto* record = new std::unique_ptr<MHKeyboardObjects>();
    if (!*record) *record = std::make_unique<MHKeyboardObjects>();
    return **record;
  }

  static void addRegisterTheViewNeedMHKeyboard(const std::shared_ptr<ui::View>& view) {
    auto& state = objects();
    state.observerView = view;
    state.originalViewFrame = view ? view->frame() : ui::Rect{};
    state.isKeyboardShow = false;
    auto& center = foundation::NotificationCenter::defaultCenter();
    state.showSubscription = center.addObserver(ui::Keyboard::kWillShowNotification, nullptr,
                                                [](const foundation::Notification& note) { keyboardWillShow(note); });
    state.hideSubscription = center.addObserver(ui::Keyboard::kWillHideNotification, nullptr,
                                                [](const foundation::Notification&) { keyboardWillHide(); });
    // Every view about to be edited is reported before the keyboard hears of it.
    state.responderSubscription = ui::Responder::observeWillBecomeFirstResponder([](ui::Responder& responder) {
      if (auto* view = dynamic_cast<ui::View*>(&responder)) changeFirstResponder(view->sharedView());
    });
  }

  static void removeRegisterTheViewNeedMHKeyboard() { objects() = MHKeyboardObjects(); }

  // The view about to be edited; reported only when it lies inside the
  // registered view.
  static void changeFirstResponder(const std::shared_ptr<ui::View>& view) {
    auto& state = objects();
    auto observed = state.observerView.lock();
    if (!observed || !view || !view->isDescendantOf(observed.get())) return;
    if (state.isKeyboardShow) mhNewView(view);
    state.firstResponderView = view;
  }

  static void keyboardWillShow(const foundation::Notification& note) {
    auto& state = objects();
    // The view that took the keyboard is the one being edited.
    if (auto responder = std::dynamic_pointer_cast<ui::View>(ui::Responder::currentFirstResponder())) {
      if (responder != state.firstResponderView.lock()) changeFirstResponder(responder);
    }
    state.keyboardAnimationDutation = ui::Keyboard::animationDuration(note);
    state.keyboardFrame = ui::Keyboard::frameEnd(note);
    state.isKeyboardShow = true;
    mhKeyboardAnimation();
  }

  static void keyboardWillHide() {
    objects().isKeyboardShow = false;
    mhKeyboardAnimation();
  }

  // How far the edited view's bottom lies below the keyboard's top.
  static double amountBelowKeyboard(const ui::View* edited) {
    const auto& state = objects();
    const double keyboardTop = std::max(state.keyboardFrame.x(), state.keyboardFrame.y());
    double editedBottom = state.shiftHeight;
    if (edited) {
      const auto frame = edited->convertRect(edited->bounds(), nullptr);
      editedBottom = frame.maxY() + state.shiftHeight;
    }
    return editedBottom - keyboardTop - state.shiftHeight;
  }

  static void mhKeyboardAnimation() {
    auto& state = objects();
    auto observed = state.observerView.lock();
    if (!observed) return;
    if (!state.isKeyboardShow) {
      moveTo(observed, state.originalViewFrame.y());
      return;
    }
    auto edited = state.firstResponderView.lock();
    const double amount = amountBelowKeyboard(edited.get());
    // Above the keyboard already: the view stays where it is.
    if (amount < 0) return;
    moveTo(observed, observed->frame().y() - amount - 8);
  }

  static void mhNewView(const std::shared_ptr<ui::View>& view) {
    auto& state = objects();
    auto observed = state.observerView.lock();
    if (!observed) return;
    const double amount = amountBelowKeyboard(view.get());
    if (amount >= 0) {
      moveTo(observed, observed->frame().y() - amount);
    } else {
      moveTo(observed, state.originalViewFrame.y());
    }
  }

 private:
  static void moveTo(const std::shared_ptr<ui::View>& observed, double y) {
    auto& state = objects();
    auto target = observed->frame();
    target.origin.y = y;
    std::weak_ptr<ui::View> weak = observed;
    ui::View::animate(
        state.keyboardAnimationDutation, [observed, target] { observed->setFrame(target); },
        [weak](bool) {
          if (auto view = weak.lock()) objects().shiftHeight = -view->frame().y();
        });
  }
};
