/*
 * Fills buffers with random bytes and derives integers, fractions and UUIDs from them. Each draw
 * ends up in fill(), which takes its bytes from a process-wide seeded engine when a test has set
 * one, and from the system otherwise. The engine sits behind a mutex, so seeding and drawing can
 * happen on different threads.
 */
#include "platform/foundation/Random.h"

#include <array>
#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <random>

#include <openssl/err.h>
#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>

namespace foundation {

namespace {

// mt19937_64's output is fixed by the C++ standard, so a seed gives the same
// sequence with every standard library.
struct SeededSource {
  std::mutex mutex;
  // Empty means system randomness; seedForTesting() puts an engine here and resetForTesting()
  // removes it.
  std::optional<std::mt19937_64> engine;

  static SeededSource& shared() {
    static SeededSource source;
    return source;
  }
};

void fill(unsigned char* out, std::size_t count) {
  SeededSource& source = SeededSource::shared();
  {
    // Held for the whole request, so the engine words behind one buffer are consecutive even when
    // threads compete.
    std::lock_guard lock(source.mutex);
    if (source.engine) {
      for (std::size_t i = 0; i < count; i += 8) {
        const std::uint64_t word = (*source.engine)();
        // Each request starts on a fresh word and drops what it does not use: 3 bytes consume a
        // whole word, so two 3-byte requests differ from one of 6.
        const std::size_t take = std::min<std::size_t>(8, count - i);
        for (std::size_t j = 0; j < take; ++j) {
          out[i + j] = static_cast<unsigned char>(word >> (8 * j));
        }
      }
      return;
    }
  }
  // The kernel's generator: no set-up cost, unlike OpenSSL's, whose first
  // call seeds a generator of its own.
  while (count > 0) {
    // May deliver fewer bytes than asked, hence the loop; a signal only means another try, and any
    // other failure leaves the remainder to the fallback below.
    const ssize_t got = getrandom(out, count, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    out += got;
    count -= static_cast<std::size_t>(got);
  }
  // Where that is unavailable: OpenSSL's, then the standard library's device.
  while (count > 0) {
    // RAND_bytes takes an int length, so large requests go in pieces of at most 1 MiB.
    const int chunk = static_cast<int>(std::min<std::size_t>(count, 1 << 20));
    if (RAND_bytes(out, chunk) != 1) {
      // Keeps this failure out of the thread's error queue, where a later OpenSSL caller could
      // take it for its own.
      ERR_clear_error();
      std::random_device device;
      for (int i = 0; i < chunk; ++i) {
        out[i] = static_cast<unsigned char>(device());
      }
    }
    out += chunk;
    count -= static_cast<std::size_t>(chunk);
  }
}

}  // namespace

std::string Random::bytes(std::size_t count) {
  std::string result(count, '\0');
  fill(reinterpret_cast<unsigned char*>(result.data()), count);
  return result;
}

std::uint64_t Random::nextUInt64() {
  std::array<unsigned char, 8> buffer{};
  fill(buffer.data(), buffer.size());
  std::uint64_t value = 0;
  for (unsigned char byte : buffer) {
    value = (value << 8) | byte;
  }
  return value;
}

std::uint32_t Random::below(std::uint32_t upperBound) {
  if (upperBound == 0) {
    return 0;
  }
  // Computed in 64 bits, so the largest upperBound still fits the signed range.
  return static_cast<std::uint32_t>(integer(0, static_cast<std::int64_t>(upperBound) - 1));
}

std::int64_t Random::integer(std::int64_t low, std::int64_t high) {
  if (high <= low) {
    return low;
  }
  // Unsigned subtraction cannot overflow: -5 to 5 gives 10, and the full signed range gives the
  // maximum, for which span + 1 would wrap to 0 and break the modulo.
  const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
  if (span == std::numeric_limits<std::uint64_t>::max()) {
    return static_cast<std::int64_t>(nextUInt64());
  }
  const std::uint64_t count = span + 1;
  // Draws below the threshold would make the low values more likely.
  const std::uint64_t threshold = (0 - count) % count;
  // For 1 to 6, count is 6 and the threshold 4, so draws 0 to 3 are repeated; a draw of 10 gives 1
  // + 10 % 6 = 5.
  std::uint64_t draw = nextUInt64();
  while (draw < threshold) {
    draw = nextUInt64();
  }
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + draw % count);
}

double Random::unit() {
  // 53 random bits fill the mantissa exactly.
  return static_cast<double>(nextUInt64() >> 11) * 0x1.0p-53;
}

std::string Random::uuidString() {
  std::array<unsigned char, 16> uuid{};
  fill(uuid.data(), uuid.size());
  uuid[6] = static_cast<unsigned char>((uuid[6] & 0x0f) | 0x40);  // version 4
  uuid[8] = static_cast<unsigned char>((uuid[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < uuid.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      text.push_back('-');
    }
    text.push_back(kDigits[uuid[i] >> 4]);
    text.push_back(kDigits[uuid[i] & 0x0f]);
  }
  return text;
}

void Random::seedForTesting(std::uint64_t seed) {
  SeededSource& source = SeededSource::shared();
  std::lock_guard lock(source.mutex);
  source.engine.emplace(seed);
}

void Random::resetForTesting() {
  SeededSource& source = SeededSource::shared();
  std::lock_guard lock(source.mutex);
  source.engine.reset();
}

}  // namespace foundation
