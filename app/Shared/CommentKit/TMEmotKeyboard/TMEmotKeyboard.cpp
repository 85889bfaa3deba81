/*
 * Shows emoticon packages as sections of a horizontally paging list, one page of emoticons per
 * item. Section number, tab index and position in _dataSource are the same number, and the methods
 * here rely on that. A tab tap scrolls the list to the package's first page; scrolling in turn
 * moves the tab highlight, and a page about to appear updates the page control. Picks and deletes
 * from the page views are handed on to the keyboard's own delegate.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmotKeyboard.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoTabBar.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonCell.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonGroup.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonPackage.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTool.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

std::shared_ptr<TMEmotKeyboard> TMEmotKeyboard::getInstance() {
  std::shared_ptr<TMEmotKeyboard> keyboard(
      new TMEmotKeyboard({0, 0, ui::Screen::mainScreen().bounds().width(), kHeight}));
  // Runs after construction because it calls sharedView(), which needs an owning shared_ptr.
  // loadData comes last, as it fills the list and tabs made here.
  keyboard->setupSubviews();
  keyboard->loadData();
  return keyboard;
}

TMEmotKeyboard::TMEmotKeyboard(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(graphics::Color::whiteColor());
}

void TMEmotKeyboard::setupSubviews() {
  const double width = bounds().width();
  auto self = std::static_pointer_cast<TMEmotKeyboard>(sharedView());

  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::horizontal);
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  // An item is as large as the list itself and spacing is zero, so one paging step moves exactly
  // one item.
  layout->setItemSize({width, kPagesHeight});
  auto collection = ui::CollectionView::create({0, 0, width, kPagesHeight}, layout);
  collection->setBackgroundColor(graphics::Color::whiteColor());
  collection->setClipsToBounds(true);
  collection->setShowsHorizontalScrollIndicator(false);
  collection->setPagingEnabled(true);
  collection->registerClass<TMEmoticonCell>(TMEmoticonCell::kReuseIdentifier);
  collection->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
  collection->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
  collection->setAccessibilityIdentifier("emoticonPages");
  addSubview(collection);
  // The field is weak and the view tree owns the list, so readers must check for null. The same
  // holds for the page control and the tab bar.
  _collectionView = collection;

  // From top to bottom: pages 0 to 157, page control 167 to 177, tabs 187 to 217, which is
  // kHeight.
  auto control = ui::PageControl::create({0, kPagesHeight + 10, width, 10});
  control->setBackgroundColor(graphics::Color::whiteColor());
  control->setPageIndicatorTintColor(graphics::Color::white(0.5));
  control->setCurrentPageIndicatorTintColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  control->setNumberOfPages(kInitialPageCount);
  control->setAccessibilityIdentifier("emoticonPageControl");
  addSubview(control);
  _pageControl = control;

  auto tabs = TMEmoTabBar::create({0, kPagesHeight + 30, width, 30});
  tabs->setDelegate(std::static_pointer_cast<TMEmoTabBarDelegate>(self));
  addSubview(tabs);
  _tabBar = tabs;

  // One device pixel in points: 0.5 at scale 2.
  const double pixel = 1 / ui::Screen::mainScreen().scale();
  auto line = ui::View::create({0, 0, width, pixel});
  line->setBackgroundColor(graphics::Color::rgb255(166, 174, 183));
  addSubview(line);
}

void TMEmotKeyboard::loadData() {
  _dataSource = TMEmoticonTool::emoticonPackages();
  // Pages must exist before reloadData, because the item counts come from emoticonGroups.
  for (const auto& package : _dataSource) package->loadEmoticonGroups();
  if (auto collection = collectionView()) collection->reloadData();
  std::vector<std::string> items;
  for (const auto& package : _dataSource) {
    // The icon name wins over the text name. A package with neither still adds an empty string, so
    // that tab indexes keep matching sections.
    items.push_back(package->group_name_png.value_or(package->group_name_cn.value_or("")));
  }
  if (auto tabs = tabBar()) tabs->setDataArray(items);
}

long TMEmotKeyboard::numberOfSectionsInCollectionView(ui::CollectionView& /*collectionView*/) {
  return static_cast<long>(_dataSource.size());
}

