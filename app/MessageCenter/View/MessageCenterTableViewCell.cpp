#include "app/MessageCenter/View/MessageCenterTableViewCell.h"

#include "app/General/Categorys/UIColorHelp.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Views/ReplyStates.h"
#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kCenterBadgeSize = 18;

double centerBadgeWidth(const std::string& text) {
  const std::size_t characters = foundation::text::utf16Length(text);
  if (characters <= 1) return 18;
  if (characters == 2) return 27;
  return 35;
}

}  // namespace

std::shared_ptr<MessageCenterTableViewCell> MessageCenterTableViewCell::create(std::string reuseIdentifier) {
  std::shared_ptr<MessageCenterTableViewCell> cell(new MessageCenterTableViewCell(std::move(reuseIdentifier)));
  cell->showUIHUD();
  return cell;
}

MessageCenterTableViewCell::MessageCenterTableViewCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)) {}

void MessageCenterTableViewCell::showUIHUD() {
  const double width = MessageText::screenWidth();
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  setBackgroundColor(graphics::Color::rgb255(246, 246, 246));
  _bigView = ui::View::create({0, 0, width, kRowHeight});
  _bigView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bigView);

  _leftImageView = ui::ImageView::create(ui::Rect{12, 12, 30, 30});
  _leftImageView->layer()->setCornerRadius(15);
  _leftImageView->setClipsToBounds(true);
  _bigView->addSubview(_leftImageView);

  _titleNameLabel = MessageViews::label({56, (kRowHeight - 15) / 2, 160, 15}, 15, "24262b");
  _bigView->addSubview(_titleNameLabel);

  _isReadView = ui::Label::create(ui::Rect{width - 20 - kCenterBadgeSize, 18, kCenterBadgeSize, kCenterBadgeSize});
  _isReadView->setBackgroundColor(*UIColorHelp::colorWithHexString("#f8696c"));
  _isReadView->setTextColor(*UIColorHelp::colorWithHexString("#ffffff"));
  _isReadView->setTextAlignment(graphics::TextAlignment::center);
  _isReadView->setFont(graphics::Font::systemFont(11));
  _isReadView->layer()->setCornerRadius(9);
  _isReadView->setClipsToBounds(true);
  _isReadView->setHidden(true);
  _bigView->addSubview(_isReadView);

  auto line = UIViewLineView::createLineViewWithXYWidth(56, 53.5, width - 56);
  line->setBackgroundColor(*UIColorHelp::colorWithHexString("#dfdfdf"));
  _bigView->addSubview(line);
  _lineView = line;
}

void MessageCenterTableViewCell::fill(const std::string& title, const std::string& iconName,
                                      std::optional<std::int64_t> count) {
  _titleNameLabel->setText(title);
  _leftImageView->setImage(graphics::Image::named(iconName));
  ReplyStates::showValue(*_isReadView);
  if (!count || *count == 0) {
    _isReadView->setHidden(true);
    return;
  }
  const std::string text = std::to_string(*count);
  _isReadView->setHidden(false);
  _isReadView->setText(text);
  // A wider count grows to the left: every badge ends 20 points in from the
  // screen's edge, where the one-digit badge ends.
  ui::Rect frame = _isReadView->frame();
  const double right = frame.maxX();
  frame.size.width = centerBadgeWidth(text);
  frame.origin.x = right - frame.size.width;
  _isReadView->setFrame(frame);
}

void MessageCenterTableViewCell::showCountFailure(std::function<void()> retry, const std::string& name) {
  ReplyStates::showValueFailure(*_isReadView, std::move(retry), name);
}

void MessageCenterTableViewCell::setLineViewVisibleAtIndexPath(long row, long lineNumber) {
  if (auto line = _lineView.lock()) line->setHidden(row == lineNumber);
}

void MessageCenterTableViewCell::setMessageModel(std::shared_ptr<const MessageCenterModel> model) {
  if (!model) return;
  _messageModel = std::move(model);
  if (_messageModel->isRead) _isReadView->setHidden(true);
}
