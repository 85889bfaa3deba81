/*
 * Runs the reward panel from the props list to the payment. The list, from the cache and then from
 * the network, fills two vectors that share one index: _goodsArr holds the server's fields and
 * _dataArr what the tiles draw. Taps, the tile buttons and the long press change the counts in
 * _dataArr; updateTextWithRow then weighs the cost against the last balance and sets the pay
 * button, while reloadTiles hands the models to the cells. _currentRow names the prop that is paid
 * for. Paying is two requests in order, the second carrying the pay_ident from the first, unless
 * _enough is false and the recharge screen takes over.
 */
#include "app/Shared/Props/PropsSheet.h"

#include <algorithm>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Props/KPRewardSuccessView.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

// Reply code of the prepare request for which the sheet closes and the phone-binding screen is
// handed over, in place of the failure message.
constexpr long kBindPhoneCode = 51;
constexpr const char* kTooMany = "一次最多打赏99个道具";
// Height a tile has beyond its square picture side: a cell 105 wide makes a tile 150 high.
constexpr double kTileTextHeight = 45;
constexpr const char* kGoodsFailedText = "加载失败!点击重新加载";

// Text such as " (null)\n" counts as missing too, not just an empty string. The comparison is
// case-sensitive, so "NULL" passes as real text.
bool isBlank(const std::string& text) {
  const std::string trimmed = foundation::text::trim(text, foundation::text::TrimSet::WhitespaceAndNewlines);
  return trimmed.empty() || trimmed == "(null)" || trimmed == "null";
}

// The label is sized to its text here because layoutPanel keeps the label's own width and height
// and sets just its place.
std::shared_ptr<ui::Label> panelLabel(const std::string& text, double size, const std::string& identifier) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(size));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  label->setText(text);
  label->setAccessibilityIdentifier(identifier);
  label->sizeToFit();
  return label;
}

// Sets colours alone. Whether the button can be pressed is a separate setEnabled call, so a caller
// that changes one has to change the other.
void styleButton(ui::Button& button, const char* background, const char* title) {
  button.setBackgroundColor(UIColorUtilitys::changeColorToRGB(background));
  button.setTitleColor(UIColorUtilitys::changeColorToRGB(title));
}

// Asked before the count limit hint is shown: during a long press at the limit the timer fires
// every 0.1 s, and a HUD already on screen must not be raised again on each tick.
bool windowShowsHUD() {
  auto window = ui::Application::shared()->keyWindow();
  return window && ui::StatusHUD::isVisible();
}

}  // namespace

// Numbers stay strings here; consume_value is parsed where the cost is worked out, in
// updateTextWithRow.
GoodsModel GoodsModel::initWithDataDic(const Value& item) {
  GoodsModel model;
  model.goods_id = foundation::stringValue(item, "goods_id");
  model.goods_name = foundation::stringValue(item, "goods_name");
  model.consume_value = foundation::stringValue(item, "consume_value");
  model.consume_type = foundation::stringValue(item, "consume_type");
  model.descriptionStr = foundation::stringValue(item, "description");
  model.pic_url = foundation::stringValue(item, "pic_url");
  model.position = foundation::stringValue(item, "position");
  return model;
}

