/*
 * Builds one message row and fills it from a frame model, which brings both the message and the
 * ready-made frames. The subviews and tap recognizers are made once in showUIHUD; setFrameModel
 * then refills them each time the table reuses the cell. The tap handlers read _frameModel at the
 * moment of the tap, so they report the message now shown and not the one the cell was made for.
 */
#include "app/Circle/CircleHome/ZibbQuanCommentTableViewCell.h"

#include "app/Circle/CircleHome/ZibbQuanCommentListFrameModel.h"
#include "app/Circle/CircleHome/ZibbQuanCommentListModel.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

graphics::Color messageHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

std::shared_ptr<ui::Label> messageLabel(double size, std::string_view colour) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(size));
  label->setTextColor(messageHex(colour));
  return label;
}

// The colour ranges below are counted in UTF-16 units, not in the bytes of the std::string: "回复"
// is 2 units but 6 bytes in UTF-8.
std::size_t utf16Of(const std::string& text) { return foundation::text::utf16Length(text); }

}  // namespace

std::shared_ptr<ZibbQuanCommentTableViewCell> ZibbQuanCommentTableViewCell::create() {
  auto cell = std::shared_ptr<ZibbQuanCommentTableViewCell>(new ZibbQuanCommentTableViewCell());
  // Called here and not in the constructor because showUIHUD uses weak_from_this, which is empty
  // until a shared_ptr owns the cell.
  cell->showUIHUD();
  return cell;
}

ZibbQuanCommentTableViewCell::ZibbQuanCommentTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kReuseIdentifier) {}

void ZibbQuanCommentTableViewCell::showUIHUD() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  auto content = contentView();
  _headerImageView = ui::ImageView::create();
  _headerImageView->setUserInteractionEnabled(true);
  _headerImageView->setClipsToBounds(true);
  _headerImageView->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        // The block is looked up on each tap, so the screen may set or replace it after the cell
        // is built. Without a message or a block the tap does nothing.
        if (_frameModel && tapCommentAvatarBlock) tapCommentAvatarBlock(_frameModel->model()->sendUserid);
      })));
  content->addSubview(_headerImageView);
  _nikeNameLB = messageLabel(14, "333333");
  content->addSubview(_nikeNameLB);
  _levelImageView = ui::ImageView::create();
  _levelImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  content->addSubview(_levelImageView);
  _timeLB = messageLabel(9, "bbbbbb");
  content->addSubview(_timeLB);
  _commentFromLB = messageLabel(9, "bbbbbb");
  content->addSubview(_commentFromLB);
  _replyLB = messageLabel(13, "333333");
  _replyLB->setAccessibilityIdentifier("messageText");
  _replyLB->setNumberOfLines(0);
  content->addSubview(_replyLB);
  _grayView = ui::View::create();
  _grayView->setBackgroundColor(messageHex("f5f5f5"));
  _grayView->layer()->setCornerRadius(4);
  _grayView->setClipsToBounds(true);
  _grayView->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { grayTapped(); })));
  content->addSubview(_grayView);
  _misLB = messageLabel(12, "333333");
  // One line of the quoted post or comment; a longer one ends in an ellipsis.
  _misLB->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  _grayView->addSubview(_misLB);
  _underlineView = ui::View::create();
  _underlineView->setBackgroundColor(messageHex("eeeeee"));
  content->addSubview(_underlineView);
  content->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { rowTapped(); })));
}

