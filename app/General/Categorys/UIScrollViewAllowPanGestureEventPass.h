// The answer every scroll view gives about recognising together: never.
#pragma once

#include "platform/ui/Forward.h"

class UIScrollViewAllowPanGestureEventPass {
 public:
  static bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer,
                                                             ui::GestureRecognizer& other);
};
