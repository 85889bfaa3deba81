/*
 * Lays out a page as a vertical stack of white sections and acts as data source and delegate for
 * the grids, the table and the carousel in them. A list setter stores its models and rebuilds the
 * sections that depend on them, each taking its top from the frame of the one above. Sections
 * further down are not shifted, so lists are to be set from the top of the page downwards; the
 * last one also refreshes the content size. Titles and topic pictures go onto views that a rebuild
 * replaces, so they belong after the lists. Taps leave through the recommend delegate.
 */
#include "app/NovelHome/RecommendScrollView.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Views/ReplyStates.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/NovelHome/FineCollectionViewCell.h"
#include "app/NovelHome/RankingListCollectionViewCell.h"
#include "app/NovelHome/RecentUpdateOneTableViewCell.h"
#include "app/NovelHome/RecentUpdateTwoTableViewCell.h"
#include "app/Shared/BookLists/NVHomeLunBoModel.h"
#include "app/Shared/BookLists/NVHomeModel.h"
#include "app/Shared/BookLists/NVHomeTitleModel.h"
#include "app/Shared/BookLists/NVZheBenModel.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr double kRecommendSectionGap = 9;
constexpr const char* kRecommendCoverPlaceholder = "icon_plaza_new_oneimage";
constexpr const char* kRecommendTopicCaption = "精彩专题，敬请期待";
// What each section is laid out for; a longer list shows its head here and
// the rest behind the section's more button.
constexpr std::size_t kMaxBanners = 10;
constexpr std::size_t kMaxBlockBooks = 6;  // three rows of two
constexpr std::size_t kMaxRecentRows = 6;

// Used for both layout heights and item counts, so a list longer than its limit cannot make the
// two disagree.
std::size_t shownCount(std::size_t count, std::size_t most) { return std::min(count, most); }

graphics::Color recommendHex(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

// The view needs its final frame before this call, because the frame's size is passed along with
// the request.
void loadRecommendCover(ui::ImageView& view, const std::string& url) {
  UIImageViewWebImageClip::setImageWithURLStr(view, url, graphics::Image::named(kRecommendCoverPlaceholder), 4, 0.5,
                                              recommendHex("d5d4d7"), view.frame().size);
}

// A model's fields for the tap dictionary, leaving out empty ones.
void putRecommendField(Value& item, const char* key, const std::string& value) {
  if (!value.empty()) item[key] = value;
}

struct RecommendBlockInfo {
  const char* icon;
  const char* title;
  const char* reuseIdentifier;
  long moreTag;
};

// Header data and cell identifier for a two-column block. A moreTag of 0 means the header gets no
// more button, as for the new works. Tags without a case of their own fall through to the
// cooperation block, so the rank strip must not be looked up here.
RecommendBlockInfo recommendBlockInfo(long gridTag) {
  switch (gridTag) {
    case RecommendScrollView::kFineGridTag: return {"jingpintuijian_03", "精品推荐", "finecell", 501};
    case RecommendScrollView::kNewGridTag: return {"xinzuotuijian", "人气新作", "newcell", 0};
    case RecommendScrollView::kHaremGridTag: return {"zhuanquyi", "后宫向", "haremcell", 504};
    case RecommendScrollView::kOtomeGridTag: return {"zhuanquer", "乙女向", "otomecell", 505};
    case RecommendScrollView::kCoterieGridTag: return {"zhuanqusan", "同人作品", "coteriecell", 506};
    // The identifier serves both registration in makeTwoColumnGrid and dequeuing in
    // cellForItemAtIndexPath, which have to use the same string.
    default: return {"zhuanqusi", "合作向", "Cooperationcell", 507};
  }
}

}  // namespace

std::shared_ptr<RecommendScrollView> RecommendScrollView::create(const foundation::Rect& frame) {
  std::shared_ptr<RecommendScrollView> page(new RecommendScrollView(frame));
  // The sections ask for sharedView() to wire up their delegates and callbacks, so they are built
  // after the page is held by a shared_ptr and not in the constructor.
  page->buildAll();
  return page;
}

RecommendScrollView::RecommendScrollView(const foundation::Rect& frame) : ui::ScrollView(frame) {
  const double width = ui::Screen::mainScreen().bounds().width();
  // Header measures are kept in 720ths of the screen width. At 360 points the unit is 0.5, the
  // band is 21.5 high with 7.5 above it, and the icon is 28 points square.
  _unit = width / 720;
  _bgViewH = 43 * _unit;
  _bgViewTopGap = 15 * _unit;
  _ivTopGap = 8 * _unit;
  _ivLeftGap = 12 * _unit;
  _ivWitdh = 56 * _unit;
}

// The order is the page order from top to bottom: each call reads the frame of the section above,
// and a section built too early would start at 0 or at an outdated position. The content size
// comes last because it depends on the bottom section.
void RecommendScrollView::buildAll() {
  createCarousel();
  createRankStrip();
  createFineBlock();
  createBigTopic(false);
  createRecentUpdates();
  createNewWorks();
  createTopicPair(false);
  createBookBlock(kHaremGridTag);
  createBigTopic(true);
  createBookBlock(kOtomeGridTag);
  createTopicPair(true);
  createBookBlock(kCoterieGridTag);
  createBookBlock(kCooperationGridTag);
  updateContentSize();
}

