/*
 * Measures a text whenever it is set, so that the size and slide time kept beside it match.
 */
#include "app/General/Views/KPMarqueeLabelModel.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"

std::shared_ptr<KPMarqueeLabelModel> KPMarqueeLabelModel::create(std::string text) {
  std::shared_ptr<KPMarqueeLabelModel> model(new KPMarqueeLabelModel());
  model->setText(std::move(text));
  return model;
}

void KPMarqueeLabelModel::setText(std::string text) {
  _text = std::move(text);
  _size = graphics::TextMeasure::boundingSize(_text, graphics::Font::systemFont(kFontSize),
                                              {graphics::TextMeasure::kUnbounded, graphics::TextMeasure::kUnbounded});
  // Uses the whole text width: 150 points take 2 seconds.
  _duration = _size.width / kSlideSpeed;
}
