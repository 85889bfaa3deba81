/*
 * Turns a list of actions into panel buttons and a tap back into an action. Setters store their
 * value and call updatePanel, which does nothing until panel() first creates the panel; the panel
 * then takes up all that was set before. A tap goes through chooseAction, which dismisses the
 * controller and runs the handler when that is done. The view is the backdrop, with the panel
 * placed on it again whenever layout or content changes.
 */
#include "platform/ui/AlertController.h"

#include <optional>

#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertBackdrop.h"
#include "platform/ui/AlertPanel.h"
#include "platform/ui/Screen.h"

namespace ui {

std::shared_ptr<AlertController> AlertController::create(std::string title, std::string message,
                                                         AlertControllerStyle style) {
  std::shared_ptr<AlertController> alert(new AlertController(std::move(message), style));
  // Left to create() because setTitle is virtual and would not reach a subclass's override from
  // the constructor.
  alert->setTitle(std::move(title));
  return alert;
}

AlertController::AlertController(std::string message, AlertControllerStyle style)
    : _message(std::move(message)), _style(style) {
  setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
  setModalTransitionStyle(ModalTransitionStyle::crossDissolve);
}

AlertControllerStyle AlertController::shownStyle() const {
  if (foundation::Device::current().interfaceIdiom() == foundation::InterfaceIdiom::Pad) {
    return AlertControllerStyle::alert;
  }
  return _style;
}

void AlertController::setMessage(std::string message) {
  _message = std::move(message);
  updatePanel();
}

void AlertController::setTitle(std::string title) {
  ViewController::setTitle(std::move(title));
  updatePanel();
}

void AlertController::addAction(const std::shared_ptr<AlertAction>& action) {
  if (!action) return;
  _actions.push_back(action);
  updatePanel();
}

void AlertController::setPreferredAction(std::shared_ptr<AlertAction> action) {
  _preferredAction = std::move(action);
  updatePanel();
}

std::shared_ptr<AlertPanel> AlertController::panel() {
  if (!_panel) {
    // The style is settled when the panel is first asked for and does not change later.
    bool alert = shownStyle() == AlertControllerStyle::alert;
    _panel = AlertPanel::create(alert ? AlertPanel::Style::alert : AlertPanel::Style::actionSheet);
    std::weak_ptr<ViewController> weak = sharedController();
    _panel->onButton = foundation::guard(weak, [this](long index) { chooseAction(static_cast<std::size_t>(index)); });
    updatePanel();
  }
  return _panel;
}

void AlertController::updatePanel() {
  if (!_panel) return;
  _panel->setTitle(title());
  _panel->setMessage(_message);
  std::vector<AlertPanel::ButtonEntry> entries;
  std::optional<AlertPanel::ButtonEntry> cancel;
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    const AlertAction& action = *_actions[i];
    AlertPanel::ButtonEntry entry;
    entry.title = action.title();
    // The position in _actions, not in the panel, so a tap finds the right action even after the
    // cancel entry is moved.
    entry.index = static_cast<long>(i);
    entry.enabled = action.isEnabled();
    entry.preferred = _actions[i] == _preferredAction;
    if (action.style() == AlertActionStyle::destructive) entry.style = AlertPanel::ButtonStyle::destructive;
    if (action.style() == AlertActionStyle::cancel) {
      entry.style = AlertPanel::ButtonStyle::cancel;
      // Only the first cancel action is held back for special placing; later ones keep their place
      // in the order.
      if (!cancel) {
        cancel = entry;
        continue;
      }
    }
    entries.push_back(entry);
  }
  if (cancel) {
    bool alert = _panel->style() == AlertPanel::Style::alert;
    // Actions "OK" (0) and "Cancel" (1) become "Cancel", "OK", which puts cancel on the left. With
    // three actions the cancel entry goes to the end instead.
    if (alert && entries.size() == 1) {
      entries.insert(entries.begin(), *cancel);
    } else {
      entries.push_back(*cancel);
    }
  }
  _panel->setButtons(std::move(entries));
  // New text or buttons change the panel's size, so its frame must be worked out again.
  if (isViewLoaded()) placePanel();
}

void AlertController::chooseAction(std::size_t index) {
  // _chosen lets one tap through per appearance, so a second tap during the fade cannot run
  // another handler. A negative index from the panel has become a huge unsigned one and fails the
  // range check.
  if (_chosen || index >= _actions.size() || !_actions[index]->isEnabled()) return;
  auto protector = sharedController();
  _chosen = true;
  std::shared_ptr<AlertAction> action = _actions[index];
  // Not presented, so there is no dismissal to wait for and the handler runs at once.
  if (!presentingViewController()) {
    action->perform();
    return;
  }
  // The action is captured by itself, so its handler can run even if the controller is gone by
  // then.
  dismissViewController(true, [action] { action->perform(); });
}

void AlertController::loadView() {
  std::shared_ptr<AlertBackdrop> backdrop = AlertBackdrop::create(Screen::mainScreen().bounds());
  std::weak_ptr<ViewController> weak = sharedController();
  backdrop->onTap = foundation::guard(weak, [this] {
    // A tap outside an alert does nothing; only a sheet takes it as cancel.
    if (panel()->style() != AlertPanel::Style::actionSheet) return;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
      if (_actions[i]->style() == AlertActionStyle::cancel) {
        chooseAction(i);
        return;
      }
    }
  });
  // Comes before placePanel, which returns early while no view is loaded.
  setView(backdrop);
  backdrop->addSubview(panel());
  placePanel();
}

void AlertController::placePanel() {
  std::shared_ptr<View> view = viewIfLoaded();
  if (!view || !_panel) return;
  Rect area = view->bounds();
  Size size = _panel->sizeThatFits(area.size);
  if (_panel->style() == AlertPanel::Style::alert) {
    _panel->setFrame({area.midX() - size.width / 2, area.midY() - size.height / 2, size.width, size.height});
  } else {
    _panel->setFrame({AlertPanel::kSheetMargin, area.maxY() - AlertPanel::kSheetMargin - size.height, size.width,
                      size.height});
  }
  _panel->layoutSubviews();
}

void AlertController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Lets the same controller be presented and answered again.
  _chosen = false;
  placePanel();
  // Enters the panel in the registry behind shownPanels(); viewWillDisappear takes it out.
  panel()->setShown(true);
}

void AlertController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  panel()->setShown(false);
}

void AlertController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  placePanel();
}

}  // namespace ui
