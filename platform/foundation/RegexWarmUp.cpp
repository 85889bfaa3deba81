#include "platform/foundation/RegexWarmUp.h"

#include "platform/foundation/Text.h"

namespace foundation {

// Compiling any pattern builds the shared tables.
void warmUpRegexes() { (void)text::isValidRegex("[\\p{L}]"); }

}  // namespace foundation