std::shared_ptr<PropsSheet> PropsSheet::initWithUserID(const std::string& userID, long orientation,
                                                       const std::string& bookID, long bookType,
                                                       const std::string& authorName) {
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  // The sides are swapped for any orientation but 1, so a screen reported as 375 x 667 gives a
  // sheet of 667 x 375.
  if (orientation != 1) screen = {0, 0, screen.height(), screen.width()};
  // The constructor is protected, which rules out make_shared. build and setBaseData follow as
  // separate calls because both use self(), which shares ownership of an object that a shared_ptr
  // must already hold. build goes first: setBaseData may fill tiles and labels at once from the
  // cache.
  std::shared_ptr<PropsSheet> sheet(new PropsSheet(screen, userID, orientation, bookID, bookType, authorName));
  sheet->build();
  sheet->setBaseData();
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

std::shared_ptr<PropsSheet> PropsSheet::self() { return std::static_pointer_cast<PropsSheet>(sharedView()); }

// Takes a fixed allowance for margins and gaps off the width and divides the rest by the columns:
// 375 wide in portrait gives (375 - 60) / 3 = 105, 667 wide in landscape gives (667 - 56) / 6,
// about 101.8.
double PropsSheet::cellWidth() const {
  const double width = bounds().width();
  return isPortrait() ? (width - 60) / 3 : (width - 56) / 6;
}

void PropsSheet::build() {
  setAccessibilityIdentifier("propsSheet");
  // Starts fully transparent, so that showInView can animate the dimming.
  setBackgroundColor(graphics::Color::white(160.0 / 255, 0));
  // The handlers below are stored in views the sheet owns. A strong pointer in them would make a
  // cycle and the sheet would never be freed.
  std::weak_ptr<PropsSheet> weakSelf = self();
  // Only a tap on the dimmed area itself closes the sheet.
  addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    if (auto sheet = weakSelf.lock()) sheet->tappedCancel();
  }));

  _backgroundView = ui::View::create();
  _backgroundView->setBackgroundColor(graphics::Color::whiteColor());
  // A recognizer without an action takes the taps on the panel; otherwise they would count as taps
  // on the sheet and close it.
  _backgroundView->addGestureRecognizer(ui::TapGestureRecognizer::create());
  addSubview(_backgroundView);
  _rewardLabel = panelLabel("账户余额", 12, "propsBalanceTitle");
  _coinLabel = panelLabel("Zibb币:0", 12, "propsCoin");
  _scoreLabel = panelLabel("Zibb坷垃:0", 12, "propsScore");
  _statusLabel = panelLabel("本次打赏消耗0代币", 13, "propsStatus");
  _rechargeBtn = ui::Button::create(ui::Rect{0, 0, 93, 24});
  _rechargeBtn->setImage(graphics::Image::named("icon_award_recharge"));
  _rechargeBtn->setTitle(std::string("充值中心"));
  _rechargeBtn->titleLabel()->setFont(graphics::Font::systemFont(14));
  styleButton(*_rechargeBtn, "ffc107", "826e33");
  _rechargeBtn->layer()->setCornerRadius(12);
  // Insets 8 at the sides; the coin and its title keep 4 apart.
  _rechargeBtn->setContentEdgeInsets({0, 8, 0, 8});
  _rechargeBtn->setImageEdgeInsets({0, 0, 0, 4});
  _rechargeBtn->setTitleEdgeInsets({0, 4, 0, 0});
  // Negative insets widen the touch area by 10 on each side, from 93 x 24 to 113 x 44.
  _rechargeBtn->setHitTestInsets({-10, -10, -10, -10});
  _rechargeBtn->setAccessibilityIdentifier("propsRecharge");
  _rechargeBtn->onClick = [weakSelf](ui::Control&) {
    if (auto sheet = weakSelf.lock()) sheet->rechargeBtnDidClick();
  };
  _chargeBtn = ui::Button::create(ui::Rect{0, 0, 215, 33});
  _chargeBtn->setTitle(std::string("立即打赏"));
  _chargeBtn->titleLabel()->setFont(graphics::Font::systemFont(14));
  styleButton(*_chargeBtn, "bababa", "828282");
  _chargeBtn->layer()->setCornerRadius(5);
  // Nothing can be paid before a prop is chosen; updateTextWithRow enables the button later.
  _chargeBtn->setEnabled(false);
  _chargeBtn->setAccessibilityIdentifier("propsPay");
  _chargeBtn->onClick = [weakSelf](ui::Control&) {
    if (auto sheet = weakSelf.lock()) sheet->goToCharge();
  };
  _collectionView = ui::View::create();
  _collectionView->setBackgroundColor(graphics::Color::whiteColor());
  // The callback captures a bare this, so it is paired with a weak pointer to the sheet.
  _longPress = ui::LongPressGestureRecognizer::create(
      foundation::guard(std::weak_ptr<PropsSheet>(self()), [this](ui::GestureRecognizer& recognizer) { addCounts(recognizer); }));
  _longPress->setMinimumPressDuration(kLongPressSeconds);
  _longPress->setDelaysTouchesBegan(true);
  _collectionView->addGestureRecognizer(_longPress);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _rewardLabel, _coinLabel, _scoreLabel, _rechargeBtn, _collectionView, _statusLabel, _chargeBtn}) {
    _backgroundView->addSubview(view);
  }
  // The models are still empty at this point, so this sets the frames and makes no tiles.
  layoutPanel();
}

// --- Showing and closing ---

void PropsSheet::showInView(const std::shared_ptr<ui::ViewController>& screen) {
  // With a screen, its view or its navigation view becomes the host; without one, the root view of
  // the key window. If neither exists the sheet is not added and _show stays false.
  std::shared_ptr<ui::View> host;
  if (screen) {
    host = screen->view();
    if (auto navigation = screen->navigationController()) {
      // Kept weakly for goodsFailed, which shows its offline message on this screen. It is set
      // just for screens inside a navigation controller.
      _handleVC = screen;
      if (!navigation->isNavigationBarHidden()) host = navigation->view();
    }
  } else if (auto window = ui::Application::shared()->keyWindow()) {
    if (auto root = window->rootViewController()) host = root->view();
  }
  if (!host) return;
  // The sheet was made with the screen's size, and the host may be smaller, so the panel has to be
  // laid out again before its resting frame is read below.
  setFrame(host->bounds());
  layoutPanel();
  host->addSubview(sharedView());
  _show = true;
  // The panel slides up while the screen dims.
  const double height = bounds().height();
  const ui::Rect resting = _backgroundView->frame();
  // Moved to just under the bottom edge with its size unchanged; the animation brings it back to
  // the resting frame.
  _backgroundView->setFrame({resting.x(), height, resting.width(), resting.height()});
  std::weak_ptr<PropsSheet> weakSelf = self();
  ui::View::animate(kAnimationDuration, [weakSelf, resting] {
    auto sheet = weakSelf.lock();
    if (!sheet) return;
    sheet->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
    sheet->_backgroundView->setFrame(resting);
  });
}

