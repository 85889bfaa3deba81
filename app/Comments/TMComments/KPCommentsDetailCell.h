// The reply row of the first-generation and novel reply tables.
#pragma once

#include <memory>
#include <string>

#include "app/Comments/TMComments/TMCommentsDetailCell.h"

class KPCommentsDetailCell : public TMCommentsDetailCell {
 public:
  static std::shared_ptr<KPCommentsDetailCell> initWithStyle(std::string reuseIdentifier);

 protected:
  explicit KPCommentsDetailCell(std::string reuseIdentifier) : TMCommentsDetailCell(std::move(reuseIdentifier)) {}
};
