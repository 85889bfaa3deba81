// The frames of a circle message row, computed once from its record.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"

class ZibbQuanCommentListModel;

class ZibbQuanCommentListFrameModel {
 public:
  static std::shared_ptr<ZibbQuanCommentListFrameModel> create(std::shared_ptr<ZibbQuanCommentListModel> model);

  // "回复 %@：%@" with the answered name and the text.
  static std::string messageText(const ZibbQuanCommentListModel& model);
  // The size of a text in the system font within a width of 300.
  static foundation::Size calculationWidthWithStr(const std::string& text, double fontSize);

  const std::shared_ptr<ZibbQuanCommentListModel>& model() const { return _model; }
  double rowHeight() const { return underGrayViewFrame.maxY(); }

  foundation::Rect headIVFrame;
  foundation::Rect nikeNameLBFrame;
  foundation::Rect levelIVFrame;
  foundation::Rect timeLBFrame;
  foundation::Rect commentFromLBFrame;
  foundation::Rect replyContentLBFrame;
  foundation::Rect grayViewFrame;
  foundation::Rect misCommentLBFrame;
  foundation::Rect underGrayViewFrame;

 private:
  void setModel(std::shared_ptr<ZibbQuanCommentListModel> model);

  std::shared_ptr<ZibbQuanCommentListModel> _model;
};
