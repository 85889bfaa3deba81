/*
 * Answers false for any pair of gesture recognisers without looking at either.
 */
#include "app/General/Categorys/UIScrollViewAllowPanGestureEventPass.h"

bool UIScrollViewAllowPanGestureEventPass::gestureRecognizerShouldRecognizeSimultaneously(
    ui::GestureRecognizer& /*recognizer*/, ui::GestureRecognizer& /*other*/) {
  return false;
}
