// A later row of the recommend page's recent updates, 90 u + 0.5 high: the
// genre mark 【…】, the title, an optional framed tag and the description.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

class NVHomeModel;

class RecentUpdateTwoTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "zuijinTwoCell";

  static std::shared_ptr<RecentUpdateTwoTableViewCell> create(ui::TableViewCellStyle style,
                                                              std::string reuseIdentifier);

  // 90 u + 0.5.
  static double rowHeight();
  // The text's bounding box in the system font of that size within 300 × 3000.
  static foundation::Size calculationWidthWithStr(const std::string& text, double fontSize);
  // Nil, empty once spaces and tabs are trimmed, "(null)" and "null".
  static bool isBlankString(const std::optional<std::string>& text);

  const std::shared_ptr<NVHomeModel>& model() const { return _model; }
  // Keeps a non-null model; fills and places the views from the argument.
  void setModel(const std::shared_ptr<NVHomeModel>& model);

  const std::shared_ptr<ui::Label>& showLB() const { return _showLB; }
  const std::shared_ptr<ui::Label>& bookNameLB() const { return _bookNameLB; }
  const std::shared_ptr<ui::Label>& descrptionLB() const { return _descrptionLB; }
  const std::shared_ptr<ui::Label>& skipLB() const { return _skipLB; }
  const std::shared_ptr<ui::View>& lineView() const { return _lineView; }

 protected:
  RecentUpdateTwoTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void showUIHUD();

  std::shared_ptr<NVHomeModel> _model;
  std::shared_ptr<ui::Label> _showLB;
  std::shared_ptr<ui::Label> _bookNameLB;
  std::shared_ptr<ui::Label> _descrptionLB;
  std::shared_ptr<ui::Label> _skipLB;
  std::shared_ptr<ui::View> _lineView;
};
