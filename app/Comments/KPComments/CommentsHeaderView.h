// The top of a row of the older comment list: avatar with the author badge,
// name, time and floor, and the comment text below them (author zone). The
// empty oprateBtn only marks where the row puts its operation button.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class CustemFaceLabel;

class CommentsHeaderView : public ui::View {
 public:
  static constexpr double kTextFontSize = 14;

  // The subviews, placed by refresViewWithModel.
  static std::shared_ptr<CommentsHeaderView> create();
  // The same, the model not used; takes touches.
  static std::shared_ptr<CommentsHeaderView> initWithModel(const foundation::Value& model);

  // Shows the comment dictionary.
  void refresViewWithModel(const foundation::Value& model);
  // Places the subviews after their order.
  void layoutUI();
  void handleOpreate() {}

  const std::shared_ptr<ui::ImageView>& headImg() const { return _headImg; }
  const std::shared_ptr<ui::ImageView>& tagImg() const { return _tagImg; }
  const std::shared_ptr<ui::Label>& author() const { return _author; }
  const std::shared_ptr<ui::Label>& time() const { return _time; }
  const std::shared_ptr<ui::Label>& floors() const { return _floors; }
  const std::shared_ptr<CustemFaceLabel>& replay() const { return _replay; }
  const std::shared_ptr<ui::Button>& oprateBtn() const { return _oprateBtn; }

 protected:
  CommentsHeaderView() = default;

 private:
  void addSubviews();

  std::shared_ptr<ui::ImageView> _headImg;
  std::shared_ptr<ui::ImageView> _tagImg;
  std::shared_ptr<ui::Label> _author;
  std::shared_ptr<CustemFaceLabel> _replay;
  std::shared_ptr<ui::Label> _time;
  std::shared_ptr<ui::Label> _floors;
  std::shared_ptr<ui::Button> _oprateBtn;
};
