// A row of the pay-app choice: the pay app's icon, its name and a hint.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class ExtraPurchaseCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "extraPurchaseCell";

  static std::shared_ptr<ExtraPurchaseCell> create();

  void setPayApp(const std::string& iconName, const std::string& name, const std::string& hint);
  void layoutSubviews() override;

 protected:
  ExtraPurchaseCell();

 private:
  void build();

  std::shared_ptr<ui::ImageView> _iconView;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::Label> _hintLabel;
};
