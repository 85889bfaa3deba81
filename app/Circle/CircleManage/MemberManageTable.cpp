/*
 * Collects what the member pages share: the grouped table, section headers, text measuring, name
 * shortening and the way to a person's home page. The table is bound to the data source and
 * delegate it is given, and the navigation helpers act on the screen passed in. Measuring happens
 * apart from the cells, so its font size and width have to match those of the row that shows the
 * text.
 */
#include "app/Circle/CircleManage/MemberManageTable.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Routes/AppScreens.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

constexpr std::size_t kCardNameLength = 6;

}  // namespace

std::shared_ptr<ui::TableView> MemberManageTable::create(const std::shared_ptr<ui::TableViewDataSource>& dataSource,
                                                         const std::shared_ptr<ui::TableViewDelegate>& delegate) {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  auto table = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::grouped);
  table->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  // The rows draw their own separator view, so the table's built-in one is turned off.
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setDataSource(dataSource);
  table->setDelegate(delegate);
  return table;
}

std::shared_ptr<ui::View> MemberManageTable::sectionHeader(const std::string& title) {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto header = ui::View::create({0, 0, width, kHeaderHeight});
  header->setBackgroundColor(graphics::Color::whiteColor());
  auto label = ui::Label::create({12, 6, width - 24, kHeaderHeight});
  label->setFont(graphics::Font::systemFont(12));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  label->setText(title);
  header->addSubview(label);
  return header;
}

double MemberManageTable::introductionRowHeight(const std::string& introduction) {
  // Font size 13 and the width less 24 repeat the title row's label settings; if they drift apart,
  // text gets cut or leaves a gap. A text measured 40 high gives a row of 60, and an empty one
  // gives 20.
  return textHeight(introduction, 13, ui::Screen::mainScreen().bounds().width() - 24) + 20;
}

double MemberManageTable::textHeight(const std::string& text, double fontSize, double width) {
  if (text.empty()) return 0;
  // A throwaway label wraps the text as a real one would; zero lines means no limit, so the height
  // covers the whole text.
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setNumberOfLines(0);
  label->setText(text);
  return label->sizeThatFits({width, 0}).height;
}

std::string MemberManageTable::cardName(const std::string& nickname) {
  // Length counts UTF-16 units, so an emoji can take two or more. "abcde" comes back unchanged,
  // while "abcdefgh" becomes "abcdef…".
  if (foundation::text::utf16Length(nickname) < kCardNameLength) return nickname;
  return foundation::text::prefix(nickname, kCardNameLength) + "…";
}

void MemberManageTable::tryPushToPersonalHomePage(const std::string& userid, ui::ViewController& from) {
  // An id whose number is zero or negative, such as "0", names no user: a message is shown on the
  // current screen and nothing is pushed.
  if (foundation::integerValue(foundation::Value(userid)) <= 0) {
    UIViewControllerKP_helper::showMessage(from, "该用户不存在");
    return;
  }
  pushPersonalHomePage(userid, from);
}

void MemberManageTable::pushPersonalHomePage(const std::string& userid, ui::ViewController& from) {
  auto screen = AppScreens::shared().personalHomePage(userid);
  auto navigation = from.navigationController();
  // Without a screen for this id, or when the starting screen is in no navigation controller, the
  // call quietly does nothing. The id is not checked here, unlike in tryPushToPersonalHomePage.
  if (screen && navigation) navigation->pushViewController(screen, true);
}
