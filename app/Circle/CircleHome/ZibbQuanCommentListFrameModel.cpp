/*
 * Works out the layout of a message row from one record. setModel measures the texts and places
 * most frames from the edges of earlier ones, so the order of its lines matters. The row height is
 * the lower edge of the last frame. The results hold for the screen width at creation; a changed
 * record or width needs a new object.
 */
#include "app/Circle/CircleHome/ZibbQuanCommentListFrameModel.h"

#include "app/Circle/CircleHome/ZibbQuanCommentListModel.h"
#include "app/General/Categorys/NSDateUility.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

foundation::Size measuredText(const std::string& text, double fontSize, double width) {
  // One label serves all measurements and is never freed. Each call overwrites its font and text,
  // so calls must not overlap.
  static auto* measuring = new std::shared_ptr<ui::Label>(ui::Label::create());
  ui::Label& label = **measuring;
  label.setFont(graphics::Font::systemFont(fontSize));
  label.setNumberOfLines(0);
  label.setText(text);
  return label.sizeThatFits({width, 0});
}

}  // namespace

std::shared_ptr<ZibbQuanCommentListFrameModel> ZibbQuanCommentListFrameModel::create(
    std::shared_ptr<ZibbQuanCommentListModel> model) {
  auto frames = std::make_shared<ZibbQuanCommentListFrameModel>();
  frames->setModel(std::move(model));
  return frames;
}

std::string ZibbQuanCommentListFrameModel::messageText(const ZibbQuanCommentListModel& model) {
  return "回复 " + model.ytName + "：" + model.replyContent;
}

foundation::Size ZibbQuanCommentListFrameModel::calculationWidthWithStr(const std::string& text, double fontSize) {
  return measuredText(text, fontSize, 300);
}

void ZibbQuanCommentListFrameModel::setModel(std::shared_ptr<ZibbQuanCommentListModel> model) {
  _model = std::move(model);
  // The record must not be null, as it is dereferenced from here on.
  const ZibbQuanCommentListModel& m = *_model;
  const double width = ui::Screen::mainScreen().bounds().width();
  headIVFrame = {12, 16, 30, 30};
  const foundation::Size name = calculationWidthWithStr(m.nikeName, 14);
  nikeNameLBFrame = {headIVFrame.maxX() + 8, 16, name.width, name.height};
  // The level image follows the measured name: a name 50 wide runs from 50 to 100, so the image
  // starts at 108.
  levelIVFrame = {nikeNameLBFrame.maxX() + 8, 16, 41, 15};
  const foundation::Size time =
      calculationWidthWithStr(NSDateUility::commentDateWithTimestamp(foundation::Value(m.time)), 9);
  timeLBFrame = {nikeNameLBFrame.x(), nikeNameLBFrame.maxY() + 4, time.width, time.height};
  const foundation::Size from = calculationWidthWithStr("来自" + m.commentFrom, 9);
  commentFromLBFrame = {timeLBFrame.maxX() + 8, timeLBFrame.y(), from.width, from.height};
  // Measured at the width it is shown in, not at 300, because the wrapping decides the height; a
  // screen 375 wide gives 351.
  const foundation::Size message = measuredText(messageText(m), 13, width - 24);
  replyContentLBFrame = {12, headIVFrame.maxY() + 12, width - 24, message.height};
  // Relative to the grey box, not to the row: 12 + 14 + 12 fills its height of 38, and width - 48
  // leaves 12 at either side.
  misCommentLBFrame = {12, 12, width - 48, 14};
  grayViewFrame = {12, replyContentLBFrame.maxY() + 16, width - 24, 38};
  // With a message 16 high, the message ends at 74, the grey box spans 90 to 128 and this strip
  // 144 to 154, so the row is 154 high.
  underGrayViewFrame = {0, grayViewFrame.y() + 38 + 16, width, 10};
}
