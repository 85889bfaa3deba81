/*
 * Builds one reusable row and refills it as the table scrolls. create makes the subviews once;
 * setKpDataModel stores a model and, unless it is null, hands its texts and edit state to fillRow,
 * which ends by asking for a new layout. layoutSubviews then places the views from the bounds and
 * from the _titleCentred flag that fillRow left behind. A subclass can change the cover's
 * proportions and the id sent with a button tap by overriding coverWidthForHeight and rowBookId.
 */
#include "app/BookCase/ComicHistoryCell.h"

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIFontSize.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Views/FL_Button.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kHistoryMargin = 12;
constexpr double kHistoryTitleRight = 56;

double historyScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

std::shared_ptr<ui::Label> historyLabel(const std::string& text, double size, std::string_view color) {
  auto label = ui::Label::create();
  label->setFont(UIFontSize::customFontSize(size));
  label->setText(text);
  label->setTextAlignment(graphics::TextAlignment::left);
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  return label;
}

}  // namespace

std::shared_ptr<ComicHistoryCell> ComicHistoryCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  std::shared_ptr<ComicHistoryCell> cell(new ComicHistoryCell(style, std::move(reuseIdentifier)));
  cell->configUI();
  return cell;
}

ComicHistoryCell::ComicHistoryCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

// On a screen 360 points wide a row is 360 / 3.6 = 100 high and its cover 100 - 12 = 88, so the
// default cover is 0.75 * 88 = 66 wide.
double ComicHistoryCell::rowHeight() { return historyScreenWidth() / 3.6; }
double ComicHistoryCell::coverHeight() { return rowHeight() - 12; }

void ComicHistoryCell::configUI() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, historyScreenWidth());
  contentView()->addSubview(_lineView);
  _thumbImageView = ui::ImageView::create();
  _thumbImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _thumbImageView->setClipsToBounds(true);
  contentView()->addSubview(_thumbImageView);
  _titleLabel = historyLabel("名称", 15, "333333");
  contentView()->addSubview(_titleLabel);
  _detailLabel = historyLabel("看到0话", 13, "999999");
  contentView()->addSubview(_detailLabel);
  _continueReadingBtn = FL_Button::initWithAlignmentStatus(4);
  _continueReadingBtn->titleLabel()->setFont(UIFontSize::customFontSize(11));
  _continueReadingBtn->setImage(graphics::Image::named("icon_bookCase_continueReading"), ui::ControlState::normal);
  _continueReadingBtn->setTitle("续看", ui::ControlState::normal);
  _continueReadingBtn->setTitleColor(graphics::Color::black(), ui::ControlState::normal);
  _continueReadingBtn->setAccessibilityIdentifier("continueReading");
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_continueReadingBtn, 20, 10, 20, 10);
  // The cell owns the button and the button owns this closure, so a strong pointer here would form
  // a cycle and the cell would never be freed.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  _continueReadingBtn->onClick = [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<ComicHistoryCell>(weakSelf.lock())) self->continueReadingBtnClick();
  };
  contentView()->addSubview(_continueReadingBtn);
  _editImageView = ui::ImageView::create(graphics::Image::named("downloadUnSelected_03"));
  _editImageView->setHidden(true);
  addSubview(_editImageView);
}

