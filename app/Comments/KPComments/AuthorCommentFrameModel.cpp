/*
 * Computes the frames and height of an author comment row before it is drawn. setModel works from
 * top to bottom, each frame starting where the one above ends, so a longer text pushes down what
 * follows. A null model leaves the earlier frames and height in place.
 */
#include "app/Comments/KPComments/AuthorCommentFrameModel.h"

#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentView.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"

namespace {

// The font must match the 14-point one the cell gives its content views, or the measured heights
// will not fit.
foundation::Size authorFrameTextSize(const std::string& text, foundation::Size box) {
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(14), box);
}

}  // namespace

void AuthorCommentFrameModel::setModel(std::shared_ptr<AuthorCommentModel> model, double width) {
  _model = std::move(model);
  if (!_model) return;
  const AuthorCommentModel& m = *_model;
  headF = {20, 10, 40, 40};
  authorNameF = {70, 10, 100, 20};
  authorFloorNumF = {width - 10 - 30, authorNameF.y(), 25, 20};
  createTimeF = {70, authorNameF.maxY(), 110, authorNameF.height()};

  const std::string text = CommentView::changeUTF8ToString(m.content);
  const double h = authorFrameTextSize(text, {width - 90, 0}).height;
  const double oneLine = authorFrameTextSize(text, {0, 20}).width;
  authorContentF = {70, createTimeF.maxY(), h >= 20 ? width - 70 - 20 : oneLine, h};

  // Cleared so that an object reused for a comment without an answer keeps no old block, whose
  // height would still count in cellHeight.
  commentViewF = userNameF = userContentF = userFloorNumF = authorCommentNumIVF = authorCommentNumF = {};
  const bool answers = foundation::intValue(foundation::Value(m.mes_id)) != 0;
  if (answers && foundation::intValue(foundation::Value(m.is_reply_del)) == 1) {
    const double f = authorFrameTextSize(kDeletedNotice, {width - 90, 0}).height;
    commentViewF = {66, authorContentF.maxY(), width - 66 - 10, f + 10};
    userContentF = {commentViewF.x() + 10, commentViewF.y() + 5, width - 90, f};
  } else if (answers) {
    const std::string raw = foundation::stringValue(m.reply_data, "content");
    const double i = authorFrameTextSize(foundation::text::percentDecode(raw).value_or(raw), {width - 90, 0}).height;
    // The 50 is 5 above, 20 for the name, 20 for the count line and 5 below, around the content
    // height i.
    const foundation::Rect cv{66, authorContentF.maxY(), width - 66 - 10, i + 50};
    commentViewF = cv;
    userNameF = {cv.x() + 10, cv.y() + 5, 150, 20};
    userFloorNumF = {cv.x() + 150 + 10, cv.y() + 5, cv.width() - 150 - 15, 20};
    userContentF = {cv.x() + 10, userNameF.maxY(), width - 90, i};
    authorCommentNumF = {cv.x() + 25, userContentF.maxY(), 100, 20};
  }
  // With both texts 17 high, the content ends at 67 and the block is 67 high, giving 67 + 67 + 20
  // = 154; without an answer it is 87.
  cellHeight = authorContentF.maxY() + commentViewF.height() + 20;
}
