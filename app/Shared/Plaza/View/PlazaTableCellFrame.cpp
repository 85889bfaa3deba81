/*
 * Computes every frame of a plaza row in one pass, from the work and the screen width, so the row
 * only has to copy the rectangles. Insets must be set before the work, because setWorkModel()
 * reads them and a later inset change moves nothing until the work is set again. Positions run
 * from top to bottom: avatar, text, pictures, button bar, and the row height follows from the
 * last.
 */
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"

#include <algorithm>
#include <cmath>

#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Screen.h"

std::shared_ptr<PlazaTableCellFrame> PlazaTableCellFrame::create() {
  return std::shared_ptr<PlazaTableCellFrame>(new PlazaTableCellFrame());
}

PlazaTableCellFrame::PlazaTableCellFrame() {
  const double width = ui::Screen::mainScreen().bounds().width();
  _sectionInsets = {0, width / 36, 0, width / 36};
}

// A null work is stored but leaves the frames of the earlier work as they were.
void PlazaTableCellFrame::setWorkModel(std::shared_ptr<PlazaModelDashen> work) {
  _workModel = std::move(work);
  if (!_workModel) return;
  const double W = ui::Screen::mainScreen().bounds().width();
  // On a screen 360 wide the default insets are 10, so CW is 340, m 10, t 12 and p 0; with zero
  // insets CW is 360, m 12, t 27 and p 7.5.
  const double CW = W - _sectionInsets.left - _sectionInsets.right;
  const bool flat = _sectionInsets.left == 0;
  const double m = flat ? W / 30 : _sectionInsets.left;
  const double t = flat ? W / 13.333333333333334 : W / 30;
  const double p = flat ? W / 48 : 0;

  headerImageF = {m, m, CW / 9.18, CW / 9.18};
  titleLabelF = {m + headerImageF.maxX(), headerImageF.y() + headerImageF.height() / 8, CW / 2, 15};
  datelabelF = {titleLabelF.x(), titleLabelF.maxY() + 5, CW / 2, 11};
  // The height is unbounded so that long text wraps and makes the row taller; the width keeps t
  // free on both sides.
  const foundation::Size text =
      _workModel->content.empty()
          ? foundation::Size{0, 0}
          : graphics::TextMeasure::boundingSize(_workModel->content, graphics::Font::systemFont(14),
                                                {CW - 2 * t, graphics::TextMeasure::kUnbounded});
  const double textTop = headerImageF.maxY() + W / 36;
  contentLabelF = text.width == 0 ? foundation::Rect{t, textTop, 0, 0} : foundation::Rect{t, textTop, text.width,
                                                                                          text.height};
  const std::size_t pictures = _workModel->work_pic.size();
  const double pictureWidth = W - 2 * _sectionInsets.left - 2 * p;
  thumbImageF = {};
  if (pictures == 1) {
    thumbImageF = {p, contentLabelF.maxY() + CW / 72, pictureWidth, CW * 330 / 680};
  } else if (pictures >= 2) {
    const double rows = std::ceil(static_cast<double>(std::min<std::size_t>(pictures, 9)) / 3);
    // At a width of 360 a side is 110, so four pictures take two rows and 15 + 220 = 235. The 15
    // is the sum of the two gaps the flat grid leaves, so three rows fit as well. The divisor must
    // match thumbnailSide() in the grid view.
    const double side = W / 3.272727272727273;
    thumbImageF = {p, contentLabelF.maxY() + CW / 72, pictureWidth, (W - 3 * side) / 2 + rows * side};
  }
  // The bar hangs below the lowest part present: pictures, else text, else the avatar.
  double bottom = headerImageF.maxY();
  if (pictures >= 1) {
    bottom = thumbImageF.maxY();
  } else if (!_workModel->content.empty()) {
    bottom = contentLabelF.maxY();
  }
  myContentViewF = {_sectionInsets.left, 0, CW, bottom + 35 + m};
  lineViewF = {0, bottom + m / 2, CW, 1 / ui::Screen::mainScreen().scale()};
  shareButtonF = {0, bottom + m, CW / 3, 35};
  commentsButtonF = {CW / 3, bottom + m, CW / 3, 35};
  praiseButtonF = {2 * CW / 3, bottom + m, CW / 3, 35};
  cellHeightF = myContentViewF.maxY() + (flat ? 5 : 10);
}
