// The circle tab's root: a white title bar with "热门" and "我的" over a
// two-page pager (the hot posts and my circles) and a message button with a
// red point while there are unread circle messages. Pushed from another
// screen (the plaza's wand) it is the same page with a back button, leaving
// the tab's icon to the tab's own root.
#pragma once

#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/ScrollViewDelegate.h"

class CircleHomeViewController;
class CricleHotViewController;

class CricleViewController : public FatherViewController, public ui::ScrollViewDelegate {
 public:
  enum class Presentation { tabRoot, pushed };

  static std::shared_ptr<CricleViewController> create(Presentation presentation = Presentation::tabRoot);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void requestPlazaCommentNumber();
  void refreshCircleRedPoint();
  // Shows page 0 (hot) or 1 (my circles).
  void navButtonClick(long tag);
  void changeButtonByIndex(long index);
  void moveLineByIndex(long index);
  void messageButtonClick();
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  long index() const { return _index; }
  std::shared_ptr<ui::Button> hotButton() const { return _hotButton; }
  std::shared_ptr<ui::Button> zibbQuanButton() const { return _zibbQuanButton; }
  std::shared_ptr<ui::View> redView() const { return _redView; }
  std::shared_ptr<ui::View> underlineView() const { return _underlineView; }
  std::shared_ptr<ui::Button> backButton() const { return _backButton; }
  std::shared_ptr<ui::ScrollView> scrollView() const { return _scrollView; }
  std::shared_ptr<CricleHotViewController> hotPage() const { return _hotPage; }
  std::shared_ptr<CircleHomeViewController> circlesPage() const { return _circlesPage; }

 protected:
  explicit CricleViewController(Presentation presentation) : _presentation(presentation) {}

 private:
  void createNavView();
  void createBigScrollView();
  void addChildVC();
  void setTabIcon(bool unread);
  void showRedPoint(bool unread);

  const Presentation _presentation;
  long _index = 0;
  std::shared_ptr<ui::Button> _backButton;
  std::shared_ptr<ui::View> _navView;
  std::shared_ptr<ui::Button> _hotButton;
  std::shared_ptr<ui::Button> _zibbQuanButton;
  std::shared_ptr<ui::View> _underlineView;
  std::shared_ptr<ui::Button> _messageButton;
  std::shared_ptr<ui::ScrollView> _scrollView;
  std::shared_ptr<ui::View> _redView;
  std::shared_ptr<CricleHotViewController> _hotPage;
  std::shared_ptr<CircleHomeViewController> _circlesPage;
  foundation::Subscription _unreadObservation;
};
