/*
 * Shows a comic's chapters beside the pages of the chosen one, collects marked pages and downloads
 * them for the editor. Loading runs as a chain: the chapter reply goes through orderChapters,
 * which selects the first row and asks for its pages, and the page reply fills the grid. Marks
 * live in _selectArray and outlast a change of chapter, because a page reply puts the marked
 * objects back in place of new ones. startEditing turns the marks into one batch, whose progress
 * callback ends in pushWith, and that branches on _type.
 */
#include "app/ImageEditor/Controller/FanMaterialDetailViewController.h"

#include <algorithm>

#include "app/General/Categorys/UIColorHelp.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/CMAnimationView.h"
#include "app/General/Views/ReplyStates.h"
#include "app/ImageEditor/Controller/DownloadImageProgress.h"
#include "app/ImageEditor/Controller/EditorPageViewController.h"
#include "app/ImageEditor/Model/FanItemModel.h"
#include "app/ImageEditor/Model/FanListModel.h"
#include "app/Shared/Download/NSMutableStringKPComicImageQuality.h"
#include "app/XFR/MHXfrBookRequests.h"
#include "app/XFR/MHXfrCirclePostRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

std::string editorURL(const char* action) {
  return MHXfrSettings::shared().comicBase() + "app/?c=Plaza/CartoonEditor&a=" + action;
}

constexpr const char* kChapterCell = "materialChapter";
constexpr const char* kPageCell = "materialPage";
const graphics::Color kMarkedBorder = graphics::Color::rgb255(249, 214, 0);

// The picture carries tag 1, by which cellForItemAtIndexPath finds it again. It starts with an
// empty frame and is sized there for each item; clipping keeps an aspect-fill picture inside its
// frame.
std::shared_ptr<ui::CollectionViewCell> makeMaterialPageCell() {
  auto cell = ui::CollectionViewCell::create({});
  auto picture = ui::ImageView::create(foundation::Rect{});
  picture->setContentMode(ui::ContentMode::scaleAspectFill);
  picture->setClipsToBounds(true);
  picture->setTag(1);
  cell->contentView()->addSubview(picture);
  return cell;
}

}  // namespace

std::shared_ptr<FanMaterialDetailViewController> FanMaterialDetailViewController::create() {
  return std::shared_ptr<FanMaterialDetailViewController>(new FanMaterialDetailViewController());
}

// Has to run before the user can mark pages: the limit starts at 0, and togglePage refuses a mark
// once the selection has reached the limit.
void FanMaterialDetailViewController::setType(std::string type) {
  _type = std::move(type);
  if (_type == "0") _maxCount = EditorPageViewController::kMaxPageCount;
  if (_type == "1") _maxCount = 1;
}

// Prefers the address the server sent, then the first built-in server, and gives an empty string
// when there is neither. Page models take the value when the page reply arrives, so pages that
// come before the server's answer are built on the built-in address.
std::string FanMaterialDetailViewController::cdnBase() const {
  if (!_cdnUrl.empty()) return _cdnUrl;
  const auto& servers = MHXfrSettings::shared().builtInImageServers();
  if (servers.is_array() && !servers.empty()) return foundation::stringValue(servers[0], "cdn");
  return {};
}

// The overlay has to exist before buildViews, which brings it to the front, and the views have to
// exist before the requests, whose callbacks reload the table and the grid.
void FanMaterialDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _cmView = CMAnimationView::create();
  _cmView->setFrame(view()->bounds());
  _cmView->setHidden(true);
  view()->addSubview(_cmView);
  buildViews();
  requestChapters();
  requestImageServer();
  UIViewControllerKP_helper::isNetError(*this);
}

void FanMaterialDetailViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  setATitleView(kTitle);
  auto order = ui::Button::create(ui::ButtonType::custom);
  order->setFrame({0, 0, 22, 22});
  order->setImage(graphics::Image::named("icon_order_down"));
  order->setAccessibilityIdentifier("material.order");
  // Each tap reverses the present order and starts again at the new first row. The button's
  // selected flag plays no part in the sorting, and the marks in _selectArray stay.
  order->onClick = foundation::guard(weak_from_this(), [this](ui::Control& sender) {
    sender.setSelected(!sender.isSelected());
    orderChapters(_chapters);
  });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(order));
}

void FanMaterialDetailViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  _cmView->setHidden(true);
  // A batch still running belongs to this screen only.
  if (_batch) _batch->cancel();
  _batch.reset();
}

