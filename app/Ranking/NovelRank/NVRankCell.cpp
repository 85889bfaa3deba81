/*
 * Lays out and fills a novel rank row. create builds the views and then places them once from the
 * screen width; after that setRanModel only swaps the contents, so one cell can serve many books.
 * Filling relies on those frames, because the cover is requested at the image view's size and the
 * value line is refitted from its current frame. The place number is not part of the model and is
 * left to the table.
 */
#include "app/Ranking/NovelRank/NVRankCell.h"

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Ranking/RankingRows.h"
#include "app/Shared/BookLists/NVRankModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// createUI must run before setFrameWithModel, which sets frames on the views it makes and reads
// the line view's height.
std::shared_ptr<NVRankCell> NVRankCell::create(std::string reuseIdentifier) {
  std::shared_ptr<NVRankCell> cell(new NVRankCell(std::move(reuseIdentifier)));
  cell->createUI();
  cell->setFrameWithModel();
  return cell;
}

NVRankCell::NVRankCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)) {}

// The cover's height plus the same margin above and below it. At width 360 that is 75 + 2 * 7 =
// 89. setFrameWithModel uses the same fractions, so change both together.
double NVRankCell::rowHeight() {
  const double width = RankingRows::screenWidth();
  return width / 4.8 + 2 * width / 51.42857142857143;
}

graphics::AttributedString NVRankCell::popularityWithViews(const std::string& views) {
  // Empty views skip the unit conversion and leave the number part blank.
  const std::string shown = views.empty() ? "" : NSStringHelper::unitConversionWithStr(views);
  return RankingRows::valueLine(shown, "人气", graphics::Font::systemFont(11), "ff8a0f");
}

void NVRankCell::createUI() {
  setBackgroundColor(graphics::Color::clear());
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _bg_view = ui::View::create();
  _bg_view->setBackgroundColor(graphics::Color::whiteColor());
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  _thumbImageView = ui::ImageView::create(ui::Rect{});
  _thumbImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  // Aspect fill can draw past the view's bounds, so the overflow is cut off.
  _thumbImageView->setClipsToBounds(true);
  _titleLabel = RankingRows::label(16, "3e3e3e", "名称");
  _titleLabel->setAccessibilityIdentifier("rankTitle");
  _authorLabel = RankingRows::label(11, "939393", "作者:");
  _contentLabel = RankingRows::label(11, "ff8a0f", "      ");
  _contentLabel->setNumberOfLines(2);
  _contentLabel->setAccessibilityIdentifier("rankValue");
  _status_bzIV = ui::ImageView::create(ui::Rect{});
  _status_bzIV->setAccessibilityIdentifier("rankBadge");
  _indexLabel = RankingRows::label(20, "cbcbcb", " ");
  _indexLabel->setFont(graphics::Font::boldSystemFont(20));
  _indexLabel->setTextAlignment(graphics::TextAlignment::right);
  _indexLabel->setAccessibilityIdentifier("rankIndex");
  contentView()->addSubview(_bg_view);
  // The casts give the list a single element type. Later views lie above earlier ones, so the
  // place number is on top.
  for (const auto& view : {_lineView, std::static_pointer_cast<ui::View>(_thumbImageView),
                           std::static_pointer_cast<ui::View>(_titleLabel),
                           std::static_pointer_cast<ui::View>(_authorLabel),
                           std::static_pointer_cast<ui::View>(_contentLabel),
                           std::static_pointer_cast<ui::View>(_status_bzIV),
                           std::static_pointer_cast<ui::View>(_indexLabel)}) {
    _bg_view->addSubview(view);
  }
}

void NVRankCell::setFrameWithModel() {
  const double width = RankingRows::screenWidth();
  const double height = rowHeight();
  const double margin = width / 30;
  _bg_view->setFrame({0, 0, width, height});
  // Only the position and width are set here; the line keeps the height it was created with.
  _lineView->setFrame({10, 0, width - 20, _lineView->frame().height()});
  _thumbImageView->setFrame({margin, width / 51.42857142857143, width / 2.88, width / 4.8});
  const double left = _thumbImageView->frame().maxX() + margin + 1;
  // The 50 taken off keeps the title clear of the place number in the top right corner. At width
  // 360, left is 150 and the title gets 360 - 150 - 24 - 50 = 136; the author line below gets the
  // 50 back.
  const double titleWidth = width - left - 2 * margin - 50;
  // Shares the height left over by title (16), author (12), a one-row value line (13), badge (17)
  // and the outer margins among three gaps. At width 360 this is (89 - 78) / 3, about 3.7.
  const double gap = (height - 16 - 12 - 13 - 17 - 2 * width / 36) / 3;
  _titleLabel->setFrame({left, width / 36, titleWidth, 16});
  _authorLabel->setFrame({left, _titleLabel->frame().maxY() + gap, titleWidth + 50, 12});
  _contentLabel->setFrame({left, _authorLabel->frame().maxY() + gap, width - width / 18 - left, 28});
  // Placed from the cover's bottom edge, not from the value line: at width 360 it starts at 82 - 2
  // - 17 = 63.
  _status_bzIV->setFrame({left, _thumbImageView->frame().maxY() - 2 - 17, 69, 17});
  const double placeMargin = width / 32.72727272727273;
  _indexLabel->setFrame({width - placeMargin - 50, placeMargin, 50, 24});
}

// Sets what depends on the book alone; the value line is left to the caller. setFrameWithModel
// must have run, since the cover is requested at the image view's frame size.
void NVRankCell::fillBook(const NVRankModel& model) {
  UIImageViewWebImageClip::setImageWithURLStr(*_thumbImageView, model.thumb,
                                              graphics::Image::named("icon_cover_home01"), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              _thumbImageView->frame().size);
  _titleLabel->setText(model.title);
  _authorLabel->setText(model.author);
  _status_bzIV->setImage(RankingRows::badgeImage(model.status_bz, foundation::Value(model.gx_type)));
}

void NVRankCell::setRanModel(std::shared_ptr<NVRankModel> model) {
  _ranModel = std::move(model);
  // A null model is shown as an empty one, so a reused cell does not keep the previous book's
  // texts. The reference below may point to this local, which therefore has to live until the end
  // of the method.
  const NVRankModel empty;
  const NVRankModel& shown = _ranModel ? *_ranModel : empty;
  fillBook(shown);
  _contentLabel->setAttributedText(popularityWithViews(shown.views));
  fitValueLine();
}

void NVRankCell::fitValueLine() {
  ui::Rect frame = _contentLabel->frame();
  // Only the height changes. Keeping the top and width means the next book is measured against the
  // same width, whatever the previous text needed.
  frame.size.height = _contentLabel->sizeThatFits({frame.width(), 0}).height;
  _contentLabel->setFrame(frame);
}
