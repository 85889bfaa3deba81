/*
 * Builds and fills a row of the novel lists. create makes the subviews once, without frames or
 * content; each setListModel then lays them out for the current screen width and writes every text
 * and picture anew, so a reused row keeps nothing of its earlier novel. Sizes mix units scaled to
 * the screen with fixed points, the latter mainly for the text lines and the badge.
 */
#include "app/Shared/BookLists/NVListCell.h"

#include <initializer_list>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageGx_type.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

double listCellWidth() { return ui::Screen::mainScreen().bounds().width(); }
// One unit u of the layout, whose full width is 720. On a screen 360 points wide u is 0.5 and
// rowHeight gives 102.5.
double listCellUnit() { return listCellWidth() / 720; }

std::shared_ptr<ui::Label> makeListCellLabel(double fontSize, std::string_view color) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  label->setTextAlignment(graphics::TextAlignment::left);
  return label;
}

}  // namespace

std::shared_ptr<NVListCell> NVListCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  // Uses new because make_shared cannot reach the protected constructor. createUI must run before
  // the cell is handed out, since setListModel uses the subviews without checking them.
  std::shared_ptr<NVListCell> cell(new NVListCell(style, std::move(reuseIdentifier)));
  cell->createUI();
  return cell;
}

NVListCell::NVListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

double NVListCell::rowHeight() { return 205 * listCellUnit(); }

std::string NVListCell::timeWithStr(const std::optional<std::string>& seconds) {
  // A missing time is read as empty text. "0" gives "01-01 08:00", as Shanghai is eight hours
  // ahead of UTC; the year is not shown.
  const double time = static_cast<double>(foundation::integerValue(foundation::Value(seconds.value_or(""))));
  return NSDateUility::serverTimeString(time, "MM-dd HH:mm");
}

std::string NVListCell::badgeImageName(const NVListModel& model) {
  const int gxType = foundation::intValue(foundation::Value(model.gx_type.value_or("")));
  // A missing gx_type is read as empty text, which gives no number from 1 to 10, so the
  // dereference below is reached only with a value. Status "1" with gx_type "3" asks for a
  // frequency picture; gx_type "11" goes on to the status picture.
  if (model.status_bz == "1" && gxType >= 1 && gxType <= 10) {
    if (auto name = UIImageGx_type::imageNameWithGx_type(foundation::Value(*model.gx_type))) return *name;
  }
  // Also reached when no frequency picture has a name for the type.
  return UIImageGx_type::imageNameWithStatus(model.status_bz);
}

void NVListCell::createUI() {
  setBackgroundColor(graphics::Color::clear());
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _bg_view = ui::View::create();
  _bg_view->setBackgroundColor(graphics::Color::rgb255(255, 255, 255));
  _thumbImageView = ui::ImageView::create(ui::Rect{});
  _thumbImageView->setContentMode(ui::ContentMode::scaleToFill);
  _thumbImageView->setClipsToBounds(true);
  _titleLabel = makeListCellLabel(12, "4d4d4d");
  _titleLabel->setAccessibilityIdentifier("nvListTitle");
  _authorLabel = makeListCellLabel(11, "98938f");
  _status_bzIV = ui::ImageView::create(ui::Rect{});
  _status_bzIV->setAccessibilityIdentifier("nvListBadge");
  _gxNumLabel = makeListCellLabel(12, "98938f");
  _gxTimeLabel = makeListCellLabel(12, "98938f");
  _gxTimeLabel->setTextAlignment(graphics::TextAlignment::right);
  _contentLabel = makeListCellLabel(12, "98938f");
  _contentLabel->setNumberOfLines(2);
  contentView()->addSubview(_bg_view);
  // The content goes into _bg_view, not contentView, so the frames in setListCellFrame are
  // relative to _bg_view. The list is typed as ui::View to hold labels and image views together.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _thumbImageView, _titleLabel, _authorLabel, _status_bzIV, _gxNumLabel, _gxTimeLabel, _contentLabel}) {
    _bg_view->addSubview(view);
  }
}

void NVListCell::setListCellFrame() {
  const double width = listCellWidth();
  const double u = listCellUnit();
  _bg_view->setFrame({0, 0, width, 215 * u});
  _thumbImageView->setFrame({36 * u, 14 * u, 290 * u, 175 * u});
  // The cover ends at 326 u, so the text column starts at 341 u.
  const double left = _thumbImageView->frame().maxX() + 15 * u;
  // 720 - 290 - 60 leaves 370 u, so the column ends at 711 u, 9 u short of the right edge.
  const double textWidth = _bg_view->frame().width() - _thumbImageView->frame().width() - 60 * u;
  _titleLabel->setFrame({left, 20 * u, textWidth, 12});
  // Gives up 69 points, the width of the badge on the same line.
  _authorLabel->setFrame({left, _titleLabel->frame().maxY() + 12 * u, textWidth - 69, 10});
  // Raised by 3 points so that the badge, 17 high, sits about centred on the author line, 10 high.
  _status_bzIV->setFrame({width - 74, _authorLabel->frame().y() - 3, 69, 17});
  _gxNumLabel->setFrame({left, _authorLabel->frame().maxY() + 5, textWidth - 80, 12});
  _gxTimeLabel->setFrame({_bg_view->frame().width() - 80 - 20 * u, _authorLabel->frame().maxY() + 5, 80, 12});
  _contentLabel->setFrame({left, _gxNumLabel->frame().maxY() + 5, textWidth, 60 * u});
}

void NVListCell::setListModel(std::shared_ptr<NVListModel> model) {
  _listModel = std::move(model);
  // Must come before the cover is requested, because that call takes the size of the cover's
  // frame.
  setListCellFrame();
  const NVListModel empty;
  // A null model is shown as an empty one, so the row is cleared by the same steps that fill it.
  const NVListModel& shown = _listModel ? *_listModel : empty;
  UIImageViewWebImageClip::setImageWithURLStr(*_thumbImageView, shown.thumb.value_or(""),
                                              graphics::Image::named("icon_cover_home01"), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              _thumbImageView->frame().size);
  _titleLabel->setText(shown.title.value_or(""));
  _authorLabel->setText(shown.author.value_or(""));
  _contentLabel->setText(shown.content.value_or(""));
  _status_bzIV->setImage(graphics::Image::named(badgeImageName(shown)));
  _gxNumLabel->setText(shown.update_chapter_name.value_or(""));
  _gxTimeLabel->setText(timeWithStr(shown.updatetime));
}
