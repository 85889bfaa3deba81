#include "app/NovelHome/NVCustomerNavBarView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kNavBarButtonWidth = 57;
constexpr double kNavBarButtonHeight = 26;
constexpr double kNavBarButtonTop = 29;
constexpr double kIndicatorWidth = 28.5;
constexpr double kIndicatorHeight = 4;

}  // namespace

std::shared_ptr<NVCustomerNavBarView> NVCustomerNavBarView::create(const ui::Rect& frame,
                                                                   const std::vector<std::string>& titles) {
  std::shared_ptr<NVCustomerNavBarView> bar(new NVCustomerNavBarView(frame));
  bar->build(titles);
  return bar;
}

NVCustomerNavBarView::NVCustomerNavBarView(const ui::Rect& frame) : ui::View(frame) {}

void NVCustomerNavBarView::build(const std::vector<std::string>& titles) {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double unit = width / 6;
  std::weak_ptr<ui::View> weakSelf = sharedView();
  auto forward = [weakSelf](void (NVCustomerNavBarView::*action)(ui::Button&)) {
    return [weakSelf, action](ui::Control& sender) {
      auto self = std::static_pointer_cast<NVCustomerNavBarView>(weakSelf.lock());
      if (self) (self.get()->*action)(static_cast<ui::Button&>(sender));
    };
  };

  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto button = ui::Button::create(
        {(unit - 50) / 2 + 10 + static_cast<double>(i) * unit, kNavBarButtonTop, kNavBarButtonWidth, kNavBarButtonHeight});
    button->setTag(kFirstButtonTag + static_cast<long>(i));
    button->setClipsToBounds(true);
    button->layer()->setCornerRadius(14);
    button->setTitle(titles[i], ui::ControlState::normal);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"), ui::ControlState::normal);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"), ui::ControlState::selected);
    button->titleLabel()->setFont(graphics::Font::systemFont(16));
    button->setAdjustsImageWhenHighlighted(false);
    button->setAdjustsImageWhenDisabled(false);
    button->onClick = forward(&NVCustomerNavBarView::selectItemButtonClick);
    addSubview(button);
    _pageButtons.push_back(button);
    _selectItemButton = button;
  }

  auto indicator = ui::View::create({0, 0, kIndicatorWidth, kIndicatorHeight});
  indicator->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  indicator->layer()->setCornerRadius(kIndicatorHeight / 2);
  indicator->setCenter({0, frame().height() - kIndicatorHeight - kIndicatorHeight / 2});
  addSubview(indicator);
  _selectView = indicator;

  _searchButton = ui::Button::create({width - unit, 31.5, unit, 22});
  _searchButton->setAccessibilityIdentifier("nvSearchButton");
  _searchButton->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  _searchButton->setImage(graphics::Image::named("nv_sousuo"), ui::ControlState::normal);
  _searchButton->onClick = forward(&NVCustomerNavBarView::searchButtonClick);
  addSubview(_searchButton);
}

std::shared_ptr<ui::Button> NVCustomerNavBarView::pageButton(long index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _pageButtons.size()) return nullptr;
  return _pageButtons[static_cast<std::size_t>(index)];
}

void NVCustomerNavBarView::setSelectIndex(unsigned long tag) {
  _selectIndex = tag;
  std::shared_ptr<ui::View> selected;
  for (const auto& subview : subviews()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(subview);
    if (!button) continue;
    const bool isSelected = button->tag() == static_cast<long>(tag);
    button->setSelected(isSelected);
    if (isSelected) selected = button;
  }
  auto indicator = _selectView.lock();
  if (!indicator || !selected) return;
  const ui::Point target{selected->center().x, indicator->center().y};
  if (indicator->center().x == 0) {
    indicator->setCenter(target);
    return;
  }
  std::weak_ptr<ui::View> weakIndicator = indicator;
  ui::View::animate(kIndicatorAnimationSeconds, [weakIndicator, target] {
    if (auto view = weakIndicator.lock()) view->setCenter(target);
  });
}

void NVCustomerNavBarView::selectItemButtonClick(ui::Button& button) {
  auto protector = sharedView();
  if (auto delegate = _delegate.lock()) delegate->selectButtonItemClickedIndex(button);
}

void NVCustomerNavBarView::searchButtonClick(ui::Button& /*button*/) {
  auto protector = sharedView();
  if (auto delegate = _delegate.lock()) delegate->searchButtonClicked();
}
