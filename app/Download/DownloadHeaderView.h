// A volume's header in the novel download picker: the volume name and a
// check button that ticks the whole volume.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class DownloadHeaderModel;
namespace ui {
class Button;
class Label;
}  // namespace ui

class DownloadHeaderView : public ui::View {
 public:
  static constexpr double kHeight = 32;

  static std::shared_ptr<DownloadHeaderView> create(const ui::Rect& frame);

  const std::shared_ptr<DownloadHeaderModel>& headerModel() const { return _headerModel; }
  void setHeaderModel(std::shared_ptr<DownloadHeaderModel> model);
  std::function<void(DownloadHeaderView& header)> downloadBtnHandler;

  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel.lock(); }
  std::shared_ptr<ui::Button> downloadBtn() const { return _downloadBtn.lock(); }

  void layoutSubviews() override;

 protected:
  explicit DownloadHeaderView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void createUI();

  std::shared_ptr<DownloadHeaderModel> _headerModel;
  std::weak_ptr<ui::Label> _nameLabel;
  std::weak_ptr<ui::Button> _downloadBtn;
};
