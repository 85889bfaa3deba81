/*
 * Shows a fixed list of contact lines in a table, with a version footer and a logo below them.
 * contacts() supplies label and value pairs, viewDidLoad joins each pair into one string in
 * _dataSource, and cellForRowAtIndexPath splits it again by length to colour the two parts. A tap
 * goes through contactPage, which builds a titled web page for the rows that have one. Row numbers
 * tie these methods together.
 */
#include "app/My/ConnectUsTableViewcController.h"

#include "app/My/MyScreenPush.h"
#include "app/Routes/AppScreens.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr const char* kConnectCellIdentifier = "areaCellID";
constexpr double kConnectRowHeight = 50;
constexpr long kConnectTextTag = 1;

}  // namespace

// The constructor is protected, which rules out std::make_shared; hence the plain new.
std::shared_ptr<ConnectUsTableViewcController> ConnectUsTableViewcController::create() {
  return std::shared_ptr<ConnectUsTableViewcController>(new ConnectUsTableViewcController());
}

// The order is fixed by other code: contactPage and didSelectRowAtIndexPath take rows 0 and 1 as
// web pages, and cellForRowAtIndexPath takes rows 2 and 4 as having the longer labels. Moving or
// adding a row means changing them too.
std::vector<std::pair<std::string, std::string>> ConnectUsTableViewcController::contacts() {
  return {{"作者投稿：", kAuthorSite},
          {"微博主页：", kWeiboName},
          {"微信公众号：", kWechatName},
          {"商务合作：", kBusinessMail},
          {"官方交流群：", kGroupNumber}};
}

std::shared_ptr<ui::ViewController> ConnectUsTableViewcController::contactPage(long row) {
  if (row != 0 && row != 1) return nullptr;
  auto page = AppScreens::shared().webPage(row == 0 ? kAuthorSite : kWeiboPage);
  // The page comes from the screen registry and may be null, in which case null is passed on to
  // the caller.
  if (page) page->setTitle(row == 0 ? kAuthorSiteTitle : kWeiboPageTitle);
  return page;
}

void ConnectUsTableViewcController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // Emptied first so that a second load would not double the rows.
  _dataSource.clear();
  for (const auto& [label, value] : contacts()) _dataSource.push_back(label + value);
  setATitleView("关于我们");
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 64}, ui::TableViewStyle::plain);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setBounces(false);
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setAccessibilityIdentifier("connect.table");
  auto footer = ui::Label::create({0, 0, screen.width, 60});
  footer->setFont(graphics::Font::systemFont(15));
  footer->setTextColor(changeColorToRGB("5e5e5e"));
  footer->setTextAlignment(graphics::TextAlignment::center);
  footer->setText("Brimel漫画iOS版 " + foundation::Device::current().bundleShortVersion());
  _tableView->setTableFooterView(footer);
  // Placed from the table's bottom edge: 60 is the footer's height and 22.5 half the logo's. On a
  // 375 by 667 screen the table is 603 high and the logo lies at x 115, from y 520.5 to 565.5,
  // well below the rows, which end at 250, and the footer, which ends at 310.
  auto logo = ui::ImageView::create(ui::Rect{(screen.width - 145) / 2, screen.height - 64 - 60 - 22.5, 145, 45});
  logo->setImage(graphics::Image::named("icon_logol"));
  logo->setAccessibilityIdentifier("connect.logo");
  // A subview of the table and not of the screen's view, so it moves with the table's content.
  _tableView->addSubview(logo);
  // Cast down to this class so that the pointer converts to both table interfaces. The table gets
  // weak pointers, since the controller owns the table.
  auto self = std::static_pointer_cast<ConnectUsTableViewcController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
}

long ConnectUsTableViewcController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataSource.size());
}

std::shared_ptr<ui::TableViewCell> ConnectUsTableViewcController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                        const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kConnectCellIdentifier);
  // Label and separator are built once per cell; a reused cell already has them and gets only new
  // text below.
  if (!cell) {
    cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, kConnectCellIdentifier);
    cell->setBackgroundColor(graphics::Color::clear());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
    const double width = ui::Screen::mainScreen().bounds().width();
    auto label = ui::Label::create({15, 0, width - 30, kConnectRowHeight});
    label->setTag(kConnectTextTag);
    cell->contentView()->addSubview(label);
    auto line = ui::View::create({10, kConnectRowHeight - 1, width - 20, 1});
    line->setBackgroundColor(changeColorToRGB("d2d2d2"));
    cell->contentView()->addSubview(line);
  }
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The tag is the only link to the label made when the cell was built, so the two uses of
  // kConnectTextTag must agree.
  auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kConnectTextTag));
  if (!label || row >= _dataSource.size()) return cell;
  const std::string& text = _dataSource[row];
  // The label part, through the full-width colon, is darker.
  const std::size_t labelLength = (row == 2 || row == 4) ? 6 : 5;
  // The length counts characters: "微信公众号：" and "官方交流群：" have 6, the other labels 5. A wrong count
  // would colour part of the value or leave the colon grey.
  const std::string head = foundation::text::prefix(text, labelLength);
  const auto base = graphics::TextAttributes().withFont(graphics::Font::systemFont(15)).withForegroundColor(graphics::Color::white(0.5));
  graphics::AttributedString attributed(head, base.withForegroundColor(changeColorToRGB(labelLength == 6 ? "3e3e3e" : "4e4e4e")));
  // Here head.size() is in bytes, as substr needs. For row 0 the 5 characters take 15 bytes, and
  // the value starts at byte 15.
  attributed.append(graphics::AttributedString(text.substr(head.size()), base));
  label->setAttributedText(attributed);
  cell->setAccessibilityIdentifier("connect.row." + std::to_string(indexPath.row));
  return cell;
}

double ConnectUsTableViewcController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kConnectRowHeight; }

void ConnectUsTableViewcController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The other rows stop here, so push isn't handed the null page that contactPage returns for
  // them.
  if (indexPath.row == 0 || indexPath.row == 1) MyScreenPush::push(*this, contactPage(indexPath.row));
}
