// A row of the novel lists: cover, title, author, the serial or update badge,
// the latest chapter, the update time and a two-line introduction. The
// layout depends on the screen width only; rows are 205 u high
// (u = screen width / 720).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

class NVListModel;

class NVListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "nvlistcell";

  static std::shared_ptr<NVListCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  // 205 u.
  static double rowHeight();
  // The badge picture of a novel: the update-frequency picture of gx_type
  // 1...10 while serialising ("1"), else the serial-status picture.
  static std::string badgeImageName(const NVListModel& model);
  // Whole seconds since 1970 as "MM-dd HH:mm" in Asia/Shanghai.
  static std::string timeWithStr(const std::optional<std::string>& seconds);

  const std::shared_ptr<NVListModel>& listModel() const { return _listModel; }
  void setListModel(std::shared_ptr<NVListModel> model);

  const std::shared_ptr<ui::View>& bg_view() const { return _bg_view; }
  const std::shared_ptr<ui::ImageView>& thumbImageView() const { return _thumbImageView; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& authorLabel() const { return _authorLabel; }
  const std::shared_ptr<ui::Label>& contentLabel() const { return _contentLabel; }
  const std::shared_ptr<ui::ImageView>& status_bzIV() const { return _status_bzIV; }
  const std::shared_ptr<ui::Label>& gxNumLabel() const { return _gxNumLabel; }
  const std::shared_ptr<ui::Label>& gxTimeLabel() const { return _gxTimeLabel; }

 protected:
  NVListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void createUI();
  void setListCellFrame();

  std::shared_ptr<NVListModel> _listModel;
  std::shared_ptr<ui::View> _bg_view;
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _authorLabel;
  std::shared_ptr<ui::Label> _contentLabel;
  std::shared_ptr<ui::ImageView> _status_bzIV;
  std::shared_ptr<ui::Label> _gxNumLabel;
  std::shared_ptr<ui::Label> _gxTimeLabel;
};
