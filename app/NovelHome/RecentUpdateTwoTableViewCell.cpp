/*
 * Shows a compact table row whose label frames depend on the texts. The factory creates the views
 * without useful frames, and setModel then measures the mark and the title and places the rest
 * around them. A row is therefore not laid out until setModel has run, and it is laid out afresh
 * on each call.
 */
#include "app/NovelHome/RecentUpdateTwoTableViewCell.h"

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Shared/BookLists/NVHomeModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

double recentTwoUnit() { return ui::Screen::mainScreen().bounds().width() / 720; }

}  // namespace

std::shared_ptr<RecentUpdateTwoTableViewCell> RecentUpdateTwoTableViewCell::create(ui::TableViewCellStyle style,
                                                                                   std::string reuseIdentifier) {
  std::shared_ptr<RecentUpdateTwoTableViewCell> cell(new RecentUpdateTwoTableViewCell(style, std::move(reuseIdentifier)));
  cell->showUIHUD();
  return cell;
}

RecentUpdateTwoTableViewCell::RecentUpdateTwoTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

// The extra half point leaves room for the separator, which setModel places at 90 u, just below
// the content.
double RecentUpdateTwoTableViewCell::rowHeight() { return 90 * recentTwoUnit() + 0.5; }

foundation::Size RecentUpdateTwoTableViewCell::calculationWidthWithStr(const std::string& text, double fontSize) {
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(fontSize), {300, 3000});
}

bool RecentUpdateTwoTableViewCell::isBlankString(const std::optional<std::string>& text) {
  if (!text) return true;
  // Only spaces and tabs count as blank, so a lone line break is text. The null words are compared
  // with the untrimmed string, so "null" is blank but " null " is not.
  const auto first = text->find_first_not_of(" \t");
  if (first == std::string::npos) return true;
  return *text == "(null)" || *text == "null";
}

void RecentUpdateTwoTableViewCell::showUIHUD() {
  _showLB = ui::Label::create();
  _showLB->setTextColor(UIColorUtilitys::changeColorToRGB("fe5b2b"));
  _showLB->setFont(graphics::Font::systemFont(10));
  _showLB->setNumberOfLines(0);
  _bookNameLB = ui::Label::create();
  _bookNameLB->setTextColor(graphics::Color::black());
  _bookNameLB->setFont(graphics::Font::systemFont(13));
  _bookNameLB->setNumberOfLines(0);
  _descrptionLB = ui::Label::create();
  _descrptionLB->setTextColor(UIColorUtilitys::changeColorToRGB("686868"));
  _descrptionLB->setFont(graphics::Font::systemFont(11));
  _skipLB = ui::Label::create();
  _skipLB->setHidden(true);
  _skipLB->setTextColor(UIColorUtilitys::changeColorToRGB("a8b8fe"));
  _skipLB->setFont(graphics::Font::systemFont(10));
  _skipLB->setTextAlignment(graphics::TextAlignment::center);
  _skipLB->setClipsToBounds(true);
  _skipLB->layer()->setCornerRadius(1);
  _skipLB->layer()->setBorderWidth(1);
  _skipLB->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("a8b8fe"));
  // Created with no size, because setModel gives the line its frame.
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{_showLB, _bookNameLB, _descrptionLB,
                                                                            _skipLB, _lineView}) {
    contentView()->addSubview(view);
  }
}

void RecentUpdateTwoTableViewCell::setModel(const std::shared_ptr<NVHomeModel>& model) {
  // A null argument leaves the stored model in place but still clears the title and description,
  // through the empty model below.
  if (model) _model = model;
  const NVHomeModel empty;
  const NVHomeModel& shown = model ? *model : empty;
  const double width = ui::Screen::mainScreen().bounds().width();
  const double u = recentTwoUnit();

  const std::string mark = "【" + (isBlankString(shown.show_label) ? std::string("小说") : shown.show_label) + "】";
  _showLB->setText(mark);
  // The frame is measured with size 10, the same size as the label's font; the two have to change
  // together or the mark is cut off or padded.
  _showLB->setFrame({{7, 10}, calculationWidthWithStr(mark, 10)});

  // On a 360-point screen u is 0.5, so the title and the description both start at 60.
  const double titleLeft = 60 * u + 30;
  _bookNameLB->setText(shown.title);
  _bookNameLB->setFrame({titleLeft, 5, calculationWidthWithStr(shown.title, 13).width, 15});

  _descrptionLB->setText(shown.descriptionStr);
  _descrptionLB->setFrame({titleLeft, _bookNameLB->frame().maxY() + 3, width - titleLeft - 10, 15});

  // The tag follows the measured title at a distance of 30 u. Both branches set the hidden flag,
  // since a reused row may still carry the state of another book.
  if (!isBlankString(shown.show_str)) {
    _skipLB->setHidden(false);
    _skipLB->setText(shown.show_str);
    _skipLB->setFrame({_bookNameLB->frame().maxX() + 30 * u, 11 * u, 115 * u, 32 * u});
  } else {
    _skipLB->setHidden(true);
  }
  // One physical pixel high: at a screen scale of 2 this is 0.5 points, which just fills the extra
  // strip in rowHeight().
  _lineView->setFrame({0, 90 * u, width, 1 / ui::Screen::mainScreen().scale()});
}
