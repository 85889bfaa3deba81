// Random numbers for identifiers, nonces and shuffles.
//
// By default the bytes come from OpenSSL's cryptographic generator. A test
// can call seedForTesting(n) to switch every caller in the process to a
// seeded generator, so the same seed gives the same sequence of bytes,
// integers and UUIDs; resetForTesting() switches back. Thread-safe.
#pragma once

#include <cstdint>
#include <string>

namespace foundation {

class Random {
 public:
  // count random bytes.
  static std::string bytes(std::size_t count);
  static std::uint64_t nextUInt64();
  // Uniform in [0, upperBound); 0 when upperBound is 0.
  static std::uint32_t below(std::uint32_t upperBound);
  // Uniform in [low, high], both ends included; low when high < low.
  static std::int64_t integer(std::int64_t low, std::int64_t high);
  // Uniform in [0, 1).
  static double unit();
  // A version 4 UUID in upper case, 8-4-4-4-12 hex digits.
  static std::string uuidString();

  static void seedForTesting(std::uint64_t seed);
  static void resetForTesting();
};

}  // namespace foundation
