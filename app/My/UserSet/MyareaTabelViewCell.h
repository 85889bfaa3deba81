// A row of the region picker: the region's name on one label.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class MyareaTabelViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "areaCellID";
  static constexpr double kRowHeight = 50;

  static std::shared_ptr<MyareaTabelViewCell> create();

  const std::shared_ptr<ui::Label>& leftLabel() const { return _leftLabel; }

 protected:
  MyareaTabelViewCell();

 private:
  std::shared_ptr<ui::Label> _leftLabel;
};
