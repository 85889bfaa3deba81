// The grey block of a row of the older comment list: a comment text with
// its reply count, and in the author zone the name and floor of the user's
// comment that the author answered.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
}

class CustemFaceLabel;

class CommentsBodyView : public ui::View {
 public:
  static constexpr double kTextFontSize = 14;
  // The mode of the all-comments list (1 is the author zone).
  static constexpr int kAllCommentsType = 2;

  // The plain view.
  static std::shared_ptr<CommentsBodyView> create();
  // The grey block with its text and reply count; the model is not used.
  static std::shared_ptr<CommentsBodyView> initWithModel(const foundation::Value& model);

  // Shows the comment dictionary in the mode.
  void refresViewWithModel(const foundation::Value& model, int type);
  void layoutUI(int type);

  const std::shared_ptr<ui::Label>& author() const { return _author; }
  const std::shared_ptr<CustemFaceLabel>& replay() const { return _replay; }
  const std::shared_ptr<ui::Label>& floors() const { return _floors; }
  const std::shared_ptr<ui::Label>& replyCount() const { return _replyCount; }

 protected:
  CommentsBodyView() = default;

 private:
  void makeSubviews();

  std::shared_ptr<ui::Label> _author;
  std::shared_ptr<CustemFaceLabel> _replay;
  std::shared_ptr<ui::Label> _floors;
  std::shared_ptr<ui::Label> _replyCount;
};
