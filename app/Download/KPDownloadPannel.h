// The bar at the bottom of both comic chapter pickers: select-all on the
// left half, start-download on the right, hairlines along the top and
// between them. It keeps no selection: it reports taps to its delegate and
// shows the two buttons' selected flags as the picker sets them.
#pragma once

#include <memory>

#include "platform/ui/View.h"

class KPPannelButton;
namespace ui {
class Button;
}

class KPDownloadPannelDelegate {
 public:
  virtual ~KPDownloadPannelDelegate() = default;
  virtual void allSelBtnClicked(ui::Button& button) = 0;
  virtual void downloadBtnCliked(ui::Button& button) = 0;
};

class KPDownloadPannel : public ui::View {
 public:
  static constexpr double kHeight = 49;

  // Screen-wide, 49 high, at the origin.
  static std::shared_ptr<KPDownloadPannel> create();
  static std::shared_ptr<KPDownloadPannel> initWithFrame(const ui::Rect& frame);

  // Selected: every selectable chapter is selected ("取消全选").
  std::shared_ptr<KPPannelButton> allSelBtn() const { return _allSelBtn.lock(); }
  // Selected: nothing is selected; the button is greyed.
  std::shared_ptr<KPPannelButton> downloadBtn() const { return _downloadBtn.lock(); }
  std::shared_ptr<KPDownloadPannelDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPDownloadPannelDelegate> delegate) { _delegate = std::move(delegate); }

  void refreshDownBtn(bool greyed);
  void refreshAllSelBtn(bool allSelected);

  void selBtnHandler(ui::Button& button);
  void downBtnHandler(ui::Button& button);

 protected:
  explicit KPDownloadPannel(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void createUI();

  std::weak_ptr<KPPannelButton> _allSelBtn;
  std::weak_ptr<KPPannelButton> _downloadBtn;
  std::weak_ptr<KPDownloadPannelDelegate> _delegate;
};
