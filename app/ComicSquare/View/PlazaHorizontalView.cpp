/*
 * Shows a row of five fixed picture slots under a title bar and opens pages from taps on them. The
 * slots are created hidden, and either data setter reveals them one by one, storing with each
 * picture the ids that its page will need. A tap reads that stored data back and lets the section
 * decide which kind of page to open, so the section has to match the kind of entries supplied.
 * Frames are recomputed whenever the size changes, and filling reads those frames, so the strip
 * should have its size before it gets its data.
 */
#include "app/ComicSquare/View/PlazaHorizontalView.h"

#include "app/ComicSquare/PlazaAllStarController.h"
#include "app/ComicSquare/PlazaAllThemeController.h"
#include "app/ComicSquare/PlazaStarDetailController.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/General/Categorys/NSObjectExtension.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/Shared/Plaza/Model/PlazaDetailModel.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/Model/PlazaWorkDetailModel.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Indexed by slot. If kSlotCount grows without new colours here, the extra entries are null
// pointers that fillSlot() would pass on.
constexpr std::array<const char*, PlazaHorizontalView::kSlotCount> kRingColours = {"ff7453", "ff9e4d", "60cdb8",
                                                                                   "86d49a", "51b4f7"};

}  // namespace

std::shared_ptr<PlazaHorizontalView> PlazaHorizontalView::create(const ui::Rect& frame) {
  std::shared_ptr<PlazaHorizontalView> view(new PlazaHorizontalView(frame));
  // Runs after a shared_ptr owns the strip, since the tap handlers built here take
  // weak_from_this().
  view->build();
  return view;
}

PlazaHorizontalView::PlazaHorizontalView(const ui::Rect& frame) : ui::View(frame) {}

void PlazaHorizontalView::build() {
  setBackgroundColor(graphics::Color::whiteColor());
  const double width = frame().width();
  _gap = width / 45;

  _titleView = ui::View::create(ui::Rect{});
  _titleView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fff5d7"));
  addSubview(_titleView);
  auto icon = ui::ImageView::create(ui::Rect{4, 3, 25, 25});
  // Added after the title bar so that it is drawn over it: the bar starts at the icon's middle and
  // passes behind its right half.
  addSubview(icon);
  _leftImageView = icon;

  auto title = ui::Label::create(ui::Rect{});
  title->setFont(graphics::Font::systemFont(14));
  title->setTextColor(UIColorUtilitys::changeColorToRGB("6b6a6a"));
  _titleView->addSubview(title);
  _titleLabel = title;

  auto more = ui::Button::create();
  more->setTitle("更多");
  more->setTitleColor(UIColorUtilitys::changeColorToRGB("f6be18"));
  more->titleLabel()->setFont(graphics::Font::systemFont(11));
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*more, 20, 20, 20, 20);
  more->addTarget(ui::ControlEvents::touchUpInside,
                  foundation::guard(weak_from_this(), [this](ui::Control&) { moreButtonClick(); }));
  _titleView->addSubview(more);
  _moreButton = more;

  for (std::size_t index = 0; index < kSlotCount; ++index) {
    auto picture = ui::ImageView::create(ui::Rect{});
    picture->setContentMode(ui::ContentMode::scaleAspectFill);
    // A slot stays hidden until fillSlot() gives it content, so a list of two entries on a new
    // strip shows two pictures and no empty circles.
    picture->setHidden(true);
    picture->setUserInteractionEnabled(true);
    // The picture owns its recognizer, so a strong capture in the handler would be a cycle that
    // keeps the picture alive.
    std::weak_ptr<ui::ImageView> weakPicture = picture;
    picture->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, weakPicture](ui::GestureRecognizer&) {
          if (auto tapped = weakPicture.lock()) pictureClick(*tapped);
        })));
    addSubview(picture);
    _slots[index] = picture;
    auto name = ui::Label::create(ui::Rect{});
    name->setTextColor(UIColorUtilitys::changeColorToRGB("686868"));
    name->setFont(graphics::Font::systemFont(13));
    name->setTextAlignment(graphics::TextAlignment::center);
    name->setHidden(true);
    addSubview(name);
    _names[index] = name;
  }
  // Both calls reach into the slots, and this one also into the more button, so they come after
  // all of those exist.
  nameControls();
  layoutPictureRow();
}

