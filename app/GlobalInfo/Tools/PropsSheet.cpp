/*
 * Builds the reward sheet in two independent steps, loading the goods and placing the sheet on a
 * screen, which may finish in either order. The factory builds the views and starts the request;
 * the reply stores the goods and calls showGoods. That draws nothing while the row has no width,
 * so showInView sets the frames and calls it again. Tile size and panel height both derive from
 * the width and orientation, and closing by the backdrop, the button or a call runs the same close
 * method.
 */
#include "app/GlobalInfo/Tools/PropsSheet.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

// Building is kept out of the constructor because sharedView needs a shared_ptr that already owns
// the sheet. It must precede loadGoods, whose reply draws into the row that build creates.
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
  // The sheet owns the recognizer and the button that hold these callbacks, so a strong pointer in
  // them would form a cycle and keep the sheet alive after it closes.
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
  // The button is not kept as a field; showInView finds it by this tag to place it once the width
  // is known.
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
  // The sheet's own frame comes first because the panel is measured against it. With a bar ending
  // at 64 in a view 667 high, the sheet starts at 64 and is 603 high.
  setFrame({0, top, bounds.width(), bounds.height() - top});
  // The panel sits at the bottom and is never taller than the sheet. At a width of 360 upright it
  // wants 465, but in a sheet 400 high it gets 400.
  const double height = std::min(panelHeight(bounds.width()), frame().height());
  _panel->setFrame({0, frame().height() - height, bounds.width(), height});
  if (auto closeButton = _panel->viewWithTag(1)) closeButton->setFrame({bounds.width() - 60, 6, 50, 32});
  _goodsRow->setFrame({0, 45, bounds.width(), height - 45});
  showGoods();
  host->addSubview(sharedView());
}

// The superview may hold the last strong reference, so the protector keeps the sheet alive until
// the delegate has been told. The delegate hears after the removal and is skipped when it no
// longer exists.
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
                          // A reply with another code leaves the goods and tiles as they were, as
                          // a network error does. A good reply replaces the whole list, so nothing
                          // from an earlier one remains.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          _goods.clear();
                          for (const auto& item : foundation::arrayValue(reply, "data")) _goods.push_back(item);
                          showGoods();
                        }),
      [](const net::NetError&) {}, false);
}

// Upright, a width of 360 gives (360 - 60) / 3 = 100. Sideways, a width of 656 gives (656 - 56) /
// 6 = 100. Orientations other than 1 count as sideways.
double PropsSheet::tileSide(double width) const { return _orientation == 1 ? (width - 60) / 3 : (width - 56) / 6; }

// Allows for two rows of tiles upright and one sideways, however many goods there are. With a side
// of 100 a tile is 145 high, so the panel is 2 * 145 + 175 = 465 or 145 + 115 = 260.
double PropsSheet::panelHeight(double width) const {
  const double tileHeight = tileSide(width) + kTileTextHeight;
  return _orientation == 1 ? tileHeight * 2 + 150 + 25 : tileHeight + 90 + 25;
}

// The frame's width is the picture's side, and the text lines are placed up from the bottom edge.
// For a tile 100 by 145 the name starts at 106 and the price at 123.
std::shared_ptr<ui::View> PropsSheet::makeTile(const foundation::Value& goods, const ui::Rect& frame) const {
  const double side = frame.width();
  auto tile = ui::View::create(frame);
  tile->setAccessibilityIdentifier("propsTile" + foundation::stringValue(goods, "goods_id"));
  auto picture = ui::ImageView::create(ui::Rect{2, 2, side, side});
  picture->setBackgroundColor(graphics::Color::whiteColor());
  picture->layer()->setCornerRadius(7);
  picture->setClipsToBounds(true);
  picture->setContentMode(ui::ContentMode::scaleAspectFit);
  picture->setAccessibilityIdentifier("propsPicture");
  net::ImageViewLoader::setImageWithURL(picture, foundation::stringValue(goods, "pic_url"));
  tile->addSubview(picture);
  auto name = ui::Label::create(ui::Rect{0, frame.height() - 39, side + 15, 22});
  name->setFont(graphics::Font::boldSystemFont(13));
  name->setTextColor(UIColorUtilitys::changeColorToRGB("4e4e4e"));
  name->setText(foundation::stringValue(goods, "goods_name"));
  tile->addSubview(name);
  auto price = ui::Label::create(ui::Rect{0, frame.height() - 22, side, 22});
  price->setFont(graphics::Font::systemFont(12));
  price->setTextColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  const bool points = foundation::stringValue(goods, "consume_type") == "1";
  price->setText(foundation::stringValue(goods, "consume_value") + (points ? "Zibb坷垃" : "Zibb币"));
  tile->addSubview(price);
  return tile;
}

void PropsSheet::showGoods() {
  // Walks a copy, because each removal changes the row's own list of subviews. Clearing before the
  // check below means an empty list leaves an empty row rather than old tiles.
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(_goodsRow->subviews()))
    subview->removeFromSuperview();
  const double width = _goodsRow->bounds().width();
  if (_goods.empty() || width <= 0) return;
  // Three tiles a row upright, six sideways.
  const std::size_t columns = _orientation == 1 ? 3 : 6;
  const double side = tileSide(width);
  const double left = _orientation == 1 ? 15 : 7;
  for (std::size_t i = 0; i < _goods.size(); ++i) {
    const double column = static_cast<double>(i % columns);
    const double row = static_cast<double>(i / columns);
    // Fills the row left to right, then downwards. Upright with a side of 100, index 4 is column 1
    // of row 1: x = 15 + 105 = 120 and y = 7 + 150 = 157.
    const ui::Rect frame{left + column * (side + kTileSpacing), 7 + row * (side + kTileTextHeight + kTileSpacing),
                         side, side + kTileTextHeight};
    _goodsRow->addSubview(makeTile(_goods[i], frame));
  }
}
