/*
 * Supplies the rows of the settings list, where the position of a row decides which controls it
 * shows. cellWithTable takes a pooled or new cell and sets visibility, selection and identifiers
 * for its index path. setDict then fills in the values and reads that visibility to choose between
 * detail text and switch, so it has to run after cellWithTable. A change of the switch goes to the
 * weakly held delegate together with the index path stored last.
 */
#include "app/My/Setting/AppSetCell.h"

#include <utility>

#include "app/General/Categorys/UIViewLineView.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

namespace {

const graphics::Color kAppSetCellTextColor = graphics::Color::hex(0x4e4e4e);
constexpr double kAppSetCellSwitchScale = 0.75;

}  // namespace

std::shared_ptr<AppSetCell> AppSetCell::cellWithTable(ui::TableView& table, const ui::IndexPath& indexPath,
                                                      ui::TableViewCellStyle style,
                                                      const std::string& reuseIdentifier) {
  auto cell = std::dynamic_pointer_cast<AppSetCell>(table.dequeueReusableCell(reuseIdentifier));
  if (!cell) {
    cell.reset(new AppSetCell(style, reuseIdentifier));
    // Called after the shared pointer owns the cell, because instance uses shared_from_this, which
    // does not work inside the constructor.
    cell->instance();
    cell->setBackgroundColor(graphics::Color::clear());
  }
  // Updated on reuse too; otherwise the switch would report the position the cell had before.
  cell->_indexPath = indexPath;
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const bool firstSection = indexPath.section == 0;
  const bool readingSection = indexPath.section == 1;
  // Each branch sets both hidden flags, since a pooled cell still carries those of its former row.
  if (firstSection) {
    cell->_mySwitch->setHidden(false);
    cell->_detailLabel->setHidden(true);
  } else if (readingSection) {
    // In section 1, row 0 shows the title alone, row 1 adds the switch, and rows from 2 on show
    // the detail text and can be selected.
    if (indexPath.row <= 1) {
      cell->_mySwitch->setHidden(indexPath.row == 0);
      cell->_detailLabel->setHidden(true);
    } else {
      cell->_mySwitch->setHidden(true);
      cell->_detailLabel->setHidden(false);
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::defaultStyle);
    }
  } else {
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::defaultStyle);
    // From section 2 on there is no switch, and only row 2 shows the detail text.
    const bool cacheRow = indexPath.row == 2;
    cell->_detailLabel->setHidden(!cacheRow);
    cell->_mySwitch->setHidden(true);
  }
  // Section 1, row 1 gives "appset.1.1", and its switch "appset.1.1.switch".
  const std::string identifier = "appset." + std::to_string(indexPath.section) + "." + std::to_string(indexPath.row);
  cell->setAccessibilityIdentifier(identifier);
  cell->_mySwitch->setAccessibilityIdentifier(identifier + ".switch");
  return cell;
}

AppSetCell::AppSetCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void AppSetCell::instance() {
  const auto content = contentView();
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(14));
  _titleLabel->setTextColor(kAppSetCellTextColor);
  content->addSubview(_titleLabel);
  _mySwitch = ui::Switch::create();
  _mySwitch->setOnTintColor(graphics::Color::hex(0xffc107));
  // The cell owns the switch and the switch owns this handler, so a strong pointer here would form
  // a cycle and the cell would never be freed.
  _mySwitch->onValueChanged = [weak = std::weak_ptr<AppSetCell>(std::static_pointer_cast<AppSetCell>(shared_from_this()))](
                                  ui::Control&) {
    auto self = weak.lock();
    if (!self) return;
    if (auto delegate = self->_delegate.lock()) delegate->switchButtonClick(*self->_mySwitch, self->_indexPath);
  };
  content->addSubview(_mySwitch);
  _detailLabel = ui::Label::create();
  _detailLabel->setFont(graphics::Font::systemFont(12));
  _detailLabel->setTextColor(kAppSetCellTextColor);
  _detailLabel->setTextAlignment(graphics::TextAlignment::right);
  content->addSubview(_detailLabel);
  _line = UIViewLineView::createLineViewWithXYWidth(0, 0, ui::Screen::mainScreen().bounds().width());
  content->addSubview(_line);
}

// Places the parts by fractions of the screen width. With screen and content both 360 wide, the
// title runs from 20 to 295, the switch ends at 350, and the detail text runs from 295 to 342.5.
void AppSetCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  const auto bounds = contentView()->bounds();
  const double height = bounds.height();
  const double titleLeft = screenWidth / 18;
  const double titleWidth = screenWidth * 55 / 72;
  _titleLabel->setFrame({titleLeft, 0, titleWidth, height});
  // The switch keeps its own size and is drawn at three quarters of it,
  // its right edge switchRight.
  const ui::Size switchSize = _mySwitch->sizeThatFits({0, 0});
  const double switchRight = bounds.width() - screenWidth / 36;
  // Half the scaled width back from the right edge: a switch 51 wide is drawn 38.25 wide, so with
  // the edge at 350 its centre lies at 330.875.
  const double centreX = switchRight - switchSize.width * kAppSetCellSwitchScale / 2;
  // The frame is set without a transform, so a repeated layout does not measure against a switch
  // that is already scaled.
  _mySwitch->setTransform(ui::AffineTransform::identity());
  _mySwitch->setFrame({centreX - switchSize.width / 2, (height - switchSize.height) / 2, switchSize.width, switchSize.height});
  _mySwitch->setTransform(ui::AffineTransform::scale(kAppSetCellSwitchScale, kAppSetCellSwitchScale));
  const double detailRight = switchRight - screenWidth / 36 * 0.75;
  const double detailLeft = titleLeft + titleWidth;
  // The maximum keeps the width from going negative when the content is too narrow for a detail
  // text.
  _detailLabel->setFrame({detailLeft, 0, std::max(0.0, detailRight - detailLeft), height});
  const double pixel = _line->frame().size.height;
  _line->setFrame({0, height - pixel, screenWidth, pixel});
}

void AppSetCell::setDict(const foundation::Value& dict) {
  _titleLabel->setText(foundation::stringValue(dict, "title"));
  // A record without options changes the title alone.
  if (!foundation::hasKey(dict, "options")) return;
  const std::string options = foundation::stringValue(dict, "options");
  // Visible detail text marks a row with a picture quality choice. An option other than "0", "1"
  // or "2" leaves the label's text as it was.
  if (_mySwitch->isHidden() && !_detailLabel->isHidden()) {
    if (options == "0") _detailLabel->setText("高清");
    if (options == "1") _detailLabel->setText("普通");
    if (options == "2") _detailLabel->setText("流畅");
  } else {
    // Any non-zero number turns the switch on. Rows that show neither control also come here,
    // where the change stays invisible.
    _mySwitch->setOn(foundation::intValue(dict, "options") != 0);
  }
}
