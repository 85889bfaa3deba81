// The daily-task block of the hit list and of the rank detail: the title
// "每日任务", a slogan, and three rows (sign in once, comment twice, post
// twice), each an icon, a progress track of dots joined by a solid reached
// stretch and a dashed open one, and a count such as "1/2".
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class LineDashView;
class ZYButton;

namespace ui {
class Label;
class Layer;
class ShapeLayer;
}  // namespace ui

class PlazaDailyTaskView : public ui::View {
 public:
  // How far a row's task is: not started, one of two steps, done.
  enum class Progress { open, half, done };

  struct Style {
    double width = 285;
    double height = 238;
    bool whiteCard = false;
    double countFontSize = 10;
  };

  // One task row, kept for reading back what it shows.
  struct Row {
    std::shared_ptr<ZYButton> button;
    std::shared_ptr<ui::Label> countLabel;
    std::shared_ptr<ui::ShapeLayer> startDot;
    std::shared_ptr<ui::ShapeLayer> middleDot;  // the two-step rows only
    std::shared_ptr<ui::ShapeLayer> endDot;
    std::shared_ptr<ui::ShapeLayer> solidLine;  // none when nothing is reached
    std::shared_ptr<LineDashView> dashedLine;   // none when the task is done
    Progress progress = Progress::open;
  };

  static constexpr const char* kReachedColor = "ffc107";
  static constexpr const char* kDashColor = "ffe7a2";

  // The counts are the reply's texts: sign-ins, comments and posts today.
  static std::shared_ptr<PlazaDailyTaskView> create(const Style& style, const std::string& signStatus,
                                                    const std::string& commentStatus, const std::string& postStatus);

  const Row& row(std::size_t index) const { return _rows.at(index); }
  std::shared_ptr<ui::Label> dailyTaskLabel() const { return _dailyTaskLabel; }
  std::shared_ptr<ui::Label> sloganLabel() const { return _sloganLabel; }
  // The open dots' light yellow.
  static graphics::Color openDotColor();
  // Which state a count text stands for against the task's steps.
  static Progress progressOf(const std::string& status, int steps);

 protected:
  explicit PlazaDailyTaskView(const Style& style);

 private:
  void build(const std::string& signStatus, const std::string& commentStatus, const std::string& postStatus);
  Row buildRow(std::size_t index, double top, const std::string& status);
  std::shared_ptr<ui::ShapeLayer> addDot(double centreX, double lineY, bool reached);

  Style _style;
  std::shared_ptr<ui::Label> _dailyTaskLabel;
  std::shared_ptr<ui::Label> _sloganLabel;
  std::array<Row, 3> _rows;
};
