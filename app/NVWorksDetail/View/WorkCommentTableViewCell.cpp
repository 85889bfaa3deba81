/*
 * Shows one reply in a table row, building its subviews once and laying them out again for each
 * model. The text is laid out first, because the avatar lines up with its first line and the time,
 * the delete button and the card hang below its end. heightForCellMainStr computes the same height
 * without a cell, so the two must change together. The cached text object is marked in use while
 * the cell shows it and is released on reuse, on a new model and on destruction.
 */
#include "app/NVWorksDetail/View/WorkCommentTableViewCell.h"
#include "app/NVWorksDetail/WorkDetailLook.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/NVWorksDetail/Model/WorkFloorModel.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextLine.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using workdetail::hex;
using workdetail::screenWidth;

namespace {

std::size_t utf16Length(const std::string& text) { return foundation::text::utf16Length(text); }

}  // namespace

std::shared_ptr<WorkCommentTableViewCell> WorkCommentTableViewCell::create(const std::string& reuseIdentifier) {
  // The cell must already be owned by a shared_ptr when build runs, because the tap and delete
  // handlers are made from weak_from_this().
  auto cell = std::shared_ptr<WorkCommentTableViewCell>(new WorkCommentTableViewCell(reuseIdentifier));
  cell->build();
  return cell;
}

WorkCommentTableViewCell::WorkCommentTableViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, reuseIdentifier) {}

WorkCommentTableViewCell::~WorkCommentTableViewCell() {
  if (_textObject) _textObject->setIsUsing(false);
}

// The added 8 is the text's top offset, and 24 is the delete button's 2 of gap plus 22 of height,
// as placed in setDataModel. A text 40 high gives a row of 72. Pass the width that setDataModel
// uses, WorkCommentModel::maxWidth(), or the lines may break differently and the row will not fit
// the card.
double WorkCommentTableViewCell::heightForCellMainStr(const std::string& text, double maxWidth) {
  return SelectFaceString::getHeightByCommentStr(text, maxWidth) + 8 + 24;
}

void WorkCommentTableViewCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  setBackgroundColor(hex("f6f6f6"));
  contentView()->setBackgroundColor(hex("f6f6f6"));
  _bigView = ui::View::create();
  _bigView->setBackgroundColor(graphics::Color::whiteColor());
  contentView()->addSubview(_bigView);
  _headView = ui::ImageView::create();
  _headView->setClipsToBounds(true);
  _headView->setUserInteractionEnabled(true);
  _headView->layer()->setBorderColor(hex("d5d4d7"));
  _headView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        // dataModel() locks a weak pointer, so a tap after the model has been freed is ignored.
        auto model = dataModel();
        if (model && avatarBlock) avatarBlock(model->rUserid);
      })));
  _bigView->addSubview(_headView);
  _replyContentLabel = ui::RichTextLabel::create();
  _bigView->addSubview(_replyContentLabel);
  _timeLabel = workdetail::addLabel(*_bigView, 12, "c7c7c7");
  _deleteButton = ui::Button::create();
  _deleteButton->setImage(graphics::Image::named("nvwork_delete_07"));
  _deleteButton->setImageEdgeInsets({0, 7.5, 0, 7.5});
  _deleteButton->addTarget(ui::ControlEvents::touchUpInside,
                           foundation::guard(weak_from_this(), [this](ui::Control&) {
                             if (commentDeleteButtonBlock) commentDeleteButtonBlock(*_deleteButton);
                           }));
  _bigView->addSubview(_deleteButton);
}

// Lowers the in-use flag and drops the text object as soon as the row is recycled, without waiting
// for the next model. The base class runs first; the labels keep their old contents until
// setDataModel replaces them.
void WorkCommentTableViewCell::prepareForReuse() {
  ui::TableViewCell::prepareForReuse();
  if (_textObject) _textObject->setIsUsing(false);
  _textObject.reset();
}

