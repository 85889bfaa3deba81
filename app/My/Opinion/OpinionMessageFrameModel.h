// One message of a feedback conversation and its measured row: the time
// row, the bubble (the user's own at the right, an operator's at the left)
// and the row height.
#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

struct OpionionMessageModel {
  static OpionionMessageModel messageWithDict(const foundation::Value& dict);

  std::string content;
  std::string time;  // seconds since 1970
  int opid = 0;      // 0: the user's own message
};

class OpinionMessageFrameModel {
 public:
  static constexpr double kMaximumTextWidth = 240;
  static constexpr double kFontSize = 12;

  void setModel(OpionionMessageModel model, double screenWidth);

  const OpionionMessageModel& model() const { return _model; }
  const ui::Rect& timeF() const { return _timeF; }
  const ui::Rect& textF() const { return _textF; }
  double cellHeight() const { return _cellHeight; }

 private:
  OpionionMessageModel _model;
  ui::Rect _timeF;
  ui::Rect _textF;
  double _cellHeight = 0;
};
