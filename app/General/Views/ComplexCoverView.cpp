/*
 * Lays guide pictures over the whole screen and lets the first hit test, not a gesture, dismiss
 * them. getInstanceWithCoverIamges() turns away a key already marked, then creates, keys and fills
 * the view, so callers must expect nullptr.
 */
#include "app/General/Views/ComplexCoverView.h"

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

std::shared_ptr<ComplexCoverView> ComplexCoverView::create() {
  if (!systemSupportsOverlays()) return nullptr;
  std::shared_ptr<ComplexCoverView> view(new ComplexCoverView(ui::Screen::mainScreen().bounds()));
  view->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.65));
  view->setUserInteractionEnabled(false);
  return view;
}

std::shared_ptr<ComplexCoverView> ComplexCoverView::getInstanceWithCoverIamges(const foundation::Value& pictures,
                                                                              const std::string& key) {
  if (NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(key)) return nullptr;
  auto view = create();
  if (!view) return nullptr;
  view->setKey(key);
  view->setCoverIamgeDic(pictures);
  return view;
}

void ComplexCoverView::setCoverIamgeDic(const foundation::Value& pictures) {
  if (!pictures.is_object()) return;
  // Adds to the pictures already there. A text of "{{10, 20}, {100, 50}}" puts a picture 100 wide
  // and 50 high at x 10, y 20.
  for (const auto& [name, frameText] : pictures.items()) {
    auto picture = ui::ImageView::create(foundation::rectFromString(foundation::stringValue(frameText)));
    picture->setImage(graphics::Image::named(name));
    picture->setUserInteractionEnabled(true);
    addSubview(picture);
  }
}

std::shared_ptr<ui::View> ComplexCoverView::hitTest(ui::Point point, const ui::Event* event) {
  // Keeps the view alive in case exit() releases the last other reference, since the base hit test
  // still has to run.
  auto protector = sharedView();
  exit();
  return ui::View::hitTest(point, event);
}
