// The unlock sheet: a card over the screen the user stands on that shows
// what a set of locked chapters costs, buys them with coins, starts a
// recharge when the coins are short and sends a logged-out user to the login
// screen. It reports through its blocks and never opens a reader itself.
//
// Its class methods are also the chapter-access gate: every chapter opened
// for reading goes through checkChapterIsUnlock (push the reader or sell the
// chapter first), every download batch through downLoadWithChapterModels.
//
// The sheet lives as a child of its father screen while shown. Main thread
// only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Shared/ComicBook/KPUnlockProtocol.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

namespace graphics {
class AttributedString;
}
namespace ui {
class Button;
class Label;
}  // namespace ui

class KPUnlockChapterViewController : public ui::ViewController {
 public:
  using Value = foundation::Value;
  // Outcome of a logged-in sheet: bought, and the ids bought.
  using CompleteHandler = std::function<void(bool success, const std::vector<std::string>& chapterIDs)>;
  // Outcome of a logged-out sheet: whether a login followed.
  using LoginSuccess = std::function<void(bool loggedIn)>;
  // Outcome of the gate: the reader was (or may be) opened.
  using GateHandler = std::function<void(bool success)>;
  using ChapterModels = std::vector<std::shared_ptr<KPUnlockProtocol>>;

  static constexpr long kPortrait = 1;
  static constexpr long kLandscape = 3;
  static constexpr const char* kStopRechargeNotification = "stopRecharge";
  static constexpr const char* kNetworkFailureText = "网络连接失败，请检查网络设置";
  // Reply code of a chapter request the gate answers silently.
  static constexpr int kSilentChapterCode = 43;
  // Reply code of the pay server asking for a bound phone.
  static constexpr int kBindPhoneCode = 51;
  // Reply code of a purchase of chapters already owned.
  static constexpr int kAlreadyBoughtCode = 23;

  // The coin amounts of the App Store coin packs, in product order.
  static const std::vector<std::string>& rechargeTiers();

  // --- The chapter-access gate ---
  // chapter: {"bookID", "chapterID", "chapterTitle", "bookTitle"}. Pushes
  // bookreadingVC on fatherVC's navigation controller once the chapter may
  // be read, or opens the sheet over fatherVC first.
  static void checkChapterIsUnlock(const Value& chapter, const std::shared_ptr<ui::ViewController>& fatherVC,
                                   const std::shared_ptr<ui::ViewController>& bookreadingVC,
                                   GateHandler completeHandler);
  // Models the user picked for download (each also a KPChapterProtocol);
  // bookInfo {"bookID", "bookTitle"}. YES: start the download now.
  static void downLoadWithChapterModels(const ChapterModels& chapterModels, const Value& bookInfo,
                                        const std::shared_ptr<ui::ViewController>& fatherVC,
                                        GateHandler completeHandler);

  // --- Opening the sheet ---
  // initParam: {"bookInfo", "chaptersInfo", "chargeInfo", "currentCoin"}.
  static std::shared_ptr<KPUnlockChapterViewController> addInFatherVC(
      const std::shared_ptr<ui::ViewController>& fatherVC, long oriention, const Value& initParam,
      bool needDisplayAutoUnlock, double discount, CompleteHandler completeHandler);
  static std::shared_ptr<KPUnlockChapterViewController> addInFatherVC(
      const std::shared_ptr<ui::ViewController>& fatherVC, const Value& initParam, bool needDisplayAutoUnlock,
      double discount, CompleteHandler completeHandler);
  static std::shared_ptr<KPUnlockChapterViewController> noAccountAddInFatherVC(
      const std::shared_ptr<ui::ViewController>& fatherVC, long oriention, const Value& initParam,
      LoginSuccess loginSuceess);
  static std::shared_ptr<KPUnlockChapterViewController> noAccountAddInFatherVC(
      const std::shared_ptr<ui::ViewController>& fatherVC, const Value& initParam, LoginSuccess loginSuceess);
  // Pushes vc, animated, on the father's navigation controller; nothing
  // when it has none.
  static void pushToVC(const std::shared_ptr<ui::ViewController>& vc,
                       const std::shared_ptr<ui::ViewController>& fatherVC);

  ~KPUnlockChapterViewController() override;

