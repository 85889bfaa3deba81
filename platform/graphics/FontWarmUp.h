// Sets up the fontconfig configuration, so it is ready when the first text
// is measured: call it on the launch's warm-up thread (WarmUpThread).
//
// Only what all threads share is made there: fonts and their metrics belong
// to each thread's own Pango font map (glyph metrics are shared through the
// Cairo fonts), so the main thread loads the fonts the other threads lay text
// out with itself, one at a time between frames (warmUpFontInUse), rather
// than when it first measures text in them.
#pragma once

namespace graphics {

void warmUpFonts();

// Whether another thread laid text out in a font the calling thread has not
// loaded yet.
bool hasFontInUseToWarm();
// Loads one such font on the calling thread with its metrics; false when
// there was none.
bool warmUpFontInUse();

}  // namespace graphics