void PropsSheet::setHidden(bool hidden) {
  ui::View::setHidden(hidden);
  if (hidden) return;
  // The user may have changed while the sheet was hidden. The id is stored before the request,
  // since the payment calls read _userID as well.
  _userID = UserManager::userid();
  requestAccountWithUserID(_userID);
}

void PropsSheet::dismiss() { tappedCancel(); }

void PropsSheet::tappedCancel() {
  // A second call during the closing animation does nothing, so the delegate hears of the closing
  // once.
  if (_closing) return;
  _closing = true;
  ui::StatusHUD::dismiss();
  const ui::Rect panel = _backgroundView->frame();
  std::weak_ptr<PropsSheet> weakSelf = self();
  ui::View::animate(
      kAnimationDuration,
      [weakSelf, panel] {
        auto sheet = weakSelf.lock();
        if (!sheet) return;
        // The panel sinks to the bottom edge and shrinks to height 0 while the whole sheet fades.
        sheet->_backgroundView->setFrame({panel.x(), sheet->bounds().height(), panel.width(), 0});
        sheet->setAlpha(0);
      },
      [weakSelf](bool) {
        // The locked pointer keeps the sheet alive through this block: removeFromSuperview may
        // drop the last other owner, and the delegate is still given a reference afterwards.
        auto sheet = weakSelf.lock();
        if (!sheet) return;
        sheet->removeFromSuperview();
        sheet->_show = false;
        if (auto delegate = sheet->_delegate.lock()) delegate->propsSheetWillDisappear(*sheet);
      });
}

void PropsSheet::handToDelegate(const std::shared_ptr<ui::ViewController>& screen) {
  // A null screen is dropped here, so the delegate is not asked to push nothing.
  if (!screen) return;
  if (auto delegate = _delegate.lock()) delegate->needPushToChargeVC(screen);
}

// --- Layout ---

void PropsSheet::layoutSubviews() {
  ui::View::layoutSubviews();
  // Just the balance labels are refreshed on a layout pass; the panel's frames come from
  // layoutPanel, which build and showInView call.
  refreshCoinAndScoreLabel();
}

// Stacks the panel from the top: title row, grid, status line, pay button. The order of the steps
// matters, since each frame is derived from the one set before it.
void PropsSheet::layoutPanel() {
  const double width = bounds().width();
  const double height = bounds().height();
  const double cell = cellWidth();
  const double tileHeight = cell + kTileTextHeight;
  // Portrait holds two rows of tiles, landscape one. At 375 x 667 a tile is 150 high, so the panel
  // is 300 + 175 = 475 high and starts at y = 192. The minimum keeps it from growing taller than
  // the sheet.
  const double panelHeight = std::min(
      height, isPortrait() ? tileHeight * 2 + 150 + 25 : tileHeight + 90 + 25);
  _backgroundView->setFrame({0, height - panelHeight, width, panelHeight});
  _rewardLabel->setFrame({12, 14, _rewardLabel->frame().width(), _rewardLabel->frame().height()});
  refreshCoinAndScoreLabel();
  const double rowMid = _rewardLabel->frame().midY();
  // 12 is half the button's height, which centres it on the title row in portrait.
  _rechargeBtn->setFrame({width - 10 - 93, isPortrait() ? rowMid - 12 : 5, 93, 24});
  // Room for what reloadTiles places: 7 above the first row and, in portrait, 5 between the two
  // rows. That needs two tiles plus 12, and the grid has two tiles plus 15.
  const double gridHeight = isPortrait() ? tileHeight * 2 + 15 : tileHeight + 7;
  _collectionView->setFrame({0, _rewardLabel->frame().maxY() + 16, width, gridHeight});
  if (_retryView) _retryView->setFrame(_collectionView->frame());
  _statusLabel->setFrame({12, _collectionView->frame().maxY() + 15, _statusLabel->frame().width(),
                          _statusLabel->frame().height()});
  placeChargeButton();
  reloadTiles();
}

// Under the status line, or beside it in landscape: it follows the line as
// its text changes.
void PropsSheet::placeChargeButton() {
  const foundation::Rect status = _statusLabel->frame();
  if (isPortrait()) {
    _chargeBtn->setFrame({(bounds().width() - 215) / 2, status.maxY() + 25, 215, 33});
  } else {
    // 16.5 is half the button's height of 33, so its middle lines up with that of the status line.
    _chargeBtn->setFrame({status.maxX() + 25, status.midY() - 16.5, 215, 33});
  }
}

