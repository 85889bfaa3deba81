/*
 * Shows the storyboard templates in a three column grid and turns a tapped one into a new edit
 * page. viewDidLoad draws the background first, because the grid is placed below the top picture,
 * and then loads the library into _dataArray. The type decides what happens to the new page: "0"
 * puts it into a new pager, while any other value hands it to _sbVCblock and closes this screen. A
 * template's position in the grid doubles as the style index stored with the page.
 */
#include "app/ImageEditor/Controller/TemplateListViewController.h"

#include "app/ImageEditor/Controller/DraftViewController.h"
#include "app/ImageEditor/Controller/EditorPageViewController.h"
#include "app/ImageEditor/Controller/StoryBoardViewController.h"
#include "app/ImageEditor/Controller/View/TemplateCell.h"
#include "app/ImageEditor/Model/storyBoardModel.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

std::shared_ptr<TemplateListViewController> TemplateListViewController::create() {
  return std::shared_ptr<TemplateListViewController>(new TemplateListViewController());
}

// The width left after two side margins and two column gaps is split in three, and the height
// follows the 166 to 255 ratio. For W = 720 the margins take 112 and the gaps 99.84, so an item is
// about 169.4 wide and 260.2 high.
foundation::Size TemplateListViewController::itemSizeForWidth(double W) {
  const double width = (W - 2 * (W / 720 * 56) - 2 * (W / 750 * 52)) / 3;
  return {width, width / 166 * 255};
}

void TemplateListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  navigationItem()->setTitleView(setATitleView(kTitle));
  // This must come before the grid is created: it sets _topBgImageH, which the grid's frame uses,
  // and its pictures have to lie behind the grid.
  createBGImage();

  const double W = ui::Screen::mainScreen().bounds().width();
  const double H = ui::Screen::mainScreen().bounds().height();
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setItemSize(itemSizeForWidth(W));
  layout->setMinimumLineSpacing(W / 750 * 40);
  // Zero is only the minimum. The flow layout spreads the spare width between the columns, which
  // yields the gaps itemSizeForWidth left free. That spare width is smaller than an item, so a
  // fourth never fits in the row.
  layout->setMinimumInteritemSpacing(0);
  // The side insets must equal the margins subtracted in itemSizeForWidth, or the columns no
  // longer add up to the screen width.
  layout->setSectionInset({W / 720 * 32, W / 720 * 56, W / 720 * 32 + W / 750 * 40, W / 720 * 56});
  _collectionView = ui::CollectionView::create({0, _topBgImageH, W, H - 64 - _topBgImageH}, layout);
  _collectionView->setBackgroundColor(graphics::Color::clear());
  _collectionView->setShowsVerticalScrollIndicator(false);
  _collectionView->registerClass<TemplateCell>(TemplateCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<TemplateListViewController>(sharedController());
  _collectionView->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
  _collectionView->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
  _collectionView->setAccessibilityIdentifier("editor.templates");
  view()->addSubview(_collectionView);

  _dataArray = storyBoardModel::library();
  _collectionView->reloadData();

  // The type is read while the view loads, so setType has to be called before that for the drafts
  // button to appear.
  if (_type == "0") {
    auto drafts = ui::Button::create(ui::ButtonType::custom);
    drafts->setFrame({0, 0, 50, 23});
    drafts->setTitle("草稿箱");
    drafts->setTitleColor(graphics::Color::black());
    drafts->titleLabel()->setFont(graphics::Font::systemFont(15));
    drafts->setAccessibilityIdentifier("editor.draftsBox");
    // The page indirectly owns this button, so a strong reference to the page in the handler would
    // form a cycle. The guard is given a weak one instead.
    drafts->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) {
      if (auto navigation = navigationController()) navigation->pushViewController(DraftViewController::create(), true);
    });
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(drafts));
  }
}

// Sizes follow from the view width V and screen height H. With V = 730 and H = 1280 the top
// picture is 100 high, d is 1116 and each side picture is 232.5 wide.
void TemplateListViewController::createBGImage() {
  const double V = view()->bounds().width();
  const double H = ui::Screen::mainScreen().bounds().height();
  auto top = ui::ImageView::create(foundation::Rect{0, 0, V, V / 7.3});
  top->setImage(graphics::Image::named("icon_template_bg_0"));
  view()->addSubview(top);
  _topBgImageH = V / 7.3;
  const double d = H - _topBgImageH - 64;
  const double g = d / 4.8;
  auto left = ui::ImageView::create(foundation::Rect{0, _topBgImageH + 10, g, d});
  left->setImage(graphics::Image::named("icon_template_bg_1"));
  view()->addSubview(left);
  auto right = ui::ImageView::create(foundation::Rect{V - g, _topBgImageH, g, d});
  right->setImage(graphics::Image::named("icon_template_bg_2"));
  view()->addSubview(right);
}

long TemplateListViewController::numberOfItemsInSection(ui::CollectionView&, long) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::CollectionViewCell> TemplateListViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<TemplateCell>(
      collectionView.dequeueReusableCell(TemplateCell::kReuseIdentifier, indexPath));
  const long item = indexPath.item();
  // Cells are reused, so the identifier is set on each request. Otherwise a cell would still carry
  // the number of the item it showed before.
  cell->setAccessibilityIdentifier("editor.template." + std::to_string(item));
  if (item >= 0 && item < static_cast<long>(_dataArray.size())) cell->setTemplateModel(_dataArray[item]);
  return cell;
}

void TemplateListViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  const long item = indexPath.item();
  if (item < 0 || item >= static_cast<long>(_dataArray.size())) return;
  auto page = StoryBoardViewController::create();
  // Drafts store this position, and StoryBoardViewController looks it up in libraryEntries(). The
  // order of library() must therefore match that list, and reordering templates would give saved
  // drafts a different layout.
  page->setStoryBoardStyleIndex(item);
  page->setPlistDic(_dataArray[item]->plistDic());
  auto navigation = navigationController();
  if (_type == "0") {
    auto pager = EditorPageViewController::create();
    pager->configBaseEditorVCs({page});
    if (navigation) navigation->pushViewController(pager, true);
    return;
  }
  // Popping can drop the last owner of this controller while the method is still running, so a
  // local reference keeps it alive until the end.
  auto protector = sharedController();
  // The page is handed over before this screen closes. Without a block the new page is simply
  // dropped, and the screen still closes.
  if (_sbVCblock) _sbVCblock(page);
  if (navigation) navigation->popViewController(true);
}
