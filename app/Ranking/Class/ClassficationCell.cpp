/*
 * Builds and fills the book row of the class pages. A subclass passes its measures as a Shape, and
 * its create function constructs the cell and then calls createUI, which makes the views and lays
 * them out once. From then on setModel only replaces texts and pictures, so the frames rest on the
 * screen width and fonts found at creation. One layout serves both kinds of row, branching on the
 * novel flag where they differ.
 */
#include "app/Ranking/Class/ClassficationCell.h"

#include <algorithm>

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIFontSize.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/Ranking/Class/ClassficationRecord.h"
#include "app/Ranking/RankingRows.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using foundation::Value;

// Scales a length drawn for a screen 375 wide: a gap of 5 stays 5 there and becomes 5.52 at a
// width of 414.
double ClassficationCell::customGapSize(double length) { return length * RankingRows::screenWidth() / 375; }

std::string ClassficationCell::thirdLine(const ClassficationRecord& model, bool isGxClass) {
  if (isGxClass) return RankingRows::updateAgeText(Value(ClassficationRecord::text(model.updatetime)));
  // With no view count the line is just "人气", with no number before it.
  const std::string views = model.views ? NSStringHelper::unitConversionWithStr(Value(*model.views)) : "";
  return views + "人气";
}

ClassficationCell::ClassficationCell(std::string reuseIdentifier, Shape shape)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)), _shape(shape) {}

void ClassficationCell::createUI() {
  auto label = [](double size, std::string_view color) {
    auto made = RankingRows::label(size, color);
    made->setFont(UIFontSize::customFontSize(size));
    return made;
  };
  _thumbImageView = ui::ImageView::create(ui::Rect{});
  _thumbImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  // Aspect fill lets the picture grow past the frame on one side, so the overflow has to be cut
  // off.
  _thumbImageView->setClipsToBounds(true);
  _titleLabel = label(15, "333333");
  _titleLabel->setAccessibilityIdentifier("classBookTitle");
  _authorLabel = label(12, "757575");
  _viewsLabel = label(12, "757575");
  _viewsLabel->setAccessibilityIdentifier("classBookViews");
  _descriptionLabel = label(12, "757575");
  // layout reserves height for the same number of lines, so the two choices must change together.
  _descriptionLabel->setNumberOfLines(_shape.novel ? 1 : 2);
  _gxImageView = ui::ImageView::create(ui::Rect{});
  _gxImageView->setAccessibilityIdentifier("classBookBadge");
  _lineView = ui::View::create();
  _lineView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dddddd"));
  // The casts give the list's elements one common type, without which it could not be deduced;
  // _lineView is a plain View already.
  for (const auto& view : {std::static_pointer_cast<ui::View>(_thumbImageView),
                           std::static_pointer_cast<ui::View>(_titleLabel),
                           std::static_pointer_cast<ui::View>(_authorLabel),
                           std::static_pointer_cast<ui::View>(_viewsLabel),
                           std::static_pointer_cast<ui::View>(_descriptionLabel),
                           std::static_pointer_cast<ui::View>(_gxImageView), _lineView}) {
    contentView()->addSubview(view);
  }
  // The fonts must be set by now, as layout takes its line heights from them.
  layout();
}