void PropsSheet::reloadTiles() {
  const std::size_t columns = isPortrait() ? 3 : 6;
  const double cell = cellWidth();
  const double left = isPortrait() ? 15 : 7;
  // Cells are rebuilt when their number differs from that of the models; otherwise the same cells
  // get new frames and models. Keeping them matters during a long press, because _currentCell
  // points weakly at one of them.
  if (_cells.size() != _dataArr.size()) {
    for (const auto& old : _cells) old->removeFromSuperview();
    _cells.clear();
    std::weak_ptr<PropsSheet> weakSelf = self();
    for (std::size_t i = 0; i < _dataArr.size(); ++i) {
      auto tile = RewardCollectionViewCell::create(ui::Rect{0, 0, cell, cell + kTileTextHeight});
      tile->setAccessibilityIdentifier("propsTile" + _goodsArr[i].goods_id);
      tile->setIdentifierSuffix(_goodsArr[i].goods_id);
      auto tap = ui::TapGestureRecognizer::create([weakSelf, i](ui::GestureRecognizer&) {
        if (auto sheet = weakSelf.lock()) sheet->didSelectItem(i);
      });
      // The tap waits until the long press has failed; otherwise one hold could count as a tap
      // too.
      if (_longPress) tap->requireGestureRecognizerToFail(_longPress);
      tile->addGestureRecognizer(tap);
      tile->onAdd = [weakSelf] {
        auto sheet = weakSelf.lock();
        if (!sheet) return;
        // The count that changes is that of _currentRow, not of the tile's own index. The model is
        // changed first, then the cost line, then the cells, as the last two read the model.
        sheet->addDataArr(sheet->_currentRow);
        sheet->updateTextWithRow(sheet->_currentRow);
        sheet->reloadTiles();
      };
      tile->onSubtract = [weakSelf] {
        auto sheet = weakSelf.lock();
        if (!sheet) return;
        sheet->substractDataArr(sheet->_currentRow);
        sheet->updateTextWithRow(sheet->_currentRow);
        sheet->reloadTiles();
      };
      // A hold on "－" is the tile's own gesture and changes nothing here.
      tile->onSubtractLongPress = [] {};
      _collectionView->addSubview(tile);
      _cells.push_back(tile);
    }
  }
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    const double column = static_cast<double>(i % columns);
    const double row = static_cast<double>(i / columns);
    // In portrait with a cell of 105, tile 4 falls in column 1 and row 1: x = 15 + 110 = 125, y =
    // 7 + 155 = 162.
    _cells[i]->setFrame({left + column * (cell + 5), 7 + row * (cell + kTileTextHeight + 5), cell,
                         cell + kTileTextHeight});
    _cells[i]->setModel(_dataArr[i]);
  }
}

// --- The props ---

void PropsSheet::setBaseData() {
  _goodsArr.clear();
  const std::string cached = DataBase::sharedDataBase().selectDaShangGoodsInfo();
  // Blank text is not given to the parser and is treated like a cache that cannot be read.
  const auto parsed = isBlank(cached) ? std::nullopt : foundation::parseJSON(cached);
  // The cached text is a whole reply, so it passes the same check as a fresh one. The minimum of
  // two matches readyReloadUIByDataArr, which refuses shorter lists.
  if (parsed && MHXfrReply::hasData(*parsed, MHXfrReply::DataShape::list) &&
      foundation::arrayValue(*parsed, "data").size() >= 2) {
    readyReloadUIByDataArr(foundation::arrayValue(*parsed, "data"));
  } else {
    // No usable cache (none, unreadable, of the wrong shape or too few
    // props): wait for the list.
    ui::StatusHUD::show();
  }
  // Sent even when the cache was good: the cached props fill the sheet at once and the server's
  // list then replaces them.
  requestDaShangDataInfo();
}

void PropsSheet::requestDaShangDataInfo() {
  std::weak_ptr<PropsSheet> weakSelf = self();
  MHXfrNetworkAPI::getItemsPosListByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), "",
      [weakSelf](Value& reply) {
        // Only a list the sheet can read is kept for the next time.
        const bool readable = MHXfrReply::hasData(reply, MHXfrReply::DataShape::list);
        // A reply that cannot be read leaves the earlier cache as it was.
        if (readable) {
          // The cache is written even when the sheet is gone.
          DataBase::sharedDataBase().addDaShangGoodsInfoDataCacheWithReturnData(
              foundation::writeJSON(reply, foundation::JSONStyle::Pretty));
        }
        auto sheet = weakSelf.lock();
        if (!sheet) return;
        ui::StatusHUD::dismiss();
        if (!readable) {
          sheet->goodsFailed(MHXfrReply::message(reply));
          return;
        }
        sheet->readyReloadUIByDataArr(foundation::arrayValue(reply, "data"));
      },
      [weakSelf](const net::NetError&) {
        auto sheet = weakSelf.lock();
        if (!sheet) return;
        ui::StatusHUD::dismiss();
        sheet->goodsFailed({});
      },
      false);
}