// --- Setters ---

void RecommendScrollView::setLunBoArr(std::optional<Models<NVHomeLunBoModel>> models) {
  // In the list setters an absent list keeps the stored one, while an empty list replaces it. The
  // section is rebuilt either way, which is also how a recorded block failure comes into view.
  if (models) _lunBoArr = std::move(*models);
  createCarousel();
}

void RecommendScrollView::setRankArr(std::optional<Models<NVZheBenModel>> models) {
  if (models) _rankArr = std::move(*models);
  createRankStrip();
}

void RecommendScrollView::setJingPinArr(std::optional<Models<NVHomeModel>> models) {
  if (models) _jingPinArr = std::move(*models);
  createFineBlock();
  // The big topic stands directly below this block, whose height has just changed, so it is
  // rebuilt to take its new top. Its caption and picture return to their initial state until
  // setZhuanTiArr runs again.
  createBigTopic(false);
}

void RecommendScrollView::setZuijinArr(std::optional<Models<NVHomeModel>> models) {
  if (models) _zuijinArr = std::move(*models);
  createRecentUpdates();
}

void RecommendScrollView::setRenqiArr(std::optional<Models<NVHomeModel>> models) {
  if (models) _renqiArr = std::move(*models);
  createNewWorks();
  // The topic pair follows the new works, so it has to be placed again once their height is known.
  // Its buttons are new and carry no pictures yet.
  createTopicPair(false);
}

void RecommendScrollView::setHougongArr(std::optional<Models<NVHomeModel>> models) {
  if (models) _hougongArr = std::move(*models);
  createBookBlock(kHaremGridTag);
}

void RecommendScrollView::setYinvArr(std::optional<Models<NVHomeModel>> models) {
  if (models) _yinvArr = std::move(*models);
  // The second big topic lies above this block and the second topic pair below it. Rebuilding all
  // of them in page order picks up a changed height of the harem block as well as of this one.
  createBigTopic(true);
  createBookBlock(kOtomeGridTag);
  createTopicPair(true);
}

void RecommendScrollView::setTongrenArr(std::optional<Models<NVHomeModel>> models) {
  if (models) _tongrenArr = std::move(*models);
  createBookBlock(kCoterieGridTag);
}

void RecommendScrollView::setHezuoArr(std::optional<Models<NVHomeModel>> models) {
  if (models) _hezuoArr = std::move(*models);
  createBookBlock(kCooperationGridTag);
  // This list fills the bottom section, so only now is the full height of the page known. The
  // other list setters leave the scrollable size as it was.
  updateContentSize();
}

void RecommendScrollView::setZhuanquTitleArr(std::optional<Models<NVHomeTitleModel>> models) {
  if (models) _zhuanquTitleArr = std::move(*models);
  // Writes the titles into the header labels that exist at this moment. A later rebuild of a
  // section creates a new label with the built-in title, so this setter has to run after the list
  // setters. An unknown posid leaves label null and is skipped.
  for (const auto& model : _zhuanquTitleArr) {
    if (!model) continue;
    std::shared_ptr<ui::Label> label;
    if (model->posid == "1") label = _fineLabel;
    else if (model->posid == "20") label = _xinzuoLabel;
    else if (model->posid == "18") label = _recentUpdateLabel;
    else if (model->posid == "21") label = _haremLabel;
    else if (model->posid == "22") label = _otomeLabel;
    else if (model->posid == "23") label = _coterieLabel;
    else if (model->posid == "27") label = _cooperationLabel;
    if (label) label->setText(model->homeTitleName);
  }
}

void RecommendScrollView::setZhuanTiArr(std::optional<Models<NVHomeLunBoModel>> models) {
  if (models) _zhuanTiArr = std::move(*models);
  for (const auto& model : _zhuanTiArr) {
    if (!model) continue;
    // Pairs an advertise_type with the tag of a topic button: 100 and 101 are the first pair, 102
    // and 103 the second, 104 and 105 the big topics. Type "6", for example, goes to the left
    // button of the second pair.
    static const std::pair<const char*, long> kSlots[] = {{"3", 100}, {"4", 101}, {"6", 102},
                                                          {"7", 103}, {"2", 104}, {"5", 105}};
    long tag = 0;
    for (const auto& [type, slotTag] : kSlots) {
      if (model->advertise_type == type) tag = slotTag;
    }
    // No slot uses tag 0, so it marks a type that has no place on this page.
    if (tag == 0) continue;
    // The cast yields null both when no view has the tag and when the view found is not a button;
    // the picture is then skipped, but the caption below is still handled.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(viewWithTag(tag))) {
      button->setBackgroundImage(graphics::Image::named(kRecommendCoverPlaceholder));
      // The section may be rebuilt while the picture is loading. The weak pointer lets the old
      // button go, and a late result for it is dropped.
      std::weak_ptr<ui::Button> weakButton = button;
      // Decoded for the button it shows on.
      net::ImageViewLoader::fetchImage(
          model->cover,
          [weakButton](std::shared_ptr<const graphics::Image> image) {
            auto shown = weakButton.lock();
            if (shown && image) shown->setBackgroundImage(std::move(image));
          },
          [weakButton] {
            const auto shown = weakButton.lock();
            // The size is given in pixels, that is bounds times screen scale: a button of 160 by
            // 78 points at scale 2 asks for 320 by 156. A button that is gone gives an empty size.
            const double scale = ui::Screen::mainScreen().scale();
            return shown ? foundation::Size{shown->bounds().width() * scale, shown->bounds().height() * scale}
                         : foundation::Size{};
          });
    }
    // Only the two big topics have a caption label; for the paired buttons this is null and the
    // model's texts are not shown.
    const auto& caption = tag == 104 ? _bigContentLB : tag == 105 ? _seContentLB : nullptr;
    if (caption) {
      graphics::TextAttributes attributes;
      attributes.font = graphics::Font::systemFont(11);
      attributes.foregroundColor = recommendHex("6b6b6b");
      graphics::AttributedString text(model->type_str + " " + model->title, attributes);
      // The length of the coloured prefix is taken from an attributed string, so it is counted as
      // the range expects and not in the bytes of a std::string, which differ for Chinese text.
      // Only the type is red; the space and the title keep the grey set above.
      const graphics::AttributedString typePart(model->type_str);
      text.setForegroundColor({0, typePart.length()}, recommendHex("f52550"));
      caption->setAttributedText(text);
    }
  }
}

