/*
 * Builds a three-entry drop-down that grows from a small square at the screen's right edge and
 * shrinks back into it. The hidden flag doubles as the open state that toggle() reads, so open()
 * clears it before the frame starts to move and close() sets it only once the shrinking has ended.
 * A tap on an entry starts close() and then hands the entry's number to onChoose.
 */
#include "app/Ranking/Search/TagFilterPanel.h"

#include <string>

#include "app/Ranking/RankingRows.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

TagFilterPanel::TagFilterPanel() : ui::View(closedFrame(RankingRows::screenWidth())) {}

std::shared_ptr<TagFilterPanel> TagFilterPanel::create() {
  std::shared_ptr<TagFilterPanel> panel(new TagFilterPanel());
  panel->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  panel->layer()->setCornerRadius(5);
  panel->setClipsToBounds(true);
  panel->setHidden(true);
  panel->setAccessibilityIdentifier("tagFilterPanel");
  // buildEntries() calls sharedView(), which needs a shared_ptr that already owns the panel, so it
  // runs here and not in the constructor.
  panel->buildEntries();
  return panel;
}

ui::Rect TagFilterPanel::openFrame(double screenWidth) {
  return {screenWidth * 3 / 4, 0, screenWidth / 4, screenWidth / 3 - 5};
}

ui::Rect TagFilterPanel::closedFrame(double screenWidth) { return {screenWidth - 20, 0, 10, 10}; }

void TagFilterPanel::buildEntries() {
  // Laid out for the open frame; the closed panel clips them away.
  const ui::Rect opened = openFrame(RankingRows::screenWidth());
  // On a screen 375 wide the open frame is {281.25, 0, 93.75, 120}, so an entry is 40 high and the
  // three start at 0, 40 and 80.
  const double entryHeight = opened.height() / 3;
  // The panel holds its buttons as subviews; a strong pointer in their handlers would form a cycle
  // and keep the panel alive for good.
  std::weak_ptr<TagFilterPanel> weakSelf = std::static_pointer_cast<TagFilterPanel>(sharedView());
  for (int entry = 0; entry < 3; ++entry) {
    auto button = ui::Button::create({7, entryHeight * entry, opened.width() - 14, entryHeight});
    button->setTitle(std::string(kTitles[entry]));
    button->setTitleColor(graphics::Color::whiteColor());
    button->titleLabel()->setFont(graphics::Font::systemFont(16));
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
    button->setBackgroundImage(graphics::Image::named("grouplist_item_bg_normal"), ui::ControlState::highlighted);
    button->setAccessibilityIdentifier(std::string("tagFilter.") + kTitles[entry]);
    button->onClick = [weakSelf, entry](ui::Control&) {
      auto self = weakSelf.lock();
      if (!self) return;
      self->close();
      if (self->onChoose) self->onChoose(entry);
    };
    addSubview(button);
    // The separator sits on an entry's top edge, so the first entry needs none.
    if (entry > 0) {
      auto line = ui::ImageView::create({0, entryHeight * entry, opened.width(), 1});
      line->setImage(graphics::Image::named("newxian"));
      addSubview(line);
    }
  }
}

void TagFilterPanel::toggle() {
  if (isOpen()) {
    close();
  } else {
    open();
  }
}

void TagFilterPanel::open() {
  setHidden(false);
  auto self = sharedView();
  const ui::Rect target = openFrame(RankingRows::screenWidth());
  ui::View::animate(kAnimationDuration, [self, target] { self->setFrame(target); });
}

void TagFilterPanel::close() {
  std::weak_ptr<ui::View> weakSelf = sharedView();
  const ui::Rect target = closedFrame(RankingRows::screenWidth());
  ui::View::animate(
      kAnimationDuration, [weakSelf, target] { if (auto self = weakSelf.lock()) self->setFrame(target); },
      [weakSelf](bool) {
        // A panel opened again meanwhile stays shown.
        auto self = std::static_pointer_cast<TagFilterPanel>(weakSelf.lock());
        // open() moves the frame to the open one, so a frame equal to the closed one means the
        // panel was not reopened during the animation.
        if (self && self->frame() == closedFrame(RankingRows::screenWidth())) self->setHidden(true);
      });
}
