// The frames of one author-zone row, measured once from an author comment:
// the author's avatar, name, time, floor and text and, when the comment
// answers a reader, the grey block with that reader's name, floor, text (or
// the deleted notice) and reply count; and the row height.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"

class AuthorCommentModel;

class AuthorCommentFrameModel {
 public:
  static constexpr const char* kDeletedNotice = "该内容已被删除╮(╯▽╰)╭";

  // Measures every frame for this width of the row.
  void setModel(std::shared_ptr<AuthorCommentModel> model, double width);
  const std::shared_ptr<AuthorCommentModel>& model() const { return _model; }

  foundation::Rect headF;
  foundation::Rect authorNameF;
  foundation::Rect createTimeF;
  foundation::Rect authorContentF;
  foundation::Rect commentViewF;
  foundation::Rect userNameF;
  foundation::Rect userContentF;
  foundation::Rect userFloorNumF;
  foundation::Rect authorCommentNumIVF;
  foundation::Rect authorCommentNumF;
  foundation::Rect authorFloorNumF;
  double cellHeight = 0;

 private:
  std::shared_ptr<AuthorCommentModel> _model;
};