void PropsSheet::goodsFailed(const std::string& serverMessage) {
  // Status 0 is taken as having no network.
  const bool offline = UIViewControllerKP_helper::getNetWorkStaus() == 0;
  // Props from the cache stay; only being offline is worth a word then.
  if (!_dataArr.empty()) {
    if (auto host = _handleVC.lock(); host && offline) {
      UIViewControllerKP_helper::showMessage(*host, UIViewControllerKP_helper::kOfflineText, 1);
    }
    return;
  }
  std::string caption = serverMessage;
  // The server's own message wins, then the offline text, then the general text that invites a
  // tap.
  if (caption.empty()) caption = offline ? UIViewControllerKP_helper::kOfflineText : kGoodsFailedText;
  showRetryView(caption);
}

void PropsSheet::showRetryView(const std::string& caption) {
  // An earlier retry view is taken away first, so repeated failures do not stack up.
  if (_retryView) _retryView->removeFromSuperview();
  const ui::Rect grid = _collectionView->frame();
  _retryView = ui::View::create(grid);
  _retryView->setBackgroundColor(graphics::Color::whiteColor());
  _retryView->setAccessibilityIdentifier("propsRetry");
  // The picture is square and bounded both ways: a grid of 375 x 315 gives min(189, 187.5) =
  // 187.5, which leaves room for the caption below.
  const double side = std::min(grid.height() * 0.6, grid.width() / 2);
  auto picture = ui::ImageView::create({(grid.width() - side) / 2, grid.height() * 0.1, side, side});
  picture->setImage(graphics::Image::named("no_net_small_new.png"));
  picture->setContentMode(ui::ContentMode::scaleAspectFit);
  _retryView->addSubview(picture);
  auto label = ui::Label::create({12, picture->frame().maxY() + 8, grid.width() - 24, 40});
  label->setText(caption);
  label->setNumberOfLines(2);
  label->setFont(graphics::Font::systemFont(14));
  label->setTextColor(graphics::Color::rgb255(120, 120, 120));
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setAccessibilityIdentifier("propsRetryText");
  _retryView->addSubview(label);
  _retryView->setUserInteractionEnabled(true);
  std::weak_ptr<PropsSheet> weakSelf = self();
  _retryView->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    if (auto sheet = weakSelf.lock()) sheet->retryGoods();
  }));
  _backgroundView->addSubview(_retryView);
  // Without props there is no cost to quote; removeRetryView brings the line back.
  _statusLabel->setHidden(true);
}

void PropsSheet::removeRetryView() {
  // May be called with no retry view present, as readyReloadUIByDataArr does for each list it
  // receives.
  if (_retryView) _retryView->removeFromSuperview();
  _retryView.reset();
  _statusLabel->setHidden(false);
}

void PropsSheet::retryGoods() {
  // The view goes before the new request, so a second tap cannot start another one; a new failure
  // builds it again.
  removeRetryView();
  ui::StatusHUD::show();
  requestDaShangDataInfo();
}

void PropsSheet::readyReloadUIByDataArr(const Value& goods) {
  // Replaces everything shown, the counts included: a list from the server also resets what was
  // chosen on the cached one.
  removeRetryView();
  _dataArr.clear();
  _goodsArr.clear();
  // Six props at most are shown; with fewer than two there is nothing to choose.
  const std::size_t shown = std::min(goods.size(), kMaxProps);
  if (shown < 2) {
    // Both vectors are empty now, so this removes the old tiles as well.
    reloadTiles();
    _statusLabel->setText("暂无可打赏的道具");
    _statusLabel->sizeToFit();
    _chargeBtn->setEnabled(false);
    styleButton(*_chargeBtn, "bababa", "828282");
    return;
  }
  for (std::size_t i = 0; i < shown; ++i) {
    const GoodsModel model = GoodsModel::initWithDataDic(goods[i]);
    CollectionViewModel tile;
    // A blank address or name is skipped, and the tile keeps the default of its model.
    if (!isBlank(model.pic_url)) tile.bgImageName = model.pic_url;
    if (!isBlank(model.goods_name)) tile.propsName = model.goods_name;
    // "1" means points and becomes tile type 0; any other value means coins and becomes type 1,
    // which updateTextWithRow tests for.
    const bool points = model.consume_type == "1";
    tile.propsValue = model.consume_value + (points ? "Zibb坷垃" : "Zibb币");
    tile.type = points ? 0 : 1;
    tile.select = i == 1;
    // Both vectors grow in the same step. Every later use of a row relies on _goodsArr[i] and
    // _dataArr[i] being the same prop.
    _goodsArr.push_back(model);
    _dataArr.push_back(tile);
  }
  // The second prop is preselected; it exists because shorter lists returned above.
  _currentRow = 1;
  addDataArr(1);
  updateTextWithRow(_currentRow);
  reloadTiles();
  // When the reply comes it runs updateTextWithRow again, so the cost is checked against the fresh
  // balance.
  requestAccountWithUserID(_userID);
}

