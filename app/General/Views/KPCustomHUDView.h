// The base of the app's announcement overlays: it covers a view (the app
// window by default), springs a card into sight, closes on any tap and may
// close itself after a delay. Subclasses supply the card (infoView) and may
// add to its entrance (animationShowWithInfoView).
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class KPCustomHUDView : public ui::View {
 public:
  static constexpr double kEntranceDuration = 0.5;

  static std::shared_ptr<KPCustomHUDView> create(const ui::Rect& frame);

  // Creates an overlay of class T over view (nullptr: the app window) with
  // the values to show, adds it and shows it; a delay above 0 removes it that
  // many seconds later. Nothing is shown when there is no view and no window.
  template <class T = KPCustomHUDView>
  static std::shared_ptr<T> showWithDelayTime(double delay, const std::shared_ptr<ui::View>& view,
                                              foundation::Value param) {
    auto host = hostView(view);
    if (!host) return nullptr;
    auto overlay = T::create(host->bounds());
    overlay->setParam(std::move(param));
    host->addSubview(overlay);
    overlay->showWithDelayTime(delay);
    return overlay;
  }

  // Springs the card in and arms the timed close.
  void showWithDelayTime(double delay);
  // Removes the overlay at once.
  void tapGesHandler();

  const foundation::Value& param() const { return _param; }
  void setParam(foundation::Value param) { _param = std::move(param); }

 protected:
  explicit KPCustomHUDView(const ui::Rect& frame);
  // Adds the tap recogniser; create() calls it once the object is shared.
  void setup();

  // The card; the base has none.
  virtual std::shared_ptr<ui::View> infoView();
  // The end state of the entrance, set inside its animation: the card at
  // full size.
  virtual void animationShowWithInfoView(const std::shared_ptr<ui::View>& infoView);

 private:
  static std::shared_ptr<ui::View> hostView(const std::shared_ptr<ui::View>& view);

  foundation::Value _param = foundation::Value::object();
};
