/*
 * Shows a comment's text with its reply count, plus the author's name and floor in modes other
 * than the all-comments one. The labels are made up front, but initWithModel() attaches only the
 * text and the count; layoutUI() attaches the other two when the mode calls for them. Each refresh
 * sets the text and its measured frame first and then renews the constraints. The owner sets the
 * block's own frame.
 */
#include "app/Comments/KPComments/CommentsBodyView.h"

#include <limits>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/CommentKit/CustemFaceLabel.h"
#include "app/Shared/CommentKit/KPComments/CommentText.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/ui/Constraint.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

using foundation::Value;

std::shared_ptr<ui::Label> commentsBodyLabel(double fontSize, const graphics::Color& color) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(graphics::Color::clear());
  return label;
}

}  // namespace

std::shared_ptr<CommentsBodyView> CommentsBodyView::create() {
  std::shared_ptr<CommentsBodyView> view(new CommentsBodyView());
  view->makeSubviews();
  return view;
}

// Call this, not create(), for a block that will be refreshed: layoutUI() constrains the reply
// count to its parent, and only here is that label given one.
std::shared_ptr<CommentsBodyView> CommentsBodyView::initWithModel(const Value&) {
  auto view = create();
  view->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  view->layer()->setCornerRadius(5);
  view->setClipsToBounds(true);
  view->addSubview(view->_replay);
  view->addSubview(view->_replyCount);
  return view;
}

void CommentsBodyView::makeSubviews() {
  _replay = CustemFaceLabel::create();
  _replay->setFont(graphics::Font::systemFont(kTextFontSize));
  _replay->setTextColor(graphics::Color::white(0.5));
  _replay->setBackgroundColor(graphics::Color::clear());
  _replay->setUserInteractionEnabled(false);
  _replyCount = commentsBodyLabel(kTextFontSize, graphics::Color::white(0.5));
  _floors = commentsBodyLabel(10, UIColorUtilitys::changeColorToRGB("9f9f9f"));
  _floors->setTextAlignment(graphics::TextAlignment::right);
  _author = commentsBodyLabel(12, graphics::Color::white(1.0 / 3));
}

void CommentsBodyView::refresViewWithModel(const Value& model, int type) {
  _replay->setExpressStr("        ");
  const std::string text = CommentText::displayedText(foundation::stringValue(model, "content"));
  const double width = ui::Screen::mainScreen().bounds().width() - 90;
  // Height is left practically unbounded so that the whole text is measured. Text and font must
  // match what the label shows, or the frame would cut it off or leave a gap.
  const foundation::Size size = CustemFaceLabel::GetLabelSize(text, {width, std::numeric_limits<float>::max()},
                                                              graphics::Font::systemFont(kTextFontSize));
  // The text starts at 7 when it stands alone and at 25 when the name and floor occupy the line
  // above. On a screen 375 wide it is 285 wide.
  _replay->setFrame({10, type == kAllCommentsType ? 7.0 : 25.0, width, size.height});
  _replay->setExpressStr(text);

  const graphics::Font countFont = graphics::Font::systemFont(kTextFontSize);
  // The icon is part of the string, so one label holds both. A count of 12 reads as the icon
  // followed by " 12".
  graphics::AttributedString count = graphics::AttributedString::withAttachment(
      graphics::TextAttachment::create(graphics::Image::named("icon_comment_pic"), {12, 12}, countFont));
  count.append(foundation::StringFormat::format(" %@", {foundation::stringValue(model, "reply_count")}));
  _replyCount->setAttributedText(count);

  if (type != kAllCommentsType) {
    // A floor_id of 3 is shown as "3#".
    _floors->setText(foundation::StringFormat::format("%@#", {foundation::stringValue(model, "floor_id")}));
    _author->setText(foundation::stringValue(model, "username"));
  }
  layoutUI(type);
}

void CommentsBodyView::layoutUI(int type) {
  if (type != kAllCommentsType) {
    // Attached before its constraints, which refer to the parent, and before the floor label,
    // whose top is tied to this one.
    addSubview(_author);
    _author->remakeConstraints([](ui::ConstraintMaker& make) {
      make.left().equalTo(8);
      make.top().equalTo(6);
    });
    addSubview(_floors);
    // Constraints are remade, not added, because the same block is refreshed for one comment after
    // another.
    _floors->remakeConstraints([this](ui::ConstraintMaker& make) {
      make.top().equalTo(_author, ui::LayoutAttribute::top).offset(2);
      // Negative offsets point inward: the floor label ends 10 before the right edge, and the
      // reply count ends 3 above the bottom.
      make.right().equalTo(-10);
    });
  }
  // Tied to the bottom edge and not to the text, so the count follows whatever height the owner
  // gives the block.
  _replyCount->remakeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(10);
    make.bottom().equalTo(-3);
  });
}
