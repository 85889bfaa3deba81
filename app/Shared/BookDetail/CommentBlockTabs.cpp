/*
 * Switches a detail page's block between its author and comments tabs by restyling views the page
 * owns. The author button's selected flag is the one record of which tab shows: both show methods
 * write it and isAuthorSelected reads it back. Views are held weakly and locked one by one, so a
 * missing view is skipped and the others still change.
 */
#include "app/Shared/BookDetail/CommentBlockTabs.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

graphics::Color commentTabsColor(std::string_view hex, double alpha = 1) {
  return UIColorUtilitys::changeColorToRGB(hex, alpha);
}

}  // namespace

// False also when the button is gone, so a block without an author button counts as showing its
// comments.
bool CommentBlockTabs::isAuthorSelected() const {
  auto author = authorButton.lock();
  return author && author->isSelected();
}

void CommentBlockTabs::showAuthorTab() const {
  if (auto author = authorButton.lock()) author->setSelected(true);
  const graphics::Color faded = commentTabsColor("333333", 0.5);
  if (auto title = titleLabel.lock()) title->setTextColor(faded);
  if (auto shown = badge.lock()) {
    shown->layer()->setBorderColor(faded);
    shown->setTextColor(faded);
  }
  if (auto left = leftHighlight.lock()) left->setHidden(false);
  if (auto right = rightHighlight.lock()) right->setHidden(true);
}

// Must undo everything showAuthorTab changes; the badge gets the same yellow as in styleBadge, so
// a newly styled badge already matches this tab.
void CommentBlockTabs::showCommentsTab() const {
  if (auto author = authorButton.lock()) author->setSelected(false);
  if (auto title = titleLabel.lock()) title->setTextColor(commentTabsColor("333333"));
  if (auto shown = badge.lock()) {
    shown->layer()->setBorderColor(commentTabsColor("ffc107"));
    shown->setTextColor(commentTabsColor("ffc107"));
  }
  if (auto left = leftHighlight.lock()) left->setHidden(true);
  if (auto right = rightHighlight.lock()) right->setHidden(false);
}

void CommentBlockTabs::styleBadge(ui::Label& badge) {
  // One device pixel: at scale 3 the border is 1/3 point wide.
  badge.layer()->setBorderWidth(1 / ui::Screen::mainScreen().scale());
  badge.layer()->setBorderColor(commentTabsColor("ffc107"));
  badge.layer()->setCornerRadius(9);
  badge.setTextColor(commentTabsColor("ffc107"));
  badge.setFont(graphics::Font::systemFont(10));
  badge.setTextAlignment(graphics::TextAlignment::center);
}

void CommentBlockTabs::styleMoreButton(ui::Button& button) {
  button.setBackgroundColor(commentTabsColor("f5f5f5"));
  button.layer()->setBorderWidth(0.5);
  button.layer()->setBorderColor(commentTabsColor("d8d7cd"));
  button.layer()->setCornerRadius(3);
  button.titleLabel()->setFont(graphics::Font::systemFont(16));
  button.setTitleColor(commentTabsColor("1e1e1e"));
}
