/*
 * Shows scrolling texts in a strip that is built on the first layout, not in the constructor.
 * Texts may arrive before or after that: they are stored, and also handed to the marquee if it
 * exists. A tap asks the marquee for its current text and passes it to the block.
 */
#include "app/Rewards/TrumpetView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/KPMarqueeView.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<TrumpetView> TrumpetView::create(const ui::Rect& frame) {
  return std::shared_ptr<TrumpetView>(new TrumpetView(frame));
}

TrumpetView::TrumpetView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(UIColorUtilitys::changeColorToRGB("f5f5f5"));
}

void TrumpetView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Built once: later layouts skip this block, so the strip keeps the size taken from the screen
  // width at the first layout. A width of 360 gives a strip 20 high.
  if (!_baseView) {
    const double width = ui::Screen::mainScreen().bounds().width();
    _baseView = ui::View::create({0, 0, width, width / 18});
    _baseView->setAccessibilityIdentifier("trumpetStrip");
    std::weak_ptr<TrumpetView> weak = std::static_pointer_cast<TrumpetView>(sharedView());
    _baseView->addGestureRecognizer(
        ui::TapGestureRecognizer::create(foundation::guard(weak, [this](ui::GestureRecognizer&) { labaTapAction(); })));
    auto marquee = KPMarqueeView::create({10, 0, width - 20, _baseView->bounds().height()});
    marquee->setBackgroundColor(graphics::Color::clear());
    // It keeps running whether or not the strip can be seen.
    marquee->setIsDisplayedInScreen([] { return true; });
    _baseView->addSubview(marquee);
    addSubview(_baseView);
    // Only a weak reference is kept; the marquee lives as a subview of the strip, which is why its
    // users lock it first.
    _marqueeView = marquee;
    // Delivers texts that were set before there was a marquee to take them.
    if (!_pendingTexts.empty()) marquee->resetSource(_pendingTexts);
  }
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
}

void TrumpetView::setDataArray(const std::vector<foundation::Value>& dataArray) {
  _dataArray = dataArray;
  std::vector<std::string> titles;
  for (const auto& item : _dataArray) titles.push_back(foundation::stringValue(item, "title"));
  resetSourceArray(titles);
}

void TrumpetView::resetSourceArray(const std::vector<std::string>& texts) {
  _pendingTexts = texts;
  if (auto marquee = _marqueeView.lock()) marquee->resetSource(texts);
}

// Before the first layout there is no marquee, so the call does nothing and is not remembered; the
// same holds for resume().
void TrumpetView::pause() {
  if (auto marquee = _marqueeView.lock()) marquee->pause();
}

void TrumpetView::resume() {
  if (auto marquee = _marqueeView.lock()) marquee->resume();
}

// Without a marquee or a current text the block still runs, with an empty string.
void TrumpetView::labaTapAction() {
  if (!_trumpCelltapBlock) return;
  auto marquee = _marqueeView.lock();
  const auto text = marquee ? marquee->currentText() : std::nullopt;
  _trumpCelltapBlock(text.value_or(std::string()));
}
