// The snatch chest: points other users left on books, listed by the pay
// server and claimed by readers. While a registered screen shows a book and
// the list holds items, a chest button floats over the app window; it opens
// the list sheet. An item of the book on view is claimed (once its countdown
// is over); an item of another book opens that book's detail page. Once
// started, the list is asked for every 60 seconds, for the rest of the run.
// One instance for the life of the process. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Rewards/KPSnatchViewDelegate.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

class KPSnatchListDataModel;
class KPSnatchView;

class KPSnatchManager : public KPSnatchViewDelegate, public std::enable_shared_from_this<KPSnatchManager> {
 public:
  using PushHandler = std::function<void(const std::shared_ptr<ui::ViewController>&)>;

  static constexpr double kPollInterval = 60;
  static constexpr const char* kIgnoreKey = "snacthIngonreKey";
  static constexpr const char* kGuideKey = "snactcInCover";
  static constexpr const char* kComicReaderIdentifier = "BookReading_KP";
  static constexpr const char* kNovelReaderIdentifier = "BookReading_NV";
  static constexpr long kChestWidth = 60;
  static constexpr long kChestHeight = 56;

  static std::shared_ptr<KPSnatchManager> Snatch();
  static void resetForTesting();

  static void addObserverOfSnatchByRefrenceView(const std::shared_ptr<ui::View>& view, long bookType,
                                                const std::string& bookID, PushHandler pushHandler,
                                                foundation::Point chestViewOrigin, const std::string& identifier);
  static void removeObserver(const std::string& identifier);
  static void setChestBtnHidden(bool hidden);

  void startTimer();
  void requestSnacthList();
  void addReturnBookReadingVCType(unsigned long type, std::function<void()> handler);
  void addSnatchListViewWillAppear(std::function<void()> appear, std::function<void()> disappear);
  void showSnatchView();
  bool listArrayExistModelWithIndexId(const std::string& indexID) const;
  static std::string userID();

  // KPSnatchViewDelegate
  void ignoreAll() override;
  void goToSnacthWithModel(const std::shared_ptr<KPSnatchListDataModel>& model) override;
  void snatchListViewWillAppear() override;
  void snatchListViewWillDisappear() override;

  const std::vector<std::shared_ptr<KPSnatchListDataModel>>& list() const { return _list; }
  const std::string& startID() const { return _startID; }
  const std::string& currentBookID() const { return _currentBookID; }
  std::shared_ptr<ui::Button> chestBtn() const { return _chestBtn.lock(); }
  const std::shared_ptr<KPSnatchView>& snatchView();

 private:
  KPSnatchManager() = default;

  std::shared_ptr<ui::Button> chestButton();
  void showChest();
  void hideChest();
  void takeSnatchViewOff();
  void listChanged();
  // Changes of the list that the manager observes.
  void appendThroughProxy(const std::shared_ptr<KPSnatchListDataModel>& model);
  void removeThroughProxy(const std::shared_ptr<KPSnatchListDataModel>& model);
  void clearThroughProxy();
  void listArrived(const foundation::Value& reply);
  void userChanged();
  std::string storedStartID() const;
  void claim(const std::shared_ptr<KPSnatchListDataModel>& model);
  void claimAnswered(const std::shared_ptr<KPSnatchListDataModel>& model, const foundation::Value& reply);
  void showResult(bool success, long points);
  void dropItem(const std::shared_ptr<KPSnatchListDataModel>& model);

  std::shared_ptr<KPSnatchView> _snatchView;
  std::weak_ptr<ui::Button> _chestBtn;
  foundation::Timer _timer;
  std::string _startID = "0";
  long _bookType = 0;
  std::vector<std::shared_ptr<KPSnatchListDataModel>> _list;
  std::weak_ptr<ui::View> _refrenceView;
  PushHandler _pushHandler;
  std::function<void()> _returnBookReadingVCHandler;
  std::function<void()> _snatchListViewDisapperHandler;
  std::function<void()> _snatchListViewApperHandler;
  std::vector<std::string> _identifiers;
  unsigned long _returnType = 0;
  bool _manualHidden = false;
  std::string _currentBookID;
  foundation::Subscription _useridObservation;
  foundation::Subscription _loginObservation;
};