void FanMaterialDetailViewController::buildViews() {
  const double W = ui::Screen::mainScreen().bounds().width();
  // The layout hangs on one unit, a 37th of the screen width. At a width of 333 it is 9, the left
  // column is 111 wide and the cover is 93 by 124.
  const double u = W / 37;
  const double height = view()->bounds().height();
  auto header = ui::View::create({0, 0, W / 3, 0});
  header->setBackgroundColor(graphics::Color::whiteColor());
  _countLabel = ui::Label::create(foundation::Rect{u, u, W / 3 - 2 * u, 15});
  _countLabel->setTextColor(UIColorHelp::colorWithHex(0x6d6d6d));
  _countLabel->setFont(graphics::Font::systemFont(13));
  _countLabel->setTextAlignment(graphics::TextAlignment::center);
  _countLabel->setAccessibilityIdentifier("material.count");
  header->addSubview(_countLabel);
  const double coverWidth = W / 3 - 2 * u;
  auto cover = ui::ImageView::create(foundation::Rect{u, 2 * u + 15, coverWidth, coverWidth * 4 / 3});
  UIImageViewWebImageClip::setImageWithURLStr(*cover, _thumb, graphics::Image::named("icon_cover"), 0, 0,
                                              std::nullopt, cover->bounds().size);
  header->addSubview(cover);
  auto title = ui::Label::create(foundation::Rect{u, cover->frame().y() + cover->frame().height() + u, coverWidth, 0});
  title->setFont(graphics::Font::systemFont(14));
  title->setTextColor(UIColorHelp::colorWithHex(0x3d3d3d));
  title->setTextAlignment(graphics::TextAlignment::center);
  title->setNumberOfLines(0);
  title->setText(_cTitle);
  // The title wraps, so its height is measured at the fixed width under a generous height limit,
  // and the header grows with it. At a width of 333 the cover ends at 157 and the title starts at
  // 166; if the title is 17 high, the header ends at 166 + 17 + 9 + 5 = 197, where the table
  // begins.
  const auto fitted = title->sizeThatFits({coverWidth, 10000});
  title->setFrame({u, title->frame().y(), coverWidth, fitted.height});
  header->addSubview(title);
  const double headerHeight = title->frame().y() + fitted.height + u + 5;
  header->setFrame({0, 0, W / 3, headerHeight});
  view()->addSubview(header);
  refreshCount();

  _tableView = ui::TableView::create({0, headerHeight, W / 3, height - headerHeight - 64}, ui::TableViewStyle::plain);
  _tableView->setBackgroundColor(graphics::Color::whiteColor());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setRowHeight(44);
  auto self = std::static_pointer_cast<FanMaterialDetailViewController>(sharedController());
  _tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  _tableView->setAccessibilityIdentifier("material.chapters");
  view()->addSubview(_tableView);

  // Two squares share a row of the right part. At a width of 333 that part is 222 wide, three
  // units of 9 are taken off, and each side is 97.5. The item spacing of 1 below is only a
  // minimum; the row has 9 left for the gap.
  const double side = (W - W / 3 - 3 * u) / 2;
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setItemSize({side, side});
  layout->setSectionInset({0, u, u, u});
  layout->setMinimumInteritemSpacing(1);
  layout->setMinimumLineSpacing(1);
  _collectionView = ui::CollectionView::create({W / 3, 2 * u + 15, W - W / 3, height - (2 * u + 15) - u}, layout);
  _collectionView->setBackgroundColor(graphics::Color::rgb255(245, 245, 245));
  _collectionView->setShowsVerticalScrollIndicator(false);
  _collectionView->registerCell(kPageCell, [](const std::string&) { return makeMaterialPageCell(); });
  _collectionView->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
  _collectionView->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
  _collectionView->setAccessibilityIdentifier("material.pages");
  view()->addSubview(_collectionView);

  _startButton = ui::Button::create(ui::ButtonType::custom);
  // Starts just below the view's bottom edge, out of sight, until setStartButtonShown slides it
  // in.
  _startButton->setFrame({0, height + 5, 205, 40});
  _startButton->setCenter({_collectionView->center().x, height + 5 + 20});
  _startButton->setTitle("开始编辑");
  _startButton->setBackgroundColor(UIColorHelp::colorWithHex(0xffc107));
  _startButton->setTitleColor(UIColorHelp::colorWithHex(0x1e1e1e));
  _startButton->titleLabel()->setFont(graphics::Font::systemFont(16));
  _startButton->setTag(1000);
  _startButton->setAccessibilityIdentifier("material.start");
  _startButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { startEditing(); });
  view()->addSubview(_startButton);
  // The overlay was added before these views and would otherwise lie beneath them.
  view()->bringSubviewToFront(_cmView);
}

