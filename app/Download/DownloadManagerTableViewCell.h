// A row of the download manager: cover, title, how many chapters are
// downloading, paused and finished, the space the finished ones use, the
// book's start-all / pause-all button, and a select button in edit mode.
// The row is its book's download delegate and redraws on state reports.
#pragma once

#include <functional>
#include <memory>

#include "app/Shared/Download/KPComicdownloadComponetDelegate.h"
#include "platform/ui/TableViewCell.h"

class DownloadManagerModel;
class FL_Button;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class DownloadManagerTableViewCell : public ui::TableViewCell, public KPComicdownloadComponetDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "downloadCell";
  static constexpr double kRowHeight = 150;

  static std::shared_ptr<DownloadManagerTableViewCell> create(ui::TableViewCellStyle style,
                                                              const std::string& reuseIdentifier);

  const std::shared_ptr<DownloadManagerModel>& model() const { return _model; }
  // Stores the row, follows its book and shows it.
  void setModel(std::shared_ptr<DownloadManagerModel> model);

  // Called with the select button after it was tapped.
  std::function<void(ui::Button& button)> selectButtonBlock;
  // Called after the book's state changed.
  std::function<void()> refresizeBolck;

  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView.lock(); }
  std::shared_ptr<ui::Label> titleLB() const { return _titleLB.lock(); }
  std::shared_ptr<FL_Button> startOrStopButton() const { return _startOrStopButton.lock(); }
  std::shared_ptr<ui::Button> selectButton() const { return _selectButton.lock(); }

  void refreshStartBtnStatus();
  void startOrStopButtonClick(ui::Button& button);
  void selectButtonClick(ui::Button& button);

  void layoutSubviews() override;

  // KPComicdownloadComponetDelegate
  void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state,
                                unsigned oldState) override;

 protected:
  DownloadManagerTableViewCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

 private:
  struct StateLine {
    std::weak_ptr<ui::Label> caption;
    std::weak_ptr<ui::Label> count;
  };
  void createUI();
  void startAll();

  std::shared_ptr<DownloadManagerModel> _model;
  std::weak_ptr<ui::ImageView> _thumbImageView;
  std::weak_ptr<ui::Label> _titleLB;
  StateLine _downloading;
  StateLine _pause;
  StateLine _finish;
  StateLine _usedSpace;
  std::weak_ptr<FL_Button> _startOrStopButton;
  std::weak_ptr<ui::Button> _selectButton;
  std::weak_ptr<ui::View> _underLineView;
};
