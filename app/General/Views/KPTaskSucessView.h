// The task-completed announcement: a card over the app window with a
// picture, "完成任务", the task's name, the experience and the points gained.
// It stays until the user taps it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/General/Views/KPCustomHUDView.h"

class KPTaskSucessView : public KPCustomHUDView {
 public:
  static std::shared_ptr<KPTaskSucessView> create(const ui::Rect& frame);

  // Shows the announcement over the app window with no timed close; values
  // as the server sends them (texts or numbers).
  static std::shared_ptr<KPTaskSucessView> showWithTaskName(const foundation::Value& taskName,
                                                            const foundation::Value& points,
                                                            const foundation::Value& exp);

  // A reply's task record ("get_score" of its "data"): shows the
  // announcement when the record has any key. When the action raised the
  // user's level (a non-empty "reward"), stores the record's "exp_lv_id"
  // under "key_ExpLVID" and returns it for the caller's levelUpText toast.
  static std::optional<std::string> announceTaskScore(const foundation::Value& score);
  // The two halves of announceTaskScore, for a caller that shows the
  // announcement later but keeps the level at once.
  static void showTaskScore(const foundation::Value& score);
  static std::optional<std::string> keepRaisedLevel(const foundation::Value& score);
  // "升到<level>级".
  static std::string levelUpText(const std::string& level);

  // What the task line shows: the part after the last "完成任务", trimmed.
  static std::string taskLineText(const std::string& record);

 protected:
  explicit KPTaskSucessView(const ui::Rect& frame) : KPCustomHUDView(frame) {}
  std::shared_ptr<ui::View> infoView() override;
  void animationShowWithInfoView(const std::shared_ptr<ui::View>& infoView) override;
};