// --- Sections ---

std::vector<std::shared_ptr<ui::View>> RecommendScrollView::sectionViews() const {
  // Listed from top to bottom in the order of buildAll(); a section added to the page needs its
  // place in both.
  return {_carouselView, _secondView,  _fineView,    _bigTopicView,   _recentUpdateView, _newWorkView,    _middleView,
          _haremView,    _secBigTopicView, _otomeView, _secMiddleView, _coterieView,      _cooperationView};
}

double RecommendScrollView::sectionTop(const std::shared_ptr<ui::View>& above) const {
  // Without a section above, the top is 0 with no gap. Otherwise a section ending at 200 puts the
  // next one at 209.
  return above ? above->frame().maxY() + kRecommendSectionGap : 0;
}

std::shared_ptr<ui::View> RecommendScrollView::replaceSection(std::shared_ptr<ui::View>& slot, double top,
                                                              double height) {
  // Removing the old container takes its header, grid and buttons off the page too. Members that
  // point into it, such as a title label or a grid, still refer to the old views until the caller
  // sets them again.
  if (slot) slot->removeFromSuperview();
  slot = ui::View::create({0, top, ui::Screen::mainScreen().bounds().width(), height});
  slot->setBackgroundColor(recommendHex("ffffff"));
  addSubview(slot);
  return slot;
}

// Fills the top of a section and returns the title label, which the caller stores so that
// setZhuanquTitleArr can rename it later. The order of the subviews matters: the icon covers the
// start of the band, and the button lies over everything.
std::shared_ptr<ui::Label> RecommendScrollView::addBlockHeader(ui::View& container, const std::string& icon,
                                                                const std::string& title, long moreTag) {
  const double width = ui::Screen::mainScreen().bounds().width();
  // The coloured band starts at the middle of the icon, 40 u from the left, so the round icon
  // hides its square left end.
  const double iconCentre = _ivLeftGap + _ivWitdh / 2;
  auto band = ui::View::create({iconCentre, _bgViewTopGap, width - iconCentre, _bgViewH});
  band->setBackgroundColor(recommendHex("fef8d6"));
  container.addSubview(band);

  auto iconView = ui::ImageView::create(ui::Rect{_ivLeftGap, _ivTopGap, _ivWitdh, _ivWitdh});
  iconView->setImage(graphics::Image::named(icon));
  // Half the side as radius, together with clipping, turns the square picture into a circle.
  iconView->layer()->setCornerRadius(_ivWitdh / 2);
  iconView->setClipsToBounds(true);
  container.addSubview(iconView);

  const double titleLeft = iconView->frame().maxX() + 3;
  auto label = ui::Label::create({titleLeft, _bgViewTopGap, width - 39.5 - titleLeft, _bgViewH});
  // The title stops 39.5 points before the right edge, the width of the more label, whether or not
  // that label is added.
  label->setFont(graphics::Font::systemFont(14));
  label->setTextColor(recommendHex("6c6b6b"));
  label->setText(title);
  container.addSubview(label);

  if (moreTag != 0) {
    auto more = ui::Label::create({width - 39.5, _bgViewTopGap, 39.5, _bgViewH});
    more->setText("更多");
    more->setTextAlignment(graphics::TextAlignment::center);
    more->setFont(graphics::Font::systemFont(12));
    more->setTextColor(recommendHex("fcd822"));
    container.addSubview(more);
    // The button is transparent to the eye and spans the whole header, so a tap on the icon or the
    // title counts as well as one on the more label.
    auto button = ui::Button::create({0, 0, width, _bgViewH + _bgViewTopGap});
    button->setTag(moreTag);
    button->setAccessibilityIdentifier("recommendMore" + std::to_string(moreTag));
    // The page owns this button through its subviews, so capturing a strong pointer to the page
    // would form a cycle and keep both alive.
    std::weak_ptr<ui::View> weakSelf = sharedView();
    button->onClick = [weakSelf, moreTag](ui::Control&) {
      if (auto self = std::static_pointer_cast<RecommendScrollView>(weakSelf.lock())) self->moreButtonClick(moreTag);
    };
    container.addSubview(button);
  }
  return label;
}

