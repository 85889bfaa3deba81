/*
 * Converts one reply value into each field type KeyValueFill supports, picked by overload on the
 * field, and leaves it to the Value accessors what mismatched kinds become.
 */
#include "platform/foundation/KeyValueFill.h"

#include <limits>

namespace foundation::keyvalue {

void assign(std::string& field, const Value& value) { field = stringValue(value); }

void assign(int& field, const Value& value) { field = intValue(value); }

void assign(long& field, const Value& value) {
  const std::int64_t number = integerValue(value);
  // Where long has 32 bits the 64-bit number is clamped, so 3000000000 is stored as 2147483647;
  // where it has 64 bits every number fits.
  if constexpr (sizeof(long) < sizeof(std::int64_t)) {
    field = number > std::numeric_limits<long>::max()   ? std::numeric_limits<long>::max()
            : number < std::numeric_limits<long>::min() ? std::numeric_limits<long>::min()
                                                        : static_cast<long>(number);
  } else {
    field = static_cast<long>(number);
  }
}

void assign(long long& field, const Value& value) { field = integerValue(value); }

void assign(double& field, const Value& value) { field = doubleValue(value); }

void assign(float& field, const Value& value) { field = floatValue(value); }

void assign(bool& field, const Value& value) { field = boolValue(value); }

void assign(Value& field, const Value& value) { field = value; }

}  // namespace foundation::keyvalue
