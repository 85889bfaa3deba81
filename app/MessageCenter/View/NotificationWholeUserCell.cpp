/*
 * Shows one notice in a table row. The views are built once, when the row is created, and
 * setFrameModel then fills them for the notice at hand, so a reused row needs no new views.
 * Positions come ready from the frame model; the row itself measures nothing and picks only texts
 * and colours.
 */
#include "app/MessageCenter/View/NotificationWholeUserCell.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/MessageCenter/Model/NotificationWholeUserFrameModel.h"
#include "app/MessageCenter/Model/NotificationWholeUserModel.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<NotificationWholeUserCell> NotificationWholeUserCell::create(std::string reuseIdentifier) {
  std::shared_ptr<NotificationWholeUserCell> cell(new NotificationWholeUserCell(std::move(reuseIdentifier)));
  // The views are added after construction, so a row has to come from here to have them.
  cell->showUIHUD();
  return cell;
}

NotificationWholeUserCell::NotificationWholeUserCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)) {}

void NotificationWholeUserCell::showUIHUD() {
  auto card = ui::View::create();
  contentView()->addSubview(card);
  auto title = MessageViews::label({}, 13, "565655");
  title->setAccessibilityIdentifier("notice.title");
  auto time = MessageViews::label({}, 11, "828282");
  auto content = MessageViews::label({}, 13, "5d5c5c");
  // Zero lines means no limit, so a long notice wraps over the full height of its frame.
  content->setNumberOfLines(0);
  auto picture = ui::ImageView::create();
  for (const std::shared_ptr<ui::View>& view : {std::shared_ptr<ui::View>(title), std::shared_ptr<ui::View>(time),
                                                std::shared_ptr<ui::View>(content), std::shared_ptr<ui::View>(picture)}) {
    card->addSubview(view);
  }
  // These members are weak: the card is owned by the content view and the other views by the card.
  // The locals keep them alive until they are added.
  _backGroundView = card;
  _titleLabel = title;
  _timeLabel = time;
  _contentLabel = content;
  _smallIV = picture;
}

std::string NotificationWholeUserCell::timeText(const std::string& seconds) {
  const auto time = static_cast<double>(foundation::integerValue(foundation::Value(seconds)));
  return NSDateUility::serverTimeString(time, "yyyy-MM-dd HH:mm:ss");
}

void NotificationWholeUserCell::setFrameModel(std::shared_ptr<NotificationWholeUserFrameModel> frameModel) {
  _frameModel = std::move(frameModel);
  // Without a notice the row keeps the texts, frames and colours it showed last.
  if (!_frameModel || !_frameModel->model()) return;
  const NotificationWholeUserModel& notice = *_frameModel->model();
  auto card = backGroundView();
  auto title = titleLabel();
  auto time = timeLabel();
  auto content = contentLabel();
  auto picture = smallIV();
  card->setFrame(_frameModel->backGroundViewF);
  title->setFrame(_frameModel->titleF);
  time->setFrame(_frameModel->timeF);
  content->setFrame(_frameModel->contentF);
  picture->setFrame(_frameModel->smallIVF);
  title->setText(notice.title);
  time->setText(timeText(notice.time));
  content->setText(notice.content);
  // Both the read and the unread colours are set on each pass, because a reused row may still be
  // grey from a read notice.
  const bool read = notice.isRead();
  card->setBackgroundColor(read ? MessageViews::color("e8e8e8") : graphics::Color::whiteColor());
  title->setTextColor(MessageViews::color(read ? "9b9b9a" : "565655"));
  time->setTextColor(MessageViews::color(read ? "b3b3b3" : "828282"));
  content->setTextColor(MessageViews::color(read ? "a0a0a0" : "5d5c5c"));
}