void RecommendScrollView::createCarousel() {
  const double width = ui::Screen::mainScreen().bounds().width();
  // The height keeps a ratio of 200 to 360, so a 360-point screen gives 200 points. It does not
  // depend on the list, and a rebuild leaves the sections below correctly placed.
  auto container = replaceSection(_carouselView, 0, width * 200 / 360);
  _cycleScrollView = ui::BannerCarousel::create(container->bounds(), graphics::Image::named("icon_cover_home01"));
  _cycleScrollView->setPageControlAlignment(ui::BannerPageControlAlignment::right);
  _cycleScrollView->setPageControlStyle(ui::BannerPageControlStyle::animated);
  _cycleScrollView->setCurrentPageDotColor(recommendHex("ffc107"));
  _cycleScrollView->setPageDotColor(recommendHex("ffffff"));
  _cycleScrollView->setAutoScrollTimeInterval(3);
  _cycleScrollView->setAccessibilityIdentifier("recommendCarousel");
  std::vector<std::string> covers;
  for (std::size_t i = 0; i < shownCount(_lunBoArr.size(), kMaxBanners); ++i) {
    // A null model adds an empty address instead of being left out, so the index reported by a tap
    // still matches the position in _lunBoArr.
    covers.push_back(_lunBoArr[i] ? _lunBoArr[i]->cover : std::string());
  }
  _cycleScrollView->setImageURLStrings(std::move(covers));
  _cycleScrollView->setDelegate(std::weak_ptr<ui::BannerCarouselDelegate>(
      std::static_pointer_cast<RecommendScrollView>(sharedView())));
  container->addSubview(_cycleScrollView);
}

void RecommendScrollView::createRankStrip() {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double u = _unit;
  const double titleBottom = _bgViewTopGap + _bgViewH;
  // One book needs a single row of 183 u; two or more get two rows, 366 u. The 18 u are the bottom
  // inset of the layout. At a unit of 0.5 the grid is 100.5 or 192 points high.
  const double gridHeight = 18 * u + (_rankArr.size() == 1 ? 183 * u : 366 * u);
  const double gridTop = titleBottom + 22 * u;
  // Without books the section shrinks to its header and 6 points below it.
  const double height = _rankArr.empty() ? titleBottom + 6 : gridTop + gridHeight;
  auto container = replaceSection(_secondView, sectionTop(_carouselView), height);
  _skipLabel = addBlockHeader(*container, "rank_03", "这本小说真厉害！一周人气 (*^__^*)", 500);
  // Drops the grid of the previous build, so gridWithTag() returns null while there are no books
  // to show.
  _rankCollection = nullptr;
  // A failure is shown only when there is nothing else to show; books already loaded stay visible
  // even if a later request failed.
  if (_rankArr.empty() && _blockFailures.count(kRankGridTag)) {
    ui::Rect frame = container->frame();
    // The returned bottom edge of the failure view becomes the section's height. At a unit of 0.5
    // the header ends at 29, so the section grows to 89 points.
    frame.size.height = addBlockFailure(kRankGridTag, *container, titleBottom);
    container->setFrame(frame);
  }
  if (!_rankArr.empty()) {
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::horizontal);
    layout->setItemSize({225 * u, 183 * u});
    layout->setMinimumLineSpacing(39 * u);
    // With no spacing between items, two cells of 183 u exactly fill the 366 u left above the
    // bottom inset.
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset({0, 23 * u, 18 * u, 23 * u});
    _rankCollection = ui::CollectionView::create({0, gridTop, width, gridHeight}, layout);
    _rankCollection->setTag(kRankGridTag);
    _rankCollection->setBackgroundColor(recommendHex("ffffff"));
    _rankCollection->setShowsHorizontalScrollIndicator(false);
    _rankCollection->setScrollsToTop(false);
    _rankCollection->registerClass<RankingListCollectionViewCell>("rankcell");
    auto self = std::static_pointer_cast<RecommendScrollView>(sharedView());
    // The grid holds the page weakly, since the page already owns the grid; a strong pointer back
    // would be a cycle.
    _rankCollection->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    _rankCollection->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
    container->addSubview(_rankCollection);
  }
  CALayerShadow::createShadow(*container->layer());
}