void FanMaterialDetailViewController::refreshCount() {
  _countLabel->setText(foundation::StringFormat::format("已选择素材 %ld/%ld",
                                                       {static_cast<long>(_selectArray.size()), static_cast<long>(_maxCount)}));
}

void FanMaterialDetailViewController::requestChapters() {
  MHXfrCirclePostRequests::getMatrialChapterInfoByBookId(
      foundation::Value(_bookid), foundation::Value("0"), foundation::Value("0"), editorURL("get_matrial_chapter_info"),
      foundation::guard(weak_from_this(),
                        [this](foundation::Value& reply) {
                          const foundation::Value* list = MHXfrReply::listIn(reply, "chapter");
                          // A reply without a chapter list counts as a failure, and the server's
                          // own message goes along to the notice.
                          if (!list) {
                            chaptersFailed(MHXfrReply::message(reply));
                            return;
                          }
                          ReplyStates::showContent(*this);
                          // New entries are added to a copy of the current chapters, and
                          // orderChapters reverses the whole before storing it. The last entry of
                          // the reply therefore ends up in the first row.
                          auto chapters = _chapters;
                          for (const auto& entry : *list) chapters.push_back(FanListModel::create(entry));
                          orderChapters(chapters);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { chaptersFailed({}); }),
      ReplyStates::waitsUnderSpinner(!_chapters.empty()));
}

// The retry repeats the chapter request, and asks for the image server again only while no address
// has been received, because that request may have failed along with this one.
void FanMaterialDetailViewController::chaptersFailed(const std::string& serverMessage) {
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] {
                             requestChapters();
                             if (_cdnUrl.empty()) requestImageServer();
                           }));
}

void FanMaterialDetailViewController::requestImageServer() {
  MHXfrBookRequests::getSrcServerByRequestUrl(
      "", foundation::guard(weak_from_this(),
                            [this](foundation::Value& reply) {
                              // A refusal is passed over in silence, since cdnBase still tries the
                              // built-in servers.
                              if (!MHXfrReply::isCodeZero(reply)) return;
                              _cdnUrl = foundation::stringValue(foundation::dictValue(reply, "data"), "url");
                            }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError& error) {
                          UIViewControllerKP_helper::showMessage(*this, error.description());
                        }),
      false);
}

// Serves both the first load and the order button. Reversing A, B, C gives C, B, A with C
// selected, and a second call brings back A, B, C with A selected. An empty list stops after the
// reload, because front() must not be called on an empty vector.
void FanMaterialDetailViewController::orderChapters(std::vector<std::shared_ptr<FanListModel>> chapters) {
  std::reverse(chapters.begin(), chapters.end());
  for (std::size_t i = 0; i < chapters.size(); ++i) chapters[i]->isSelect = i == 0;
  _chapters = std::move(chapters);
  _tableView->reloadData();
  if (_chapters.empty()) return;
  _rowIndex = 0;
  requestPages(_chapters.front()->carid);
}

// Empties the grid and removes an old failure notice before asking, so no page of the previous
// chapter can be tapped while _rowIndex already points at the new one. The callbacks capture carid
// by value, since they outlive the reference, and a retry then asks for the same chapter.
void FanMaterialDetailViewController::requestPages(const std::string& carid) {
  _pages.clear();
  _collectionView->reloadData();
  showPagesFailure(std::nullopt, {});
  MHXfrCirclePostRequests::getMatrialChapterInfoByCid(
      foundation::Value(carid), foundation::Value("0"), foundation::Value("0"), editorURL("get_matrial_chapter"),
      foundation::guard(weak_from_this(),
                        [this, carid](foundation::Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::list)) {
                            showPagesFailure(MHXfrReply::message(reply), carid);
                            return;
                          }
                          const foundation::Value& list = reply["data"];
                          // Cleared a second time because two requests may be in flight, and their
                          // replies must not add up in one grid.
                          _pages.clear();
                          for (const auto& entry : list) {
                            auto page = FanItemModel::create(entry, cdnBase());
                            for (const auto& marked : _selectArray) {
                              // A page marked earlier is replaced by the object already in
                              // _selectArray. The new model would not share its isSelect flag, and
                              // togglePage removes marks by pointer, so unmarking the new one
                              // would find nothing to erase.
                              if (marked->carid == page->carid && marked->ID == page->ID) page = marked;
                            }
                            _pages.push_back(page);
                          }
                          _collectionView->reloadData();
                        }),
      foundation::guard(weak_from_this(), [this, carid](const net::NetError&) { showPagesFailure(std::string(), carid); }),
      true);
}

