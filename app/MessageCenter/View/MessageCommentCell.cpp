#include "app/MessageCenter/View/MessageCommentCell.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"

using foundation::Value;

MessageCommentCell::MessageCommentCell(std::string reuseIdentifier)
    : FacingViewBaseCell(std::move(reuseIdentifier)) {}

void MessageCommentCell::addCardViews() {
  setBackgroundColor(MessageViews::color("efefef"));
  _bigView = ui::View::create();
  _bigView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bigView);

  _headImageView = LevelHeaderView::create();
  _headImageView->setClipsToBounds(true);
  _nikeNameLabel = MessageViews::label({}, 13, "000000");
  _deleteButton = ui::Button::create(ui::ButtonType::custom);
  _deleteButton->setImageEdgeInsets({7, 8.5, 7, 8.5});
  _deleteButton->addTarget(ui::ControlEvents::touchUpInside,
                           foundation::guard(weak_from_this(), [this](ui::Control& sender) {
                             if (deleteButtonBlock) deleteButtonBlock(static_cast<ui::Button&>(sender));
                           }));
  _timeLabel = MessageViews::label({}, 10, "5c5c5c");
  for (const std::shared_ptr<ui::View>& view :
       {std::shared_ptr<ui::View>(_headImageView), std::shared_ptr<ui::View>(_nikeNameLabel),
        std::shared_ptr<ui::View>(_deleteButton), std::shared_ptr<ui::View>(_timeLabel)}) {
    _bigView->addSubview(view);
  }
}

void MessageCommentCell::layOutCardTop(const Value& headDic, const std::string& name, const std::string& creatAt) {
  _headImageView->setFrame({14, 14, 40, 45});
  _headImageView->showUIByDataDic(headDic);
  _nikeNameLabel->setFrame({_headImageView->frame().maxX() + 13, 17, 150, 15});
  _nikeNameLabel->setText(name);
  const ui::Rect nameFrame = _nikeNameLabel->frame();
  _timeLabel->setFrame({nameFrame.minX(), nameFrame.maxY() + 3, 100, 10});
  _timeLabel->setText(NSDateUility::commentDateWithTimestamp(Value(creatAt)));
}

void MessageCommentCell::finishCard(double bottom, const std::string& readState) {
  _bigView->setFrame({0, 0, MessageText::screenWidth(), bottom});
  const bool read = foundation::integerValue(Value(readState)) == 1;
  _bigView->setBackgroundColor(read ? MessageViews::color("e8e8e8") : graphics::Color::whiteColor());
}

std::shared_ptr<ui::RichTextLabel> MessageCommentCell::commentLabel() {
  auto label = ui::RichTextLabel::create();
  label->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  label->setUserInteractionEnabled(true);
  return label;
}

void MessageCommentCell::showLayout(ui::RichTextLabel& label, const std::shared_ptr<FacingCacheObject>& layout) {
  if (layout) {
    label.setTextLayout(layout->layout, layout->attr);
  } else {
    label.setTextLayout(nullptr);
  }
}

std::shared_ptr<ui::View> MessageCommentCell::quoteBox() {
  auto box = ui::View::create();
  box->setBackgroundColor(MessageViews::color("eeeeee"));
  box->layer()->setCornerRadius(5);
  box->setClipsToBounds(true);
  return box;
}
