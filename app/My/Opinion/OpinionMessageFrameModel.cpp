/*
 * Parses a conversation message and measures its row once, so the frames and height can be read
 * without further layout.
 */
#include "app/My/Opinion/OpinionMessageFrameModel.h"

#include <utility>

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

OpionionMessageModel OpionionMessageModel::messageWithDict(const foundation::Value& dict) {
  OpionionMessageModel model;
  model.content = foundation::stringValue(dict, "content");
  model.time = foundation::stringValue(dict, "time");
  model.opid = foundation::intValue(dict, "opid");
  return model;
}

void OpinionMessageFrameModel::setModel(OpionionMessageModel model, double screenWidth) {
  _model = std::move(model);
  _timeF = {10, 5, screenWidth - 20, 15};
  auto measure = ui::Label::create();
  measure->setFont(graphics::Font::systemFont(kFontSize));
  measure->setNumberOfLines(0);
  measure->setText(_model.content);
  // The width limit makes long text wrap; the very large height leaves the line count free.
  const ui::Size text = measure->sizeThatFits({kMaximumTextWidth, 100000});
  const double bubbleWidth = text.width + 20;
  const double bubbleHeight = text.height + 20;
  // On a 320-point screen, text of 100 by 14 gives a 120 by 34 bubble: x is 190 for the user, 10
  // for an operator, and the row is 69 high.
  const double x = _model.opid != 0 ? 10 : screenWidth - 10 - bubbleWidth;
  _textF = {x, 25, bubbleWidth, bubbleHeight};
  _cellHeight = 25 + bubbleHeight + 10;
}
