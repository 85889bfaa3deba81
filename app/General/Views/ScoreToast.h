// A small dark card in the middle of the app window announcing points
// gained: the coin picture, "+<points>" in amber and a caption of one or two
// lines. It grows into view and goes 1.5 s after its entrance.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

class ScoreToast : public ui::View {
 public:
  static constexpr double kEntranceDuration = 0.5;
  static constexpr double kShowSeconds = 1.5;

  // Builds the toast on the app window, shrunk to nothing; the caller then
  // calls show(). nullptr when there is no window.
  static std::shared_ptr<ScoreToast> getInstanceWithcontent(const std::string& content, const std::string& score);

  void show();
  // Hides the toast and takes it off the window.
  void end();

  const std::string& content() const { return _content; }
  const std::string& score() const { return _score; }

  // The caption's text: a content of exactly two ","-separated parts goes on
  // two lines; any other content stays as it is.
  static std::string captionText(const std::string& content);

 protected:
  ScoreToast() = default;

 private:
  void build(const std::shared_ptr<ui::View>& window);

  std::string _content;
  std::string _score;
  foundation::Timer _endTimer;
};