// An empty message is not the same as none: a network error passes an empty one, which puts up the
// notice without any server text.
void FanMaterialDetailViewController::showPagesFailure(const std::optional<std::string>& serverMessage,
                                                       const std::string& carid) {
  // The chapter's pages did not come: their place says so, a tap asks again.
  ReplyStates::placeSectionFailure(_pagesFailure, *view(), _collectionView->frame(), serverMessage,
                                   foundation::guard(weak_from_this(), [this, carid] { requestPages(carid); }), "pages");
}

long FanMaterialDetailViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_chapters.size());
}

std::shared_ptr<ui::TableViewCell> FanMaterialDetailViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                         const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kChapterCell);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::value1, kChapterCell);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _chapters.size()) return cell;
  const auto& chapter = _chapters[row];
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->setAccessibilityIdentifier("material.chapter." + std::to_string(row));
  cell->textLabel()->setText(chapter->chapterTitle);
  cell->textLabel()->setFont(graphics::Font::systemFont(12));
  cell->textLabel()->setTextColor(UIColorHelp::colorWithHex(0x5c5c5c));
  // Set even for a count of 0, because a recycled cell may still carry another chapter's number.
  if (auto badge = cell->detailTextLabel()) badge->setText(chapter->count > 0 ? std::to_string(chapter->count) : "");
  cell->contentView()->setBackgroundColor(chapter->isSelect ? UIColorHelp::colorWithHex(0xeeeeee)
                                                            : graphics::Color::clear());
  return cell;
}

void FanMaterialDetailViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A negative row turns into a huge unsigned number and fails the same bound check. A tap on the
  // chapter already selected is ignored, which spares a new request.
  if (row >= _chapters.size() || _chapters[row]->isSelect) return;
  for (const auto& chapter : _chapters) chapter->isSelect = false;
  _chapters[row]->isSelect = true;
  _rowIndex = row;
  _tableView->reloadData();
  requestPages(_chapters[row]->carid);
}

long FanMaterialDetailViewController::numberOfItemsInSection(ui::CollectionView&, long) {
  return static_cast<long>(_pages.size());
}

std::shared_ptr<ui::CollectionViewCell> FanMaterialDetailViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = collectionView.dequeueReusableCell(kPageCell, indexPath);
  const auto item = static_cast<std::size_t>(indexPath.item());
  if (item >= _pages.size()) return cell;
  const auto& page = _pages[item];
  cell->setAccessibilityIdentifier("material.page." + std::to_string(item));
  auto picture = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(1));
  if (picture) {
    // A fresh cell is not sized yet: the item's layout gives its size.
    const auto item = collectionView.layoutAttributesForItemAtIndexPath(indexPath);
    picture->setFrame(item ? foundation::Rect{{0, 0}, item->size()} : cell->contentView()->bounds());
    // The frame has to be set before this call, because the picture's bounds are handed to the
    // loader as its size.
    UIImageViewWebImageClip::setImageWithURLStr(*picture, page->imageURL(), graphics::Image::named("icon_cover_home02"),
                                                0, 0, std::nullopt, picture->bounds().size);
  }
  // A recycled cell may still have another page's border, so the width is written for unmarked
  // pages as well.
  cell->layer()->setBorderWidth(page->isSelect ? 3 : 0);
  cell->layer()->setBorderColor(kMarkedBorder);
  return cell;
}

void FanMaterialDetailViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  togglePage(static_cast<std::size_t>(indexPath.item()));
}

