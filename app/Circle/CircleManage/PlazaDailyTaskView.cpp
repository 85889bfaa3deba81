/*
 * Builds the whole task block once, from three count texts, when create runs; no method here
 * updates it afterwards, so new counts need a new view. build stacks the two titles and then one
 * row per task below them. buildRow turns the count into a Progress through progressOf, and that
 * value decides which lines are drawn and how the middle and end dots are filled.
 */
#include "app/Circle/CircleManage/PlazaDailyTaskView.h"

#include "app/Circle/CircleManage/PlazaHitTexts.h"
#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/LineDashView.h"
#include "app/General/Views/ZYButton.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"

namespace {

struct DailyTaskKind {
  const char* title;
  const char* image;
  const char* identifier;
  // The count that finishes the task; it also decides whether the row has a middle dot and stands
  // after the slash in the count label.
  int steps;
};

// The order must match the statuses array in build, and the length the three entries of _rows, as
// all are read by the same index.
constexpr DailyTaskKind kDailyTasks[] = {{"签到", "icon_plaza_sign", "dailyTaskSign", 1},
                               {"评论", "icon_plaza_comment", "dailyTaskComment", 2},
                               {"发帖", "icon_plaza_fatiezi", "dailyTaskPost", 2}};

// The 60 of a button plus 8 between rows.
constexpr double kTaskRowStep = 68;
constexpr double kTaskButtonX = 12;
constexpr double kTaskButtonWidth = 40;
constexpr double kTaskButtonHeight = 60;
constexpr double kTaskCountWidth = 22;
constexpr double kTaskCountHeight = 10;
constexpr double kTaskDotSize = 5;
constexpr double kTaskTrackInset = 12;

// sizeToFit needs the text and font set before it and shrinks the label around its text, so the
// centring has to come last; it moves the label sideways only.
std::shared_ptr<ui::Label> taskTitleLabel(const std::string& text, double fontSize, const char* color, double width,
                                        double top) {
  auto label = ui::Label::create({10, top, width - 20, 20});
  label->setText(text);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(PlazaHitTexts::color(color));
  label->setTextAlignment(graphics::TextAlignment::center);
  label->sizeToFit();
  label->setCenter({width / 2, label->center().y});
  return label;
}

}  // namespace

std::shared_ptr<PlazaDailyTaskView> PlazaDailyTaskView::create(const Style& style, const std::string& signStatus,
                                                               const std::string& commentStatus,
                                                               const std::string& postStatus) {
  auto view = std::shared_ptr<PlazaDailyTaskView>(new PlazaDailyTaskView(style));
  view->build(signStatus, commentStatus, postStatus);
  return view;
}

PlazaDailyTaskView::PlazaDailyTaskView(const Style& style)
    : ui::View({0, 0, style.width, style.height}), _style(style) {}

graphics::Color PlazaDailyTaskView::openDotColor() { return graphics::Color::rgb255(253, 226, 147); }

// For two steps "0" is open, "1" half, and "2" or more done; for one step "1" is already done and
// half can't occur.
PlazaDailyTaskView::Progress PlazaDailyTaskView::progressOf(const std::string& status, int steps) {
  const long value = foundation::intValue(foundation::Value(status));
  if (value >= steps) return Progress::done;
  if (steps > 1 && value >= 1) return Progress::half;
  return Progress::open;
}

void PlazaDailyTaskView::build(const std::string& signStatus, const std::string& commentStatus,
                               const std::string& postStatus) {
  layer()->setCornerRadius(8);
  setBackgroundColor(_style.whiteCard ? graphics::Color::whiteColor() : graphics::Color::clear());
  _dailyTaskLabel = taskTitleLabel("每日任务", 13, "333333", _style.width, 10);
  addSubview(_dailyTaskLabel);
  _sloganLabel = taskTitleLabel("想要Zibb票 看看这里", 11, "999999", _style.width, _dailyTaskLabel->frame().maxY() + 8);
  addSubview(_sloganLabel);
  const std::string statuses[] = {signStatus, commentStatus, postStatus};
  for (std::size_t index = 0; index < _rows.size(); ++index) {
    // Rows start 12, 80 and 148 below the slogan's bottom edge.
    const double top = _sloganLabel->frame().maxY() + kTaskTrackInset + kTaskRowStep * static_cast<double>(index);
    _rows[index] = buildRow(index, top, statuses[index]);
  }
}

