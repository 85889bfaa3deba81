// A prompt laid over a screen: a card with a title, a line under it and two
// buttons. Closing it by the confirm button runs the completion block, by the
// other one the cancel block. Subclasses give the texts and blocks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

class TwoButtonPromptController : public ui::ViewController {
 public:
  struct Texts {
    std::string mainTitle;
    std::string secondaryTitle;
    std::string cancelText;
    std::string confirmText;
  };

  void viewDidLoad() override;

 protected:
  TwoButtonPromptController() = default;

  void setTexts(Texts texts) { _texts = std::move(texts); }
  void setBlocks(std::function<void()> complete, std::function<void()> cancel);
  // Adds the prompt over the whole of the screen (nothing without a screen).
  void presentOver(const std::shared_ptr<ui::ViewController>& screen);

 private:
  void close(bool confirmed);

  Texts _texts;
  std::function<void()> _complete;
  std::function<void()> _cancel;
};