void ZibbQuanCommentTableViewCell::setFrameModel(const std::shared_ptr<ZibbQuanCommentListFrameModel>& frameModel) {
  _frameModel = frameModel;
  // With a null model the old texts stay visible, but _frameModel is already cleared, so taps on
  // the row do nothing.
  if (!frameModel) return;
  const ZibbQuanCommentListModel& model = *frameModel->model();
  _headerImageView->setAccessibilityIdentifier("messageAvatar." + model.commentID);
  _grayView->setAccessibilityIdentifier("messageQuote." + model.commentID);
  _headerImageView->setFrame(frameModel->headIVFrame);
  // Half the width as radius turns a square frame into a circle, and has to follow each new frame.
  _headerImageView->layer()->setCornerRadius(frameModel->headIVFrame.width() / 2);
  _headerImageView->layer()->setBorderWidth(0.5);
  _headerImageView->layer()->setBorderColor(messageHex("dfdfdf"));
  net::ImageViewLoader::setImageWithURL(_headerImageView, model.headUrl, graphics::Image::named("icon_mine_avatar"));
  _nikeNameLB->setFrame(frameModel->nikeNameLBFrame);
  _nikeNameLB->setText(model.nikeName);
  _levelImageView->setFrame(frameModel->levelIVFrame);
  // The picture is chosen by name from the level text: level "3" gives "icon_level_3".
  _levelImageView->setImage(graphics::Image::named("icon_level_" + model.level));
  _timeLB->setFrame(frameModel->timeLBFrame);
  _timeLB->setText(NSDateUility::commentDateWithTimestamp(foundation::Value(model.time)));
  _commentFromLB->setFrame(frameModel->commentFromLBFrame);
  _commentFromLB->setText("来自" + model.commentFrom);

  const std::string message = ZibbQuanCommentListFrameModel::messageText(model);
  graphics::AttributedString attributed(message);
  // The whole text is coloured first and parts are then recoloured; in the opposite order the dark
  // colour would cover the grey ones.
  attributed.setForegroundColor(attributed.fullRange(), messageHex("333333"));
  attributed.setForegroundColor({0, utf16Of("回复")}, messageHex("999999"));
  // Greys the colon after the name. For ytName "Tom" the part "回复 Tom" has 6 units, so the range
  // starts at 6 and is 1 long. The offset fits only while messageText builds the text as "回复
  // name：text"; change both together.
  attributed.setForegroundColor({utf16Of("回复 " + model.ytName), utf16Of("：")}, messageHex("999999"));
  _replyLB->setFrame(frameModel->replyContentLBFrame);
  _replyLB->setAttributedText(attributed);

  _grayView->setFrame(frameModel->grayViewFrame);
  _misLB->setFrame(frameModel->misCommentLBFrame);
  // Any value other than "2" is worded as a post.
  const bool onComment = model.reply_from_type == "2";
  if (model.answeredIsDeleted()) {
    _misLB->setText(onComment ? "此评论已经被删除" : "此帖子已经被删除");
  } else {
    const std::string prefix = onComment ? "原评论：" : "原帖：";
    graphics::AttributedString quote(prefix + model.ytComment);
    quote.setForegroundColor(quote.fullRange(), messageHex("333333"));
    // Only the prefix turns grey: 4 units for "原评论：", 3 for "原帖：".
    quote.setForegroundColor({0, utf16Of(prefix)}, messageHex("999999"));
    _misLB->setAttributedText(quote);
  }
  _underlineView->setFrame(frameModel->underGrayViewFrame);
}

void ZibbQuanCommentTableViewCell::rowTapped() {
  if (!_frameModel) return;
  const ZibbQuanCommentListModel& model = *_frameModel->model();
  // When the answered post or comment is deleted there is nothing to open, so the tap is dropped,
  // just as for the grey box.
  if (model.answeredIsDeleted() || !replyTapClickBlock) return;
  replyTapClickBlock(model.commentID, model.reply_from_type, model.target());
}

void ZibbQuanCommentTableViewCell::grayTapped() {
  if (!_frameModel) return;
  const ZibbQuanCommentListModel& model = *_frameModel->model();
  if (model.answeredIsDeleted() || !grayTapClickBlock) return;
  // The start is left empty because the box leads to the quoted post or comment itself, not to
  // this message in it.
  grayTapClickBlock(model.target(), model.reply_from_type, std::nullopt);
}
