// The plain comment row of the second-generation lists: the base row as it is.
#pragma once

#include <memory>
#include <string>

#include "app/Shared/CommentKit/TMComments/TMCommentsListBaseCell.h"

// Adds no state or behaviour to the base row: the three block setters pass their block on to the
// base unchanged. The constructor is protected, so outside code gets its rows from initWithStyle,
// which also runs setup().
class TMCommentsListCell : public TMCommentsListBaseCell {
 public:
  static std::shared_ptr<TMCommentsListCell> initWithStyle(std::string reuseIdentifier);

  void setDeleteBlock(CommentIdBlock block) override { TMCommentsListBaseCell::setDeleteBlock(std::move(block)); }
  void setReportBlock(CommentIdBlock block) override { TMCommentsListBaseCell::setReportBlock(std::move(block)); }
  void setReplayBlock(CommentIdBlock block) override { TMCommentsListBaseCell::setReplayBlock(std::move(block)); }

 protected:
  explicit TMCommentsListCell(std::string reuseIdentifier) : TMCommentsListBaseCell(std::move(reuseIdentifier)) {}
};
