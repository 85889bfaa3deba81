// The paged emoticon keyboard of the packaged emoticons: every package as a
// run of pages (one section each) that one swipe moves through, page by
// page and across packages, a page control, and a tab per package. It edits
// no text: picks and the delete key go to its delegate.
#pragma once

#include <memory>
#include <vector>

#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoTabBarDelegate.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonKeyboardDelegate.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class CollectionView;
class PageControl;
}  // namespace ui
class TMEmoTabBar;
class TMEmoticonPackage;

class TMEmotKeyboard : public ui::View,
                       public ui::CollectionViewDataSource,
                       public ui::CollectionViewDelegate,
                       public TMEmoticonKeyboardDelegate,
                       public TMEmoTabBarDelegate {
 public:
  static constexpr double kHeight = 217;
  static constexpr double kPagesHeight = 157;
  static constexpr long kInitialPageCount = 5;

  // A new keyboard as wide as the screen, its pages loaded.
  static std::shared_ptr<TMEmotKeyboard> getInstance();

  std::shared_ptr<TMEmoticonKeyboardDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMEmoticonKeyboardDelegate> delegate) { _delegate = std::move(delegate); }

  const std::vector<std::shared_ptr<TMEmoticonPackage>>& dataSource() const { return _dataSource; }
  std::shared_ptr<ui::CollectionView> collectionView() const { return _collectionView.lock(); }
  std::shared_ptr<ui::PageControl> pageControl() const { return _pageControl.lock(); }
  std::shared_ptr<TMEmoTabBar> tabBar() const { return _tabBar.lock(); }

  // ui::CollectionViewDataSource
  long numberOfSectionsInCollectionView(ui::CollectionView& collectionView) override;
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  // ui::CollectionViewDelegate
  void willDisplayCell(ui::CollectionView& collectionView, ui::CollectionViewCell& cell,
                       const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  // TMEmoticonKeyboardDelegate, from the pages
  void emoticonViewDidSelectEmoticon(TMEmoticonView& view, const std::shared_ptr<TMEmoticon>& emoticon) override;
  void emoticonViewDidSelectDelete(TMEmoticonView& view) override;
  // TMEmoTabBarDelegate
  void emotionTabBarDidSelectIndex(TMEmoTabBar& tabBar, long index) override;

 protected:
  explicit TMEmotKeyboard(const ui::Rect& frame);

 private:
  void setupSubviews();
  void loadData();

  std::weak_ptr<TMEmoticonKeyboardDelegate> _delegate;
  std::vector<std::shared_ptr<TMEmoticonPackage>> _dataSource;
  std::weak_ptr<ui::CollectionView> _collectionView;
  std::weak_ptr<ui::PageControl> _pageControl;
  std::weak_ptr<TMEmoTabBar> _tabBar;
};
