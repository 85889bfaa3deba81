/*
 * Computes the frames of a notice row from top to bottom, each placed below the one before, so the
 * order of assignments matters. The text's height is the only measured value; the layout is not
 * refreshed if the notice or the screen changes later, until setModel() is called again.
 */
#include "app/MessageCenter/Model/NotificationWholeUserFrameModel.h"

#include <limits>

#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/Model/NotificationWholeUserModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"

std::shared_ptr<NotificationWholeUserFrameModel> NotificationWholeUserFrameModel::create(
    std::shared_ptr<NotificationWholeUserModel> model) {
  auto frame = std::make_shared<NotificationWholeUserFrameModel>();
  frame->setModel(std::move(model));
  return frame;
}

void NotificationWholeUserFrameModel::setModel(std::shared_ptr<NotificationWholeUserModel> model) {
  _model = std::move(model);
  const double width = MessageText::screenWidth();
  const double textWidth = width - 90;
  const std::string content = _model ? _model->content : std::string();
  // Without a notice or text the height is 0, and nothing is measured.
  const double textHeight =
      content.empty() ? 0
                      : graphics::TextMeasure::boundingSize(content, graphics::Font::systemFont(13),
                                                            {textWidth, graphics::TextMeasure::kUnbounded})
                            .height;
  titleF = {19, 11, 200, 20};
  timeF = {19, titleF.maxY() + 5, 200, 20};
  // This starts at y 66; a text 32 high ends at 98, the card at 114, and the row is 121 high.
  contentF = {19, timeF.maxY() + 10, textWidth, textHeight};
  smallIVF = {width - 67, 7, 60, 60};
  backGroundViewF = {0, 0, width, contentF.maxY() + 16};
  cellHeight = backGroundViewF.maxY() + 7;
}
