// The collect prompt of the readers: after some chapters of a book that is
// not collected, it asks once per stage (3 and 10 chapters read) whether to
// collect the book. The confirm button runs the completion block, the other
// one the cancel block.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/General/Views/TwoButtonPromptController.h"
#include "platform/foundation/Value.h"

class RemindCollectionViewController : public TwoButtonPromptController {
 public:
  static constexpr long kSmallerChapterCount = 3;
  static constexpr long kGreaterChapterCount = 10;
  static constexpr const char* kDefaultMainTitle = "喜欢这部漫画吗？";
  static constexpr const char* kDefaultSecondaryTitle = "收藏后可以第一时间收到更新提醒";
  static constexpr const char* kDefaultCancelText = "不了";
  static constexpr const char* kDefaultConfirmText = "收藏";

  // NO when the book is collected (the user's collection, or the local one
  // when logged out), when fewer chapters were read than the next stage asks,
  // or when that stage's prompt was shown; otherwise records the stage as
  // shown and answers YES. infoDict is not read.
  static bool remindCollectionViewShouldShowWithBookID(const std::string& bookID, const std::string& view_type,
                                                       const foundation::Value& infoDict);
  static std::shared_ptr<RemindCollectionViewController> showRemindCollectionViewOnVC(
      const std::shared_ptr<ui::ViewController>& screen, long orientation, std::optional<std::string> mainTitle,
      std::optional<std::string> secondaryTitle, std::optional<std::string> cancelText,
      std::optional<std::string> confirmText, std::function<void()> compelte, std::function<void()> cancel);


 protected:
  RemindCollectionViewController() = default;
};
