// The plaza home: a waterfall of the plaza's featured works under a header
// with the banner, the hot themes, the star users, the upload progress bar
// and the failed-upload row. Pull down refreshes everything, pull up loads
// more works. It shows the app's upload of published works (the sending bar,
// the failure row) and drops works deleted on their detail page.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/SendQueue/PlazaUploadObserver.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"

class CFCollectionView;
class CFCollectionViewLayout;
class PlazaUploadEngine;

class PlazaViewController : public FatherViewController,
                            public KPNetErrorRefreshing,
                            public PlazaUploadObserver {
 public:
  static constexpr const char* kDeleteWorkNotification = "deleteWorkFinish";

  // Shows the uploads of the engine, when there is one.
  static std::shared_ptr<PlazaViewController> create(std::shared_ptr<PlazaUploadEngine> uploads = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void netErrorRefreshRequest() override;

  std::shared_ptr<CFCollectionView> waterfallView() const { return _waterfallView; }
  // The header's height without and with the failed-upload row.
  double baseHeaderHeight() const;
  double failureHeaderHeight() const { return baseHeaderHeight() + 30 + 11.5 - 6; }

  void searchButtonClick();
  void editorsButtonClick();

  // --- The upload's display ---
  void setFailureButtonTitle();
  void plazaUploadWillStart() override;
  void plazaUploadDidProgress(double progress, long page, double allPages) override;
  void plazaUploadDidTakeWhole() override;
  void plazaUploadDidFinish(long failedWorks) override;
  void plazaUploadDidFail() override;

 protected:
  explicit PlazaViewController(std::shared_ptr<PlazaUploadEngine> uploads);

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
  void firstPageFailed(const std::string& serverMessage);
  // A header strip's list did not come (a row of PlazaCollectionHeader).
  void rowFailed(int row, const std::string& serverMessage);
  void nextPageFailed(const std::string& serverMessage);
  void endHeaderRefreshing();
  void deleteWork(const std::string& worksID);
  void setHeaderHeight(double height);

  void sendLoadingViewWithProgress(double progress, long page, double allPages);
  void uploadAnimation();
  void showSendFailureButtonByIsHidden(bool sendingBarHidden);
  void resetSendingDisplay();

  std::shared_ptr<CFCollectionView> _waterfallView;
  std::shared_ptr<CFCollectionViewLayout> _layout;
  foundation::Value _cdnArray = foundation::Value::array();
  std::string _end = "0";
  double _height1 = 0;
  double _height2 = 0;
  double _height3 = 0;
  double _heightGap = 6;
  // Where the works say they did not come, under the header.
  std::shared_ptr<ui::View> _worksFailure;
  foundation::Subscription _deleteWorkObservation;
  std::shared_ptr<PlazaUploadEngine> _uploads;
  foundation::Subscription _uploadObservation;
};