// Cover and text are placed around the vertical centre. With a 360 by 100 cell and the default
// cover of 66 by 88, the cover sits at x 12, y 6, the text starts at 12 + 66 + 12 = 90 and is 360
// - 56 - 90 = 214 wide, which keeps the right-hand 56 points clear of text.
void ComicHistoryCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect bounds = this->bounds();
  const double height = coverHeight();
  const double coverWidth = coverWidthForHeight(height);
  const double centreY = bounds.height() / 2;
  _lineView->setFrame(ui::Rect{0, 0, bounds.width(), _lineView->frame().height()});
  _thumbImageView->setFrame(ui::Rect{kHistoryMargin, centreY - height / 2, coverWidth, height});
  const double textLeft = kHistoryMargin + coverWidth + kHistoryMargin;
  // A cell too narrow for cover and margins would give a negative width, so it stops at 0.
  const double textWidth = std::max(0.0, bounds.width() - kHistoryTitleRight - textLeft);
  // The height of 1e6 stands for no limit, so the label reports the height its text needs at this
  // width.
  const double titleHeight = _titleLabel->sizeThatFits({textWidth, 1e6}).height;
  const double detailHeight = _detailLabel->sizeThatFits({textWidth, 1e6}).height;
  if (_titleCentred) {
    _titleLabel->setFrame(ui::Rect{textLeft, centreY - titleHeight / 2, textWidth, titleHeight});
  } else {
    // The title ends 6 points above the centre and the chapter line starts 6 below it, a gap of 12
    // however tall either one is.
    _titleLabel->setFrame(ui::Rect{textLeft, centreY - 6 - titleHeight, textWidth, titleHeight});
  }
  _detailLabel->setFrame(ui::Rect{textLeft, centreY + 6, textWidth, detailHeight});
  const foundation::Size button = _continueReadingBtn->sizeThatFits({60, 60});
  _continueReadingBtn->setFrame(
      ui::Rect{bounds.width() - 16 - button.width, centreY - 2 - button.height / 2, button.width, button.height});
  const foundation::Size mark = _editImageView->sizeThatFits({40, 40});
  _editImageView->setFrame(ui::Rect{bounds.width() - 20 - mark.width, centreY - mark.height / 2, mark.width, mark.height});
}

void ComicHistoryCell::setRow(long row) {
  _continueReadingBtn->setAccessibilityIdentifier("continueReading." + std::to_string(row));
}

void ComicHistoryCell::setKpDataModel(const std::shared_ptr<BookCaseItem>& model, const ui::IndexPath& indexPath) {
  // Set both ways on each call, because a reused cell may come from row 0 with its line hidden.
  _lineView->setHidden(indexPath.row == 0);
  setRow(indexPath.row);
  setKpDataModel(model);
}

// A null model is stored but the old texts and cover stay on show; rowBookId then returns an empty
// string.
void ComicHistoryCell::setKpDataModel(const std::shared_ptr<BookCaseItem>& model) {
  _kpDataModel = model;
  if (!model) return;
  fillRow(model->thumb, "icon_cover", model->title, model->chapter_title, "看到" + model->chapter_title,
          model->editState);
}

void ComicHistoryCell::fillRow(const std::string& cover, const char* placeholder, const std::string& title,
                               const std::string& chapterTitle, const std::string& chapterText, unsigned editState) {
  // The same height and width rule as in layoutSubviews, so the size passed with the image matches
  // the frame it is shown in.
  const double height = coverHeight();
  UIImageViewWebImageClip::setImageWithURLStr(*_thumbImageView, cover, graphics::Image::named(placeholder), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              foundation::Size{coverWidthForHeight(height), height});
  _titleLabel->setText(title);
  _detailLabel->setText(chapterText);
  // A chapter title of exactly "0" hides the chapter line and lets the title take the middle of
  // the row.
  _titleCentred = chapterTitle == "0";
  _detailLabel->setHidden(_titleCentred);
  // State 2 shows the selected mark, 1 the unselected one, and 0 brings the button back. Other
  // values leave both views as the cell's last use set them.
  if (editState == 1 || editState == 2) {
    _continueReadingBtn->setHidden(true);
    _editImageView->setHidden(false);
    _editImageView->setImage(graphics::Image::named(editState == 2 ? "downloadSelected_03" : "downloadUnSelected_03"));
  } else if (editState == 0) {
    _continueReadingBtn->setHidden(false);
    _editImageView->setHidden(true);
  }
  setNeedsLayout();
}

std::string ComicHistoryCell::rowBookId() const { return _kpDataModel ? _kpDataModel->bid : std::string(); }

void ComicHistoryCell::continueReadingBtnClick() {
  if (auto delegate = _delegate.lock()) delegate->didContinueReadingBtnClick(rowBookId());
}
