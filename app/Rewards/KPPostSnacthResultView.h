// The card after a claim from the snatch chest: what the user got (or that
// they got nothing) over the mascot, and for the readers a button back to
// reading. It covers the app window until tapped.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class KPPostSnacthResultView : public ui::View {
 public:
  using ReturnHandler = std::function<void(unsigned long type)>;

  static constexpr double kGrowDuration = 0.35;
  // 1 back to the comic reader, 3 back to the novel reader, else no button.
  static constexpr unsigned long kComicReader = 1;
  static constexpr unsigned long kNovelReader = 3;

  static std::shared_ptr<KPPostSnacthResultView> showSuccessViewWithScore(long points, unsigned long type,
                                                                          ReturnHandler returnHandler);
  static std::shared_ptr<KPPostSnacthResultView> showFailureViewType(unsigned long type, ReturnHandler returnHandler);

 protected:
  KPPostSnacthResultView(const ui::Rect& frame, unsigned long type, ReturnHandler returnHandler);

 private:
  static std::shared_ptr<KPPostSnacthResultView> show(const std::string& score, const std::string& tip,
                                                      const std::string& picture, unsigned long type,
                                                      ReturnHandler returnHandler);
  void build(const std::string& score, const std::string& tip, const std::string& picture);
  void animateShow();
  void returnClicked();

  std::weak_ptr<ui::Button> _returnBtn;
  std::weak_ptr<ui::Label> _scoreLabel;
  std::weak_ptr<ui::Label> _tipLabel;
  std::weak_ptr<ui::ImageView> _zibbmeiImageView;
  unsigned long _type = 0;
  ReturnHandler _returnHandler;
};