std::shared_ptr<ui::CollectionView> RecommendScrollView::makeTwoColumnGrid(long tag, double top, std::size_t count,
                                                                           double itemHeight) {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double u = _unit;
  // Integer division rounds up to full rows: 5 books give 3 rows and 4 give 2.
  const auto rows = static_cast<double>((count + 1) / 2);
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setItemSize({FineCollectionViewCell::itemWidth(), itemHeight});
  layout->setMinimumLineSpacing(16 * u);
  layout->setMinimumInteritemSpacing(0);
  layout->setSectionInset({0, 20 * u, 0, 20 * u});
  // Each row is counted with its 16 u of line spacing, the last one included. Three rows of 254 u
  // come to 810 u, or 405 points at a unit of 0.5.
  auto grid = ui::CollectionView::create({0, top, width, rows * (16 * u + itemHeight)}, layout);
  grid->setTag(tag);
  grid->setBackgroundColor(recommendHex("ffffff"));
  grid->setShowsHorizontalScrollIndicator(false);
  grid->setScrollsToTop(false);
  // The grid is as tall as its rows, so scrolling is left to the page around it.
  grid->setScrollEnabled(false);
  grid->registerClass<FineCollectionViewCell>(recommendBlockInfo(tag).reuseIdentifier);
  auto self = std::static_pointer_cast<RecommendScrollView>(sharedView());
  grid->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  grid->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  return grid;
}

void RecommendScrollView::createFineBlock() {
  // These cells are 269 u high against 254 u in the other blocks, because cellForItemAtIndexPath
  // shows a description line only here.
  createGridBlock(kFineGridTag, _fineView, _secondView, _fineLabel, _fineCollection, 269 * _unit, 0);
}

void RecommendScrollView::createNewWorks() {
  createGridBlock(kNewGridTag, _newWorkView, _recentUpdateView, _xinzuoLabel, _newCollection, 254 * _unit, 0);
}

// Connects a tag with its own members and with the section directly above it. A wrong neighbour
// would not fail visibly in code but would place the block over another one.
void RecommendScrollView::createBookBlock(long gridTag) {
  switch (gridTag) {
    case kHaremGridTag:
      createGridBlock(gridTag, _haremView, _middleView, _haremLabel, _haremCollection, 254 * _unit, 10);
      break;
    case kOtomeGridTag:
      createGridBlock(gridTag, _otomeView, _secBigTopicView, _otomeLabel, _otomeCollection, 254 * _unit, 10);
      break;
    case kCoterieGridTag:
      createGridBlock(gridTag, _coterieView, _secMiddleView, _coterieLabel, _coterieCollection, 254 * _unit, 10);
      break;
    default:
      createGridBlock(gridTag, _cooperationView, _coterieView, _cooperationLabel, _cooperationCollection, 254 * _unit,
                      10);
      break;
  }
}

// Shared builder for the two-column blocks. The slot, label and grid are references to members, so
// the page points to the new views on return. The section above must already be in place, as its
// frame fixes the top of this one.
void RecommendScrollView::createGridBlock(long gridTag, std::shared_ptr<ui::View>& slot,
                                          const std::shared_ptr<ui::View>& above, std::shared_ptr<ui::Label>& label,
                                          std::shared_ptr<ui::CollectionView>& grid, double itemHeight,
                                          double bottomGap) {
  const bool empty = blockModels(gridTag)->empty();
  const RecommendBlockInfo info = recommendBlockInfo(gridTag);
  const double titleBottom = _bgViewTopGap + _bgViewH;
  const double gridTop = titleBottom + 22 * _unit;
  const auto rows = static_cast<double>((blockCount(gridTag) + 1) / 2);
  // Five books of 254 u at a unit of 0.5 with a bottom gap of 10: the grid starts at 40, three
  // rows take 405, and the section is 455 points high. An empty block is its header plus 5.
  const double height = empty ? titleBottom + 5 : gridTop + rows * (16 * _unit + itemHeight) + bottomGap;
  auto container = replaceSection(slot, sectionTop(above), height);
  label = addBlockHeader(*container, info.icon, info.title, info.moreTag);
  grid = nullptr;
  // Stored books take precedence over a recorded failure, so the panel appears only in an empty
  // block.
  if (empty && _blockFailures.count(gridTag)) {
    ui::Rect frame = container->frame();
    frame.size.height = addBlockFailure(gridTag, *container, titleBottom);
    container->setFrame(frame);
  } else if (!empty) {
    grid = makeTwoColumnGrid(gridTag, gridTop, blockCount(gridTag), itemHeight);
    container->addSubview(grid);
  }
  // Applied last, after a failure panel may have changed the container's height.
  CALayerShadow::createShadow(*container->layer());
}

// Only records or clears the failure and touches no view. It shows at the next rebuild of that
// section, so it is to be called before the block's list setter.
void RecommendScrollView::setBlockFailure(long gridTag, std::optional<std::string> words,
                                          std::function<void()> retry) {
  if (words) {
    _blockFailures[gridTag] = {std::move(*words), std::move(retry)};
  } else {
    _blockFailures.erase(gridTag);
  }
}

double RecommendScrollView::addBlockFailure(long gridTag, ui::View& container, double top) {
  constexpr double kFailureHeight = 60;
  // at() throws for a tag without an entry, so callers check _blockFailures first.
  const BlockFailure& failure = _blockFailures.at(gridTag);
  container.addSubview(ReplyStates::sectionFailureView({0, top, container.bounds().width(), kFailureHeight},
                                                       failure.words, failure.retry,
                                                       "block" + std::to_string(gridTag)));
  // Returns the lower edge of the panel, which callers use as the new section height.
  return top + kFailureHeight;
}

