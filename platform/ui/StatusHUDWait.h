// One wait under the status HUD's spinner (StatusHUD::beginWaiting): it
// begins when made and ends at end() or when destroyed, once.
#pragma once

namespace ui {

class StatusHUDWait {
 public:
  StatusHUDWait();
  ~StatusHUDWait();
  StatusHUDWait(const StatusHUDWait&) = delete;
  StatusHUDWait& operator=(const StatusHUDWait&) = delete;

  void end();

 private:
  bool _ended = false;
};

}  // namespace ui
