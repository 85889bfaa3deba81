/*
 * Builds the top part of a comment row once and refills it for every comment shown. create makes
 * the subviews without positions; refresViewWithModel then writes the dictionary's fields into
 * them, has layoutUI set the constraints, and handles the comment text last, with a frame measured
 * from the text itself. The constraints start from the avatar, directly or through the author
 * label, while the text's frame uses fixed offsets, so a change to the avatar's place or size has
 * to be carried over to the text by hand.
 */
#include "app/Comments/KPComments/CommentsHeaderView.h"

#include <initializer_list>
#include <limits>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageCircleExtension.h"
#include "app/Shared/CommentKit/CustemFaceLabel.h"
#include "app/Shared/CommentKit/KPComments/CommentText.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Constraint.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

using foundation::Value;

std::shared_ptr<ui::Label> commentsHeaderLabel(double fontSize, const graphics::Color& color) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(graphics::Color::whiteColor());
  return label;
}

}  // namespace

std::shared_ptr<CommentsHeaderView> CommentsHeaderView::create() {
  // Plain new is used because the constructor is protected and out of make_shared's reach.
  std::shared_ptr<CommentsHeaderView> view(new CommentsHeaderView());
  view->addSubviews();
  return view;
}

std::shared_ptr<CommentsHeaderView> CommentsHeaderView::initWithModel(const Value&) {
  auto view = create();
  view->setUserInteractionEnabled(true);
  return view;
}

void CommentsHeaderView::addSubviews() {
  _headImg = ui::ImageView::create(ui::Rect{});
  // Half of the 40 by 40 size set in layoutUI, which makes the avatar a circle; change the two
  // together. The clipping is needed for the corners to cut the picture.
  _headImg->layer()->setCornerRadius(20);
  _headImg->setClipsToBounds(true);
  _tagImg = ui::ImageView::create(ui::Rect{});
  _tagImg->layer()->setCornerRadius(20);
  _tagImg->setClipsToBounds(true);
  _tagImg->setImage(UIImageCircleExtension::circleImage(graphics::Image::named("icon_author")));
  _author = commentsHeaderLabel(12, graphics::Color::black());
  _replay = CustemFaceLabel::create();
  _replay->setFont(graphics::Font::systemFont(kTextFontSize));
  // Zero lifts the line limit, so the label can fill the whole height measured in
  // refresViewWithModel.
  _replay->setNumberOfLines(0);
  _replay->setLineBreakMode(graphics::LineBreakMode::wordWrap);
  _replay->setTextColor(graphics::Color::white(0.5));
  _replay->setBackgroundColor(graphics::Color::whiteColor());
  _time = commentsHeaderLabel(12, graphics::Color::white(0.5));
  _floors = commentsHeaderLabel(10, UIColorUtilitys::changeColorToRGB("9f9f9f"));
  _floors->setTextAlignment(graphics::TextAlignment::right);
  _oprateBtn = ui::Button::create(ui::ButtonType::custom);
  // A mark only: the row's own operation button over it takes the taps.
  _oprateBtn->setUserInteractionEnabled(false);
  // The order matters: later subviews are drawn over earlier ones, and the tag image overlaps the
  // avatar's lower right corner.
  for (const std::shared_ptr<ui::View>& subview :
       std::initializer_list<std::shared_ptr<ui::View>>{_headImg, _tagImg, _author, _replay, _time, _floors,
                                                        _oprateBtn}) {
    addSubview(subview);
  }
}

void CommentsHeaderView::refresViewWithModel(const Value& model) {
  net::ImageViewLoader::setImageWithURL(_headImg, foundation::stringValue(model, "head"),
                                        graphics::Image::named("icon_mine_avatar"));
  // Shown again first, as an earlier comment with user_type 0 may have left it hidden.
  _tagImg->setHidden(false);
  if (foundation::intValue(model, "user_type") == 0) _tagImg->setHidden(true);
  _author->setText(foundation::stringValue(model, "username"));
  _time->setText(NSDateUility::compareDate(static_cast<double>(foundation::integerValue(model, "creat_at"))));
  _floors->setText(foundation::StringFormat::format("%@#", {foundation::stringValue(model, "floor_id")}));
  layoutUI();

  _replay->setExpressStr("        ");
  const Value* content = foundation::find(model, "content");
  // A missing "content" and a null one are treated alike and hide the label.
  if (content && !content->is_null()) {
    const std::string text = CommentText::displayedText(foundation::stringValue(*content));
    // 70 points on the left and 20 on the right: a 375 wide screen gives a width of 285, from 70
    // to 355.
    const double width = ui::Screen::mainScreen().bounds().width() - 90;
    // Measured without a height limit and with the label's own font size, so the height is that of
    // the fully wrapped text. A different font here would cut the text or leave a gap.
    const foundation::Size size = CustemFaceLabel::GetLabelSize(
        text, {width, std::numeric_limits<float>::max()}, graphics::Font::systemFont(kTextFontSize));
    _replay->setFrame({70, 57, width, size.height});
    _replay->setExpressStr(text);
  } else {
    _replay->setHidden(true);
  }
}

void CommentsHeaderView::layoutUI() {
  // remakeConstraints drops the view's earlier constraints, so calling this for each comment does
  // not pile them up.
  _headImg->remakeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(20);
    make.top().equalTo(20);
    make.size().equalTo(ui::Size{40, 40});
  });
  _tagImg->remakeConstraints([this](ui::ConstraintMaker& make) {
    make.size().equalTo(ui::Size{20, 20});
    make.right().equalTo(_headImg, ui::LayoutAttribute::right).offset(8);
    make.bottom().equalTo(_headImg, ui::LayoutAttribute::bottom);
  });
  _author->remakeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(_headImg, ui::LayoutAttribute::right).offset(8);
    make.top().equalTo(_headImg, ui::LayoutAttribute::top);
  });
  _time->remakeConstraints([this](ui::ConstraintMaker& make) {
    make.top().equalTo(_author, ui::LayoutAttribute::bottom).offset(3);
    make.left().equalTo(_author, ui::LayoutAttribute::left);
  });
  // On a 375 wide header this spans 315 to 345 and the floor label below 345 to 365, so the two
  // meet without overlapping.
  _oprateBtn->remakeConstraints([this](ui::ConstraintMaker& make) {
    make.size().equalTo(ui::Size{30, 11});
    make.top().equalTo(_author, ui::LayoutAttribute::top).offset(7);
    make.right().equalTo(-30);
  });
  _floors->remakeConstraints([this](ui::ConstraintMaker& make) {
    make.size().equalTo(ui::Size{20, 20});
    make.top().equalTo(_author, ui::LayoutAttribute::top).offset(2);
    make.right().equalTo(-10);
  });
}
