// What the member-management page and the circle profile page share: their
// grouped table, the section headers, the measured introduction, the name
// a confirmation card shows, and opening a member's home page.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Forward.h"

namespace ui {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace ui

class MemberManageTable {
 public:
  static constexpr double kHeaderHeight = 25;
  static constexpr double kPersonRowHeight = 54;
  static constexpr double kNameRowHeight = 35;
  static constexpr double kThinSpacing = 0.01;
  static constexpr double kSectionSpacing = 10;

  // At the top left, the screen's width and its height less 64; grouped,
  // "eeeeee", no separators.
  static std::shared_ptr<ui::TableView> create(const std::shared_ptr<ui::TableViewDataSource>& dataSource,
                                               const std::shared_ptr<ui::TableViewDelegate>& delegate);
  // A white header 25 high with the title in grey.
  static std::shared_ptr<ui::View> sectionHeader(const std::string& title);
  // The introduction row: the text's height at font 13 across the screen
  // less 24, plus 20.
  static double introductionRowHeight(const std::string& introduction);
  // The height of text at a system font size laid out in width.
  static double textHeight(const std::string& text, double fontSize, double width);
  // A name of six or more UTF-16 units becomes its first six and "…".
  static std::string cardName(const std::string& nickname);
  // Pushes the user's home page; an id of 0 or less shows "该用户不存在".
  static void tryPushToPersonalHomePage(const std::string& userid, ui::ViewController& from);
  // Pushes the user's home page without asking.
  static void pushPersonalHomePage(const std::string& userid, ui::ViewController& from);
};