// --- Counts ---

void PropsSheet::addDataArr(std::size_t row) {
  if (row >= _dataArr.size()) return;
  const long count = foundation::integerValue(Value(_dataArr[row].counts));
  // The hint comes on the step past the limit: 98 becomes 99 silently, while 99 stays 99 and shows
  // it.
  if (count > kMaxCount - 1 && !windowShowsHUD()) HudHelpers::show(kTooMany, 1.5);
  for (std::size_t i = 0; i < _dataArr.size(); ++i) {
    // The other rows go back to "0", so no more than one prop carries a count.
    _dataArr[i].counts = i == row ? std::to_string(std::min(count + 1, kMaxCount)) : "0";
    _dataArr[i].select = i == row;
  }
}

// Runs for each state the recognizer reports, not just at its start. The finger's place picks the
// tile, began starts the timer and ended writes the final count.
void PropsSheet::addCounts(ui::GestureRecognizer& recognizer) {
  const ui::Point point = recognizer.locationInView(_collectionView.get());
  // The number of cells stands for "no tile under the finger".
  std::size_t row = _cells.size();
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    if (_cells[i]->frame().contains(point)) row = i;
  }
  if (row >= _cells.size() || row >= _dataArr.size()) {
    // Off the tiles the counting stops, but _currentRow is spared and keeps the count it has
    // reached.
    for (std::size_t i = 0; i < _dataArr.size(); ++i) {
      if (i == _currentRow) continue;
      _dataArr[i].counts = "0";
      _dataArr[i].select = false;
    }
    reloadTiles();
    _timer = {};
    return;
  }
  _currentCell = _cells[row];
  addDataArr(row);
  updateTextWithRow(row);
  _currentRow = row;
  using State = ui::GestureRecognizer::State;
  if (recognizer.state() == State::began) {
    _timer = {};
    // Read after addDataArr has added one, so the hold counts on from there: a prop at 1 goes to
    // 2, and ten ticks later stands at 12.
    _valueCount = foundation::integerValue(Value(_dataArr[row].counts));
    // Common mode lets the timer go on firing while the touch is being tracked.
    _timer = foundation::Timer::repeating(kCountUpInterval, foundation::guard(std::weak_ptr<PropsSheet>(self()), [this] { changeCount(); }),
                                          foundation::RunLoopMode::Common);
  } else if (recognizer.state() == State::ended) {
    for (std::size_t i = 0; i < _dataArr.size(); ++i) {
      // The call to addDataArr above raised the row once more for this event. Writing _valueCount
      // over it restores the number the timer had reached, for example 12 and not 13.
      _dataArr[i].counts = i == _currentRow ? std::to_string(_valueCount) : "0";
      if (i != _currentRow) _dataArr[i].select = false;
    }
    updateTextWithRow(_currentRow);
    reloadTiles();
    _timer = {};
    foundation::debugLog("长按结束");
  }
}

void PropsSheet::changeCount() {
  if (_valueCount > kMaxCount - 1 && !windowShowsHUD()) HudHelpers::show(kTooMany, 1.5);
  _valueCount = std::min(_valueCount + 1, kMaxCount);
  // If the tiles were rebuilt during the hold, the old cell is gone and no model is touched.
  auto cell = _currentCell.lock();
  if (!cell) return;
  for (std::size_t i = 0; i < _cells.size() && i < _dataArr.size(); ++i) {
    if (_cells[i] == cell) _dataArr[i].counts = std::to_string(_valueCount);
  }
  // The cell is updated directly, without reloadTiles on each tick. The model is written as well,
  // so a later reload shows the same number.
  cell->setCounts(_valueCount);
}

void PropsSheet::substractDataArr(std::size_t row) {
  if (row >= _dataArr.size()) return;
  const long count = foundation::integerValue(Value(_dataArr[row].counts));
  for (std::size_t i = 0; i < _dataArr.size(); ++i) {
    // The lower bound is 1, so the minus button cannot take the chosen prop to nothing: 5 becomes
    // 4, and 1 stays 1.
    _dataArr[i].counts = i == row ? std::to_string(std::clamp(count - 1, 1L, kMaxCount)) : "0";
    _dataArr[i].select = i == row;
  }
}

