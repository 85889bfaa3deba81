// The short centred prompt of the photo picker and browser ("最多选择%lu张
//照片"): a dark rounded panel with a picture and a text over the key
// window, fading in, then out after 2 s. One prompt is held at a time: a
// later one takes the slot and the earlier one leaves the screen at once.
// Each show's hide step fades whichever prompt holds the slot by then.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

class JKPromptView : public ui::View {
 public:
  static constexpr double kShowTime = 2;
  static void showWithImageName(const std::string& imageName, const std::string& message);
  // The prompt in the slot (for tests), nullptr when none.
  static std::shared_ptr<JKPromptView> current();
  const std::string& message() const { return _message; }
  void animationHide();

 protected:
  explicit JKPromptView(std::string message) : _message(std::move(message)) {}

 private:
  void build(const std::string& imageName);
  std::string _message;
};
