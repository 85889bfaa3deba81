/*
 * Fills a settings row whose right side shows a text, an avatar or a few small pictures. create()
 * builds the subviews once; setAttr then chooses among them by the value's JSON type and, for
 * arrays, by the row number. It resets visibility through showOnly before showing a value, so a
 * reused cell drops what it showed before. layoutSubviews places hidden views as well as visible
 * ones, so a change of content needs no new layout.
 */
#include "app/My/UserSet/UserSetCell.h"

#include <utility>

#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

bool userSetCellEndsWith(const std::string& text, const char* tail) {
  const std::string userSetCellSuffix(tail);
  // The size test must come first, or the subtraction would wrap round for a text shorter than the
  // tail. For "a.jpg" and ".jpg" the comparison starts at 5 - 4 = 1. Case counts in the match.
  return text.size() >= userSetCellSuffix.size() && text.compare(text.size() - userSetCellSuffix.size(), userSetCellSuffix.size(), userSetCellSuffix) == 0;
}

}  // namespace

// The setters and layoutSubviews use the views that instance() makes without a null check, so
// cells have to come from here.
std::shared_ptr<UserSetCell> UserSetCell::create(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
  std::shared_ptr<UserSetCell> cell(new UserSetCell(style, reuseIdentifier));
  cell->instance();
  return cell;
}

UserSetCell::UserSetCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void UserSetCell::instance() {
  const auto content = contentView();
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(14));
  _titleLabel->setTextColor(graphics::Color::hex(0x4e4e4e));
  content->addSubview(_titleLabel);
  _detailLabel = ui::Label::create();
  _detailLabel->setFont(graphics::Font::systemFont(12));
  _detailLabel->setTextColor(graphics::Color::hex(0x757575));
  _detailLabel->setTextAlignment(graphics::TextAlignment::right);
  content->addSubview(_detailLabel);
  _headImageView = ui::ImageView::create();
  _headImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _headImageView->setClipsToBounds(true);
  content->addSubview(_headImageView);
  for (auto& attribute : _attrImageViews) {
    attribute = ui::ImageView::create();
    attribute->setContentMode(ui::ContentMode::scaleAspectFit);
    attribute->setClipsToBounds(true);
    content->addSubview(attribute);
  }
  _accessoryImageView = ui::ImageView::create(graphics::Image::named("icon_arrow_yellow"));
  _accessoryImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  content->addSubview(_accessoryImageView);
  // Position and width are provisional; layoutSubviews replaces them and keeps only the height
  // given here.
  _line = UIViewLineView::createLineViewWithXYWidth(0, 0, ui::Screen::mainScreen().bounds().width());
  content->addSubview(_line);
}

void UserSetCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const auto bounds = contentView()->bounds();
  const double width = bounds.width();
  const double middle = bounds.height() / 2;
  _titleLabel->setFrame({20, 0, width / 2, bounds.height()});
  const double arrowLeft = width - 15 - 10;
  _accessoryImageView->setFrame({arrowLeft, middle - 8.5, 10, 17});
  // With a width of 320 the arrow starts at 295, and the text is 150 wide, from 140 to 290, which
  // leaves a gap of 5 before the arrow.
  _detailLabel->setFrame({arrowLeft - 5 - (width / 2 - 10), 0, width / 2 - 10, bounds.height()});
  _headImageView->setFrame({width - 28 - 37, middle - 18.5, 37, 37});
  // The pictures run from right to left, 5 apart. At a width of 320 the first spans 259 to 290 and
  // the second 223 to 254, so the first entry of a list stands rightmost.
  double right = arrowLeft - 5;
  for (const auto& attribute : _attrImageViews) {
    attribute->setFrame({right - 31, middle - 15.5, 31, 31});
    right -= 31 + 5;
  }
  const double pixel = _line->frame().size.height;
  _line->setFrame({0, bounds.height() - pixel, width, pixel});
}

void UserSetCell::setCellTitle(const std::string& title) { _titleLabel->setText(title); }

// The flag is stored as well as applied, because showOnly works out the arrow anew for each value.
// Call this before setAttr: an avatar hides the arrow whatever the flag says, and a later call
// with true would show it again.
void UserSetCell::setArrowAllowed(bool allowed) {
  _arrowAllowed = allowed;
  _accessoryImageView->setHidden(!allowed);
}

// The small pictures are hidden on each call, so a caller that wants them has to unhide them
// afterwards.
void UserSetCell::showOnly(bool detail, bool head) {
  _detailLabel->setHidden(!detail);
  _headImageView->setHidden(!head);
  for (const auto& attribute : _attrImageViews) attribute->setHidden(true);
  _accessoryImageView->setHidden(!_arrowAllowed || head);
}

void UserSetCell::setAttr(const foundation::Value& attr, const ui::IndexPath& indexPath) {
  _attr = attr;
  if (attr.is_string() || attr.is_null() || attr.is_number()) {
    const std::string text = foundation::stringValue(attr);
    // Only the ending tells an avatar from plain text among the scalar values.
    if (userSetCellEndsWith(text, ".jpg") || userSetCellEndsWith(text, ".png")) {
      showOnly(false, true);
      UIImageViewWebImageClip::setImageWithURLStr(*_headImageView, text, graphics::Image::named("icon_mine_avatar"),
                                                  18.5, 0, std::nullopt, {37, 37});
    } else {
      showOnly(true, false);
      _detailLabel->setText(text);
    }
    return;
  }
  if (attr.is_object()) {
    showOnly(false, false);
    _attrImageViews[0]->setHidden(false);
    const std::string sexID = foundation::stringValue(attr, "label_id");
    // The second showOnly call also hides the picture view that was just revealed. With an id of 1
    // the picture would be "xingbie_1".
    if (sexID.empty()) {
      // A sex never chosen reads as the region does.
      showOnly(true, false);
      _detailLabel->setText("未设置");
      return;
    }
    _attrImageViews[0]->setImage(graphics::Image::named("xingbie_" + sexID));
    return;
  }
  if (!attr.is_array()) return;
  // Row 2 holds the region: two names are joined by a space, and a single entry shows alone. An
  // empty array sets an empty text, since a reused cell may still hold an old one.
  if (indexPath.row == 2) {
    showOnly(true, false);
    if (attr.size() >= 2) {
      _detailLabel->setText(foundation::stringValue(attr[0], "class_name") + " " +
                            foundation::stringValue(attr[1], "class_name"));
    } else {
      _detailLabel->setText(attr.empty() ? "" : foundation::stringValue(attr[0], "class_name"));
    }
    return;
  }
  showOnly(false, false);
  // The loop stops at the shorter of list and views: surplus entries are not shown, and unused
  // views stay hidden from the call above.
  for (std::size_t index = 0; index < attr.size() && index < _attrImageViews.size(); ++index) {
    _attrImageViews[index]->setHidden(false);
    _attrImageViews[index]->setImage(imageWithIndexPath(indexPath, foundation::stringValue(attr[index], "label_id")));
  }
}

// The row number selects the prefix, so row 5 with label id 3 gives "pianhao_3", and a row not
// listed gives a null image. If the rows of the table are reordered, these cases and the row 2
// test in setAttr must follow.
std::shared_ptr<const graphics::Image> UserSetCell::imageWithIndexPath(const ui::IndexPath& indexPath,
                                                                       const std::string& labelID) {
  switch (indexPath.row) {
    case 4:
      return graphics::Image::named("shuxing_" + labelID);
    case 5:
      return graphics::Image::named("pianhao_" + labelID);
    case 6:
      return graphics::Image::named("aihao_" + labelID);
    default:
      return nullptr;
  }
}
