// The screen of one work of the editor: its pages in order, shown one at a
// time with a page counter; adds, deletes and turns pages for them, saves
// the work into the drafts box and hands the rendered pages to publishing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/ImageEditor/Controller/EditorViewControllerDelegate.h"
#include "app/Shared/CommentKit/AlertTapBehindWatch.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/PageViewController.h"

class BaseEditorViewController;
class StoryBoardViewController;

class EditorPageViewController : public FatherViewController,
                                 public EditorViewControllerDelegate,
                                 public ui::PageViewControllerDataSource,
                                 public ui::PageViewControllerDelegate {
 public:
  static constexpr std::size_t kMaxPageCount = 9;
  static constexpr const char* kTitle = "漫画编辑神器";
  static constexpr const char* kEmptyWorkText = "编辑内容空,无法发布";
  static constexpr const char* kBoxFullToast = "您的草稿箱已满,本次操作将不会保存";

  static std::shared_ptr<EditorPageViewController> create();

  void configBaseEditorVCs(const std::vector<std::shared_ptr<BaseEditorViewController>>& pages);
  void setDataSource(std::vector<std::shared_ptr<const graphics::Image>> images);
  void setFilePathForDraft(const std::string& folder) { _filePath = folder; }

  const std::vector<std::shared_ptr<BaseEditorViewController>>& editViewControllersArrary() const;
  const std::shared_ptr<ui::Label>& pageControlLabel() const { return _pageControlLabel; }
  // The draft folder, made (with the draft counter advanced) when needed.
  std::string getFilePath();
  const std::optional<std::string>& filePath() const { return _filePath; }
  std::shared_ptr<StoryBoardViewController> placeHoldViewController();

  void showViewControllerAtIndex(long index, std::function<void(bool)> completion,
                                 ui::PageViewControllerNavigationDirection direction, bool animated);
  void refreshPageControlLabel(long index);
  void inActiveAllTool();
  void archivie();
  void forcedArchive();

  // EditorViewControllerDelegate
  void addViewController(const std::shared_ptr<BaseEditorViewController>& page,
                         BaseEditorViewController& after) override;
  void deleteViewController(BaseEditorViewController& page) override;
  void pageTurning(ui::Button& button, BaseEditorViewController& page) override;
  void callbackSynthesisNewImage(std::shared_ptr<const graphics::Image> image) override;

  // Page container
  std::shared_ptr<ui::ViewController> viewControllerBeforeViewController(ui::PageViewController& container,
                                                                         ui::ViewController& page) override;
  std::shared_ptr<ui::ViewController> viewControllerAfterViewController(ui::PageViewController& container,
                                                                        ui::ViewController& page) override;
  void didFinishAnimating(ui::PageViewController& container, bool finished,
                          const ui::PageViewController::Controllers& previous, bool completed) override;

  void viewWillAppear(bool animated) override;
  void doBack() override;
  // Shows the alert in alert(); a tap outside it closes it as its first button.
  void showAlert();
  std::shared_ptr<ui::AlertView> alert() const { return _alert.lock(); }

 protected:
  EditorPageViewController() = default;

 private:
  void buildPageContainer();
  void compeleteButtonAciton(long tag);
  void handOff();
  // The draft as it is now, taken from the pages' views on the main thread.
  std::vector<struct DraftPageRecord> draftPages();
  void postPageLimit();
  // An alert with the one button "知道了", which does nothing.
  void showNotice(const std::string& title, const std::string& message);
  long indexOfPage(const ui::ViewController& page) const;

  std::vector<std::shared_ptr<const graphics::Image>> _dataSource;
  std::shared_ptr<ui::PageViewController> _pageViewController;
  std::vector<std::shared_ptr<BaseEditorViewController>> _editViewControllersArrary;
  std::shared_ptr<ui::Label> _pageControlLabel;
  std::optional<std::string> _filePath;
  std::shared_ptr<StoryBoardViewController> _placeHoldViewController;
  std::shared_ptr<ui::Button> _storeButton;
  std::vector<std::shared_ptr<const graphics::Image>> _images;
  bool _joined = false;
  bool _handOffStopped = false;
  std::weak_ptr<ui::AlertView> _alert;
  AlertTapBehindWatch _tapBehind;
};
