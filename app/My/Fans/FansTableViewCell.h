// A row of the fans list: the fan's avatar, name and number of posts.
#pragma once

#include <memory>
#include <string>

#include "app/My/Fans/FansModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

class FansTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "fansCell";

  static std::shared_ptr<FansTableViewCell> create(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  void setModel(const FansModel& model);

 protected:
  FansTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();

  std::shared_ptr<ui::ImageView> _leftImageView;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::Label> _postNumLabel;
};
