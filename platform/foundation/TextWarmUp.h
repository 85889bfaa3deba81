// Builds the tables ICU shares between threads that a first use on the main
// thread would otherwise build while a user acts: the regular-expression
// sets (a post's first links), the composition data (a comment's first
// sensitive-word check), the character break rules (the first text typed)
// and the date formatting data (the first date shown). ICU builds each once
// per process, whichever thread asks first: call it on the launch's warm-up
// thread (WarmUpThread). What a program keeps per thread (compiled patterns,
// formatters) stays each thread's own.
#pragma once

namespace foundation {

void warmUpText();

}  // namespace foundation
