// The row of the first-generation comment lists (comic and chapter): avatar
// with level frame, author badge, pinned mark, name, level and title badges,
// date, the text with faces in a grey bubble with the praise and reply
// counts, and a "删除" (own comment) or "举报" button. Every build makes the
// views anew in the cell's content view; only the text layouts are cached.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Button;
class View;
}  // namespace ui

class FacingViewBaseCell;
class TMCommentModel;

class KPCommentListRow {
 public:
  static constexpr long kDeleteTag = 1;
  static constexpr long kReportTag = 0;

  // The width the comment texts are laid out at: the screen width less 95.
  static double textWidth();
  // The text height at textWidth() plus 90.
  static double rowHeight(const TMCommentModel& model);

  struct Actions {
    std::function<void(ui::Button&)> praise;
    std::function<void(ui::Button&)> deleteOrReport;
  };
  // Fills the cell for the model at row; ownUserid is the screen's user id
  // ("0" logged out). Sets a missing top_index to "0".
  static void build(FacingViewBaseCell& cell, TMCommentModel& model, long row, const std::string& ownUserid,
                    const Actions& actions);
  // Shows the praise state: selected when praised, title the count.
  static void showPraise(ui::Button& button, bool praised, const std::string& support);
};
