/*
 * Lays out two sets of face buttons side by side in an outer scroll view, with an inner pager and
 * page control per set, and builds a page of buttons when it first comes into view. create() makes
 * empty pagers; showPages() then works out from the scroll offsets which pages are visible, and
 * _builtPages keeps a page from being built twice. Scroll callbacks and the set buttons lead back
 * to showPages(). Taps on faces and delete keys end in the two owner blocks.
 */
#include "app/Shared/CommentKit/ChatFaceView.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageColorUility.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/FacePictureLoader.h"
#include "app/Shared/CommentKit/FaceListMgr.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

// Measures of one face set. faceTop centres a face in its row: (55 - 30) / 2 = 12.5 for set 0 and
// (74 - 50) / 2 = 12 for set 1.
struct ChatFaceView::FaceSet {
  int type;
  int rows;
  int columns;
  double rowHeight;
  double faceSide;
  double faceTop;
  double deleteKeyDrop;
  const char* pictureFormat;
  long pages;

  // The last grid cell belongs to the delete key, so 4 x 7 cells give 27 faces and 3 x 5 give 14.
  int facesPerPage() const { return rows * columns - 1; }
};

namespace {

double chatFaceScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace

// The size is made signed before the subtraction: an empty list gives -2 / 28, which truncates to
// 0 and leaves one page, where unsigned arithmetic would wrap to a huge count.
long ChatFaceView::brimelPageCount() {
  return (static_cast<long>(FaceListMgr::shareInstance().brimelFaceListArray().size()) - 2) / 28 + 1;
}

long ChatFaceView::loliPageCount() {
  return (static_cast<long>(FaceListMgr::shareInstance().loliFaceListArray().size()) - 2) / 15 + 1;
}

// Subviews are loaded only once the shared_ptr exists, because loadSubViews() calls sharedView()
// to get weak pointers to the panel.
std::shared_ptr<ChatFaceView> ChatFaceView::create() {
  std::shared_ptr<ChatFaceView> panel(new ChatFaceView());
  panel->loadSubViews();
  return panel;
}

ChatFaceView::ChatFaceView() : ui::View({0, 0, chatFaceScreenWidth(), kHeight}) {
  setBackgroundColor(graphics::Color::whiteColor());
}

void ChatFaceView::loadSubViews() {
  const double width = chatFaceScreenWidth();
  const auto weakSelf = std::weak_ptr<ChatFaceView>(std::static_pointer_cast<ChatFaceView>(sharedView()));
  addSubview(UIViewLineView::createLineViewWithXYWidth(0, 0, width));

  _faceView = ui::ScrollView::create({0, 0, width, kPagesHeight});
  _faceView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  _faceView->setContentSize({2 * width, kPagesHeight});
  _faceView->setPagingEnabled(true);
  _faceView->setShowsHorizontalScrollIndicator(false);
  _faceView->setShowsVerticalScrollIndicator(false);
  _faceView->setDelegate(weakSelf);
  addSubview(_faceView);

  _brimelFaceScrollView = makeSetPager(faceSet(0), 0);
  _loliFaceScrollView = makeSetPager(faceSet(1), width);
  // makeSetPager() adds the page control last and no page exists yet, so back() is the control.
  // The cast is unchecked, so nothing may be added after the control there.
  _brimelPageContrl = std::static_pointer_cast<ui::PageControl>(_brimelFaceScrollView->subviews().back());
  _loliPageContrl = std::static_pointer_cast<ui::PageControl>(_loliFaceScrollView->subviews().back());

  auto makeSetButton = [&](double x, const char* image, const char* identifier) {
    auto button = ui::Button::create({x, kPagesHeight, 50, 30});
    button->setBackgroundImage(UIImageColorUility::createImageWithColor(graphics::Color::whiteColor()));
    button->setBackgroundImage(UIImageColorUility::createImageWithColor(UIColorUtilitys::changeColorToRGB("eeeeee")),
                               ui::ControlState::selected);
    button->setImage(graphics::Image::named(image));
    button->setImageEdgeInsets({5, 15, 5, 15});
    button->setAccessibilityIdentifier(identifier);
    // The panel owns the button, so a strong pointer in the handler would form a cycle and keep
    // the panel alive.
    button->addTarget(ui::ControlEvents::touchUpInside, [weakSelf](ui::Control& sender) {
      if (auto self = weakSelf.lock()) self->handleChangeFaceAction(static_cast<ui::Button&>(sender));
    });
    addSubview(button);
    return button;
  };
  _brimelFaceButton = makeSetButton(0, "zibbzi_03", "brimelFaceSetButton");
  _loliFaceButton = makeSetButton(50, "zibbniang_03", "loliFaceSetButton");
  _brimelFaceButton->setSelected(true);

  auto divider = ui::View::create({100, kPagesHeight + 5, 0.5, 20});
  divider->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  addSubview(divider);
}

// The tables are built on the first call and kept, so the page counts stay as the face lists were
// at that moment. Any type but 1 gets set 0.
const ChatFaceView::FaceSet& ChatFaceView::faceSet(int type) {
  static const FaceSet brimel{0, 4, 7, 55, 30, 12.5, 0, "BrimelFace_%d.webp", brimelPageCount()};
  static const FaceSet loli{1, 3, 5, 74, 50, 12, 10, "LoliFace_%d.webp", loliPageCount()};
  return type == 1 ? loli : brimel;
}

std::shared_ptr<ui::ScrollView> ChatFaceView::makeSetPager(const FaceSet& set, double x) {
  const double width = chatFaceScreenWidth();
  const auto weakSelf = std::weak_ptr<ChatFaceView>(std::static_pointer_cast<ChatFaceView>(sharedView()));
  auto pager = ui::ScrollView::create({x, 0, width, kPagesHeight});
  pager->setBackgroundColor(graphics::Color::whiteColor());
  pager->setContentSize({static_cast<double>(set.pages) * width, kPagesHeight});
  pager->setPagingEnabled(true);
  pager->setBounces(false);
  pager->setContentOffset({0, 0});
  pager->setShowsHorizontalScrollIndicator(false);
  pager->setShowsVerticalScrollIndicator(false);
  pager->setScrollsToTop(false);
  pager->setDelegate(weakSelf);
  _faceView->addSubview(pager);
  _builtPages[set.type].assign(static_cast<std::size_t>(std::max(set.pages, 0L)), false);

  auto control = ui::PageControl::create({(width - 60) / 2, kPagesHeight - 10, 60, 10});
  control->setNumberOfPages(set.pages);
  control->setCurrentPage(0);
  control->setPageIndicatorTintColor(graphics::Color::white(0.5));
  control->setCurrentPageIndicatorTintColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  control->setAccessibilityIdentifier("facePageControl" + std::to_string(set.type));
  std::weak_ptr<ui::ScrollView> weakPager = pager;
  control->addTarget(ui::ControlEvents::valueChanged, [weakSelf, weakPager](ui::Control& sender) {
    auto self = weakSelf.lock();
    auto shownPager = weakPager.lock();
    if (self && shownPager) self->pageTurn(static_cast<ui::PageControl&>(sender), *shownPager);
  });
  pager->addSubview(control);
  return pager;
}

// Does nothing while hidden, so the panel must be unhidden first. The null checks cover scroll
// callbacks that come before loadSubViews() has stored both controls. At a width of 320, an outer
// offset of 0 fills set 0 only, 100 fills both and 320 fills set 1 only.
void ChatFaceView::showPages() {
  if (isHidden() || !_brimelPageContrl || !_loliPageContrl) return;
  const double setsOffset = _faceView->contentOffset().x;
  const double width = _faceView->bounds().width();
  // Both sets while the panel slides between them.
  if (setsOffset < width) showPagesOf(0);
  if (setsOffset > 0) showPagesOf(1);
}

bool ChatFaceView::isPageBuilt(int type, long page) const {
  const auto& built = _builtPages[type == 1 ? 1 : 0];
  return page >= 0 && static_cast<std::size_t>(page) < built.size() && built[static_cast<std::size_t>(page)];
}

// Turns the pager's offset into the range of pages it touches. At a width of 320, offset 320 gives
// page 1 alone, while 160 gives first 0 and last ceil(480 / 320) - 1 = 1, so both half-shown pages
// are built.
void ChatFaceView::showPagesOf(int type) {
  const FaceSet& set = faceSet(type);
  ui::ScrollView& pager = type == 1 ? *_loliFaceScrollView : *_brimelFaceScrollView;
  const double width = pager.bounds().width();
  if (!(width > 0)) return;
  const double offset = pager.contentOffset().x;
  const long first = std::max(0L, static_cast<long>(std::floor(offset / width)));
  const long last = std::min(set.pages - 1, static_cast<long>(std::ceil((offset + width) / width)) - 1);
  for (long page = first; page <= last; ++page) {
    if (isPageBuilt(type, page)) continue;
    // Marked before addPage(), so that a scroll callback raised during the building cannot add the
    // page again.
    _builtPages[type][static_cast<std::size_t>(page)] = true;
    addPage(set, pager, page);
  }
}

// Builds one page as a grid of blank buttons with a picture over each, then hands all its pictures
// to the loader in one call.
void ChatFaceView::addPage(const FaceSet& set, ui::ScrollView& pager, long page) {
  const double width = chatFaceScreenWidth();
  const double cellWidth = width / set.columns;
  const auto weakSelf = std::weak_ptr<ChatFaceView>(std::static_pointer_cast<ChatFaceView>(sharedView()));
  auto pageView = ui::View::create({static_cast<double>(page) * width, 0, width, kPagesHeight});
  pageView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  // Below the page control.
  pager.insertSubviewBelow(pageView, &pager == _loliFaceScrollView.get() ? _loliPageContrl : _brimelPageContrl);
  const int type = set.type;
  std::vector<FacePictureLoader::Face> faces;
  for (int row = 0; row < set.rows; ++row) {
    for (int column = 0; column < set.columns; ++column) {
      if (row == set.rows - 1 && column == set.columns - 1) continue;
      // Numbers run on across pages and leave out the delete cell: in set 0, page 1, row 2, column
      // 3 is 27 + 7 * 2 + 3 = 44. The index becomes the button's tag and picks the picture file.
      const int index = static_cast<int>(page) * set.facesPerPage() + set.columns * row + column;
      const ui::Rect frame{(cellWidth - set.faceSide) / 2 + column * cellWidth, row * set.rowHeight + set.faceTop,
                           set.faceSide, set.faceSide};
      auto button = ui::Button::create(frame);
      button->setTag(index);
      button->setAccessibilityIdentifier(foundation::StringFormat::format("face_%d_%d", {type, index}));
      button->addTarget(ui::ControlEvents::touchUpInside, [weakSelf, type](ui::Control& sender) {
        if (auto self = weakSelf.lock()) self->handleFaceClickAction(static_cast<ui::Button&>(sender), type);
      });
      pageView->addSubview(button);
      auto picture = ui::AnimatedImageView::create(frame);
      // The picture covers its button exactly, so it must not take the touches meant for the
      // button.
      picture->setUserInteractionEnabled(false);
      pageView->addSubview(picture);
      faces.push_back({picture, foundation::StringFormat::format(set.pictureFormat, {index})});
    }
  }
  auto deleteImage = graphics::Image::named("DeleteEmoticonBtn.png");
  const ui::Size size = deleteImage ? deleteImage->size() : ui::Size{};
  const double lastColumn = set.columns - 1;
  const double lastRow = set.rows - 1;
  auto deleteKey = ui::Button::create({lastColumn * cellWidth + (cellWidth - size.width) / 2,
                                       lastRow * set.rowHeight + (set.rowHeight - size.height) / 2 + set.deleteKeyDrop,
                                       size.width, size.height});
  deleteKey->setImage(deleteImage);
  deleteKey->setAccessibilityIdentifier("faceDeleteKey");
  deleteKey->addTarget(ui::ControlEvents::touchUpInside, [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->handleBackClickAction();
  });
  pageView->addSubview(deleteKey);
  FacePictureLoader::load(std::move(faces));
}

// The tag set in addPage() is the face's index within its set. protector keeps the panel alive to
// the end of the call, since the owner's block may drop the last other reference.
void ChatFaceView::handleFaceClickAction(ui::Button& button, int type) {
  auto protector = sharedView();
  const std::string token = FaceListMgr::shareInstance().GetFaceByIndex(static_cast<int>(button.tag()), type);
  if (goToFaceButtonBlock) goToFaceButtonBlock(token);
}

void ChatFaceView::handleBackClickAction() {
  auto protector = sharedView();
  if (goToBackButtonBlock) goToBackButtonBlock();
}

void ChatFaceView::handleChangeFaceAction(ui::Button& button) {
  const bool loli = &button == _loliFaceButton.get();
  // The jump is not animated, so the button states are set here rather than left to
  // scrollViewDidEndDecelerating(). Calling showPages() directly avoids relying on a scroll
  // callback, and a repeated call adds nothing already built.
  _faceView->setContentOffset({loli ? chatFaceScreenWidth() : 0, 0}, false);
  selectSet(loli ? 1 : 0);
  showPages();
}

void ChatFaceView::selectSet(int type) {
  _loliFaceButton->setSelected(type == 1);
  _brimelFaceButton->setSelected(type == 0);
}

void ChatFaceView::scrollViewDidScroll(ui::ScrollView&) { showPages(); }

// An outer offset between the two sets leaves the buttons as they are. A page control is part of
// its pager's scrolled content, so it has to be moved along to stay centred: width 320 and offset
// 640 give x = 640 + 130 = 770 and page 2.
void ChatFaceView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double offset = scrollView.contentOffset().x;
  if (&scrollView == _faceView.get()) {
    if (offset >= chatFaceScreenWidth()) {
      selectSet(1);
    } else if (offset == 0) {
      selectSet(0);
    }
    return;
  }
  ui::PageControl* control = &scrollView == _brimelFaceScrollView.get() ? _brimelPageContrl.get()
                             : &scrollView == _loliFaceScrollView.get() ? _loliPageContrl.get()
                                                                         : nullptr;
  if (!control) return;
  const ui::Size size = scrollView.bounds().size;
  control->setFrame({offset + (size.width - 60) / 2, size.height - 10, 60, 10});
  control->setCurrentPage(static_cast<long>(offset / size.width));
}

// Page 2 at a width of 320 asks for x = 640; the scroll callbacks build the page as it comes in.
void ChatFaceView::pageTurn(ui::PageControl& control, ui::ScrollView& pager) {
  const ui::Size size = pager.bounds().size;
  const double x = static_cast<double>(control.currentPage()) * size.width;
  pager.scrollRectToVisible({x, 0, size.width, size.height}, true);
}