  // --- State ---
  std::shared_ptr<ui::ViewController> parentVC() const { return _parentVC.lock(); }
  const Value& param() const { return _param; }
  bool enough() const { return _enough; }
  bool needDisplayAutoUnlock() const { return _needDisplayAutoUnlock; }
  double discount() const { return _discount; }
  long oriention() const { return _oriention; }
  std::shared_ptr<ui::Button> selecAutoUnlockBtn() const { return _selecAutoUnlockBtn; }
  std::shared_ptr<ui::Label> totalLabel() const { return _totalLabel; }
  std::shared_ptr<ui::Label> coinLabel() const { return _coinLabel; }
  const std::vector<std::shared_ptr<ui::Button>>& chargeCellBtns() const { return _chargeCellBtns; }
  std::shared_ptr<ui::View> bgView() const { return _bgView; }
  // The card (white, rounded) of the last build.
  std::shared_ptr<ui::View> contentView() const { return _contentView; }

  // --- Behaviour ---
  void viewDidLoad() override;
  // The price now: each chapter's price (discounted while the auto-unlock
  // box is ticked) rounded up by itself, summed.
  long calculatePrice() const;
  // The main button: log in, recharge or buy.
  void submitBtnHandler(const std::shared_ptr<ui::Button>& sender);
  // Starts a recharge of the selected tile's coins.
  void inPurchase();
  void autouUnlockBtnHandler(const std::shared_ptr<ui::Button>& sender);
  void chargeBtnsHandler(const std::shared_ptr<ui::Button>& sender);
  // The close picture.
  void cancelGesHandler();
  void StopRecharge(const foundation::Notification& notification);
  void loginFinished(const foundation::Notification& notification);

  // --- The card ---
  // Builds the card into the view (again after a recharge, once the view's
  // subviews are gone).
  void createUI();
  // What the sheet covers: the father's bounds, turned for landscape.
  foundation::Rect realBounds() const;
  void refreshTotalLabelText();
  void refreshCoinLabelWithCount(long count);
  // "1天3小时", "2小时5分钟", "3分钟4秒", "59秒".
  static std::string convertFromInterval(long seconds);
  // "caption  value" in font 11, caption "999999", value "333333".
  static graphics::AttributedString attrWithTip(const Value& tip, const Value& text);
  // A design length for a 375-point-wide screen, scaled to the main screen.
  static double RELATIVE_PIXEL(double length);

 protected:
  KPUnlockChapterViewController() = default;

 private:
  static std::shared_ptr<KPUnlockChapterViewController> makeSheet(
      const std::shared_ptr<ui::ViewController>& fatherVC, long oriention, const Value& initParam);
  void setup();
  void showInFather();
  void closeSheet();
  long currentCoin() const;
  bool isLoggedIn() const;
  bool autoUnlockTicked() const;
  std::vector<std::string> chapterIDs() const;
  void confirmPurchase(const std::string& payIdent, const std::vector<std::string>& ids);
  void endRecharge();
  void rebuildWithCoin(const Value& coinCount);

  // Layout pieces (KPUnlockChapterLayout.cpp).
  double layoutLimitLine(double top);
  double layoutInfoBlock(double top);
  double layoutAutoUnlockRow(double top);
  double layoutPriceLines(double top);
  double layoutChargeBlock(double top);
  void layoutHeader();
  std::shared_ptr<ui::Button> makeChargeTile(long coins, std::size_t position);
  void selectChargeTile(const std::shared_ptr<ui::Button>& tile);
  std::shared_ptr<ui::Button> selectedChargeTile() const;
  double cardWidth() const;
  double infoWidth() const;

  std::weak_ptr<ui::ViewController> _parentVC;
  Value _param = Value::object();
  bool _enough = false;
  bool _needDisplayAutoUnlock = false;
  double _discount = 1;
  long _oriention = kPortrait;
  bool _silent = false;
  CompleteHandler _completeHandler;
  LoginSuccess _loginSuceess;
  std::shared_ptr<ui::Button> _selecAutoUnlockBtn;
  std::shared_ptr<ui::Label> _totalLabel;
  std::shared_ptr<ui::Label> _coinLabel;
  std::vector<std::shared_ptr<ui::Button>> _chargeCellBtns;
  std::shared_ptr<ui::View> _bgView;
  std::shared_ptr<ui::View> _contentView;
  std::shared_ptr<ui::View> _infoView;
  std::shared_ptr<ui::View> _autoUnlockView;
  std::shared_ptr<ui::Button> _submitBtn;
  std::vector<foundation::Subscription> _subscriptions;
};
