// Sets up the fontconfig configuration, so it is ready when the first text
// is measured: call it on the launch's warm-up thread (WarmUpThread).
//
// Only what all threads share is made there: fonts and their metrics belong
// to each thread's own Pango font map (glyph metrics are shared through the
// Cairo fonts), so the main thread loads the fonts the other threads lay text
// out with itself, one at a time between frames (warmUpFontInUse), rather
// than when it first measures text in them.
//
// Pango works a font's metrics out per language, by laying a sample text of
// the language out, and loads the glyphs of that text at the font's size:
// fonts are in use per language, in the languages text was laid out in.
#pragma once

#include <vector>

namespace graphics {

class Font;

void warmUpFonts();
// Puts fonts in use in the layouts' language, with the glyphs their metrics
// take measured in the Cairo fonts every thread shares: the main thread then
// loads them between frames (warmUpFontInUse) before a screen first lays
// text out in them, without loading a glyph. For the launch's warm-up
// thread, with the fonts its first screens use.
void warmUpFontsInUse(const std::vector<Font>& fonts);
// The same for the language of Latin runs in the layouts' text, for fonts
// whose text has such runs.
void warmUpLatinFontsInUse(const std::vector<Font>& fonts);

// Whether another thread laid text out in a font and language the calling
// thread has not.
bool hasFontInUseToWarm();
// Loads one such font on the calling thread with its metrics in that
// language; false when there was none.
bool warmUpFontInUse();

}  // namespace graphics
