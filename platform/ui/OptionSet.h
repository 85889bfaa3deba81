// Bit operators for flag enums that opt in with EnableOptionSet.
#pragma once

#include <type_traits>

namespace ui {

template <class E>
struct EnableOptionSet : std::false_type {};

template <class E>
concept OptionSetEnum = std::is_enum_v<E> && EnableOptionSet<E>::value;

template <OptionSetEnum E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <OptionSetEnum E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}

template <OptionSetEnum E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(~static_cast<U>(a));
}

template <OptionSetEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}

template <OptionSetEnum E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}

// Whether every flag of `flags` is set in `set`.
template <OptionSetEnum E>
constexpr bool contains(E set, E flags) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(set) & static_cast<U>(flags)) == static_cast<U>(flags);
}

// Whether any flag of `flags` is set in `set`.
template <OptionSetEnum E>
constexpr bool intersects(E set, E flags) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(set) & static_cast<U>(flags)) != 0;
}

}  // namespace ui
