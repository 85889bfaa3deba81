// A row of one theme: round cover, name, post count and introduction, with a
// separator at its top. Its height grows with the introduction.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class PlazaModelThemeList;

class PlazaListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "themecell";

  static std::shared_ptr<PlazaListCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  void setThemeListModel(std::shared_ptr<PlazaModelThemeList> model);
  const std::shared_ptr<PlazaModelThemeList>& themeListModel() const { return _themeListModel; }
  // Fills the row with the theme, lays it out and returns its height.
  double heightForCellWithModel(std::shared_ptr<PlazaModelThemeList> model);

  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> contentLabel() const { return _contentLabel.lock(); }
  std::shared_ptr<ui::Label> detailLabel() const { return _detailLabel.lock(); }
  std::shared_ptr<ui::View> lineView() const { return _lineView.lock(); }

  void layoutSubviews() override;

 protected:
  PlazaListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void createCellUI();
  // The frames for the row's width; returns the introduction's bottom.
  double setUIframe();

  std::shared_ptr<PlazaModelThemeList> _themeListModel;
  std::weak_ptr<ui::ImageView> _thumbImageView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _contentLabel;
  std::weak_ptr<ui::Label> _detailLabel;
  std::weak_ptr<ui::View> _lineView;
};
