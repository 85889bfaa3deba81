#include "app/GlobalInfo/Tools/PropsSheet.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<PropsSheet> PropsSheet::initWithUserID(const std::string& userID, long orientation,
                                                       const std::string& bookID, long bookType,
                                                       const std::string& authorName) {
  std::shared_ptr<PropsSheet> sheet(new PropsSheet({}, userID, orientation, bookID, bookType, authorName));
  sheet->build();
  sheet->loadGoods();
  return sheet;
}

PropsSheet::PropsSheet(const ui::Rect& frame, std::string userID, long orientation, std::string bookID, long bookType,
                       std::string authorName)
    : ui::View(frame),
      _userID(std::move(userID)),
      _orientation(orientation),
      _bookID(std::move(bookID)),
      _bookType(bookType),
      _authorName(std::move(authorName)) {}

void PropsSheet::build() {
  setAccessibilityIdentifier("propsSheet");
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.4));
  std::weak_ptr<ui::View> weakSelf = sharedView();
  auto closeOnTap = ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<PropsSheet>(weakSelf.lock())) self->close();
  });
  addGestureRecognizer(closeOnTap);

  _panel = ui::View::create();
  _panel->setBackgroundColor(graphics::Color::whiteColor());
  _panel->addGestureRecognizer(ui::TapGestureRecognizer::create());  // taps on the panel do not close
  addSubview(_panel);
  auto title = ui::Label::create(ui::Rect{15, 12, 300, 20});
  title->setFont(graphics::Font::systemFont(15));
  title->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  title->setText(_authorName.empty() ? std::string("打赏作者") : "打赏作者 " + _authorName);
  _panel->addSubview(title);
  auto closeButton = ui::Button::create();
  closeButton->setTitle(std::string("关闭"));
  closeButton->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
  closeButton->titleLabel()->setFont(graphics::Font::systemFont(14));
  closeButton->setAccessibilityIdentifier("propsSheetClose");
  closeButton->onClick = [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<PropsSheet>(weakSelf.lock())) self->close();
  };
  _panel->addSubview(closeButton);
  _goodsRow = ui::View::create();
  _panel->addSubview(_goodsRow);
  closeButton->setTag(1);
}

void PropsSheet::showInView(const std::shared_ptr<ui::ViewController>& screen) {
  if (!screen) return;
  std::shared_ptr<ui::View> host = screen->view();
  double top = 0;
  if (auto navigation = screen->navigationController()) {
    host = navigation->view();
    if (!navigation->isNavigationBarHidden()) top = navigation->navigationBar()->frame().maxY();
  }
  const ui::Rect bounds = host->bounds();
  setFrame({0, top, bounds.width(), bounds.height() - top});
  _panel->setFrame({0, frame().height() - kPanelHeight, bounds.width(), kPanelHeight});
  if (auto closeButton = _panel->viewWithTag(1)) closeButton->setFrame({bounds.width() - 60, 6, 50, 32});
  _goodsRow->setFrame({0, 50, bounds.width(), 120});
  showGoods();
  host->addSubview(sharedView());
}

void PropsSheet::close() {
  auto protector = sharedView();
  removeFromSuperview();
  if (auto delegate = _delegate.lock()) delegate->propsSheetWillDisappear(*this);
}

void PropsSheet::loadGoods() {
  const foundation::Value userid(_userID.empty() ? std::string("0") : _userID);
  MHXfrNetworkAPI::getItemsPosListByUserid(
      userid, foundation::Value("0"), foundation::Value("0"), "",
      foundation::guard(std::static_pointer_cast<PropsSheet>(sharedView()),
                        [this](foundation::Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          _goods.clear();
                          for (const auto& item : foundation::arrayValue(reply, "data")) _goods.push_back(item);
                          showGoods();
                        }),
      [](const net::NetError&) {}, false);
}

void PropsSheet::showGoods() {
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(_goodsRow->subviews()))
    subview->removeFromSuperview();
  const double width = _goodsRow->bounds().width();
  if (_goods.empty() || width <= 0) return;
  const double tileWidth = width / static_cast<double>(_goods.size());
  for (std::size_t i = 0; i < _goods.size(); ++i) {
    auto tile = ui::Label::create(ui::Rect{tileWidth * static_cast<double>(i), 20, tileWidth, 60});
    tile->setNumberOfLines(2);
    tile->setTextAlignment(graphics::TextAlignment::center);
    tile->setFont(graphics::Font::systemFont(13));
    tile->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
    tile->setText(foundation::stringValue(_goods[i], "name") + "\n" + foundation::stringValue(_goods[i], "price") +
                  "金币");
    _goodsRow->addSubview(tile);
  }
}