void PlazaHorizontalView::setSection(long section) {
  _section = section;
  nameControls();
}

void PlazaHorizontalView::nameControls() {
  const std::string section = std::to_string(_section);
  moreButton()->setAccessibilityIdentifier("plazaStripMore." + section);
  for (std::size_t index = 0; index < kSlotCount; ++index) {
    _slots[index]->setAccessibilityIdentifier("plazaStripSlot." + section + "." + std::to_string(index));
  }
}

void PlazaHorizontalView::boundsSizeDidChange(ui::Size oldSize) {
  ui::View::boundsSizeDidChange(oldSize);
  // A size change may arrive before build() has made the views. The title view is the first one
  // made, so its absence marks that state, and build() does the first layout itself.
  if (!_titleView) return;
  // Must be renewed before the layout, which derives the spacing of the row from it.
  _gap = frame().width() / 45;
  layoutPictureRow();
}

// At a width of 360 the gap is 8 and the pitch (360 - 24) / 5 = 67.2. The pictures are 59.2 wide
// and start at 16, 83.2 and so on; the last ends at 344, leaving two gaps at the right as at the
// left.
void PlazaHorizontalView::layoutPictureRow() {
  const double width = frame().width();
  const double height = frame().height();
  auto icon = leftImageView();
  const double barX = icon->frame().width() / 2 + 4;
  const double barHeight = 21;
  const double iconCentre = icon->frame().midY();
  // The bar is centred on the icon's height: the icon spans 3 to 28, its middle is 15.5, and the
  // bar runs from 5 to 26.
  _titleView->setFrame({barX, iconCentre - barHeight / 2, width - barX, barHeight});
  // In the bar's coordinates, which begin at the icon's middle: half the icon plus 5 puts the
  // title 5 points clear of the icon.
  titleLabel()->setFrame({icon->frame().width() / 2 + 5, 0, width - 100, barHeight});
  moreButton()->setFrame({_titleView->frame().width() - 8 - 30, 0, 30, barHeight});

  // The divisor is the number of slots and has to change together with kSlotCount.
  const double pitch = (width - 3 * _gap) / 5;
  // An offset of 0 counts as not set; the row then starts a thirtieth of the width below the bar,
  // at 26 + 12 = 38 for a width of 360. The offset is read only here, so a new one shows at the
  // next layout.
  const double top = _contentoffSet != 0 ? _contentoffSet : _titleView->frame().maxY() + width / 30;
  for (std::size_t index = 0; index < kSlotCount; ++index) {
    const double x = 2 * _gap + static_cast<double>(index) * pitch;
    _slots[index]->setFrame({x, top, pitch - _gap, pitch - _gap});
    const double nameTop = _slots[index]->frame().maxY() + 5;
    // A name is a whole pitch wide and centred under its picture, so neighbouring names meet
    // without overlapping.
    _names[index]->setFrame({_slots[index]->frame().midX() - pitch / 2, nameTop, pitch, height - nameTop});
    // fillSlot() shows the name again, another reason to supply the data after the size is
    // settled.
    _names[index]->setHidden(true);
  }
}

