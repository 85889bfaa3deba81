/*
 * Climbs the superview chain and returns the first next responder that is a view controller; a
 * view without a superview gives nullptr.
 */
#include "app/General/Categorys/UIViewViewController.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<ui::ViewController> UIViewViewController::getVC(const ui::View& view) {
  for (std::shared_ptr<ui::View> next = view.superview(); next; next = next->superview()) {
    if (auto controller = std::dynamic_pointer_cast<ui::ViewController>(next->nextResponder())) return controller;
  }
  return nullptr;
}
