/*
 * Serves as its own data source and delegate for a list of novels, with an optional topic header
 * of picture and text above the first section. Row callbacks read the model array, and a tap
 * passes the chosen model's id and basic info on to open the detail page. The header works in two
 * steps that share a stored height: the height callback measures the topic and saves the result,
 * and the view callback lays out its subviews from that saved number. The height must therefore be
 * asked for before the header view is built.
 */
#include "app/NovelHome/NVListTableView.h"

#include <limits>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/Shared/BookLists/NVDetailOpening.h"
#include "app/Shared/BookLists/NVListCell.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"

using foundation::Value;

namespace {

double listTableWidth() { return ui::Screen::mainScreen().bounds().width(); }
double listTableUnit() { return listTableWidth() / 720; }

// The font and the 20 points taken off the width match the label built in getSectionHeaderView;
// change one without the other and the text no longer fits its measured height.
double topicTextHeight(const std::string& text) {
  const auto size = graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(14),
                                                        {listTableWidth() - 20, graphics::TextMeasure::kUnbounded});
  return size.height;
}

}  // namespace

// Wiring happens here and not in the constructor because a weak_ptr to the table can only be made
// once a shared_ptr owns it. Passing weak pointers also keeps the table from owning itself.
std::shared_ptr<NVListTableView> NVListTableView::create(const foundation::Rect& frame, ui::TableViewStyle style) {
  std::shared_ptr<NVListTableView> table(new NVListTableView(frame, style));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(table));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(table));
  return table;
}

NVListTableView::NVListTableView(const foundation::Rect& frame, ui::TableViewStyle style)
    : ui::TableView(frame, style) {
  setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
}

// Besides counting, this reveals the refresh footer once there are rows and draws separators only
// for a filled list. An empty list leaves the footer as it was.
long NVListTableView::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  const auto count = static_cast<long>(_dataArray.size());
  if (count > 0) {
    if (auto footer = refreshFooter()) footer->setFooterHidden(false);
  }
  setSeparatorStyle(count > 0 ? ui::TableViewCellSeparatorStyle::singleLine : ui::TableViewCellSeparatorStyle::none);
  setSeparatorColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  return count;
}

std::shared_ptr<ui::TableViewCell> NVListTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<NVListCell>(tableView.dequeueReusableCell(NVListCell::kReuseIdentifier));
  if (!cell) cell = NVListCell::create(ui::TableViewCellStyle::defaultStyle, NVListCell::kReuseIdentifier);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the end of the array, or a null entry, gives the cell a null model, so a reused
  // cell does not keep its earlier book.
  cell->setListModel(row < _dataArray.size() ? _dataArray[row] : nullptr);
  return cell;
}

double NVListTableView::heightForRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& /*indexPath*/) {
  return NVListCell::rowHeight();
}

// Yields 0 unless the topic has both keys with non-null values. An empty thumb counts as present
// but adds no picture: at 360 points wide, text 34 high gives 34 without a picture and 34 + 150 =
// 184 with one.
double NVListTableView::getSectionHeaderHeightWithDic(const Value& topic) {
  const Value* thumb = topic.is_object() ? foundation::find(topic, "thumb") : nullptr;
  if (!thumb || thumb->is_null()) return 0;
  const Value* description = foundation::find(topic, "description");
  if (!description || description->is_null()) return 0;
  const double textHeight = topicTextHeight(foundation::stringValue(*description));
  return foundation::stringValue(*thumb).empty() ? textHeight : textHeight + 300 * listTableUnit();
}

double NVListTableView::heightForHeaderInSection(ui::TableView& /*tableView*/, long section) {
  if (section != 0 || !_isSectionHeader) return 0.1;
  // Saved for getSectionHeaderView, which does not measure again.
  _headerHeight = getSectionHeaderHeightWithDic(_zhuantiDic);
  return _headerHeight;
}

double NVListTableView::heightForFooterInSection(ui::TableView& /*tableView*/, long /*section*/) {
  // For a double, min() is the smallest positive normal value, not a negative one, so the height
  // stays above zero yet takes no visible space.
  return std::numeric_limits<double>::min();
}

std::shared_ptr<ui::View> NVListTableView::viewForHeaderInSection(ui::TableView& /*tableView*/, long section) {
  return getSectionHeaderView(section);
}

std::shared_ptr<ui::View> NVListTableView::getSectionHeaderView(long section) {
  if (!_isSectionHeader) return nullptr;
  const double width = listTableWidth();
  const double height = _headerHeight;
  auto header = ui::View::create({0, 0, width, height});
  header->setBackgroundColor(graphics::Color::clear());
  header->setAccessibilityIdentifier("nvTopicHeader");
  // A zero height means the topic lacked a thumb or description, so no picture is loaded for it.
  if (section == 0 && height > 0) {
    const std::string thumb = foundation::stringValue(_zhuantiDic, "thumb");
    const std::string description = foundation::stringValue(_zhuantiDic, "description");
    const double pictureHeight = 300 * listTableUnit();
    auto makePicture = [&](const ui::Rect& frame) {
      auto picture = ui::ImageView::create(frame);
      picture->setContentMode(ui::ContentMode::scaleAspectFill);
      // Aspect fill can draw beyond the frame, and clipping keeps the picture off the text below.
      picture->setClipsToBounds(true);
      picture->setAccessibilityIdentifier("nvTopicPicture");
      net::ImageViewLoader::setImageWithURL(picture, thumb, graphics::Image::named("icon_plaza_new_oneimage"));
      header->addSubview(picture);
    };
    auto makeLabel = [&](const ui::Rect& frame) {
      auto label = ui::Label::create(frame);
      label->setFont(graphics::Font::systemFont(14));
      label->setTextColor(graphics::Color::black());
      label->setTextAlignment(graphics::TextAlignment::left);
      label->setNumberOfLines(0);
      label->setText(description);
      header->addSubview(label);
    };
    if (!thumb.empty() && !description.empty()) {
      makePicture({0, 0, width, pictureHeight});
      // Taking the picture off the total leaves just the measured text height, 184 - 150 = 34 in
      // the example above.
      makeLabel({10, pictureHeight, width - 20, height - pictureHeight});
    } else if (!thumb.empty()) {
      makePicture({0, 0, width, height});
    } else if (!description.empty()) {
      makeLabel({10, 0, width - 20, height});
    }
  }
  header->addSubview(UIViewLineView::createLineViewWithXYWidth(0, height, width));
  return header;
}

void NVListTableView::didSelectRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A negative row becomes a huge unsigned number in the cast, so this one comparison rejects it
  // as well.
  if (row >= _dataArray.size() || !_dataArray[row]) return;
  const NVListModel& model = *_dataArray[row];
  NVDetailOpening::pushDetail(model.bookid.value_or(""), model.basicInfoDic(), UIViewViewController::getVC(*this));
}