// Radius and picture size come from the slot's frame, so the row must have been laid out. Half the
// width as radius turns the square into a circle.
void PlazaHorizontalView::fillSlot(std::size_t index, const std::string& url, const char* placeholderName,
                                   const std::string& name, foundation::Value tapData) {
  auto picture = _slots[index];
  const ui::Size size = picture->frame().size;
  const double radius = size.width / 2;
  const graphics::Color ring = UIColorUtilitys::changeColorToRGB(kRingColours[index]);
  UIImageViewWebImageClip::setImageWithURLStrPlaceHolderName(*picture, url, placeholderName, radius, 3, ring,
                                                              {size.width, size.height});
  picture->setHidden(false);
  // Replaces the data of the previous fill, so a tap opens the entry now shown.
  NSObjectExtension::setUserInfo(picture, std::move(tapData));
  _names[index]->setText(name);
  _names[index]->setHidden(false);
}

// Entries past the fifth are ignored. A theme is preferred if an entry has both pointers, and an
// entry with neither touches no slot.
void PlazaHorizontalView::setDataArray(const std::vector<Entry>& entries) {
  for (std::size_t index = 0; index < entries.size() && index < kSlotCount; ++index) {
    if (const auto& theme = entries[index].theme) {
      const std::string picture = theme->cdn + theme->thumb;
      fillSlot(index, picture, "icon_cover", theme->title,
               {{"theme_id", theme->ID}, {"theme_name", theme->title}, {"theme_thumb", picture}});
    } else if (const auto& star = entries[index].star) {
      fillSlot(index, star->head, "icon_mine_avatar", star->nickname,
               {{"dashen_id", star->userid}, {"dashen_name", star->nickname}});
    }
  }
}

// Fills the slots from a raw dictionary of themes. The thumbs are joined to the dictionary's own
// cdn prefix, and the tap data holds just the id, which pictureClick() allows for.
void PlazaHorizontalView::setInfoDic(const foundation::Value& infoDic) {
  _infoDic = infoDic;
  const auto block = PlazaWorkDetailModel::initWithDic(infoDic);
  for (std::size_t index = 0; index < block->modelArr.size() && index < kSlotCount; ++index) {
    const auto& entry = block->modelArr[index];
    fillSlot(index, foundation::stringValue(infoDic, "cdn") + entry->wThumb, "icon_cover", entry->wTitle,
             {{"theme_id", entry->wID}});
  }
}

void PlazaHorizontalView::moreButtonClick() {
  std::shared_ptr<ui::ViewController> list;
  if (_section == 0) {
    auto themes = PlazaAllThemeController::create();
    themes->setFromeType(PlazaAllThemeController::browse);
    list = themes;
  } else if (_section == 1) {
    list = PlazaAllStarController::create();
  }
  // A view cannot push a page itself, so the screen that holds the strip is looked up at the
  // moment of the tap.
  PlazaNavigation::push(PlazaNavigation::owningScreen(*this), list, true);
}

// The section chooses which keys are read: the theme keys for 0, the dashen keys for 1.
void PlazaHorizontalView::pictureClick(const ui::View& picture) {
  const foundation::Value data = picture.userInfo();
  std::shared_ptr<ui::ViewController> page;
  if (_section == 0) {
    auto theme = PlazaThemeDetailController::create();
    theme->setTheme_id(foundation::stringValue(data, "theme_id"));
    // Name and thumb are stored by setDataArray() but not by setInfoDic(). The check leaves the
    // page's own values alone when they are absent, instead of overwriting them with an empty
    // text.
    if (foundation::hasKey(data, "theme_name")) theme->setTheme_name(foundation::stringValue(data, "theme_name"));
    if (foundation::hasKey(data, "theme_thumb")) theme->setTheme_thumb(foundation::stringValue(data, "theme_thumb"));
    page = theme;
  } else if (_section == 1) {
    auto star = PlazaStarDetailController::create();
    if (foundation::hasKey(data, "dashen_id")) star->setDashen_id(foundation::stringValue(data, "dashen_id"));
    if (foundation::hasKey(data, "dashen_name")) star->setDashen_name(foundation::stringValue(data, "dashen_name"));
    page = star;
  }
  PlazaNavigation::push(PlazaNavigation::owningScreen(*this), page, true);
}