long TMEmotKeyboard::numberOfItemsInSection(ui::CollectionView& /*collectionView*/, long section) {
  return static_cast<long>(_dataSource[static_cast<std::size_t>(section)]->emoticonGroups.size());
}

std::shared_ptr<ui::CollectionViewCell> TMEmotKeyboard::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<TMEmoticonCell>(
      collectionView.dequeueReusableCell(TMEmoticonCell::kReuseIdentifier, indexPath));
  // A dequeued cell may have shown another page before, so type, delegate and emoticons are all
  // set again.
  auto page = cell->emoticonView();
  page->setEmoticonType(indexPath.section == 0 ? 1 : 2);
  // ui::View and TMEmoticonViewDelegate are unrelated bases, so the pointer is first cast down to
  // the keyboard and then up to the delegate type.
  page->setDelegate(std::static_pointer_cast<TMEmoticonViewDelegate>(
      std::static_pointer_cast<TMEmotKeyboard>(sharedView())));
  const auto& package = *_dataSource[static_cast<std::size_t>(indexPath.section)];
  page->setEmoticons(package.emoticonGroups[static_cast<std::size_t>(indexPath.item())]->emoticons);
  return cell;
}

void TMEmotKeyboard::willDisplayCell(ui::CollectionView& /*collectionView*/, ui::CollectionViewCell& /*cell*/,
                                     const ui::IndexPath& indexPath) {
  auto control = pageControl();
  if (!control) return;
  // The dots cover only the package of the appearing page: the second page of a package with four
  // gives 4 dots and current page 1, counted from 0.
  control->setNumberOfPages(
      static_cast<long>(_dataSource[static_cast<std::size_t>(indexPath.section)]->emoticonGroups.size()));
  control->setCurrentPage(indexPath.item());
}

void TMEmotKeyboard::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto collection = collectionView();
  auto tabs = tabBar();
  if (!collection || !tabs || &scrollView != collection.get()) return;
  // The middle of the visible part decides the tab. With a width of 320 and an offset of 200, x is
  // 360 and lies on the second page, so the tab changes once the next package fills half the
  // width.
  const ui::Point middle{scrollView.contentOffset().x + scrollView.bounds().width() / 2, 0};
  auto indexPath = collection->indexPathForItemAtPoint(middle);
  // The comparison avoids selecting the same tab on every scroll step. setSelectItemAtIndex
  // doesn't call the delegate, so this can't come back as a tab tap and scroll the list again.
  if (indexPath && indexPath->section != tabs->selectItemAtIndex()) tabs->setSelectItemAtIndex(indexPath->section);
}

void TMEmotKeyboard::emoticonViewDidSelectEmoticon(TMEmoticonView& view, const std::shared_ptr<TMEmoticon>& emoticon) {
  if (auto receiver = delegate()) receiver->emoticonViewDidSelectEmoticon(view, emoticon);
}

void TMEmotKeyboard::emoticonViewDidSelectDelete(TMEmoticonView& view) {
  if (auto receiver = delegate()) receiver->emoticonViewDidSelectDelete(view);
}

void TMEmotKeyboard::emotionTabBarDidSelectIndex(TMEmoTabBar& /*tabBar*/, long index) {
  auto collection = collectionView();
  if (!collection || index < 0 || index >= static_cast<long>(_dataSource.size())) return;
  // An empty package has no item 0 to scroll to, so the list stays where it is.
  if (_dataSource[static_cast<std::size_t>(index)]->emoticonGroups.empty()) return;
  collection->scrollToItemAtIndexPath(ui::IndexPath::forItem(0, index), ui::CollectionViewScrollPosition::left, false);
  setNeedsLayout();
  layoutIfNeeded();
}
