/*
 * Keeps at most one tap recogniser on the key window, bound to one alert that is held weakly.
 * watch() installs it, a tap arrives in tapped(), and remove() takes it off again; the destructor
 * also calls remove(), because the handler captures this.
 */
#include "app/Shared/CommentKit/AlertTapBehindWatch.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

AlertTapBehindWatch::~AlertTapBehindWatch() { remove(); }

void AlertTapBehindWatch::watch(const std::shared_ptr<ui::AlertView>& alert) {
  remove();
  _alert = alert;
  auto window = ui::Application::shared()->keyWindow();
  if (!window) return;
  // The window holds the recogniser only while this watch lives (see remove()).
  _recognizer = ui::TapGestureRecognizer::create([this](ui::GestureRecognizer& recognizer) { tapped(recognizer); });
  // Touches still reach the views under the window, so the alert's own buttons go on working.
  _recognizer->setCancelsTouchesInView(false);
  window->addGestureRecognizer(_recognizer);
}

void AlertTapBehindWatch::remove() {
  if (!_recognizer) return;
  if (auto host = _recognizer->view()) host->removeGestureRecognizer(_recognizer);
  _recognizer.reset();
}

void AlertTapBehindWatch::tapped(ui::GestureRecognizer& recognizer) {
  if (recognizer.state() != ui::GestureRecognizer::State::ended) return;
  auto alert = _alert.lock();
  if (!alert) {
    remove();
    return;
  }
  const ui::Point inAlert = alert->convertPointFrom(recognizer.locationInView(nullptr), nullptr);
  if (alert->bounds().contains(inAlert)) return;
  // Ended before the dismissal, so that a new watch() started in response to it is not undone
  // here.
  remove();
  alert->dismissWithClickedButtonIndex(0, true);
}
