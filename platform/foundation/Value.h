// The dynamic value of server replies and property lists.
//
// A Value is a JSON value with mutable dictionaries and arrays. Reading never
// throws: the accessors below treat a number and its text alike and give zero
// or empty for anything else, as the app's crash guards expect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace foundation {

using Value = nlohmann::json;

// Conversions of one value. Text is read as the platform reads numbers from
// text: leading blanks, an optional sign, then digits up to the first other
// character ("5abc" is 5, "0.8500" is integer 0, "" is 0). Bools are 1 and 0.
// Values out of range clamp to the limits of the type asked for.
std::int64_t integerValue(const Value& value);
int intValue(const Value& value);
double doubleValue(const Value& value);
float floatValue(const Value& value);
// True for a non-zero number, the JSON true, and text starting with
// Y, y, T, t or a non-zero digit after blanks, an optional sign and zeros.
bool boolValue(const Value& value);
// Text itself; a number in its shortest text form (3 -> "3", 2.5 -> "2.5");
// bools as "1" and "0"; anything else "".
std::string stringValue(const Value& value);

// Dictionary access. A missing key and a JSON null are different things:
// find() gives nullptr for a missing key (or when dictionary is not a
// dictionary) and a pointer to the null for a null.
const Value* find(const Value& dictionary, std::string_view key);
bool hasKey(const Value& dictionary, std::string_view key);
bool isNull(const Value& dictionary, std::string_view key);  // present and null

std::int64_t integerValue(const Value& dictionary, std::string_view key);
int intValue(const Value& dictionary, std::string_view key);
double doubleValue(const Value& dictionary, std::string_view key);
float floatValue(const Value& dictionary, std::string_view key);
bool boolValue(const Value& dictionary, std::string_view key);
std::string stringValue(const Value& dictionary, std::string_view key);
// The dictionary or array under key, or a shared empty one of that kind.
const Value& dictValue(const Value& dictionary, std::string_view key);
const Value& arrayValue(const Value& dictionary, std::string_view key);
// The element at index of an array, or a shared null.
const Value& at(const Value& array, std::size_t index);

// Equality that treats the number 0 and the text "0" (and 2.5 and "2.5") alike;
// dictionaries and arrays compare element by element with the same rule.
bool looselyEqual(const Value& left, const Value& right);

// JSON text. Parsing bytes that are not JSON gives nullopt, never throws;
// so do documents nested more than 512 levels deep.
std::optional<Value> parseJSON(std::string_view bytes);
enum class JSONStyle { Compact, Pretty };  // Pretty: two-space indent
// Invalid UTF-8 in strings is replaced, not thrown on.
std::string writeJSON(const Value& value, JSONStyle style = JSONStyle::Compact);

}  // namespace foundation
