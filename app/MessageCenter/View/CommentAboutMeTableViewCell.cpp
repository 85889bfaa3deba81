#include "app/MessageCenter/View/CommentAboutMeTableViewCell.h"

#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/MessageCenter/Model/MessageCommentReplyModel.h"
#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"

std::shared_ptr<CommentAboutMeTableViewCell> CommentAboutMeTableViewCell::create(std::string reuseIdentifier) {
  std::shared_ptr<CommentAboutMeTableViewCell> cell(new CommentAboutMeTableViewCell(std::move(reuseIdentifier)));
  cell->showUIHUD();
  return cell;
}

CommentAboutMeTableViewCell::CommentAboutMeTableViewCell(std::string reuseIdentifier)
    : MessageCommentCell(std::move(reuseIdentifier)) {}

double CommentAboutMeTableViewCell::heightForCellMainStr(const std::string& mainStr, double maxWidth) {
  return SelectFaceString::getHeightByCommentStr(mainStr, maxWidth) + 105.5;
}

void CommentAboutMeTableViewCell::showUIHUD() {
  addCardViews();
  deleteButton()->setImage(graphics::Image::named("icon_square_delete"), ui::ControlState::normal);

  _replyContentView = quoteBox();
  _userReplyLabel = commentLabel();
  _clickContentButton = ui::Button::create(ui::ButtonType::custom);
  _clickContentButton->setBackgroundColor(graphics::Color::clear());
  _clickContentButton->addTarget(ui::ControlEvents::touchUpInside,
                                 foundation::guard(weak_from_this(), [this](ui::Control& sender) {
                                   if (clickContentBlock) clickContentBlock(static_cast<ui::Button&>(sender));
                                 }));
  _smCommentView = ui::ImageView::create(graphics::Image::named("icon_comment_pic"));
  _smCommentView->setUserInteractionEnabled(false);
  _commentNumLabel = MessageViews::label({}, 10, "5c5c5c");
  _commentNumLabel->setUserInteractionEnabled(false);
  _replyContentView->addSubview(_userReplyLabel);
  _replyContentView->addSubview(_clickContentButton);
  _replyContentView->addSubview(_smCommentView);
  _replyContentView->addSubview(_commentNumLabel);
  bigView()->addSubview(_replyContentView);
}

void CommentAboutMeTableViewCell::setRow(std::size_t row) {
  const std::string place = "." + std::to_string(row);
  deleteButton()->setAccessibilityIdentifier("aboutMe.delete" + place);
  _userReplyLabel->setAccessibilityIdentifier("aboutMe.text" + place);
  _clickContentButton->setAccessibilityIdentifier("aboutMe.content" + place);
}

void CommentAboutMeTableViewCell::setDataModel(std::shared_ptr<MessageCommentReplyModel> dataModel) {
  if (!dataModel) return;
  configFaceObjectWithDataModel(*dataModel);
  _dataModel = std::move(dataModel);
  const MessageCommentReplyModel& model = *_dataModel;
  const double width = MessageText::screenWidth();
  const double textHeight = mainCommentCacheObject() ? mainCommentCacheObject()->height() : 0;

  layOutCardTop(MessageText::levelHeaderDic(model.head, model.exp_lv_id), model.username, model.creat_at);
  deleteButton()->setFrame({width - 30, 15, 30, 30});
  const ui::Rect name = nikeNameLabel()->frame();

  const double boxWidth = width - name.minX() - 15;
  _userReplyLabel->setFrame({7, 7, boxWidth - 15, textHeight});
  showLayout(*_userReplyLabel, mainCommentCacheObject());
  const double labelBottom = _userReplyLabel->frame().maxY();
  _smCommentView->setFrame({10, labelBottom + 6, 10, 10});
  _commentNumLabel->setFrame({_smCommentView->frame().maxX() + 5, labelBottom + 5, 20, 10});
  _commentNumLabel->setText(model.reply_count);
  _replyContentView->setFrame({name.minX(), timeLabel()->frame().maxY() + 10, boxWidth,
                               _commentNumLabel->frame().maxY() + 9});
  _clickContentButton->setFrame(_replyContentView->bounds());
  finishCard(_replyContentView->frame().maxY() + 19, model.read_state);
}