PlazaDailyTaskView::Row PlazaDailyTaskView::buildRow(std::size_t index, double top, const std::string& status) {
  const DailyTaskKind& kind = kDailyTasks[index];
  Row row;
  row.progress = progressOf(status, kind.steps);
  row.button = ZYButton::create({kTaskButtonX, top, kTaskButtonWidth, kTaskButtonHeight});
  row.button->setAccessibilityIdentifier(kind.identifier);
  row.button->setType(0);
  row.button->setGap(8);
  row.button->setTitle(std::string(kind.title));
  row.button->setTitleColor(PlazaHitTexts::color("999999"));
  row.button->titleLabel()->setFont(graphics::Font::systemFont(11));
  row.button->titleLabel()->setTextAlignment(graphics::TextAlignment::center);
  row.button->setImage(graphics::Image::named(kind.image));
  row.button->setImage(graphics::Image::named(kind.image), ui::ControlState::highlighted);
  addSubview(row.button);

  // Half the button's width, not its height: 20 below the top, the middle of the upper 40 by 40
  // part of the button.
  const double lineY = top + kTaskButtonWidth / 2;
  row.countLabel = ui::Label::create(
      {_style.width - kTaskTrackInset - kTaskCountWidth, lineY - kTaskCountHeight / 2, kTaskCountWidth, kTaskCountHeight});
  row.countLabel->setAccessibilityIdentifier(std::string(kind.identifier) + "Count");
  // The text is shown as it came, so "3" for two steps reads "3/2" while the progress is done.
  row.countLabel->setText(status + "/" + std::to_string(kind.steps));
  row.countLabel->setFont(graphics::Font::systemFont(_style.countFontSize));
  row.countLabel->setTextColor(PlazaHitTexts::color("333333"));
  row.countLabel->setTextAlignment(graphics::TextAlignment::center);
  addSubview(row.countLabel);

  // Dot centres: 12 right of the button, 12 left of the count.
  const double startX = row.button->frame().maxX() + kTaskTrackInset;
  const double endX = row.countLabel->frame().minX() - kTaskTrackInset;
  // At the default width of 285 the start centre is 12 + 40 + 12 = 64, the count begins at 251 and
  // the end centre is 239. middleLeft is then 151.5, the left edge of the middle dot, whose centre
  // is 154. The outer dots' left edges, 61.5 and 236.5, bound the track.
  const double middleLeft = (startX + endX) / 2;
  const double middleX = middleLeft + kTaskDotSize / 2;
  const double startLeft = startX - kTaskDotSize / 2;
  const double endLeft = endX - kTaskDotSize / 2;

  row.startDot = addDot(startX, lineY, true);
  if (kind.steps > 1) row.middleDot = addDot(middleX, lineY, row.progress == Progress::half);
  const auto solid = [&](double from, double to) {
    auto line = ui::ShapeLayer::create();
    graphics::BezierPath path;
    // A stroke 3 wide around lineY + 2.5 covers lineY + 1 to lineY + 4, the same band as the
    // dashed view's frame.
    path.moveTo({from, lineY + 2.5});
    path.lineTo({to, lineY + 2.5});
    line->setPath(path);
    line->setLineWidth(3);
    line->setStrokeColor(PlazaHitTexts::color(kReachedColor));
    line->setFillColor(graphics::Color::clear());
    layer()->addSublayer(line);
    return line;
  };
  const auto dashed = [&](double from, double to) {
    auto line = LineDashView::initWithFrame({from, lineY + 1, to - from, 3}, {2, 5}, 0.495);
    line->setBackgroundColor(PlazaHitTexts::color(kDashColor));
    addSubview(line);
    return line;
  };
  // Half splits the track at middleLeft: at width 285 it is solid from 61.5 to 151.5 and dashed
  // from there to 236.5. A line that isn't drawn stays null in the row.
  switch (row.progress) {
    case Progress::done:
      row.solidLine = solid(startLeft, endLeft);
      break;
    case Progress::half:
      row.solidLine = solid(startLeft, middleLeft);
      row.dashedLine = dashed(middleLeft, endLeft);
      break;
    case Progress::open:
      row.dashedLine = dashed(startLeft, endLeft);
      break;
  }
  row.endDot = addDot(endX, lineY, row.progress == Progress::done);
  return row;
}

// lineY is the top of the dot, not its centre: with a size of 5 the centre lies at lineY + 2.5,
// where the lines run. The outline has the reached colour in both cases, so only the fill tells
// them apart.
std::shared_ptr<ui::ShapeLayer> PlazaDailyTaskView::addDot(double centreX, double lineY, bool reached) {
  auto dot = ui::ShapeLayer::create();
  dot->setPath(graphics::BezierPath::roundedRect({centreX - kTaskDotSize / 2, lineY, kTaskDotSize, kTaskDotSize}, kTaskDotSize / 2));
  dot->setLineWidth(2);
  dot->setStrokeColor(PlazaHitTexts::color(kReachedColor));
  dot->setFillColor(reached ? PlazaHitTexts::color(kReachedColor) : openDotColor());
  layer()->addSublayer(dot);
  return dot;
}
