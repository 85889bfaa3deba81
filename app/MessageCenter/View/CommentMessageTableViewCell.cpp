#include "app/MessageCenter/View/CommentMessageTableViewCell.h"

#include "app/General/User/UserManager.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/MessageCenter/Model/MessageCommentModel.h"
#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

// The avatar's dictionary: pairs until the first empty value.
Value commentRowLevelPairs(const MessageCommentModel& model) {
  Value data = Value::object();
  if (model.headurl.empty()) return data;
  data["headURL"] = model.headurl;
  data["levelImage"] = MessageText::levelImageName(model.exp_lv_id);
  return data;
}

}  // namespace

std::shared_ptr<CommentMessageTableViewCell> CommentMessageTableViewCell::create(std::string reuseIdentifier) {
  std::shared_ptr<CommentMessageTableViewCell> cell(new CommentMessageTableViewCell(std::move(reuseIdentifier)));
  cell->showUIHUD();
  return cell;
}

CommentMessageTableViewCell::CommentMessageTableViewCell(std::string reuseIdentifier)
    : MessageCommentCell(std::move(reuseIdentifier)) {}

double CommentMessageTableViewCell::heightForCellMainStr(const std::string& mainStr, double maxWidth,
                                                         const std::optional<std::string>& relpyStr,
                                                         double replyWidth) {
  return SelectFaceString::getHeightByCommentStr(mainStr, maxWidth) +
         SelectFaceString::getHeightByCommentStr(relpyStr.value_or(""), replyWidth) + 124.5;
}

void CommentMessageTableViewCell::showUIHUD() {
  addCardViews();
  _authorFloor = MessageViews::label({}, 11, "c6c6c6");
  _authorFloor->setTextAlignment(graphics::TextAlignment::right);
  _authorReply = commentLabel();

  _replyContentView = quoteBox();
  _replyContentView->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer& tap) {
        if (userReplyButtonBlock) userReplyButtonBlock(tap);
      })));
  _userNameLabel = MessageViews::label({}, 13, "5d5c5c");
  _userFloor = MessageViews::label({}, 11, "b1b1b1");
  _userFloor->setTextAlignment(graphics::TextAlignment::right);
  _userReplyLabel = commentLabel();
  _replyContentView->addSubview(_userNameLabel);
  _replyContentView->addSubview(_userFloor);
  _replyContentView->addSubview(_userReplyLabel);

  _fromWhichBook = MessageViews::label({}, 10, "6b6b6b");
  _replyButton = ui::Button::create(ui::ButtonType::custom);
  _replyButton->setTitle("回复", ui::ControlState::normal);
  _replyButton->setTitleColor(MessageViews::color("7c7631"), ui::ControlState::normal);
  _replyButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _replyButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control& sender) {
                            if (replyButtonBlock) replyButtonBlock(static_cast<ui::Button&>(sender));
                          }));

  for (const std::shared_ptr<ui::View>& view :
       {std::shared_ptr<ui::View>(_authorFloor), std::shared_ptr<ui::View>(_authorReply), _replyContentView,
        std::shared_ptr<ui::View>(_fromWhichBook), std::shared_ptr<ui::View>(_replyButton)}) {
    bigView()->addSubview(view);
  }
}

void CommentMessageTableViewCell::setRow(std::size_t row) {
  const std::string place = "." + std::to_string(row);
  deleteButton()->setAccessibilityIdentifier("commentMessage.delete" + place);
  _authorReply->setAccessibilityIdentifier("commentMessage.text" + place);
  _replyContentView->setAccessibilityIdentifier("commentMessage.quote" + place);
  _replyButton->setAccessibilityIdentifier("commentMessage.reply" + place);
}

void CommentMessageTableViewCell::setDataModel(std::shared_ptr<MessageCommentModel> dataModel) {
  if (!dataModel) return;
  configFaceObjectWithDataModel(*dataModel);
  _dataModel = std::move(dataModel);
  const MessageCommentModel& model = *_dataModel;
  const double width = MessageText::screenWidth();
  const double mainHeight = mainCommentCacheObject() ? mainCommentCacheObject()->height() : 0;
  const double quoteHeight = replyCommentCacheObject() ? replyCommentCacheObject()->height() : 0;

  layOutCardTop(commentRowLevelPairs(model), model.userName, model.creat_at);
  _authorFloor->setFrame({width - 85, 20, 50, 10});
  _authorFloor->setText(model.floor_id + "#");

  const bool own = UserManager::userid() == model.user_id;
  deleteButton()->setImage(graphics::Image::named(own ? "icon_square_delete" : "icon_square_report"),
                           ui::ControlState::normal);
  deleteButton()->setAccessibilityLabel(own ? "删除" : "举报");
  deleteButton()->setFrame({width - 30, 16, 30, 30});

  _authorReply->setFrame({67, timeLabel()->frame().maxY() + 5, width - 67 - 16, mainHeight});
  showLayout(*_authorReply, mainCommentCacheObject());

  const double boxWidth = width - 67 - 15;
  _userNameLabel->setFrame({7, 7, 100, 10});
  _userNameLabel->setText(model.replyUserName);
  _userFloor->setFrame({boxWidth - 57.5, 7, 50, 10});
  _userFloor->setText(model.replyFloor_id + "#");
  _userReplyLabel->setFrame({7, _userNameLabel->frame().maxY() + 5, boxWidth - 15, quoteHeight});
  showLayout(*_userReplyLabel, replyCommentCacheObject());
  _replyContentView->setFrame({67, _authorReply->frame().maxY() + 10, boxWidth, _userReplyLabel->frame().maxY() + 7.5});

  const double boxBottom = _replyContentView->frame().maxY();
  _fromWhichBook->setFrame({67, boxBottom + 10, 150, 10});
  _fromWhichBook->setText((_isComic ? "来自漫画《" : "来自小说《") + model.title + "》");
  _replyButton->setFrame({width - 55, boxBottom + 8, 40, 20});
  finishCard(_replyButton->frame().maxY() + 13, model.read_state);
}
