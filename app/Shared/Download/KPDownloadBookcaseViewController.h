// "下载管理": the download manager's container. It owns the navigation bar's
// edit button, a one-title strip ("漫画") and a paged scroll view holding the
// manager list as its only page. Subclasses keep the construction order and
// may replace the overridable steps (their own child page, the edit button's
// handling).
#pragma once

#include <memory>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Views/KPNaviBar.h"
#include "platform/ui/ScrollViewDelegate.h"

class DownloadEditablePage;
class KPDownloadEditButton;
namespace ui {
class Button;
class ViewController;
class ScrollView;
}  // namespace ui

class KPDownloadBookcaseViewController : public FatherViewController,
                                         public KPNaviBarDelegate,
                                         public ui::ScrollViewDelegate {
 public:
  static constexpr double kBarsHeight = 64;

  static std::shared_ptr<KPDownloadBookcaseViewController> create();

  // The strip, made on first use.
  std::shared_ptr<KPNaviBar> naviBar();
  std::shared_ptr<ui::ScrollView> baseScrollView() const { return _baseScrollView.lock(); }
  std::shared_ptr<KPDownloadEditButton> editBtn() const { return _editBtn.lock(); }
  // The download manager's list (made through the route table).
  std::shared_ptr<ui::ViewController> downloadVC() const { return _downloadVC.lock(); }

  void viewDidLoad() override;

  void createScrollView();
  virtual void createChildCollectViewControler();
  virtual void isHiddenEditBtn();
  virtual void editBtnSelected(bool selected);
  virtual void editBtnClick(ui::Button& button);
  virtual void closeEditMode();

  // KPNaviBarDelegate
  void didSelectBtnAtIndex(long index) override;
  // ui::ScrollViewDelegate
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 protected:
  KPDownloadBookcaseViewController() = default;

 private:
  void createEditButton();

  std::weak_ptr<KPNaviBar> _naviBar;
  std::weak_ptr<ui::ScrollView> _baseScrollView;
  std::weak_ptr<KPDownloadEditButton> _editBtn;
  std::shared_ptr<DownloadEditablePage> downloadPage() const;

  std::weak_ptr<ui::ViewController> _downloadVC;
  // The navigation item holds the bar button item; the button stays with it.
  std::shared_ptr<KPDownloadEditButton> _editButtonKeeper;
};