// A tap on the prop already chosen is ignored while it has a count. Another prop starts from "0",
// so addDataArr gives it 1.
void PropsSheet::didSelectItem(std::size_t row) {
  if (row >= _dataArr.size()) return;
  if (row == _currentRow && _dataArr[row].counts != "0") return;
  _currentRow = row;
  addDataArr(row);
  updateTextWithRow(row);
  reloadTiles();
}

// --- Cost and balance ---

std::string PropsSheet::balanceText(const std::string& prefix, std::int64_t value) {
  if (value < 10000) return prefix + ":" + std::to_string(value);
  // Whole division cuts off the rest: 19999 reads as 1万, and 250000000 in the next step as 2亿.
  if (value < 100000000) return prefix + ":" + std::to_string(value / 10000) + "万";
  return prefix + ":" + std::to_string(value / 100000000) + "亿";
}

void PropsSheet::refreshCoinAndScoreLabel() {
  // A layout pass may come before build has made the labels.
  if (!_coinLabel) return;
  // No balance is shown before the server has told it.
  _coinLabel->setHidden(!_balanceKnown);
  _scoreLabel->setHidden(!_balanceKnown);
  const double rowMid = _rewardLabel->frame().midY();
  _coinLabel->setText(balanceText("Zibb币", _leftCoin));
  _coinLabel->sizeToFit();
  // The points label is placed from this one's right edge, so the coin label has to be sized and
  // placed first.
  _coinLabel->setFrame({_rewardLabel->frame().maxX() + 12, rowMid - _coinLabel->frame().height() / 2,
                        _coinLabel->frame().width(), _coinLabel->frame().height()});
  _scoreLabel->setText(balanceText("Zibb坷垃", _leftPoints));
  _scoreLabel->sizeToFit();
  _scoreLabel->setFrame({_coinLabel->frame().maxX() + 13, rowMid - _scoreLabel->frame().height() / 2,
                         _scoreLabel->frame().width(), _scoreLabel->frame().height()});
}

void PropsSheet::updateTextWithRow(std::size_t row) {
  refreshCoinAndScoreLabel();
  if (row >= _dataArr.size()) return;
  const CollectionViewModel& tile = _dataArr[row];
  const std::int64_t price = foundation::integerValue(Value(_goodsArr[row].consume_value));
  // A count of 3 at a price of 20 costs 60; with 50 left, _enough becomes false and goToCharge
  // takes the recharge path.
  const std::int64_t cost = foundation::integerValue(Value(tile.counts)) * price;
  const bool coins = tile.type == 1;
  const std::string currency = coins ? "Zibb币" : "Zibb坷垃";
  const std::string costText = std::to_string(cost);
  std::string line = "此次打赏消耗 " + costText + " " + currency;
  std::string shortage;
  _enough = (coins ? _leftCoin : _leftPoints) >= cost;
  if (!_enough) {
    shortage = coins ? "余额不足(´-ι_-｀)" : "Zibb坷垃不足(´-ι_-｀)";
    line += " " + shortage;
    _chargeBtn->setTitle(coins ? std::string("前往充值") : std::string("Zibb坷垃不足"));
    styleButton(*_chargeBtn, coins ? "ffc107" : "bababa", coins ? "826e33" : "828282");
    // Short of coins, the button stays active and leads to recharging; short of points, it is
    // disabled.
    _chargeBtn->setEnabled(coins);
  } else {
    _chargeBtn->setTitle(std::string("立即打赏"));
    styleButton(*_chargeBtn, cost > 0 ? "ffc107" : "bababa", cost > 0 ? "826e33" : "828282");
    // A cost of 0 passes as enough, so it needs its own check to keep the button off.
    _chargeBtn->setEnabled(cost > 0);
  }
  graphics::AttributedString text(line, graphics::TextAttributes()
                                            .withFont(graphics::Font::systemFont(13))
                                            .withForegroundColor(UIColorUtilitys::changeColorToRGB("333333")));
  // find gives a byte position, while the ranges count UTF-16 units. The text before the cost is
  // 19 bytes in UTF-8 but 7 units, so the byte position would colour the wrong part. That text has
  // no digits, so the first match is the cost.
  const foundation::text::Range costRange{foundation::text::utf16Index(line, line.find(costText)),
                                          foundation::text::utf16Length(costText)};
  text.setForegroundColor(costRange, UIColorUtilitys::changeColorToRGB("ffc107"));
  text.setFont(costRange, graphics::Font::systemFont(14));
  if (!shortage.empty()) {
    const foundation::text::Range shortRange{foundation::text::utf16Index(line, line.rfind(shortage)),
                                             foundation::text::utf16Length(shortage)};
    text.setForegroundColor(shortRange, graphics::Color::rgb255(255, 59, 48));
  }
  _statusLabel->setAttributedText(text);
  _statusLabel->sizeToFit();
  // In landscape the button stands to the right of this line, so it moves whenever the line's
  // width changes.
  placeChargeButton();
}