void ClassficationCell::layout() {
  const double width = RankingRows::screenWidth();
  const double height = _shape.rowHeight;
  const double coverHeight = height - 12;
  // On a 375-wide screen the comic row is about 104.17 high, so the cover is 92.17 high and 69.13
  // wide, and the text starts at 93.13.
  _thumbImageView->setFrame({12, 6, coverHeight * _shape.coverAspect, coverHeight});
  const double left = _thumbImageView->frame().maxX() + 12;
  const double textWidth = width - 12 - left;
  const double lineHeight = _titleLabel->font().lineHeight();
  const double smallLine = _authorLabel->font().lineHeight();
  const int descriptionLines = _shape.novel ? 1 : 2;
  // The gaps between the lines shrink when the text would reach past the
  // row, so the description never runs into the next row.
  const double textHeight = lineHeight + smallLine * (2 + descriptionLines);
  // Four text blocks leave three gaps below the top margin of 6. For a comic row 104.17 high with
  // lines of 20 and 17, the text takes 20 + 4 × 17 = 88 and each gap is 10.17 / 3, about 3.39;
  // smaller fonts would stop at the cap of 5.
  const double gap = std::clamp((height - 6 - textHeight) / 3, 0.0, customGapSize(5));
  _titleLabel->setFrame({left, 6, textWidth, lineHeight});
  // The novel badge is centred on the cover and can reach up beside the author, so that line also
  // gives up the badge's 69.
  _authorLabel->setFrame({left, _titleLabel->frame().maxY() + gap, _shape.novel ? textWidth - 69 : textWidth, smallLine});
  _viewsLabel->setFrame({left, _authorLabel->frame().maxY() + gap, textWidth - 69, smallLine});
  _descriptionLabel->setFrame({left, _viewsLabel->frame().maxY() + gap, textWidth, smallLine * descriptionLines});
  if (_shape.novel) {
    // The views line ends 69 short of the text's right edge, so the badge fills that space and
    // stops 12 from the screen edge: from 294 to 363 at a width of 375.
    _gxImageView->setFrame({_viewsLabel->frame().maxX(), _thumbImageView->center().y - 8.5, 69, 17});
  } else {
    _gxImageView->setFrame({_viewsLabel->frame().maxX(), _viewsLabel->frame().maxY() - 17, 69, 17});
  }
  _lineView->setFrame({0, height - 0.5, width, 0.5});
}

// Every text and picture is written on each call, so a reused cell keeps nothing of its last book.
// A null model is shown as an empty record. Setting isGxClass afterwards does not rewrite the
// third line.
void ClassficationCell::setModel(std::shared_ptr<ClassficationRecord> model) {
  _model = std::move(model);
  const ClassficationRecord empty;
  const ClassficationRecord& shown = _model ? *_model : empty;
  const double reference = _shape.rowHeight - 24;
  UIImageViewWebImageClip::setImageWithURLStr(*_thumbImageView, ClassficationRecord::text(shown.thumb),
                                              graphics::Image::named("icon_cover"), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              {reference * _shape.coverAspect, reference});
  _titleLabel->setText(ClassficationRecord::text(shown.title));
  _authorLabel->setText(ClassficationRecord::text(shown.author));
  _viewsLabel->setText(thirdLine(shown, _isGxClass));
  _descriptionLabel->setText(ClassficationRecord::text(shown.descriptionStr));
  _gxImageView->setImage(RankingRows::badgeImage(ClassficationRecord::text(shown.status_bz),
                                                 Value(ClassficationRecord::text(shown.gx_type)),
                                                 shown.status_bz.has_value()));
}

std::shared_ptr<KPClassficationCell> KPClassficationCell::create(std::string reuseIdentifier) {
  // The constructor is protected, which rules out make_shared here.
  std::shared_ptr<KPClassficationCell> cell(new KPClassficationCell(std::move(reuseIdentifier)));
  cell->createUI();
  return cell;
}

KPClassficationCell::KPClassficationCell(std::string reuseIdentifier)
    : ClassficationCell(std::move(reuseIdentifier), {rowHeight(), 3.0 / 4.0, false}) {}

// About 104.17 at a width of 375.
double KPClassficationCell::rowHeight() { return RankingRows::screenWidth() * 200 / 720; }

// The default reuse identifier is the same as the comic row's, and a cell's shape is const, so a
// table mixing both kinds needs its own identifiers.
std::shared_ptr<NVClassficationCell> NVClassficationCell::create(std::string reuseIdentifier) {
  std::shared_ptr<NVClassficationCell> cell(new NVClassficationCell(std::move(reuseIdentifier)));
  cell->createUI();
  return cell;
}

NVClassficationCell::NVClassficationCell(std::string reuseIdentifier)
    : ClassficationCell(std::move(reuseIdentifier), {rowHeight(), 255.0 / 155.0, true}) {}

// About 91.67 at a width of 375, lower than the comic row, which has one more description line.
double NVClassficationCell::rowHeight() { return RankingRows::screenWidth() * 176 / 720; }