void RecommendScrollView::createRecentUpdates() {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double u = _unit;
  const double titleBottom = _bgViewTopGap + _bgViewH;
  const double tableTop = titleBottom + 30 * u;
  // The first row is 156 u and each further one adds 90 u, so six rows give 606 u. The count is
  // raised to at least 1 before the subtraction, because 0 - 1 in an unsigned type would wrap to a
  // huge number.
  const double tableHeight = 156 * u + 90 * u * static_cast<double>(std::max<std::size_t>(1, recentCount()) - 1);
  const double height = _zuijinArr.empty() ? titleBottom + 5 : tableTop + tableHeight;
  auto container = replaceSection(_recentUpdateView, sectionTop(_bigTopicView), height);
  _recentUpdateLabel = addBlockHeader(*container, "zuijingengxin_03", "最近更新", 503);
  // The table of the previous build went away with its container, and an empty list gets no new
  // one.
  _recentUpdateTB = nullptr;
  if (_zuijinArr.empty() && _blockFailures.count(kRecentBlockTag)) {
    ui::Rect frame = container->frame();
    frame.size.height = addBlockFailure(kRecentBlockTag, *container, titleBottom);
    container->setFrame(frame);
  }
  if (!_zuijinArr.empty()) {
    _recentUpdateTB = ui::TableView::create({0, tableTop, width, tableHeight}, ui::TableViewStyle::plain);
    _recentUpdateTB->setScrollEnabled(false);
    _recentUpdateTB->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
    _recentUpdateTB->setShowsVerticalScrollIndicator(false);
    _recentUpdateTB->setShowsHorizontalScrollIndicator(false);
    _recentUpdateTB->setBackgroundColor(recommendHex("ffffff"));
    _recentUpdateTB->setScrollsToTop(false);
    _recentUpdateTB->setAccessibilityIdentifier("recommendRecentUpdates");
    auto self = std::static_pointer_cast<RecommendScrollView>(sharedView());
    _recentUpdateTB->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    _recentUpdateTB->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    container->addSubview(_recentUpdateTB);
  }
  CALayerShadow::createShadow(*container->layer());
}

// The tag has two uses: setZhuanTiArr finds the button by it to set the picture, and the click
// handler passes it on to tell the topics apart.
std::shared_ptr<ui::Button> RecommendScrollView::makeTopicButton(const foundation::Rect& frame, long tag) {
  auto button = ui::Button::create(frame);
  button->setTag(tag);
  button->setAccessibilityIdentifier("recommendTopic" + std::to_string(tag));
  button->layer()->setCornerRadius(3);
  button->setClipsToBounds(true);
  button->layer()->setBorderWidth(0.5);
  button->layer()->setBorderColor(recommendHex("d5d4d7"));
  // Held weakly for the same reason as in addBlockHeader: the page owns the button and thereby its
  // callback.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  button->onClick = [weakSelf, tag](ui::Control&) {
    if (auto self = std::static_pointer_cast<RecommendScrollView>(weakSelf.lock())) self->topicButtonClick(tag);
  };
  return button;
}

void RecommendScrollView::createTopicPair(bool second) {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double u = _unit;
  auto& slot = second ? _secMiddleView : _middleView;
  const auto& above = second ? _otomeView : _newWorkView;
  auto container = replaceSection(slot, sectionTop(above), second ? width * 193 / 700 : 193 * u);
  // Margins of 20 u on both sides and a gap of 12 u leave 334 u for each button: 20 + 334 + 12 +
  // 334 ends at 700 of 720.
  const double buttonWidth = (width - 40 * u - 12 * u) / 2;
  // Tags run from left to right, 100 and 101 in the first pair, 102 and 103 in the second,
  // matching the slots in setZhuanTiArr.
  const long firstTag = second ? 102 : 100;
  container->addSubview(makeTopicButton({20 * u, 18 * u, buttonWidth, 157 * u}, firstTag));
  container->addSubview(makeTopicButton({20 * u + buttonWidth + 12 * u, 18 * u, buttonWidth, 157 * u}, firstTag + 1));
}

void RecommendScrollView::createBigTopic(bool second) {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double u = _unit;
  auto& slot = second ? _secBigTopicView : _bigTopicView;
  const auto& above = second ? _haremView : _fineView;
  auto container = replaceSection(slot, sectionTop(above), 272 * u);

  auto badge = ui::Label::create({20 * u, 10 * u, 46 * u, 23 * u});
  badge->setBackgroundColor(recommendHex("f52550"));
  badge->setTextColor(recommendHex("ffffff"));
  badge->setText("专题");
  badge->setTextAlignment(graphics::TextAlignment::center);
  badge->setFont(graphics::Font::systemFont(10));
  badge->layer()->setCornerRadius(11.5 * u);
  badge->setClipsToBounds(true);
  container->addSubview(badge);

  // The caption holds a fixed text until a topic of type "2" or "5" arrives. The label is stored
  // in a member below, so each rebuild points setZhuanTiArr at the new one.
  auto caption = ui::Label::create({badge->frame().maxX() + 3, 10 * u - 1, width - badge->frame().maxX(), 23 * u});
  caption->setTextColor(recommendHex("6b6b6b"));
  caption->setTextAlignment(graphics::TextAlignment::left);
  caption->setFont(graphics::Font::systemFont(11));
  caption->setText(kRecommendTopicCaption);
  container->addSubview(caption);
  (second ? _seContentLB : _bigContentLB) = caption;

  const double buttonTop = caption->frame().maxY() + 10 * u;
  // The height is what remains after the caption, less 10 u above and 14 u below the button. At a
  // unit of 0.5 the caption ends at 15.5, the button covers 20.5 to 129, and 7 of the section's
  // 136 points stay free.
  container->addSubview(makeTopicButton(
      {20 * u, buttonTop, width - 40 * u, 272 * u - caption->frame().maxY() - 24 * u}, second ? 105 : 104));
}

