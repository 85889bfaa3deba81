#include "platform/foundation/TextWarmUp.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/Text.h"

namespace foundation {

void warmUpText() {
  // Compiling any pattern builds the shared sets.
  (void)text::isValidRegex("[\\p{L}]");
  // An accent to compose loads the composition data.
  (void)text::normalizedNFC("e\xCC\x81");
  // A thumb with a skin tone goes through the break rules.
  (void)text::composedCharacterCount("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBB");
  // The locale's calendar, zone and number data.
  (void)Dates::format(0, "yyyy-MM-dd HH:mm");
}

}  // namespace foundation
