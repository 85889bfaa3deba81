// The writer's views of a comment block on a detail page: avatar with level
// ribbon, author sign, name, level picture, title, time and the small button
// reading "删除" on the viewer's own comment and "举报" on anybody else's.
// The block adds them to itself in its own order and wires the button.
#pragma once

#include <memory>

#include "platform/ui/Forward.h"

class AuthorCommentModel;
class LevelHeaderView;
class TMCommentModel;

class CommentUserViews {
 public:
  static CommentUserViews make();

  // Fills every view from the comment's writer, time and id.
  void show(const TMCommentModel& comment) const;
  void show(const AuthorCommentModel& comment) const;

  // Places the name from nameLeft (its text width, at most nameWidthLimit),
  // the level picture and title after it, the time under it and the button
  // at the right edge of a block of the width.
  void layout(double nameLeft, double nameWidthLimit, double width) const;

  std::shared_ptr<LevelHeaderView> headView;
  std::shared_ptr<ui::ImageView> authorSignIV;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::ImageView> levelIV;
  std::shared_ptr<ui::Label> chengweiLabel;
  std::shared_ptr<ui::Label> createTimeLabel;
  std::shared_ptr<ui::Button> deleteOrReportButton;
};
