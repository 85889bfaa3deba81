// The two tabs of a detail page's author-zone and comments block, as the
// comic and novel pages both show them: the "作者专区" button, the "评论"
// title with its count badge, and an underline under each. Showing a tab
// selects the button or not, fades the comments title and badge while the
// author zone shows, and moves the underline.
#pragma once

#include <memory>

namespace ui {
class Button;
class Label;
class View;
}  // namespace ui

struct CommentBlockTabs {
  std::weak_ptr<ui::Button> authorButton;
  std::weak_ptr<ui::Label> titleLabel;
  std::weak_ptr<ui::Label> badge;
  std::weak_ptr<ui::View> leftHighlight;
  std::weak_ptr<ui::View> rightHighlight;

  bool isAuthorSelected() const;
  void showAuthorTab() const;
  void showCommentsTab() const;

  // The count badge: a yellow ring round a small yellow number.
  static void styleBadge(ui::Label& badge);
  // The grey "查看…" button under the rows.
  static void styleMoreButton(ui::Button& button);
};
