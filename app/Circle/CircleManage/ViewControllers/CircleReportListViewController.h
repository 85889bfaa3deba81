// The report management of one circle, "举报列表": a two-title bar over two
// side-by-side pages, the pending reports ("待处理") and the items deleted
// through reports ("已删除"). Both pages load as soon as the screen does.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Views/KPNaviBar.h"
#include "platform/ui/ScrollViewDelegate.h"

class CircleReportFirstViewController;
class CircleReportSecondViewController;

class CircleReportListViewController : public FatherViewController,
                                       public ui::ScrollViewDelegate,
                                       public KPNaviBarDelegate {
 public:
  static std::shared_ptr<CircleReportListViewController> initWithCircleID(std::string circleID);

  const std::string& circleID() const { return _circleID; }
  std::shared_ptr<ui::ScrollView> scrollView() const { return _scrollView.lock(); }
  std::shared_ptr<KPNaviBar> naviBar() const { return _naviBar.lock(); }
  std::shared_ptr<CircleReportFirstViewController> pendingPage() const { return _pendingPage; }
  std::shared_ptr<CircleReportSecondViewController> deletedPage() const { return _deletedPage; }

  void viewDidLoad() override;

  // KPNaviBarDelegate
  void didSelectBtnAtIndex(long index) override;
  // ui::ScrollViewDelegate
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  explicit CircleReportListViewController(std::string circleID);

 private:
  void createNaviBarAndScrollView();
  void addChildVC();

  std::string _circleID;
  std::weak_ptr<ui::ScrollView> _scrollView;
  std::weak_ptr<KPNaviBar> _naviBar;
  std::shared_ptr<CircleReportFirstViewController> _pendingPage;
  std::shared_ptr<CircleReportSecondViewController> _deletedPage;
};
