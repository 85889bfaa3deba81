#include "platform/foundation/RegexWarmUp.h"

#include "platform/foundation/Text.h"

namespace foundation {

RegexWarmUp::RegexWarmUp() : _thread(&RegexWarmUp::warmUp) {}

RegexWarmUp::~RegexWarmUp() {
  if (_thread.joinable()) _thread.join();
}

// Compiling any pattern builds the shared tables.
void RegexWarmUp::warmUp() { (void)text::isValidRegex("[\\p{L}]"); }

}  // namespace foundation
