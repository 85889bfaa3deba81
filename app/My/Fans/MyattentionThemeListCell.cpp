/*
 * Shows a followed theme with the frames and button of the user rows, but splits the text area
 * between the title and the post count. The views are made once in create, and setMySquare then
 * keeps the model and copies its texts and picture into them. A tap on the button travels to the
 * delegate as a message of its own, apart from the one for user rows, so a screen can tell a theme
 * from a user.
 */
#include "app/My/Fans/MyattentionThemeListCell.h"

#include <utility>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/My/Fans/ListCellDelegate.h"
#include "app/My/Fans/UserRowViews.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<MyattentionThemeListCell> MyattentionThemeListCell::create(ui::TableViewCellStyle style,
                                                                           const std::string& reuseIdentifier) {
  std::shared_ptr<MyattentionThemeListCell> cell(new MyattentionThemeListCell(style, reuseIdentifier));
  cell->build();
  return cell;
}

MyattentionThemeListCell::MyattentionThemeListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void MyattentionThemeListCell::build() {
  const double width = ui::Screen::mainScreen().bounds().width();
  setBackgroundColor(graphics::Color::whiteColor());
  const auto content = contentView();
  _thumbImageView = UserRowViews::makeAvatar(UserRowViews::attentionAvatarFrame(width));
  content->addSubview(_thumbImageView);
  // The title in the upper half of the picture's height, the count below it.
  const ui::Rect text = UserRowViews::attentionTitleFrame(width);
  // On a screen 720 wide the text area starts at y 20 and is 110 high, so half is 55: the title
  // covers 20 to 75 and the count 75 to 130.
  const double half = text.height() / 2;
  _titleLabel = UserRowViews::makeNameLabel({text.x(), text.y(), text.width(), half});
  content->addSubview(_titleLabel);
  _contentLabel = ui::Label::create({text.x(), text.y() + half, text.width(), half});
  _contentLabel->setFont(graphics::Font::systemFont(11));
  _contentLabel->setTextColor(UIColorUtilitys::changeColorToRGB("a6a6a6"));
  content->addSubview(_contentLabel);
  _cancelAttention = UserRowViews::makeCancelAttentionButton(width);
  _cancelAttention->onClick = [this](ui::Control&) {
    // The tag is read at the tap, so it must hold the current row's index by then.
    _cancelAttention->setTag(tag());
    // ListCellDelegate gives this call an empty body, so a screen that doesn't override it ignores
    // the tap. A delegate that is already gone is skipped.
    if (auto delegate = _celldelegate.lock()) delegate->ClickThemCellCancelBt(*_cancelAttention);
  };
  content->addSubview(_cancelAttention);
}

void MyattentionThemeListCell::setMySquare(const std::shared_ptr<SquareModel>& model) {
  _mySquare = model;
  // A null model is stored, so mySquare() returns null, but the views are left as they were.
  if (!model) return;
  // The two parts are joined as they stand, so any slash between them must come from one of them.
  UserRowViews::loadAvatar(_thumbImageView, model->cdn + model->thumb, nullptr);
  _titleLabel->setText(model->title);
  _contentLabel->setText(foundation::StringFormat::format("当前总帖数：%@帖", {model->work_num}));
  _cancelAttention->setAccessibilityIdentifier("attention.theme.cancel." + model->ID);
}

void MyattentionThemeListCell::showCancelAttention(bool shown) { _cancelAttention->setHidden(!shown); }
