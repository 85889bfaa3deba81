// The frames of one comment floor, computed once when its record is set,
// and the floor's height. The owner mark shows when the floor's writer is
// the work's owner (the defaults value kWorkOwnerKey, written by the work
// page). Pictures without a usable size are laid out as squares.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"

class WorkFloorModel;

class WorkFloorFrameModel {
 public:
  using Rect = foundation::Rect;
  static constexpr const char* kWorkOwnerKey = "key_WorkUserid";
  static constexpr const char* kOwnerMark = " 楼主 ";

  static std::shared_ptr<WorkFloorFrameModel> create() { return std::make_shared<WorkFloorFrameModel>(); }

  // "yyyy-MM-dd HH:mm" in Asia/Shanghai of Unix seconds as text.
  static std::string timeWithStr(const std::string& seconds);
  static foundation::Size calculationWidthWithStr(const std::string& text, double fontSize);
  // Whether the floor's writer owns the work shown.
  static bool isOwnersFloor(const WorkFloorModel& model);

  void setModel(std::shared_ptr<WorkFloorModel> model);
  const std::shared_ptr<WorkFloorModel>& model() const { return _model; }

  // The text laid out in the floor and its width.
  std::string mainCommentStr() const;
  double maxWidth() const;

  double cellHeight = 0;
  Rect headerImageViewF;
  Rect nikeNameLabelF;
  Rect markNameLabelF;
  Rect hotIVF;
  Rect floorCountF;
  Rect timeF;
  Rect contentF;
  Rect deleteBtnF;
  Rect commentBtnF;
  Rect collectionF;
  Rect commentCountF;
  Rect commentPicF;
  std::vector<Rect> pictureFrames;
  Rect lineViewF;
  Rect bigViewF;

 private:
  std::shared_ptr<WorkFloorModel> _model;
};