void RecommendScrollView::updateContentSize() {
  const double width = ui::Screen::mainScreen().bounds().width();
  // The page ends 49 points below the cooperation block, so this has to run after that block is
  // placed. Before it exists the content height is 0.
  setContentSize({width, _cooperationView ? _cooperationView->frame().maxY() + 49 : 0});
}

// --- Data ---

const RecommendScrollView::Models<NVHomeModel>* RecommendScrollView::blockModels(long gridTag) const {
  switch (gridTag) {
    case kFineGridTag: return &_jingPinArr;
    case kNewGridTag: return &_renqiArr;
    case kHaremGridTag: return &_hougongArr;
    case kOtomeGridTag: return &_yinvArr;
    case kCoterieGridTag: return &_tongrenArr;
    // Any other tag gets the cooperation list, including the rank tag, whose models have another
    // type. Callers therefore deal with the rank strip before they come here.
    default: return &_hezuoArr;
  }
}

std::shared_ptr<ui::CollectionView> RecommendScrollView::gridWithTag(long tag) const {
  // Unlike blockModels(), an unknown tag gives null, and so does a known one whose section is
  // currently empty.
  switch (tag) {
    case kRankGridTag: return _rankCollection;
    case kFineGridTag: return _fineCollection;
    case kNewGridTag: return _newCollection;
    case kHaremGridTag: return _haremCollection;
    case kOtomeGridTag: return _otomeCollection;
    case kCoterieGridTag: return _coterieCollection;
    case kCooperationGridTag: return _cooperationCollection;
    default: return nullptr;
  }
}

long RecommendScrollView::numberOfItemsInSection(ui::CollectionView& collectionView, long /*section*/) {
  // The rank strip scrolls sideways and shows its whole list, while the fixed blocks stop at the
  // count their height was computed for.
  if (collectionView.tag() == kRankGridTag) return static_cast<long>(_rankArr.size());
  return static_cast<long>(blockCount(collectionView.tag()));
}

std::size_t RecommendScrollView::blockCount(long gridTag) const {
  // Both the section height and the number of cells come from here, so with eight books the block
  // shows six and reserves three rows.
  return shownCount(blockModels(gridTag)->size(), kMaxBlockBooks);
}

std::size_t RecommendScrollView::recentCount() const { return shownCount(_zuijinArr.size(), kMaxRecentRows); }

std::shared_ptr<ui::CollectionViewCell> RecommendScrollView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                                    const ui::IndexPath& indexPath) {
  // One data source serves the rank strip and the two-column blocks; the tag of the grid decides
  // which list and which cell class apply.
  const auto index = static_cast<std::size_t>(indexPath.item());
  const long tag = collectionView.tag();
  if (tag == kRankGridTag) {
    auto cell = std::static_pointer_cast<RankingListCollectionViewCell>(
        collectionView.dequeueReusableCell("rankcell", indexPath));
    if (index < _rankArr.size() && _rankArr[index]) {
      const NVZheBenModel& model = *_rankArr[index];
      loadRecommendCover(*cell->topImageView(), model.thumb);
      cell->bookNameLabel()->setText(model.title);
      // The shown position counts from 1, while the index starts at 0.
      cell->numberLabel()->setText(std::to_string(index + 1));
    }
    return cell;
  }
  auto cell = std::static_pointer_cast<FineCollectionViewCell>(
      collectionView.dequeueReusableCell(recommendBlockInfo(tag).reuseIdentifier, indexPath));
  const Models<NVHomeModel>& models = *blockModels(tag);
  if (index < models.size() && models[index]) {
    const NVHomeModel& model = *models[index];
    cell->skipIV()->setHidden(true);
    loadRecommendCover(*cell->bigImageView(), model.thumb);
    cell->bookNameLabel()->setText(model.title);
    // Cells are reused, so the description is shown or hidden explicitly in both cases.
    if (tag == kFineGridTag) {
      cell->descrptionLB()->setHidden(false);
      cell->descrptionLB()->setText(model.recommend_des);
    } else {
      cell->descrptionLB()->setHidden(true);
    }
    const int gxType = foundation::intValue(Value(model.gx_type));
    // Only the types 6 and 10 have a badge, for example "icon_tab2_6". Other types set a null
    // image, which removes the badge left by an earlier book.
    cell->updateIV()->setImage(gxType == 6 || gxType == 10 ? graphics::Image::named("icon_tab2_" + model.gx_type)
                                                           : nullptr);
  }
  return cell;
}

