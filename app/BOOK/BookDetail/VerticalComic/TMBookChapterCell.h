// A row of the vertical-comic chapter list: the chapter's cover with its lock
// badge in the corner, the title, the date with "| 已下载" when downloaded,
// the comment count, and a corner mark on the chapter the user reads now. A
// read chapter is drawn faded.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class TMBookChapterModel;

class TMBookChapterCell : public ui::TableViewCell {
 public:
  static constexpr double kBackgroundHeight = 85;

  static std::shared_ptr<TMBookChapterCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  const std::shared_ptr<TMBookChapterModel>& model() const { return _model; }
  void setModel(std::shared_ptr<TMBookChapterModel> model);
  bool isCurrentRead() const { return _isCurrentRead; }
  void setIsCurrentRead(bool currentRead);
  bool isDownloaded() const { return _isDownloaded; }
  void setIsDownloaded(bool downloaded);
  bool isReaded() const { return _isReaded; }
  void setIsReaded(bool readed);

  // The badge of the current model; nullptr when the chapter shows none.
  const std::shared_ptr<ui::View>& lockStatusView() const { return _lockStatusView; }
  const std::shared_ptr<ui::ImageView>& thumbIV() const { return _thumbIV; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return _timeLabel; }
  const std::shared_ptr<ui::Label>& downloadedLabel() const { return _downloadedLabel; }
  const std::shared_ptr<ui::Label>& commentsLabel() const { return _commentsLabel; }
  const std::shared_ptr<ui::ImageView>& commentsImageView() const { return _commentsImageView; }
  const std::shared_ptr<ui::ImageView>& currentReadIV() const { return _currentReadIV; }

  void layoutSubviews() override;

 protected:
  TMBookChapterCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();
  void showLockStatus();
  void placeCommentCount();

  std::shared_ptr<TMBookChapterModel> _model;
  bool _isCurrentRead = false;
  bool _isDownloaded = false;
  bool _isReaded = false;
  std::shared_ptr<ui::View> _bgView;
  std::shared_ptr<ui::ImageView> _thumbIV;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::ImageView> _currentReadIV;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::Label> _downloadedLabel;
  std::shared_ptr<ui::ImageView> _commentsImageView;
  std::shared_ptr<ui::Label> _commentsLabel;
  std::shared_ptr<ui::View> _lockStatusView;
};
