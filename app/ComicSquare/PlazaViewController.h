// The plaza home: a waterfall of the plaza's featured works under a header
// with the banner, the hot themes, the star users, the upload progress bar
// and the failed-upload row. Pull down refreshes everything, pull up loads
// more works. While it exists it uploads the works queued for publishing,
// one at a time, and drops works deleted on their detail page.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/SendQueue/SendDataModel.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"

class CFCollectionView;
class CFCollectionViewLayout;

class PlazaViewController : public FatherViewController, public KPNetErrorRefreshing {
 public:
  static constexpr const char* kWorkSendNotification = "workSendViewController";
  static constexpr const char* kDeleteWorkNotification = "deleteWorkFinish";

  static std::shared_ptr<PlazaViewController> create();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void netErrorRefreshRequest() override;

  std::shared_ptr<CFCollectionView> waterfallView() const { return _waterfallView; }
  // The header's height without and with the failed-upload row.
  double baseHeaderHeight() const;
  double failureHeaderHeight() const { return baseHeaderHeight() + 30 + 11.5 - 6; }

  void searchButtonClick();
  void editorsButtonClick();

  // --- The queued upload ---
  void readySendWork();
  void setFailureButtonTitle();

 protected:
  PlazaViewController();

 private:
  void createNavigationBar();
  void createWaterfallView();
  void getCDN();
  void sendHomeRequests();
  void downloadPlazaAdvertise();
  void downloadPlazaHomeThemeData();
  void downloadPlazaHomeStarData();
  void downloadPlazaHomeWaterfallData();
  void downLoadPlazaHomeWaterfallMoreData();
  void endHeaderRefreshing();
  void deleteWork(const std::string& worksID);
  void setHeaderHeight(double height);

  // Upload steps.
  void readySendSomethingRequsetWithDic(const SendDataModel& work);
  void startUpaloadRequest();
  void finishUpload();
  // Marks the work failed (only its own record) and starts the next one.
  void failUpload(const char* message);
  void sendLoadingViewWithProgress(double progress, long page, double allPages);
  void uploadAnimation();
  void showSendFailureButtonByIsHidden(bool sendingBarHidden);
  long failedWorkCount() const;
  void resetSendingDisplay();

  std::shared_ptr<CFCollectionView> _waterfallView;
  std::shared_ptr<CFCollectionViewLayout> _layout;
  foundation::Value _cdnArray = foundation::Value::array();
  std::string _end = "0";
  double _height1 = 0;
  double _height2 = 0;
  double _height3 = 0;
  double _heightGap = 6;
  foundation::Subscription _workSendObservation;
  foundation::Subscription _deleteWorkObservation;

  // The work being uploaded, if any; nothing of it is stored.
  std::optional<SendDataModel> _uploading;
  long _index = 0;
  std::string _works_id;
  std::string _up_serverUrl;
  std::string _testStr;
  std::string _src_server_id;
};