// Marks or unmarks one page and brings the counter, the chapter's badge, the grid and the start
// button in line. With a limit of 1, a second page is refused with a message; it does not take the
// place of the first.
void FanMaterialDetailViewController::togglePage(std::size_t index) {
  if (index >= _pages.size()) return;
  const auto page = _pages[index];
  if (page->isSelect) {
    page->isSelect = false;
    _selectArray.erase(std::remove(_selectArray.begin(), _selectArray.end(), page), _selectArray.end());
  } else if (_selectArray.size() >= _maxCount) {
    UIViewControllerKP_helper::showMessage(
        *this, foundation::StringFormat::format("素材最多选择%lu张", {static_cast<unsigned long>(_maxCount)}));
    return;
  } else {
    page->isSelect = true;
    _selectArray.push_back(page);
  }
  refreshCount();
  // The grid holds only pages of the chapter at _rowIndex, so that chapter's count takes the
  // change.
  if (_rowIndex < _chapters.size()) _chapters[_rowIndex]->count += page->isSelect ? 1 : -1;
  _tableView->reloadData();
  _collectionView->reloadData();
  if (page->isSelect && !_selectArray.empty()) setStartButtonShown(true);
  if (!page->isSelect && _selectArray.empty()) setStartButtonShown(false);
}

void FanMaterialDetailViewController::setStartButtonShown(bool shown) {
  _startShown = shown;
  const double height = view()->bounds().height();
  // In a view 600 high, the button of height 40 rests at 536 to 576 when shown, and starts at 605,
  // below the edge, when hidden.
  const double top = shown ? height - 64 : height + 5;
  auto button = _startButton;
  auto grid = _collectionView;
  ui::View::animate(0.3, [button, top] {
    auto f = button->frame();
    button->setFrame({f.x(), top, f.width(), f.height()});
  });
  auto inset = grid->contentInset();
  // The bottom inset lets the last row of pages scroll clear of the button.
  grid->setContentInset({inset.top, inset.left, shown ? 64.0 : 0.0, inset.right});
}

void FanMaterialDetailViewController::startEditing() {
  if (_selectArray.empty()) return;
  _cmView->setHidden(false);
  view()->bringSubviewToFront(_cmView);
  if (_batch) _batch->cancel();
  _batch = DownloadImageProgress::create();
  // Each start gets its own list, shared by its callbacks, so a picture that still arrives from a
  // cancelled batch cannot mix with the new ones.
  auto pictures = std::make_shared<std::vector<std::shared_ptr<const graphics::Image>>>();
  const std::size_t wanted = _selectArray.size();
  _batch->setRedrawProgress(foundation::guard(weak_from_this(), [this, pictures, wanted](double progress) {
    _cmView->refreshVithProgress(progress, foundation::guard(weak_from_this(), [this, pictures, wanted](bool complete) {
      // The push waits for the progress view's completion and for the full number of pictures.
      // With three pages marked and one download failed, the list holds two, so nothing is pushed.
      if (complete && pictures->size() == wanted) pushWith(*pictures);
    }));
  }));
  for (const auto& page : _selectArray) {
    // Works on a copy, since the next call rewrites the address in place and the model must keep
    // its own.
    std::string url = page->imageURL();
    NSMutableStringKPComicImageQuality::urlSwicthWithQuality(url, 2);
    _batch->addTaskWithURL(
        url, [pictures](std::shared_ptr<const graphics::Image> image) { if (image) pictures->push_back(image); },
        foundation::guard(weak_from_this(),
                          [this] {
                            _cmView->setHidden(true);
                            UIViewControllerKP_helper::showMessage(*this, "素材下载失败");
                          }),
        static_cast<std::int64_t>(wanted));
  }
}

void FanMaterialDetailViewController::pushWith(const std::vector<std::shared_ptr<const graphics::Image>>& pictures) {
  _cmView->setHidden(true);
  auto navigation = navigationController();
  if (!navigation || pictures.empty()) return;
  if (_type == "0") {
    auto pager = EditorPageViewController::create();
    pager->setDataSource(pictures);
    navigation->pushViewController(pager, true);
  } else if (_type == "1") {
    // Popping may release the last other owner of this screen, yet _singleVCBlock is read
    // afterwards; the local pointer keeps the screen alive until then.
    auto protector = sharedController();
    // Goes back to the first editor pager found in the stack. The picture is handed over even when
    // there is none to return to.
    for (const auto& screen : navigation->viewControllers()) {
      if (std::dynamic_pointer_cast<EditorPageViewController>(screen)) {
        navigation->popToViewController(screen, true);
        break;
      }
    }
    if (_singleVCBlock) _singleVCBlock(pictures.front());
  }
}
