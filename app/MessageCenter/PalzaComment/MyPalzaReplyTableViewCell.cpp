#include "app/MessageCenter/PalzaComment/MyPalzaReplyTableViewCell.h"

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/PalzaComment/WorkReplyModel.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"

using foundation::Value;

namespace {

bool palzaRowOnPad() { return foundation::Device::current().model() == "iPad"; }

double palzaAvatarWidth() { return 74 * MessageText::screenWidth() / 720; }

graphics::Font palzaRowFont(double size, bool unread) {
  return unread ? graphics::Font::named("Helvetica-Bold", size) : graphics::Font::systemFont(size);
}

}  // namespace

std::shared_ptr<MyPalzaReplyTableViewCell> MyPalzaReplyTableViewCell::create(std::string reuseIdentifier,
                                                                             bool isShowFloor) {
  std::shared_ptr<MyPalzaReplyTableViewCell> cell(new MyPalzaReplyTableViewCell(std::move(reuseIdentifier), isShowFloor));
  cell->showUIHUD();
  return cell;
}

MyPalzaReplyTableViewCell::MyPalzaReplyTableViewCell(std::string reuseIdentifier, bool isShowFloor)
    : FacingViewBaseCell(std::move(reuseIdentifier)), _isShowFloor(isShowFloor) {}

double MyPalzaReplyTableViewCell::heightForCellMainStr(const std::string& mainStr, double maxWidth) {
  double height = SelectFaceString::getHeightByCommentStr(mainStr, maxWidth) + 55;
  if (palzaRowOnPad()) {
    const double avatarBottom = palzaAvatarWidth() + 15;
    if (height <= avatarBottom) height = avatarBottom + 5;
  }
  foundation::debugLog(foundation::StringFormat::format("---->>>>cell高度---: %f", {Value(height)}));
  return height;
}

void MyPalzaReplyTableViewCell::showUIHUD() {
  setBackgroundColor(graphics::Color::whiteColor());
  _bigView = ui::View::create();
  _bigView->setBackgroundColor(graphics::Color::whiteColor());
  contentView()->addSubview(_bigView);
  _headIV = LevelHeaderView::create();
  _headIV->setContentMode(ui::ContentMode::scaleAspectFit);
  _headIV->setClipsToBounds(true);
  _nameLabel = MessageViews::label({}, 14, "6c6b6b");
  _nameLabel->setNumberOfLines(0);
  _floorCount = MessageViews::label({}, 12, "c7c7c7");
  _timeLabel = MessageViews::label({}, 12, "c7c7c7");
  _content = ui::RichTextLabel::create();
  _content->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  _content->setAccessibilityIdentifier("palza.text");
  for (const std::shared_ptr<ui::View>& view :
       {std::shared_ptr<ui::View>(_headIV), std::shared_ptr<ui::View>(_nameLabel),
        std::shared_ptr<ui::View>(_floorCount), std::shared_ptr<ui::View>(_timeLabel),
        std::shared_ptr<ui::View>(_content)}) {
    _bigView->addSubview(view);
  }
  _floorCount->setHidden(!_isShowFloor);
}

void MyPalzaReplyTableViewCell::layoutSubviews() {
  FacingViewBaseCell::layoutSubviews();
  CALayerShadow::createShadow(*contentView()->layer());
}

void MyPalzaReplyTableViewCell::setDataModel(std::shared_ptr<WorkReplyModel> dataModel) {
  if (!dataModel) return;
  configFaceObjectWithDataModel(*dataModel);
  _dataModel = std::move(dataModel);
  const WorkReplyModel& model = *_dataModel;
  const double width = MessageText::screenWidth();
  const double avatar = palzaAvatarWidth();
  const bool unread = model.isUnread();
  const bool pad = palzaRowOnPad();
  const auto layout = mainCommentCacheObject();
  const double textHeight = layout ? layout->height() : 0;

  _headIV->setFrame({23, 10, avatar, avatar + 5});
  _headIV->showUIByDataDic(MessageText::levelHeaderDic(model.head, model.exp_lv_id));

  _nameLabel->setText(model.userName);
  _nameLabel->setFont(palzaRowFont(14, unread));
  _nameLabel->sizeToFit();
  const double nameLeft = _headIV->frame().maxX() + 10;
  const double nameTop = pad ? _headIV->frame().maxY() * 0.5 - 20 : 12;
  _nameLabel->setFrame({nameLeft, nameTop, _nameLabel->frame().width(), _nameLabel->frame().height()});
  const double underName = _nameLabel->frame().maxY() + 3;

  double timeLeft = nameLeft;
  if (_isShowFloor) {
    _floorCount->setText("第" + std::to_string(foundation::integerValue(Value(model.m_floor_id)) + 1) + "楼");
    _floorCount->setFont(palzaRowFont(12, unread));
    _floorCount->sizeToFit();
    _floorCount->setFrame({nameLeft, underName, _floorCount->frame().width(), _floorCount->frame().height()});
    timeLeft = _floorCount->frame().maxX() + 3;
  }
  _timeLabel->setText(NSDateUility::commentDateWithTimestamp(Value(model.creat_at)));
  _timeLabel->setFont(palzaRowFont(12, unread));
  _timeLabel->sizeToFit();
  _timeLabel->setFrame({timeLeft, underName, _timeLabel->frame().width(), _timeLabel->frame().height()});

  _content->setFrame({nameLeft, _timeLabel->frame().maxY() + 3, width - nameLeft - 23, textHeight});
  if (layout) {
    _content->setTextLayout(layout->layout, layout->attr);
  } else {
    _content->setTextLayout(nullptr);
  }
  double bottom = _content->frame().maxY();
  if (pad) bottom = std::max(bottom, _headIV->frame().maxY());
  _bigView->setFrame({0, 0, width, bottom + 5});
}
