/*
 * Builds and fills one row of the banned list. create() makes the cell and then its views,
 * setModel() writes a record into them and asks for layout, and layoutSubviews() places them from
 * the content view's current size. The content view owns the subviews while the cell keeps weak
 * pointers, so each use locks one and checks it first. A tap on the button passes the stored
 * record to the delegate.
 */
#include "app/Circle/CircleManage/BannedPostTableViewCell.h"

#include <cstdlib>

#include "app/Circle/CircleManage/BannedPostModel.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

graphics::Color bannedHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

constexpr double kMargin = 12;
constexpr double kButtonWidth = 70;
constexpr double kButtonHeight = 30;

}  // namespace

// Views are built after the shared_ptr exists, because initializeUI() calls weak_from_this(),
// which yields nothing useful inside the constructor.
std::shared_ptr<BannedPostTableViewCell> BannedPostTableViewCell::create() {
  auto cell = std::shared_ptr<BannedPostTableViewCell>(new BannedPostTableViewCell());
  cell->initializeUI();
  return cell;
}

BannedPostTableViewCell::BannedPostTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kReuseIdentifier) {}

void BannedPostTableViewCell::initializeUI() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  auto thumb = ui::ImageView::create();
  contentView()->addSubview(thumb);
  // The weak member is set from a local shared_ptr that lives until the content view has taken the
  // view; without that owner it would expire at once.
  _thumbImageView = thumb;
  auto name = ui::Label::create();
  name->setTextColor(bannedHex("333333"));
  name->setFont(graphics::Font::systemFont(13));
  contentView()->addSubview(name);
  _nameLabel = name;
  auto time = ui::Label::create();
  time->setTextColor(bannedHex("b7b7b7"));
  time->setFont(graphics::Font::systemFont(9));
  contentView()->addSubview(time);
  _timeLabel = time;
  auto relieve = ui::Button::create();
  relieve->setTitle(std::string("解除"));
  relieve->setTitleColor(bannedHex("333333"));
  relieve->titleLabel()->setFont(graphics::Font::systemFont(13));
  relieve->layer()->setBorderWidth(0.5);
  relieve->layer()->setBorderColor(bannedHex("dfdfdf"));
  relieve->layer()->setCornerRadius(5);
  relieve->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                       relieveButtonDidClick();
                     }));
  contentView()->addSubview(relieve);
  _relieveButton = relieve;
  auto line = ui::View::create();
  line->setBackgroundColor(bannedHex("dfdfdf"));
  contentView()->addSubview(line);
  _lineView = line;
}

// A null record is stored too, but no view is touched for it.
void BannedPostTableViewCell::setModel(const std::shared_ptr<BannedPostModel>& model) {
  _model = model;
  if (!model) return;
  if (auto relieve = relieveButton()) relieve->setAccessibilityIdentifier("bannedRelieve." + model->userid);
  if (auto thumb = thumbImageView()) {
    // The 15 and {30, 30} fit the avatar side that layoutSubviews() gets at kRowHeight: 54 - 2 *
    // 12 = 30, half of which is 15. Change them together.
    UIImageViewWebImageClip::setImageWithURLStr(*thumb, model->head, graphics::Image::named("icon_mine_avatar"), 15, 0,
                                                bannedHex("d5d4d7"), {30, 30});
  }
  if (auto name = nameLabel()) name->setText(model->nickname);
  if (auto time = timeLabel()) {
    // The ban time arrives as decimal text; atoll turns text with no leading number into 0.
    time->setText(NSDateUility::normalStringWithDate(
        static_cast<NSDateUility::TimeInterval>(std::atoll(model->prohibit_creattiem.c_str()))));
  }
  setNeedsLayout();
}

void BannedPostTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  // At a content size of 320 x 54 the avatar is 30 wide, text starts at 12 + 30 + 12 = 54 and the
  // button at 320 - 12 - 70 = 238, which leaves 238 - 12 - 54 = 172 for the text. The clamps to 0
  // keep small bounds from giving negative sizes.
  const double side = std::max(0.0, bounds.height() - 2 * kMargin);
  auto thumb = thumbImageView();
  auto relieve = relieveButton();
  if (!thumb || !relieve) return;
  thumb->setFrame({kMargin, kMargin, side, side});
  relieve->setFrame({bounds.width() - kMargin - kButtonWidth, (bounds.height() - kButtonHeight) / 2, kButtonWidth,
                     kButtonHeight});
  const double textX = thumb->frame().maxX() + kMargin;
  if (auto name = nameLabel()) {
    name->setFrame({textX, kMargin, std::max(0.0, relieve->frame().x() - kMargin - textX), bounds.height() / 2 - kMargin});
  }
  if (auto time = timeLabel()) {
    const double height = 11;
    // Aligned to the avatar's bottom edge: with the avatar ending at 42, the time takes 31 to 42,
    // below the name's 12 to 27.
    time->setFrame({textX, thumb->frame().maxY() - height, std::max(0.0, relieve->frame().x() - kMargin - textX), height});
  }
  if (auto line = _lineView.lock()) line->setFrame({0, bounds.height() - 0.5, bounds.width(), 0.5});
}

void BannedPostTableViewCell::relieveButtonDidClick() {
  // Keeps the cell alive through the delegate call, which may drop the row.
  auto protector = shared_from_this();
  if (auto target = delegate.lock()) target->bannedPostDidClickedRelieveButtonWithModel(_model);
}
