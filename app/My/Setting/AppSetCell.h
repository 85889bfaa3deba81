// A row of the settings list: its title, and a switch or a detail text. The
// switch reports its changes to the delegate with the row's position.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

class AppSetDelegate {
 public:
  virtual ~AppSetDelegate() = default;
  virtual void switchButtonClick(ui::Switch& /*sender*/, const ui::IndexPath& /*indexPath*/) {}
};

class AppSetCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "appsetcell";

  // A cell from the table's pool or a new one, set up for its position.
  static std::shared_ptr<AppSetCell> cellWithTable(ui::TableView& table, const ui::IndexPath& indexPath,
                                                   ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  // Shows a settings record {"title", "options"}.
  void setDict(const foundation::Value& dict);
  void setDelegate(std::weak_ptr<AppSetDelegate> delegate) { _delegate = std::move(delegate); }

  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel; }
  std::shared_ptr<ui::Switch> mySwitch() const { return _mySwitch; }
  std::shared_ptr<ui::Label> detailLabel() const { return _detailLabel; }

  void layoutSubviews() override;

 protected:
  AppSetCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void instance();

  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Switch> _mySwitch;
  std::shared_ptr<ui::Label> _detailLabel;
  std::shared_ptr<ui::View> _line;
  std::weak_ptr<AppSetDelegate> _delegate;
  ui::IndexPath _indexPath{0, 0};
};
