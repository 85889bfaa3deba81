// The layout of one plaza work row, computed once from the work and the
// row's insets: every subview's frame and the row's height. A left inset of
// 0 gives the flat full-width card, any other the rounded card.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"

class PlazaModelDashen;

class PlazaTableCellFrame {
 public:
  static std::shared_ptr<PlazaTableCellFrame> create();

  const foundation::EdgeInsets& sectionInsets() const { return _sectionInsets; }
  void setSectionInsets(const foundation::EdgeInsets& insets) { _sectionInsets = insets; }
  const std::shared_ptr<PlazaModelDashen>& workModel() const { return _workModel; }
  void setWorkModel(std::shared_ptr<PlazaModelDashen> work);

  foundation::Rect myContentViewF;
  foundation::Rect headerImageF;
  foundation::Rect titleLabelF;
  foundation::Rect datelabelF;
  foundation::Rect contentLabelF;
  foundation::Rect thumbImageF;
  foundation::Rect lineViewF;
  foundation::Rect praiseButtonF;
  foundation::Rect shareButtonF;
  foundation::Rect commentsButtonF;
  double cellHeightF = 0;

 private:
  PlazaTableCellFrame();

  foundation::EdgeInsets _sectionInsets;
  std::shared_ptr<PlazaModelDashen> _workModel;
};