// Null clears the link to the model and returns, leaving the views as they were.
void WorkCommentTableViewCell::setDataModel(const std::shared_ptr<WorkCommentModel>& model) {
  _dataModel = model;
  if (!model) return;
  // Scripts find a reply's avatar and delete button by the reply's id.
  _headView->setAccessibilityIdentifier("reply_" + model->rid + "_avatar");
  _deleteButton->setAccessibilityIdentifier("reply_" + model->rid + "_delete");
  const double w = ui::Screen::mainScreen().bounds().width();
  // The avatar side is half the width share that a comment header's avatar takes: at a screen
  // width of 360 it is 360 * 37 / 720 = 18.5.
  const double s = w * 37 / 720;
  const std::string text = model->mainCommentStr();
  const double maxWidth = WorkCommentModel::maxWidth();
  if (_textObject) _textObject->setIsUsing(false);
  _textObject = SelectFaceString::getFacingCacheObject(text, maxWidth);
  double textHeight = 0;
  double firstLine = 0;
  if (_textObject) {
    _textObject->setIsUsing(true);
    auto& attr = _textObject->attr;
    // The base colour covers the whole text, so it has to come before the two name ranges, which
    // override it.
    attr.setForegroundColor(attr.fullRange(), hex("363636"));
    // The ranges count UTF-16 units, not the bytes of the UTF-8 string: a Chinese character is one
    // unit but three bytes, and an emoji is usually two units.
    const std::size_t name = utf16Length(model->rUserName);
    attr.setForegroundColor({0, name}, hex("53c6fc"));
    // The 4 skips the space, the two characters of 回复 and the space between the names. With a
    // replier's name of 3 units the target's name starts at 7. Changing the wording in
    // mainCommentStr() means changing this number too.
    attr.setForegroundColor({name + 4, utf16Length(model->rTarget_username)}, hex("53c6fc"));
    auto layout = graphics::TextLayout::create(attr, maxWidth);
    _replyContentLabel->setTextLayout(layout, attr);
    textHeight = _textObject->height();
    // Takes the bottom edge of the first line, to align the avatar with it; a layout without lines
    // falls back on the full text height.
    firstLine = layout->lines().empty() ? textHeight : layout->lines().front().rect.maxY();
  }
  // This first frame settles the horizontal position, which the text's frame is computed from; the
  // vertical position is corrected further down.
  _headView->setFrame({w * 74 / 720 + 20, 5, s, s});
  // A radius of half the side turns the clipped square into a circle.
  _headView->layer()->setCornerRadius(s / 2);
  net::ImageViewLoader::setImageWithURL(_headView, model->rHeadUrl, graphics::Image::named("icon_mine_avatar"));
  const double textX = _headView->frame().maxX() + 3;
  _replyContentLabel->setFrame({textX, 8, w - _headView->frame().maxX() - 34, textHeight});
  // The text label starts at 8, so this puts the avatar's bottom edge at the bottom of the first
  // line. With a first line ending at 20 and a side of 18.5 the avatar starts at 9.5 and ends at
  // 28.5 - 0.5 = 28.
  _headView->setFrame({_headView->frame().x(), firstLine - s + 8, s, s});
  _timeLabel->setText(NSDateUility::commentDateWithTimestamp(foundation::Value(model->rCreat_at)));
  // The label is measured after its text is set, since the delete button is placed from the
  // label's right edge.
  _timeLabel->sizeToFit();
  _timeLabel->setFrame({textX, _replyContentLabel->frame().maxY() + 5, _timeLabel->frame().width(), _timeLabel->frame().height()});
  _deleteButton->setFrame({_timeLabel->frame().maxX() + 5, _replyContentLabel->frame().maxY() + 2, 30, 22});
  // The card is inset by 9 on both sides and ends with the delete button, the lowest view in the
  // row.
  _bigView->setFrame({9, 0, w - 18, _deleteButton->frame().maxY()});
}
