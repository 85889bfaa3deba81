// Sets up the fontconfig configuration, so it is ready when the first text
// is measured: call it on the launch's warm-up thread (WarmUpThread).
//
// Only what all threads share is made here: fonts, their metrics and glyphs
// belong to each thread's own Pango font map, so opening them on this thread
// would not spare the thread that lays out the first frame any work.
#pragma once

namespace graphics {

void warmUpFonts();

}  // namespace graphics
