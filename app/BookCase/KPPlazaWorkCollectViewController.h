// "广场书架": the plaza works the user collected, as one comic bookcase page
// in the plaza-works style inside the download container's frame (title,
// the navigation bar's edit button, the paged area) without its tab strip.
// The edit button stays visible also over an empty list.
#pragma once

#include <memory>

#include "app/Shared/Download/KPDownloadBookcaseViewController.h"

class KPBookCaseViewController;

class KPPlazaWorkCollectViewController : public KPDownloadBookcaseViewController {
 public:
  static constexpr const char* kTitle = "广场书架";

  static std::shared_ptr<KPPlazaWorkCollectViewController> create();

  std::shared_ptr<KPBookCaseViewController> comicVC() const { return _comicVC.lock(); }

  void viewDidLoad() override;
  void createChildCollectViewControler() override;
  void isHiddenEditBtn() override;
  void editBtnSelected(bool selected) override;
  void editBtnClick(ui::Button& button) override;
  void closeEditMode() override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 protected:
  KPPlazaWorkCollectViewController() = default;

 private:
  std::weak_ptr<KPBookCaseViewController> _comicVC;
};
