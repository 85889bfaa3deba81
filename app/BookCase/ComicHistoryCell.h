// A row of the comic reading history: cover, title, "看到" and the last
// chapter read, and a "续看" button; in edit mode the button gives way to a
// selection mark. NovelHistoryCell draws the novel rows the same way.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

class BookCaseItem;
class FL_Button;

class HistoryCellDelegate {
 public:
  virtual ~HistoryCellDelegate() = default;
  virtual void didContinueReadingBtnClick(const std::string& bookID) = 0;
};

class ComicHistoryCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<ComicHistoryCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  // The row height the table gives: the screen width / 3.6.
  static double rowHeight();

  // Row 0 has no top line.
  void setKpDataModel(const std::shared_ptr<BookCaseItem>& model, const ui::IndexPath& indexPath);
  void setKpDataModel(const std::shared_ptr<BookCaseItem>& model);
  const std::shared_ptr<BookCaseItem>& kpDataModel() const { return _kpDataModel; }

  std::shared_ptr<HistoryCellDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<HistoryCellDelegate> delegate) { _delegate = std::move(delegate); }

  std::shared_ptr<ui::View> lineView() const { return _lineView; }
  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView; }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel; }
  std::shared_ptr<ui::Label> detailLabel() const { return _detailLabel; }
  std::shared_ptr<ui::ImageView> editImageView() const { return _editImageView; }
  std::shared_ptr<FL_Button> continueReadingBtn() const { return _continueReadingBtn; }

  void continueReadingBtnClick();
  void layoutSubviews() override;

 protected:
  ComicHistoryCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  void configUI();
  // The row's book id for the continue button.
  virtual std::string rowBookId() const;
  // The cover's size for cover height h: 0.75 h by h here.
  virtual double coverWidthForHeight(double height) const { return 0.75 * height; }
  // Fills title and chapter line, and the edit look for state 0, 1 or 2.
  void fillRow(const std::string& cover, const char* placeholder, const std::string& title,
               const std::string& chapterTitle, const std::string& chapterText, unsigned editState);
  static double coverHeight();
  // The row's controls take ids ending in its row, one for each row.
  void setRow(long row);

 private:
  std::shared_ptr<ui::View> _lineView;
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _detailLabel;
  std::shared_ptr<ui::ImageView> _editImageView;
  std::shared_ptr<FL_Button> _continueReadingBtn;
  std::weak_ptr<HistoryCellDelegate> _delegate;
  std::shared_ptr<BookCaseItem> _kpDataModel;
  bool _titleCentred = false;
};
