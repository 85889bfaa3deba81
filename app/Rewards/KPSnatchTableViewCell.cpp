/*
 * Shows one item and keeps its button in step with the countdown. setModel stores the item and
 * hooks into its ticks, the first layout builds the subviews, and each layout fills them.
 * changeSnatch works out the button's state from the item and the manager's current book;
 * snatchBtnClicked then relies on that state alone to pass on or refuse a tap.
 */
#include "app/Rewards/KPSnatchTableViewCell.h"

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/Rewards/KPSnatchListDataModel.h"
#include "app/Rewards/KPSnatchManager.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kKPSTButtonWidth = 75;
constexpr double kKPSTButtonHeight = 25;

}  // namespace

std::shared_ptr<KPSnatchTableViewCell> KPSnatchTableViewCell::create() {
  return std::shared_ptr<KPSnatchTableViewCell>(new KPSnatchTableViewCell());
}

KPSnatchTableViewCell::KPSnatchTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
}

// The item holds one handler, so the last row it was given to receives the ticks. The link is weak
// because the row owns the item. When a row is reused, its former item still calls it, but
// changeSnatch reads the current _model and so draws the right state.
void KPSnatchTableViewCell::setModel(std::shared_ptr<KPSnatchListDataModel> model) {
  _model = std::move(model);
  if (!_model) return;
  std::weak_ptr<KPSnatchTableViewCell> weak = std::static_pointer_cast<KPSnatchTableViewCell>(sharedView());
  _model->addCountDownhandler(foundation::guard(weak, [this] { changeSnatch(); }));
  setNeedsLayout();
}

// Called from the first layout, because the positions come from the row's actual size. In a row of
// 375 by 60 the avatar spans x 11 to 51, the button starts at 288 and the text gets 217 from x 61.
void KPSnatchTableViewCell::buildViews() {
  const double height = bounds().height();
  auto avatar = LevelHeaderView::create({11, (height - 45) / 2, 40, 45});
  contentView()->addSubview(avatar);
  _avaterView = avatar;
  auto button = ui::Button::create(
      ui::Rect{bounds().width() - 12 - kKPSTButtonWidth, (height - kKPSTButtonHeight) / 2, kKPSTButtonWidth, kKPSTButtonHeight});
  button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  button->layer()->setCornerRadius(2);
  button->titleLabel()->setFont(graphics::Font::systemFont(14));
  button->setTitleColor(graphics::Color::black());
  button->setTitleColor(graphics::Color::whiteColor(), ui::ControlState::selected);
  button->setAccessibilityIdentifier("snatchButton");
  std::weak_ptr<KPSnatchTableViewCell> weak = std::static_pointer_cast<KPSnatchTableViewCell>(sharedView());
  button->onClick = foundation::guard(weak, [this](ui::Control&) { snatchBtnClicked(); });
  contentView()->addSubview(button);
  _snatchBtn = button;
  const double textX = avatar->frame().maxX() + 10;
  auto text = ui::Label::create(ui::Rect{textX, 0, button->frame().x() - 10 - textX, height});
  text->setNumberOfLines(2);
  text->setFont(graphics::Font::systemFont(13));
  text->setBackgroundColor(graphics::Color::whiteColor());
  contentView()->addSubview(text);
  _descriptionLabel = text;
}

void KPSnatchTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The button stands for all three subviews: while it exists, nothing is built again.
  if (!_snatchBtn.lock()) buildViews();
  if (!_model) return;
  if (auto avatar = _avaterView.lock()) {
    avatar->showUIByDataDic({{"headURL", _model->headUrl}, {"levelImage", "icon_level_" + _model->titleID}});
  }
  if (auto text = _descriptionLabel.lock()) text->setText(_model->descriptionInfo);
  changeSnatch();
}

void KPSnatchTableViewCell::changeSnatch() {
  auto button = _snatchBtn.lock();
  if (!button || !_model) return;
  const auto asInteger = [](const std::string& text) { return foundation::integerValue(foundation::Value(text)); };
  // The reference stays valid after the temporary pointer is gone, since the manager's static slot
  // still holds the instance.
  const std::string& current = KPSnatchManager::Snatch()->currentBookID();
  const bool onView = !current.empty() && asInteger(_model->bookID) == asInteger(current);
  const graphics::Color grey = graphics::Color::white(0.6);
  const graphics::Color amber = UIColorUtilitys::changeColorToRGB("ffc107");
  std::string title;
  bool selected = false;
  // A claimed item comes first, whatever its countdown. The countdown matters only for the book on
  // view: at 12 seconds it shows "领奖(12)" in grey, at 0 "领奖" in amber, while another book's item
  // reads "围观" even as it counts.
  if (_model->hadToken) {
    selected = true;
    title = "已领取";
  } else if (onView && _model->countDown > 0) {
    selected = true;
    title = "领奖(" + std::to_string(_model->countDown) + ")";
  } else {
    title = onView ? "领奖" : "围观";
  }
  // Selected means "not claimable now"; snatchBtnClicked reads it back. The title is set for both
  // states so that the text is the same in either.
  button->setSelected(selected);
  button->setBackgroundColor(selected ? grey : amber);
  button->setTitle(title);
  button->setTitle(title, ui::ControlState::selected);
}

void KPSnatchTableViewCell::snatchBtnClicked() {
  auto button = _snatchBtn.lock();
  if (!button) return;
  // A grey button stays tappable so that the user gets a message instead of silence.
  if (button->isSelected()) {
    HudHelpers::show("现在还不能领奖", 1.5);
    return;
  }
  if (_snatchBtnBlock) _snatchBtnBlock();
}