void RecommendScrollView::didSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                                   const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  Value item = Value::object();
  if (collectionView.tag() == kRankGridTag) {
    // An index beyond the list or a null model ends here, and the delegate hears nothing.
    if (index >= _rankArr.size() || !_rankArr[index]) return;
    const NVZheBenModel& model = *_rankArr[index];
    putRecommendField(item, "author", model.author);
    putRecommendField(item, "bookid", model.bookid);
    putRecommendField(item, "description", model.descriptionStr);
    putRecommendField(item, "thumb", model.thumb);
    putRecommendField(item, "thumb_big", model.thumb_big);
    putRecommendField(item, "title", model.title);
    putRecommendField(item, "update_chapter_name", model.update_chapter_name);
    putRecommendField(item, "updatetime", model.updatetime);
  } else {
    // The blocks share one set of keys. It has gx_type, which rank entries lack, while those add
    // author and updatetime, so a receiver cannot count on the same keys from each source.
    const Models<NVHomeModel>& models = *blockModels(collectionView.tag());
    if (index >= models.size() || !models[index]) return;
    const NVHomeModel& model = *models[index];
    putRecommendField(item, "bookid", model.bookid);
    putRecommendField(item, "description", model.descriptionStr);
    putRecommendField(item, "thumb", model.thumb);
    putRecommendField(item, "thumb_big", model.thumb_big);
    putRecommendField(item, "title", model.title);
    putRecommendField(item, "update_chapter_name", model.update_chapter_name);
    putRecommendField(item, "gx_type", model.gx_type);
  }
  if (auto delegate = recommendDelegate()) delegate->selectedCollectionViewItem(item);
}

long RecommendScrollView::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(recentCount());
}

std::shared_ptr<ui::TableViewCell> RecommendScrollView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  const std::shared_ptr<NVHomeModel> model = row < _zuijinArr.size() ? _zuijinArr[row] : nullptr;
  // The first row uses a different cell class with its own reuse identifier, so the two kinds are
  // not mixed when dequeued.
  if (row == 0) {
    auto cell = std::dynamic_pointer_cast<RecentUpdateOneTableViewCell>(
        tableView.dequeueReusableCell(RecentUpdateOneTableViewCell::kReuseIdentifier));
    if (!cell) {
      cell = RecentUpdateOneTableViewCell::create(ui::TableViewCellStyle::defaultStyle,
                                                  RecentUpdateOneTableViewCell::kReuseIdentifier);
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
    }
    // The model may be null here; setModel then blanks the row, which matters when the cell was
    // used for another book.
    cell->setModel(model);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<RecentUpdateTwoTableViewCell>(
      tableView.dequeueReusableCell(RecentUpdateTwoTableViewCell::kReuseIdentifier));
  if (!cell) {
    cell = RecentUpdateTwoTableViewCell::create(ui::TableViewCellStyle::defaultStyle,
                                                RecentUpdateTwoTableViewCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  }
  cell->setModel(model);
  // The last row has no separator: with six rows it is hidden at row 5. The flag is set on each
  // pass because a reused cell may come from another position.
  cell->lineView()->setHidden(row + 1 == recentCount());
  return cell;
}

double RecommendScrollView::heightForRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& indexPath) {
  // Must follow the same split as cellForRowAtIndexPath, or a cell would get the height of the
  // other kind.
  return indexPath.row == 0 ? RecentUpdateOneTableViewCell::rowHeight() : RecentUpdateTwoTableViewCell::rowHeight();
}

void RecommendScrollView::didSelectRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Checked against the full list and not the shown count; a missing model makes the tap do
  // nothing.
  if (row >= _zuijinArr.size() || !_zuijinArr[row]) return;
  const NVHomeModel& model = *_zuijinArr[row];
  Value item = Value::object();
  putRecommendField(item, "bookid", model.bookid);
  putRecommendField(item, "description", model.descriptionStr);
  putRecommendField(item, "gx_type", model.gx_type);
  putRecommendField(item, "thumb_big", model.thumb_big);
  putRecommendField(item, "title", model.title);
  putRecommendField(item, "update_chapter_name", model.update_chapter_name);
  putRecommendField(item, "views", model.views);
  if (auto delegate = recommendDelegate()) delegate->selectedCollectionViewItem(item);
}

void RecommendScrollView::didSelectItemAtIndex(ui::BannerCarousel& /*carousel*/, long index) {
  // The index goes on unchanged, as createCarousel() keeps the pictures in step with _lunBoArr.
  if (auto delegate = recommendDelegate()) delegate->selectedImageByIndex(index);
}

void RecommendScrollView::moreButtonClick(long tag) {
  if (auto delegate = recommendDelegate()) delegate->moreButtonClickByTagIndex(tag);
}

void RecommendScrollView::topicButtonClick(long tag) {
  // The delegate receives the distance from kFirstTopicTag instead of the raw button tag, so a
  // change in tag numbers stays inside this class.
  if (auto delegate = recommendDelegate()) delegate->selectedTopicByIndex(tag - kFirstTopicTag);
}
