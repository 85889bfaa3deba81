// The full-screen picture viewer of a novel's illustrations or a book's
// cover: a dark pager of zoomable pages (ChatuScrollView), one per entry of
// bigPicArray, opened at currentIndex.
//
// Opened from an illustration list (isFromChatu) it shows the "%ld/%ld"
// counter and the "查看全部插图" button, which pops back to the list; opened
// from the detail page's strip (isFromXiangqing too) a tap on a picture
// returns to the detail page under the catalogue, otherwise it pops the
// viewer. Cover openers set both to NO.
//
// The pager and the counter follow the pages actually built, one per entry
// of bigPicArray, whatever imageCount says.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/nvDetail/ChatuScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

class WorkPicModel;
namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui

class NVChatuViewController : public FatherViewController,
                              public ChatuScrollViewDelegate,
                              public ui::ScrollViewDelegate {
 public:
  static constexpr int kPageTagBase = 1000;

  static std::shared_ptr<NVChatuViewController> create();

  bool isFromXiangqing = false;
  bool isFromChatu = false;
  std::string bookName;
  std::string bookId;
  std::string authorName;
  // The opener's count of pictures (the pages built are bigPicArray's).
  long imageCount = 0;
  long currentIndex = 0;
  std::vector<std::string> bigPicArray;
  std::vector<std::shared_ptr<WorkPicModel>> picModelArr;

  std::shared_ptr<ui::ScrollView> bigScrollView() const { return _bigScrollView.lock(); }
  std::shared_ptr<ui::Label> progressLabel() const { return _progressLabel.lock(); }
  std::shared_ptr<ui::Button> allChatuButton() const { return _allChatuButton.lock(); }
  // The page of picture index, or nullptr.
  std::shared_ptr<ChatuScrollView> pageAt(long index) const;
  // The page shown after the last swipe.
  long shownPage() const { return _shownPage; }
  // The number of pages built.
  long pageCount() const { return static_cast<long>(bigPicArray.size()); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool prefersStatusBarHidden() const override { return _statusBarHidden; }

  void chatuScrollViewTapBtnActionClicked() override;
  void allChatuBtnClicked();
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  NVChatuViewController() = default;

 private:
  void layoutUI();
  void layoutItem();

  std::weak_ptr<ui::ScrollView> _bigScrollView;
  std::weak_ptr<ui::Label> _progressLabel;
  std::weak_ptr<ui::Button> _allChatuButton;
  std::weak_ptr<ChatuScrollView> _chatuScrollView;
  long _shownPage = 0;
  bool _statusBarHidden = false;
};