void PropsSheet::requestAccountWithUserID(const std::string& userID) {
  // The grid takes no touches until the reply; both callbacks turn it on again, and a new path out
  // of them must do the same.
  _collectionView->setUserInteractionEnabled(false);
  // Held strongly, so the sheet lives until one of the callbacks has run.
  auto sheet = self();
  MHXfrNetworkAPI::getUserCoinOrRechargeCount(
      Value(userID), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_recharge_or_task_points", Value("2"),
      [sheet](Value& reply) {
        sheet->_collectionView->setUserInteractionEnabled(true);
        if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::object)) return;
        // The balance sits one level deeper than usual, in "data" inside "data". If it is missing,
        // the previous figures stay.
        const Value& balance = foundation::dictValue(foundation::dictValue(reply, "data"), "data");
        if (!balance.is_object()) return;
        // Has to be set before the refresh, which hides both labels while it is false.
        sheet->_balanceKnown = true;
        sheet->_leftCoin = foundation::integerValue(balance, "coin");
        sheet->_leftPoints = foundation::integerValue(balance, "total_score");
        sheet->refreshCoinAndScoreLabel();
        sheet->updateTextWithRow(sheet->_currentRow);
      },
      [sheet](const net::NetError&) { sheet->_collectionView->setUserInteractionEnabled(true); }, true);
}

// --- Paying ---

void PropsSheet::goToCharge() {
  // Turned off before the request, so a second tap cannot start another payment. On success it
  // stays off until confirmPay has its answer.
  _chargeBtn->setEnabled(false);
  if (!_enough) {
    std::weak_ptr<PropsSheet> weakSelf = self();
    auto recharge = AppScreens::shared().recharge(static_cast<long>(_leftCoin), [weakSelf](bool recharged) {
      auto sheet = weakSelf.lock();
      if (sheet && recharged) sheet->requestAccountWithUserID(sheet->_userID);
    });
    // The sheet is hidden and not closed, so the chosen prop and count are still there on return.
    ui::View::setHidden(true);
    handToDelegate(recharge);
    return;
  }
  auto sheet = self();
  MHXfrNetworkAPI::preparePayByUserid(
      Value(_userID), Value("0"), MHXfrSettings::shared().payBase() + "app/?c=Pay&a=prepare_pay",
      [sheet](Value& reply) {
        if (MHXfrReply::isCodeZero(reply)) {
          sheet->confirmPay(Value(foundation::stringValue(foundation::dictValue(reply, "data"), "pay_ident")));
          return;
        }
        sheet->_chargeBtn->setEnabled(true);
        if (foundation::integerValue(reply, "code") == kBindPhoneCode) {
          // The sheet closes before the binding screen is handed over; the delegate is held apart
          // from the view tree, so it can still be reached.
          sheet->tappedCancel();
          sheet->handToDelegate(AppScreens::shared().bindPhone());
          return;
        }
        sheet->showFailureMsg();
      },
      [sheet](const net::NetError&) {
        sheet->_chargeBtn->setEnabled(true);
        sheet->showFailureMsg();
      },
      true);
}

void PropsSheet::confirmPay(const Value& payIdent) {
  // Guards both vectors, as they have the same length.
  if (_currentRow >= _goodsArr.size()) return;
  auto sheet = self();
  MHXfrNetworkAPI::confirmPayByUserid(
      Value(_userID), Value("0"), payIdent, Value(_goodsArr[_currentRow].goods_id),
      Value(_dataArr[_currentRow].counts), Value(_bookID), _bookType,
      MHXfrSettings::shared().payBase() + "app/?c=Pay&a=confirm_pay",
      [sheet](Value& reply) {
        sheet->_chargeBtn->setEnabled(true);
        if (!MHXfrReply::isCodeZero(reply)) {
          sheet->showFailureMsg();
          return;
        }
        sheet->tappedCancel();
        KPCustomHUDView::showWithDelayTime<KPRewardSuccessView>(
            1.5, nullptr, Value{{"success", 1}, {"msg", "感谢您的打赏~~ " + sheet->_authorName}});
      },
      [sheet](const net::NetError&) {
        sheet->_chargeBtn->setEnabled(true);
        sheet->showFailureMsg();
      },
      true);
}

// One message for both steps, whether the server refused or the network failed.
void PropsSheet::showFailureMsg() { HudHelpers::show("打赏失败", 1.5); }

void PropsSheet::rechargeBtnDidClick() {
  // No callback is passed here, unlike in goToCharge; the balance is read again when setHidden
  // shows the sheet.
  auto recharge = AppScreens::shared().recharge(static_cast<long>(_leftCoin), {});
  ui::View::setHidden(true);
  handToDelegate(recharge);
}
