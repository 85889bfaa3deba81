// The hit-list pop-up over the whole window: the circle's picture, place,
// name and tickets this week, the gap to the circle above, the user's
// tickets with "使用" that spends them all on the circle, and the daily
// tasks. Only its close button closes it; the opening screen holds it as a
// child until then.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"

class PlazaDailyTaskView;
class PlazaHitAndTaskModel;
class ZYButton;

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class PlazaHitViewController : public FatherViewController {
 public:
  static constexpr double kCardWidth = 285;
  static constexpr double kCardHeight = 460;

  // Shows the pop-up at once over the application's window, as a child of
  // screen; either block may be empty.
  static std::shared_ptr<PlazaHitViewController> showHitViewOn(const std::shared_ptr<ui::ViewController>& screen,
                                                               std::shared_ptr<PlazaHitAndTaskModel> model,
                                                               std::string plazaid, std::function<void()> useButtonBlock,
                                                               std::function<void()> cancel);

  // The "使用" button at buttonFrame and, left of it, the user's tickets
  // "* %@" and the ticket picture, added to card; the caller sets the action.
  struct TicketControls {
    std::shared_ptr<ui::Button> useButton;
    std::shared_ptr<ui::Label> ticketCount;
    std::shared_ptr<ui::ImageView> ticketPicture;
  };
  static TicketControls addTicketControls(ui::View& card, const ui::Rect& buttonFrame, const std::string& userTicket);

  void viewDidLoad() override;

  void prepareShow();
  std::shared_ptr<ui::View> layoutSubviews();
  std::shared_ptr<PlazaDailyTaskView> viewForDailyTaskWithSignStatus(const std::string& signStatus,
                                                                     const std::string& commentStatus,
                                                                     const std::string& postStatus);
  void useButtonClick();
  void dismissTipsViewController();

  const std::shared_ptr<PlazaHitAndTaskModel>& model() const { return _model; }
  const std::string& plazaid() const { return _plazaid; }
  std::shared_ptr<ui::View> backgroundView() const { return _backgroundView; }
  std::shared_ptr<ZYButton> dismissButton() const { return _dismissButton; }
  std::shared_ptr<ui::ImageView> workPic() const { return _workPic; }
  std::shared_ptr<ui::Label> hitRankNumLabel() const { return _hitRankNumLabel; }
  std::shared_ptr<ui::Label> workTitleLabel() const { return _workTitleLabel; }
  std::shared_ptr<ui::Label> vitalityLabel() const { return _vitalityLabel; }
  std::shared_ptr<ui::Label> gapVitalityLabel() const { return _gapVitalityLabel; }
  std::shared_ptr<ui::Button> useButton() const { return _useButton; }
  std::shared_ptr<ui::Label> zibbTicketMultiple() const { return _zibbTicketMultiple; }
  std::shared_ptr<PlazaDailyTaskView> dailyTaskView() const { return _dailyTaskView; }

 protected:
  PlazaHitViewController() = default;

 private:
  void fitToSmallScreens();
  void showRefreshedModel(const std::shared_ptr<PlazaHitAndTaskModel>& model);

  std::shared_ptr<PlazaHitAndTaskModel> _model;
  std::string _plazaid;
  std::weak_ptr<ui::ViewController> _handleVC;
  std::function<void()> _useButtonlBlock;
  std::function<void()> _cancelBlock;
  std::shared_ptr<ui::View> _backgroundView;
  std::shared_ptr<ui::ImageView> _titleImageView;
  std::shared_ptr<ZYButton> _dismissButton;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _tipsLabel;
  std::shared_ptr<ui::ImageView> _workPic;
  std::shared_ptr<ui::Label> _hitRankNumLabel;
  std::shared_ptr<ui::Label> _workTitleLabel;
  std::shared_ptr<ui::Label> _vitalityLabel;
  std::shared_ptr<ui::Label> _gapVitalityLabel;
  std::shared_ptr<ui::Button> _useButton;
  std::shared_ptr<ui::Label> _zibbTicketMultiple;
  std::shared_ptr<ui::ImageView> _zibbTicketPic;
  std::shared_ptr<PlazaDailyTaskView> _dailyTaskView;
};
