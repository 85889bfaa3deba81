// The layout of one notice row, computed once when the notice is set: the
// title, time, text and picture frames, the card and the row height. The text
// is laid out in the system font 13 at the screen width less 90.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"

class NotificationWholeUserModel;

class NotificationWholeUserFrameModel {
 public:
  static std::shared_ptr<NotificationWholeUserFrameModel> create(std::shared_ptr<NotificationWholeUserModel> model);

  const std::shared_ptr<NotificationWholeUserModel>& model() const { return _model; }
  void setModel(std::shared_ptr<NotificationWholeUserModel> model);

  foundation::Rect backGroundViewF;
  foundation::Rect titleF;
  foundation::Rect timeF;
  foundation::Rect contentF;
  foundation::Rect smallIVF;
  double cellHeight = 0;

 private:
  std::shared_ptr<NotificationWholeUserModel> _model;
};
