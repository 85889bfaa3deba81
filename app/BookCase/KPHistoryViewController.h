// The reading-history screen: the comics and the novels read on this phone,
// newest first, on two pages ("漫画", "小说") switched with a title bar or by
// swiping. The navigation bar's edit button opens the visible page's edit
// mode. The bookcase tab pushes a new one; nothing else is passed.
#pragma once

#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Views/KPNaviBar.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/ScrollViewDelegate.h"

class ComicHistoryViewController;
class NovelHistoryViewController;

class KPHistoryViewController : public FatherViewController,
                                public KPNaviBarDelegate,
                                public virtual ui::ScrollViewDelegate {
 public:
  static constexpr const char* kTitle = "历史记录";

  static std::shared_ptr<KPHistoryViewController> create();

  std::shared_ptr<KPNaviBar> naviBar();
  std::shared_ptr<ui::ScrollView> baseScrollView() const { return _baseScrollView.lock(); }
  std::shared_ptr<ComicHistoryViewController> comicVC() const { return _comicVC.lock(); }
  std::shared_ptr<NovelHistoryViewController> novelVC() const { return _novelVC.lock(); }
  std::shared_ptr<ui::ViewController> currentVC() const { return _currentVC; }
  std::shared_ptr<ui::Button> editBtn() const { return _editBtn.lock(); }

  void didSelectBtnAtIndex(long index) override;
  void changeControllerFromOldController(const std::shared_ptr<ui::ViewController>& oldController,
                                         const std::shared_ptr<ui::ViewController>& newController);
  void editBtnClick();
  void closeEditMode();
  void editBtnSelected(bool selected);

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  void viewDidLoad() override;

 protected:
  KPHistoryViewController() = default;

 private:
  void createScrollView();
  void configViewControllers();
  void showEditButtonFor(const std::shared_ptr<ui::ViewController>& page);

  std::weak_ptr<KPNaviBar> _naviBar;
  std::weak_ptr<ui::ScrollView> _baseScrollView;
  std::weak_ptr<ComicHistoryViewController> _comicVC;
  std::weak_ptr<NovelHistoryViewController> _novelVC;
  std::shared_ptr<ui::ViewController> _currentVC;
  std::weak_ptr<ui::Button> _editBtn;
  std::vector<std::shared_ptr<ui::ViewController>> _viewControllers;
  std::vector<foundation::Subscription> _subscriptions;
};
