#include "app/MessageCenter/View/CommentAboutMeTableViewCell.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/MessageCenter/Model/MessageCommentReplyModel.h"
#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"

using foundation::Value;

std::shared_ptr<CommentAboutMeTableViewCell> CommentAboutMeTableViewCell::create(std::string reuseIdentifier) {
  std::shared_ptr<CommentAboutMeTableViewCell> cell(new CommentAboutMeTableViewCell(std::move(reuseIdentifier)));
  cell->showUIHUD();
  return cell;
}

CommentAboutMeTableViewCell::CommentAboutMeTableViewCell(std::string reuseIdentifier)
    : FacingViewBaseCell(std::move(reuseIdentifier)) {}

double CommentAboutMeTableViewCell::heightForCellMainStr(const std::string& mainStr, double maxWidth) {
  return SelectFaceString::getHeightByCommentStr(mainStr, maxWidth) + 105.5;
}

void CommentAboutMeTableViewCell::showUIHUD() {
  setBackgroundColor(MessageViews::color("efefef"));
  _bigView = ui::View::create();
  _bigView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bigView);

  _headImageView = LevelHeaderView::create();
  _headImageView->setClipsToBounds(true);
  _nikeNameLabel = MessageViews::label({}, 13, "000000");
  _deleteButton = ui::Button::create(ui::ButtonType::custom);
  _deleteButton->setImage(graphics::Image::named("icon_square_delete"), ui::ControlState::normal);
  _deleteButton->setImageEdgeInsets({7, 8.5, 7, 8.5});
  _deleteButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control& sender) {
                             if (deleteButtonBlock) deleteButtonBlock(static_cast<ui::Button&>(sender));
                           }));
  _timeLabel = MessageViews::label({}, 10, "5c5c5c");

  _replyContentView = ui::View::create();
  _replyContentView->setBackgroundColor(MessageViews::color("eeeeee"));
  _replyContentView->layer()->setCornerRadius(5);
  _replyContentView->setClipsToBounds(true);
  _userReplyLabel = ui::RichTextLabel::create();
  _userReplyLabel->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  _userReplyLabel->setUserInteractionEnabled(true);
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

  for (const std::shared_ptr<ui::View>& view :
       {std::shared_ptr<ui::View>(_headImageView), std::shared_ptr<ui::View>(_nikeNameLabel),
        std::shared_ptr<ui::View>(_deleteButton), std::shared_ptr<ui::View>(_timeLabel), _replyContentView}) {
    _bigView->addSubview(view);
  }
}

void CommentAboutMeTableViewCell::setRow(std::size_t row) {
  const std::string place = "." + std::to_string(row);
  _deleteButton->setAccessibilityIdentifier("aboutMe.delete" + place);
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

  _headImageView->setFrame({14, 14, 40, 45});
  _headImageView->showUIByDataDic(MessageText::levelHeaderDic(model.head, model.exp_lv_id));
  _nikeNameLabel->setFrame({_headImageView->frame().maxX() + 13, 17, 150, 15});
  _nikeNameLabel->setText(model.username);
  _deleteButton->setFrame({width - 30, 15, 30, 30});
  const ui::Rect name = _nikeNameLabel->frame();
  _timeLabel->setFrame({name.minX(), name.maxY() + 3, 100, 10});
  _timeLabel->setText(NSDateUility::commentDateWithTimestamp(Value(model.creat_at)));

  const double boxWidth = width - name.minX() - 15;
  _userReplyLabel->setFrame({7, 7, boxWidth - 15, textHeight});
  if (auto layout = mainCommentCacheObject()) {
    _userReplyLabel->setTextLayout(layout->layout, layout->attr);
  } else {
    _userReplyLabel->setTextLayout(nullptr);
  }
  const double labelBottom = _userReplyLabel->frame().maxY();
  _smCommentView->setFrame({10, labelBottom + 6, 10, 10});
  _commentNumLabel->setFrame({_smCommentView->frame().maxX() + 5, labelBottom + 5, 20, 10});
  _commentNumLabel->setText(model.reply_count);
  _replyContentView->setFrame({name.minX(), _timeLabel->frame().maxY() + 10, boxWidth,
                               _commentNumLabel->frame().maxY() + 9});
  _clickContentButton->setFrame(_replyContentView->bounds());
  _bigView->setFrame({0, 0, width, _replyContentView->frame().maxY() + 19});
  const bool read = foundation::integerValue(Value(model.read_state)) == 1;
  _bigView->setBackgroundColor(read ? MessageViews::color("e8e8e8") : graphics::Color::whiteColor());
}
