/*
 * Builds the search overlay and funnels its two ways of cancelling, a tap outside the band and the
 * bar's cancel button, into cancelButtonClick. Typed text is not handled here: the owner reaches
 * it through searchBar. Starting a search only ends editing.
 */
#include "app/ComicSquare/Search/SquareSearchView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

std::shared_ptr<SquareSearchView> SquareSearchView::create() {
  std::shared_ptr<SquareSearchView> view(new SquareSearchView(ui::Screen::mainScreen().bounds()));
  // build must wait until the shared_ptr owns the view: it uses weak_from_this and
  // shared_from_this, which have no owner to refer to inside the constructor.
  view->build();
  return view;
}

SquareSearchView::SquareSearchView(const ui::Rect& frame) : ui::View(frame) {}

void SquareSearchView::build() {
  setBackgroundColor(graphics::Color::clear());
  setAccessibilityIdentifier("squareSearchView");
  // Taps outside the band cancel; the bar keeps its own.
  auto outside = ui::View::create(bounds());
  outside->setAccessibilityIdentifier("squareSearchOutside");
  outside->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        cancelButtonClick();
      })));
  // Added before the band, so the band lies above it and taps there do not reach the cancelling
  // layer, though that layer covers the full bounds.
  addSubview(outside);

  auto band = ui::View::create(ui::Rect{0, 0, ui::Screen::mainScreen().bounds().width(), kBandHeight});
  band->setBackgroundColor(graphics::Color::rgb255(39, 39, 39));
  band->setOpaque(true);
  addSubview(band);
  _backView = band;

  auto bar = ui::SearchBar::create(ui::Rect{0, 0, bounds().width(), ui::SearchBar::kDefaultHeight});
  // Centred at y 42 rather than at 32, the middle of the 64-point band, so the bar sits in its
  // lower part.
  bar->setCenter({bounds().width() / 2, 42});
  bar->setPlaceholder(kPlaceholder);
  bar->setBackgroundColor(graphics::Color::clear());
  bar->setTintColor(UIColorUtilitys::changeColorToRGB("c8c6c6"));
  bar->setShowsCancelButton(true);
  bar->setAccessibilityIdentifier("squareSearchBar");
  bar->cancelButton()->setAccessibilityIdentifier("squareSearchCancel");
  auto field = bar->searchField();
  field->setTextColor(UIColorUtilitys::changeColorToRGB("c8c6c6"));
  field->setPlaceholderColor(UIColorUtilitys::changeColorToRGB("999997"));
  field->setBackgroundColor(graphics::Color::rgb255(88, 86, 87));
  field->setOpaque(true);
  bar->setDelegate(std::static_pointer_cast<SquareSearchView>(shared_from_this()));
  band->addSubview(bar);
  _searchBar = bar;
}

void SquareSearchView::cancelButtonClick() {
  // Holds the view until the end of the call, as cancelSearch may drop the owner's last reference
  // to it.
  auto protector = shared_from_this();
  endEditing(true);
  if (auto bar = searchBar()) bar->setText({});
  // Called last, so the owner finds the bar already empty and editing ended.
  if (_cancelSearch) _cancelSearch();
}

void SquareSearchView::searchButtonClick() { endEditing(true); }

bool SquareSearchView::searchBarShouldBeginEditing(ui::SearchBar& searchBar) {
  searchBar.setShowsCancelButton(true, true);
  return true;
}

void SquareSearchView::searchBarSearchButtonClicked(ui::SearchBar&) { endEditing(true); }

void SquareSearchView::searchBarCancelButtonClicked(ui::SearchBar&) { cancelButtonClick(); }
