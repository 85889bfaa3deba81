// The reward sheet: the props a reader can give the author of a book, laid
// over the screen that opened it. It shows the coin and point balances, the
// six props (the second chosen with a count of 1), what the reward costs and
// a pay button: "prepare_pay" then "confirm_pay" pay for the chosen prop, or
// the recharge screen opens when the coins fall short. A tap on the dimmed
// area closes it. The last props list is cached in the comic database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Shared/Props/RewardCollectionViewCell.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class PropsSheet;

class PropsSheetDelegate {
 public:
  virtual ~PropsSheetDelegate() = default;
  // Push the screen (the recharge or phone-binding screen).
  virtual void needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) = 0;
  virtual void propsSheetWillDisappear(PropsSheet& /*sheet*/) {}
};

// One prop as the server lists it.
struct GoodsModel {
  static GoodsModel initWithDataDic(const foundation::Value& item);
  std::string goods_id;
  std::string goods_name;
  std::string consume_value;
  std::string consume_type;  // "1" points, else coins
  std::string descriptionStr;
  std::string pic_url;
  std::string position;
};

class PropsSheet : public ui::View {
 public:
  static constexpr double kAnimationDuration = 0.25;
  static constexpr long kMaxCount = 99;
  static constexpr std::size_t kMaxProps = 6;
  static constexpr double kLongPressSeconds = 1.0;
  static constexpr double kCountUpInterval = 0.1;

  // orientation: 1 portrait, 3 or 4 landscape; bookType 0 comic, 1 novel.
  static std::shared_ptr<PropsSheet> initWithUserID(const std::string& userID, long orientation,
                                                    const std::string& bookID, long bookType,
                                                    const std::string& authorName);

  std::shared_ptr<PropsSheetDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<PropsSheetDelegate> delegate) { _delegate = std::move(delegate); }
  const std::vector<GoodsModel>& goods() const { return _goodsArr; }
  const std::vector<CollectionViewModel>& tiles() const { return _dataArr; }
  std::int64_t leftCoin() const { return _leftCoin; }
  std::int64_t leftPoints() const { return _leftPoints; }
  bool enough() const { return _enough; }

  // Over the screen's navigation view below a visible navigation bar, else
  // over the screen's view.
  void showInView(const std::shared_ptr<ui::ViewController>& screen);
  // Hides or shows the sheet; showing it reads the user and the balance again.
  void setHidden(bool hidden);
  // Closes the sheet as a tap on the dimmed area does.
  void dismiss();

  // "Zibb币:9999", "Zibb币:1万", "Zibb币:1亿" (prefix "Zibb币" or "Zibb坷垃").
  static std::string balanceText(const std::string& prefix, std::int64_t value);

 protected:
  PropsSheet(const ui::Rect& frame, std::string userID, long orientation, std::string bookID, long bookType,
             std::string authorName);
  void layoutSubviews() override;

 private:
  void build();
  void setBaseData();
  void requestDaShangDataInfo();
  // The list did not come: props from the cache stay; without any, the
  // grid shows why (the server's message when it sent one) and a tap asks again.
  void goodsFailed(const std::string& serverMessage);
  void showRetryView(const std::string& caption);
  void removeRetryView();
  void retryGoods();
  void readyReloadUIByDataArr(const foundation::Value& goods);
  void reloadTiles();
  void layoutPanel();
  void placeChargeButton();
  void didSelectItem(std::size_t row);
  void addDataArr(std::size_t row);
  void substractDataArr(std::size_t row);
  // The long press on the grid: holding a tile counts it up every 0.1 s.
  void addCounts(ui::GestureRecognizer& recognizer);
  void changeCount();
  void updateTextWithRow(std::size_t row);
  void refreshCoinAndScoreLabel();
  void requestAccountWithUserID(const std::string& userID);
  void goToCharge();
  void rechargeBtnDidClick();
  void confirmPay(const foundation::Value& payIdent);
  void showFailureMsg();
  void tappedCancel();
  void handToDelegate(const std::shared_ptr<ui::ViewController>& screen);
  std::shared_ptr<PropsSheet> self();
  bool isPortrait() const { return _orientation == 1; }
  double cellWidth() const;

  std::string _userID;
  long _orientation;
  std::string _bookID;
  long _bookType;
  std::string _authorName;
  std::weak_ptr<PropsSheetDelegate> _delegate;
  std::weak_ptr<ui::ViewController> _handleVC;
  std::vector<GoodsModel> _goodsArr;
  std::vector<CollectionViewModel> _dataArr;
  std::size_t _currentRow = 0;
  long _valueCount = 0;
  std::weak_ptr<RewardCollectionViewCell> _currentCell;
  foundation::Timer _timer;
  std::int64_t _leftCoin = 0;
  std::int64_t _leftPoints = 0;
  bool _balanceKnown = false;
  bool _enough = true;
  bool _show = false;
  bool _closing = false;
  std::shared_ptr<ui::View> _backgroundView;
  std::shared_ptr<ui::View> _collectionView;
  std::shared_ptr<ui::View> _retryView;
  std::shared_ptr<ui::LongPressGestureRecognizer> _longPress;
  std::vector<std::shared_ptr<RewardCollectionViewCell>> _cells;
  std::shared_ptr<ui::Label> _rewardLabel;
  std::shared_ptr<ui::Label> _coinLabel;
  std::shared_ptr<ui::Label> _scoreLabel;
  std::shared_ptr<ui::Label> _statusLabel;
  std::shared_ptr<ui::Button> _rechargeBtn;
  std::shared_ptr<ui::Button> _chargeBtn;
};
