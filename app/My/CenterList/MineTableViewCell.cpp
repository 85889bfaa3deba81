/*
 * Shows one model as a single line of views whose places depend on their texts. create adds the
 * views without frames; setModel fills them and asks for a layout, and layoutSubviews measures the
 * labels and places them. A failed number is kept as _detailRetry and drawn during layout, so
 * showDetailFailure must come after setModel, which clears it.
 */
#include "app/My/CenterList/MineTableViewCell.h"

#include <algorithm>
#include <utility>

#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Views/ReplyStates.h"
#include "app/My/CenterList/MineModel.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

const graphics::Color kMineCellTitleColor = graphics::Color::hex(0x757575);
const graphics::Color kMineCellDetailColor = graphics::Color::hex(0x686868);
// The least width of the title; a longer title gets what it needs.
constexpr double kMineCellTitleWidth = 55;

// Measures with room for 1000 by 100, so the label's present frame does not limit the result.
double mineCellLabelWidth(const ui::Label& label) { return label.sizeThatFits({1000, 100}).width; }

}  // namespace

std::shared_ptr<MineTableViewCell> MineTableViewCell::create(ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier) {
  std::shared_ptr<MineTableViewCell> cell(new MineTableViewCell(style, reuseIdentifier));
  cell->instanceSubView();
  return cell;
}

MineTableViewCell::MineTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void MineTableViewCell::instanceSubView() {
  const auto content = contentView();
  _logoImageView = ui::ImageView::create();
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(13));
  _titleLabel->setTextColor(kMineCellTitleColor);
  _isNewImageView = ui::ImageView::create(graphics::Image::named("icon_mine_isnew"));
  _isNewImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _detailImageView = ui::ImageView::create();
  _detailImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _detailLabel = ui::Label::create();
  _detailLabel->setFont(graphics::Font::systemFont(13));
  _detailLabel->setTextColor(kMineCellDetailColor);
  _detailLabel->setTextAlignment(graphics::TextAlignment::right);
  _detailNumberLabel = ui::Label::create();
  _detailNumberLabel->setTextAlignment(graphics::TextAlignment::right);
  _accessoryImageView = ui::ImageView::create(graphics::Image::named("icon_arrow_yellow"));
  _accessoryImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  // The frames are set in layoutSubviews, once the row's size and texts are known.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _logoImageView, _titleLabel, _isNewImageView, _detailImageView, _detailLabel, _detailNumberLabel,
           _accessoryImageView}) {
    content->addSubview(view);
  }
  _line = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  content->addSubview(_line);
}

void MineTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const auto bounds = contentView()->bounds();
  const double width = bounds.width();
  const double height = bounds.height();
  // Taken from the screen and not from the row, which gives the same icon size and title start as
  // in MineCollectionCell: on 360, an icon of 15 and a title at 14 + 15 + 7 = 36.
  const double logoSide = ui::Screen::mainScreen().bounds().width() / 24;
  const double middle = height / 2;
  _logoImageView->setFrame({14, middle - logoSide / 2, logoSide, logoSide});
  // At least the laid-out width, more when the title needs it.
  const double titleWidth = std::max(kMineCellTitleWidth, _titleLabel->sizeThatFits({0, 0}).width);
  _titleLabel->setFrame({14 + logoSide + 7, middle - logoSide / 2, titleWidth, logoSide});
  // From here the views are placed from right to left, each from the left edge of the one before.
  // In a row 360 wide the arrow starts at 338 and the detail ends at 326; a detail 26 wide starts
  // at 300, a number 20 wide then spans 270 to 290, and the picture starts at 270 - 9 - 24 = 237.
  // An empty text still keeps its gap.
  const double arrowLeft = width - 12 - 10;
  _accessoryImageView->setFrame({arrowLeft, middle - 17.0 / 2, 10, 17});
  // Shares its place with the detail text, so a row is meant to show one or the other.
  _isNewImageView->setFrame({arrowLeft - 13 - 24, middle - 13.0 / 2, 24, 13});
  const double detailWidth = mineCellLabelWidth(*_detailLabel);
  const double detailRight = arrowLeft - 12;
  _detailLabel->setFrame({detailRight - detailWidth, middle - logoSide / 2, detailWidth, logoSide});
  const double numberWidth = mineCellLabelWidth(*_detailNumberLabel);
  const double numberRight = detailRight - detailWidth - 10;
  _detailNumberLabel->setFrame({numberRight - numberWidth, middle - logoSide / 2, numberWidth, logoSide});
  double numberLeft = numberRight - numberWidth;
  if (_detailRetry) {
    // Asked for again in each layout, so the retry is passed on without being moved out of the
    // member. The picture then stands before the failure view instead of the number.
    if (auto failure = ReplyStates::showValueFailure(*_detailNumberLabel, _detailRetry, _detailRetryName)) numberLeft = failure->frame().x();
  }
  _detailImageView->setFrame({numberLeft - 9 - 24, middle - 12, 24, 24});
  // The line keeps the thickness it was created with; only its place and width change.
  const double pixel = _line->frame().size.height;
  _line->setFrame({0, height - 0.5 - pixel, width, pixel});
}

void MineTableViewCell::showDetailFailure(std::function<void()> retry, const std::string& name) {
  _detailRetry = std::move(retry);
  _detailRetryName = name;
  // The failure is drawn by layoutSubviews, so nothing shows until the next layout.
  setNeedsLayout();
}

void MineTableViewCell::setModel(std::shared_ptr<MineModel> model) {
  // Done before the null check, so a reused row drops the former row's failure even without a
  // model.
  _detailRetry = nullptr;
  ReplyStates::showValue(*_detailNumberLabel);
  _model = std::move(model);
  if (!_model) return;
  _logoImageView->setImage(graphics::Image::named(_model->logo));
  _titleLabel->setText(_model->title);
  _isNewImageView->setHidden(foundation::intValue(foundation::Value(_model->is_new)) == 0);
  const auto attributes = graphics::TextAttributes()
                              .withFont(graphics::Font::boldSystemFont(15))
                              .withForegroundColor(graphics::Color::whiteColor())
                              .withStroke(graphics::Color::black(), 2);
  _detailNumberLabel->setAttributedText(graphics::AttributedString(_model->detailNumber, attributes));
  _detailLabel->setText(_model->detail);
  // An empty name clears the picture that a reused row may still hold.
  _detailImageView->setImage(_model->detailImage.empty() ? nullptr : graphics::Image::named(_model->detailImage));
  // The new texts change the measured widths, and so the places of the views beside them.
  setNeedsLayout();
}
