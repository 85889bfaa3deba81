// Builds ICU's shared regular-expression tables, so the first pattern
// compiled on the main thread (a post's links, a comment's text) does not.
// ICU builds them once per process, whichever thread asks first: call it on
// the launch's warm-up thread (WarmUpThread).
#pragma once

namespace foundation {

void warmUpRegexes();

}  // namespace foundation
