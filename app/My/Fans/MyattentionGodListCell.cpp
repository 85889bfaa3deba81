/*
 * Builds the views of a followed user's row once and refills them for each model the row is given.
 * A tap on the unfollow button copies the cell's tag to the button and passes the button to the
 * delegate, so whoever sets up the row must set its tag, its delegate and the button's visibility
 * along with the model.
 */
#include "app/My/Fans/MyattentionGodListCell.h"

#include <utility>

#include "app/My/Fans/ListCellDelegate.h"
#include "app/My/Fans/UserRowViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<MyattentionGodListCell> MyattentionGodListCell::create(ui::TableViewCellStyle style,
                                                                       const std::string& reuseIdentifier) {
  std::shared_ptr<MyattentionGodListCell> cell(new MyattentionGodListCell(style, reuseIdentifier));
  // The setters use the views without a null check, so build must run before the cell is handed
  // out.
  cell->build();
  return cell;
}

MyattentionGodListCell::MyattentionGodListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void MyattentionGodListCell::build() {
  const double width = ui::Screen::mainScreen().bounds().width();
  setBackgroundColor(graphics::Color::whiteColor());
  const auto content = contentView();
  _thumbImageView = UserRowViews::makeAvatar(UserRowViews::attentionAvatarFrame(width));
  content->addSubview(_thumbImageView);
  _titleLabel = UserRowViews::makeNameLabel(UserRowViews::attentionTitleFrame(width));
  content->addSubview(_titleLabel);
  _cancelAttention = UserRowViews::makeCancelAttentionButton(width);
  // Captures a plain this: the cell owns the button and the button owns this closure, so a
  // shared_ptr to the cell would keep all three alive in a circle.
  _cancelAttention->onClick = [this](ui::Control&) {
    // Copied at the tap, not in build, because a reused cell can stand for another row by then.
    _cancelAttention->setTag(tag());
    if (auto delegate = _celldelegate.lock()) delegate->ClickStarCellCancelBt(*_cancelAttention);
  };
  content->addSubview(_cancelAttention);
}

void MyattentionGodListCell::setMySquare(const AttentionDashenModel& model) {
  // With no placeholder, an empty head sets a null image, which replaces the picture of the user
  // shown before.
  UserRowViews::loadAvatar(_thumbImageView, model.head, nullptr);
  _titleLabel->setText(model.nickname);
  _cancelAttention->setAccessibilityIdentifier("attention.cancel." + model.userid);
}

void MyattentionGodListCell::showCancelAttention(bool shown) { _cancelAttention->setHidden(!shown); }
