// The grid cell of the comic bookcase: a 3:4 cover with the title and a
// detail line (reading progress, or the downloaded-chapter count) under it,
// and four overlays on the cover: the edit check mark, the push mark, the red
// update dot and the dark download shade. In download mode it follows one
// book of the download queue and redraws on the book's reports.
//
// A thumb starting with "http" loads through the clipped web-image helper;
// any other thumb is a local file, read only when it lies inside the app's
// download folders (Documents/comic, Documents/NVNovel), decoded and rounded
// once off the main thread and kept in the shared image cache under its
// path. A cover that arrives late for a row the cell no longer shows is
// dropped. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Shared/Download/KPComicdownloadComponetDelegate.h"
#include "platform/ui/CollectionViewCell.h"

class BookCaseItem;
class KPComicDownloadBook;

class BookCaseCell : public ui::CollectionViewCell, public KPComicdownloadComponetDelegate {
 public:
  static constexpr double kCornerRadius = 4;
  static constexpr double kBorderWidth = 0.5;
  static constexpr const char* kBorderHex = "d5d4d7";
  static constexpr const char* kPlaceholderImage = "icon_cover";
  static constexpr const char* kCheckedImage = "icon_collect_edit_selected";
  static constexpr const char* kUncheckedImage = "icon_collect_edit_nomal";
  static constexpr const char* kPushOnImage = "icon_collect_edit_push_y";
  static constexpr const char* kPushOffImage = "icon_collect_edit_push_n";
  // The finished state of a download book.
  static constexpr unsigned kFinishedDownloadState = 4;

  // The geometry is fixed from frame.
  static std::shared_ptr<BookCaseCell> create(const ui::Rect& frame);

  // Shows a row: resets every overlay, the texts and the cover.
  void setCaseItem(const std::shared_ptr<BookCaseItem>& caseItem);
  const std::shared_ptr<BookCaseItem>& caseItem() const { return _caseItem; }
  // Follows a book of the download queue (nullptr leaves download mode).
  void setBookEntity(const std::shared_ptr<KPComicDownloadBook>& bookEntity);
  const std::shared_ptr<KPComicDownloadBook>& bookEntity() const { return _bookEntity; }

  // The check mark's picture; writes 2 (YES) or 1 (NO) into the row.
  void setChecked(bool checked);
  void setIsUpdate(bool isUpdate);
  void setIsPush(bool isPush);
  // YES collapses the shade, NO spreads it over the whole cover.
  void setProgressHidden(bool progressHidden);
  // The shade covers the part of the cover not yet downloaded.
  void setProgress(double progress, bool animated);

  // Download reports: a layout pass when they are about this cell's book
  // (its chapters' reports are ignored).
  void componentProgressHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component,
                                   double progress) override;
  void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state,
                                unsigned oldState) override;

  void layoutSubviews() override;
  void prepareForReuse() override;

  // Whether a thumb that is not a web address may be read as a file.
  static bool isReadableLocalCover(const std::string& path);

  std::shared_ptr<ui::ImageView> imageView() const { return _imageView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> detailLabel() const { return _detailLabel.lock(); }
  std::shared_ptr<ui::ImageView> checkImageView() const { return _checkImageView.lock(); }
  std::shared_ptr<ui::View> updateImageView() const { return _updateImageView.lock(); }
  std::shared_ptr<ui::ImageView> pushImageView() const { return _pushImageView.lock(); }
  std::shared_ptr<ui::ImageView> ProgressView() const { return _progressView.lock(); }

 protected:
  explicit BookCaseCell(const ui::Rect& frame);

 private:
  void buildViews();
  void createCheckImageView();
  void loadCover(const std::string& thumb);
  void loadLocalCover(const std::string& path);
  void showLoginMarks();
  void showProgressText();
  double coverHeight() const;

  std::weak_ptr<ui::ImageView> _imageView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _detailLabel;
  std::weak_ptr<ui::ImageView> _checkImageView;
  std::weak_ptr<ui::View> _updateImageView;
  std::weak_ptr<ui::ImageView> _pushImageView;
  std::weak_ptr<ui::ImageView> _progressView;
  std::shared_ptr<BookCaseItem> _caseItem;
  std::shared_ptr<KPComicDownloadBook> _bookEntity;
  std::shared_ptr<const graphics::Image> _checkedImage;
  std::shared_ptr<const graphics::Image> _uncheckedImage;
  // Raised by every row change; a local cover loaded for an older value is dropped.
  std::uint64_t _coverGeneration = 0;
};
