/*
 * Resizes 32-bit pixels one source row at a time. taps() works out for every target column and row
 * which source pixel it starts from and how much the neighbour counts, in 128ths. The caller fills
 * nextRow() and calls rowDone(), which writes the target rows that have become computable:
 * blendRows() mixes two source rows into _blended, then scaleRow() resizes the result across. Both
 * pick a pass by _instructions, and the vector passes leave their last pixels to a narrower one.
 * Each source row takes one rowDone() or skipRow(), as _pushed selects the buffer slot.
 */
#include "platform/graphics/BilinearScaler.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace graphics {

namespace {

using Tap = BilinearScaler::Tap;
using ColumnWeights = std::array<std::uint8_t, 8>;

// With 7 bits the largest weighed sum, 255 * 128 + 64 = 32704, still fits a signed 16-bit lane,
// which the vector passes rely on.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kRounding = kWeightOne / 2;

// The two weights add up to 128, so the result stays within 0...255. For a = 10, b = 20 and weight
// 32: (10 * 96 + 20 * 32 + 64) >> 7 = 1664 >> 7 = 13, that is 12.5 rounded up.
std::uint8_t mix(unsigned a, unsigned b, unsigned weight) {
  return static_cast<std::uint8_t>((a * (kWeightOne - weight) + b * weight + kRounding) >> kWeightBits);
}

// out = a * (1 - weight) + b * weight, rounded, for bytes start...count.
void blendBytesPlain(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t start,
                     std::size_t count, int weight) {
  for (std::size_t i = start; i < count; ++i) out[i] = mix(a[i], b[i], static_cast<unsigned>(weight));
}

// Target pixels start...width of a row from its source row.
void scaleRowPlain(const std::uint32_t* in, std::uint32_t* out, const Tap* columns, int start, int width) {
  for (int x = start; x < width; ++x) {
    const Tap& tap = columns[x];
    const std::uint32_t left = in[tap.first];
    // Read even when the weight is 0, so a tap on the last source pixel needs the extra pixel that
    // every row buffer carries.
    const std::uint32_t right = in[tap.first + 1];
    std::uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      pixel |= std::uint32_t{mix((left >> shift) & 0xff, (right >> shift) & 0xff, tap.weight)} << shift;
    }
    out[x] = pixel;
  }
}

#if defined(__x86_64__)

// Widens the bytes to 16-bit lanes, because SSE2 has no 8-bit multiply, and does the same sum as
// mix() on 16 bytes a turn.
void blendBytesSse2(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t count, int weight) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i wb = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i wa = _mm_set1_epi16(static_cast<short>(kWeightOne - weight));
  const __m128i round = _mm_set1_epi16(kRounding);
  std::size_t i = 0;
  // Comparing i + 16 with count, rather than i with count - 16, keeps the unsigned arithmetic from
  // wrapping when count is below 16.
  for (; i + 16 <= count; i += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), wa),
                                _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), wb));
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), wa),
                                 _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), wb));
    low = _mm_srli_epi16(_mm_add_epi16(low, round), kWeightBits);
    high = _mm_srli_epi16(_mm_add_epi16(high, round), kWeightBits);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
  // The last 0...15 bytes, starting at the i the loop stopped at.
  blendBytesPlain(a, b, out, i, count, weight);
}

void scaleRowSse2(const std::uint32_t* in, std::uint32_t* out, const Tap* columns, int width) {
  // Two target pixels a turn: each reads its source pixel and the next as
  // one 64-bit load, weighs them as eight 16-bit lanes and adds the halves.
  const __m128i zero = _mm_setzero_si128();
  const __m128i round = _mm_set1_epi16(kRounding);
  int x = 0;
  for (; x + 2 <= width; x += 2) {
    const Tap& a = columns[x];
    const Tap& b = columns[x + 1];
    const __m128i pairA = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + a.first)), zero);
    const __m128i pairB = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + b.first)), zero);
    // _mm_set_epi16 lists lanes from the highest down, so the near weight lands in the low four
    // lanes, where the load put the pixel at tap.first.
    const auto weightsOf = [](const Tap& tap) {
      const auto near = static_cast<short>(kWeightOne - tap.weight);
      const auto far = static_cast<short>(tap.weight);
      return _mm_set_epi16(far, far, far, far, near, near, near, near);
    };
    const __m128i weighedA = _mm_mullo_epi16(pairA, weightsOf(a));
    const __m128i weighedB = _mm_mullo_epi16(pairB, weightsOf(b));
    // Low halves: the near pixels of A and B; high halves: the far ones.
    const __m128i nearPixels = _mm_unpacklo_epi64(weighedA, weighedB);
    const __m128i farPixels = _mm_unpackhi_epi64(weighedA, weighedB);
    const __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(nearPixels, farPixels), round), kWeightBits);
    // Stores 8 bytes only, the two pixels of this turn; a full 16-byte store would run over the
    // end of the row on the last turn.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(sum, zero));
  }
  scaleRowPlain(in, out, columns, x, width);
}

// The multiply-add passes below pair every byte with its partner (the
// neighbour pixel's, or the lower row's) and multiply both by their weights
// and add them in one instruction (pmaddubsw). That instruction takes one
// side as unsigned bytes and the other as signed ones.

// Vertical blend: pixels unsigned, weights signed, so the weight must be
// 1...127 (a weight of 0 is a plain copy and never comes here).
[[gnu::target("ssse3")]] void blendBytesSsse3(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out,
                                              std::size_t count, int weight) {
  // Each 16-bit lane holds the weight of a in its low byte and that of b in its high byte, the
  // order in which unpacking a with b lays out the pixels. Weight 32 gives 32 << 8 | 96. A weight
  // of 0 would need 128 for a, which reads as -128 in a signed byte.
  const __m128i weights = _mm_set1_epi16(static_cast<short>(weight << 8 | (kWeightOne - weight)));
  // A rounding multiply by 2^8 keeping the high half is (x + 64) >> 7.
  const __m128i toBytes = _mm_set1_epi16(1 << (15 - kWeightBits));
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    // The summed products reach at most 255 * 128 = 32640, below the 32767 at which pmaddubsw
    // saturates.
    const __m128i low = _mm_mulhrs_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(va, vb), weights), toBytes);
    const __m128i high = _mm_mulhrs_epi16(_mm_maddubs_epi16(_mm_unpackhi_epi8(va, vb), weights), toBytes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
  blendBytesPlain(a, b, out, i, count, weight);
}

[[gnu::target("avx2")]] void blendBytesAvx2(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out,
                                            std::size_t count, int weight) {
  const __m256i weights = _mm256_set1_epi16(static_cast<short>(weight << 8 | (kWeightOne - weight)));
  const __m256i toBytes = _mm256_set1_epi16(1 << (15 - kWeightBits));
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    // Unpacking and packing both work within 16-byte halves, so the bytes
    // come back in order.
    const __m256i low = _mm256_mulhrs_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(va, vb), weights), toBytes);
    const __m256i high = _mm256_mulhrs_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(va, vb), weights), toBytes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
  }
  // Up to 31 bytes are left for the plain loop.
  blendBytesPlain(a, b, out, i, count, weight);
}

// Horizontal pass: weights unsigned (0...128), pixels signed, so every byte
// is moved down by 128 (its top bit flipped) and the 128 x 128 that takes
// off a weighed sum is added back with the rounding.
const short kUnshiftAndRound = kWeightOne * 128 + kRounding;

// Two target columns' source pixels and neighbours as two 64-bit loads.
[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i twoColumnSources(const std::uint32_t* in,
                                                                           const Tap* columns) {
  const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + columns[0].first));
  // Fills the upper 8 bytes and keeps the lower ones. The casts change only the type, not the
  // bits, as the load exists for doubles alone.
  return _mm_castpd_si128(
      _mm_loadh_pd(_mm_castsi128_pd(first), reinterpret_cast<const double*>(in + columns[1].first)));
}

// Puts each channel next to its neighbour's (B B' G G' R R' A A') in every
// 8 bytes, within 16-byte halves.
const std::uint8_t kInterleave[32] = {0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                      0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15};

// Two target pixels as 16-bit channels.
[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i weighTwoColumns(const std::uint32_t* in,
                                                                          const Tap* columns,
                                                                          const ColumnWeights* weights) {
  const __m128i interleave = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kInterleave));
  // Flipping the top bit turns 0...255 into -128...127 as signed bytes.
  const __m128i sources = _mm_xor_si128(_mm_shuffle_epi8(twoColumnSources(in, columns), interleave),
                                        _mm_set1_epi8(-128));
  // The weights have to be the unsigned side here because a clamped column has a near weight of
  // 128. One 16-byte load covers the weights of two columns, 8 bytes each.
  const __m128i sums = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weights)), sources);
  // The sums lie in -16384...16256; adding 16448 brings them to 64...32704. They are no longer
  // negative, so the logical shift gives the same bytes as mix().
  return _mm_srli_epi16(_mm_add_epi16(sums, _mm_set1_epi16(kUnshiftAndRound)), kWeightBits);
}

// Goes down from four columns a turn to one pair and then to a single column in the plain pass, so
// that no store passes the end of the row.
[[gnu::target("ssse3")]] void scaleRowSsse3(const std::uint32_t* in, std::uint32_t* out, const Tap* columns,
                                            const ColumnWeights* weights, int width) {
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i packed = _mm_packus_epi16(weighTwoColumns(in, columns + x, weights + x),
                                            weighTwoColumns(in, columns + x + 2, weights + x + 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), packed);
  }
  if (x + 2 <= width) {
    const __m128i channels = weighTwoColumns(in, columns + x, weights + x);
    // Both halves of the packed value are equal; the low one holds the two pixels.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(channels, channels));
    x += 2;
  }
  scaleRowPlain(in, out, columns, x, width);
}

// Four target pixels as 16-bit channels.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i weighFourColumns(const std::uint32_t* in,
                                                                          const Tap* columns,
                                                                          const ColumnWeights* weights) {
  // The first argument becomes the upper half, so columns 0 and 1 end up in the lower one, in line
  // with their weights in memory.
  const __m256i loaded = _mm256_set_m128i(twoColumnSources(in, columns + 2), twoColumnSources(in, columns));
  const __m256i interleave = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kInterleave));
  const __m256i sources = _mm256_xor_si256(_mm256_shuffle_epi8(loaded, interleave), _mm256_set1_epi8(-128));
  const __m256i sums = _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights)), sources);
  return _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_set1_epi16(kUnshiftAndRound)), kWeightBits);
}

[[gnu::target("avx2")]] void scaleRowAvx2(const std::uint32_t* in, std::uint32_t* out, const Tap* columns,
                                          const ColumnWeights* weights, int width) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    // Packing works within 16-byte halves: columns 0 1 4 5 | 2 3 6 7, put
    // back in order by moving 64-bit quarters.
    const __m256i packed = _mm256_packus_epi16(weighFourColumns(in, columns + x, weights + x),
                                               weighFourColumns(in, columns + x + 4, weights + x + 4));
    // 0xd8 picks the quarters 0, 2, 1, 3, which turns 0 1 | 4 5 | 2 3 | 6 7 into ascending
    // columns.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permute4x64_epi64(packed, 0xd8));
  }
  // Target, taps and weights move on by x, but in does not: the taps hold positions counted from
  // the start of the source row.
  scaleRowSsse3(in, out + x, columns + x, weights + x, width - x);
}

#endif

}  // namespace

// SSE2 belongs to every x86-64 processor and needs no query. On other architectures the vector
// cases are left out of the build and fall to the default, false.
bool BilinearScaler::runsHere(Instructions instructions) {
  switch (instructions) {
    case Instructions::plain:
      return true;
#if defined(__x86_64__)
    case Instructions::sse2:
      return true;
    case Instructions::ssse3:
      // Sets up the data that __builtin_cpu_supports reads, which matters if this runs before the
      // program's constructors have.
      __builtin_cpu_init();
      return __builtin_cpu_supports("ssse3");
    case Instructions::avx2:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2");
#endif
    default:
      return false;
  }
}

BilinearScaler::Instructions BilinearScaler::fastest() {
  // Found on the first call and kept; the initialisation of a local static runs once even with
  // several threads.
  static const Instructions newest = [] {
    for (const Instructions candidate : {Instructions::avx2, Instructions::ssse3, Instructions::sse2}) {
      if (runsHere(candidate)) return candidate;
    }
    return Instructions::plain;
  }();
  return newest;
}

BilinearScaler::BilinearScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                               std::uint32_t* target, Instructions instructions)
    : _sourceWidth(sourceWidth),
      _sourceHeight(sourceHeight),
      _targetWidth(targetWidth),
      _targetHeight(targetHeight),
      _target(target),
      _instructions(runsHere(instructions) ? instructions : Instructions::plain),
      _columns(taps(sourceWidth, targetWidth)),
      _lines(taps(sourceHeight, targetHeight)),
      _blended(static_cast<std::size_t>(sourceWidth) + 1) {
  // One pixel more than the source width; rowDone() fills it with a copy of the last pixel.
  for (auto& row : _rows) row.resize(static_cast<std::size_t>(sourceWidth) + 1);
  _columnWeights.reserve(_columns.size());
  for (const Tap& column : _columns) {
    // Weight 0 gives 128 here, which still fits an unsigned byte. The near, far order matches the
    // channel order made by kInterleave.
    const auto near = static_cast<std::uint8_t>(kWeightOne - column.weight);
    const auto far = static_cast<std::uint8_t>(column.weight);
    _columnWeights.push_back({near, far, near, far, near, far, near, far});
  }
}

// Shrinking 4 pixels to 2 puts the samples at 0.5 and 2.5, giving {0, 64} and {2, 64}. Enlarging 2
// to 4 puts them at -0.25, 0.25, 0.75 and 1.25, giving {0, 0}, {0, 32}, {0, 96} and {1, 0}. The
// positions never decrease, which lets rowDone() work from top to bottom with two rows.
std::vector<BilinearScaler::Tap> BilinearScaler::taps(int sourceSide, int targetSide) {
  std::vector<Tap> result(static_cast<std::size_t>(targetSide));
  for (int i = 0; i < targetSide; ++i) {
    // The centre of target pixel i in source pixels, less half a pixel, in
    // 16.16 fixed point.
    const std::int64_t position =
        (std::int64_t{2 * i + 1} * sourceSide * 65536) / (std::int64_t{2} * targetSide) - 32768;
    const auto first = static_cast<int>(position >> 16);  // floors: the position may be below 0
    // Keeps the upper 7 of the 16 fraction bits and drops the rest.
    auto weight = static_cast<std::uint16_t>((position >> (16 - kWeightBits)) & (kWeightOne - 1));
    if (first < 0) {
      result[static_cast<std::size_t>(i)] = {0, 0};
    } else if (first >= sourceSide - 1) {
      // Weight 0 at the far edge means that rowDone() never waits for a row beyond the last.
      result[static_cast<std::size_t>(i)] = {sourceSide - 1, 0};
    } else {
      result[static_cast<std::size_t>(i)] = {first, weight};
    }
  }
  return result;
}

// Shrinking 8 rows to 2 samples at 1.5 and 5.5, so rows 1, 2, 5 and 6 are marked.
std::vector<bool> BilinearScaler::sampledRows(int sourceHeight, int targetHeight) {
  std::vector<bool> sampled(static_cast<std::size_t>(std::max(sourceHeight, 0)), false);
  for (const Tap& line : taps(sourceHeight, targetHeight)) {
    sampled[static_cast<std::size_t>(line.first)] = true;
    // Stays in range: taps() gives a weight above 0 only where a following source row exists.
    if (line.weight > 0) sampled[static_cast<std::size_t>(line.first) + 1] = true;
  }
  return sampled;
}

void BilinearScaler::rowDone() {
  // Counted before anything is written, so nextRow() already points to the other slot afterwards;
  // row % 2 is the slot just filled.
  const int row = _pushed++;
  std::vector<std::uint32_t>& current = _rows[row % 2];
  current[static_cast<std::size_t>(_sourceWidth)] = current[static_cast<std::size_t>(_sourceWidth) - 1];
  // One source row may complete several target rows when enlarging, or none when shrinking.
  while (wantsRows()) {
    const Tap& line = _lines[static_cast<std::size_t>(_nextTargetRow)];
    const int needed = line.first + (line.weight > 0 ? 1 : 0);
    // The lower row has not arrived yet; _nextTargetRow stays put and a later call takes it up.
    if (needed > row) return;
    // Target rows are written as soon as their last source row is in, so with a weight above 0
    // this is the previous row in the other slot, and with weight 0 the current one.
    const std::uint32_t* upper = _rows[line.first % 2].data();
    std::uint32_t* out = _target + static_cast<std::size_t>(_nextTargetRow) * static_cast<std::size_t>(_targetWidth);
    if (line.weight > 0) {
      blendRows(upper, current.data(), line.weight);
      scaleRow(_blended.data(), out);
    } else {
      // Skips the blend, which would change nothing and which the multiply-add versions cannot do
      // for weight 0.
      scaleRow(upper, out);
    }
    ++_nextTargetRow;
  }
}

bool BilinearScaler::samplesNextRow() const {
  if (!wantsRows()) return false;
  // Target rows sample rows further down the source in turn: the next
  // target row's are the first that may still be sampled.
  const Tap& line = _lines[static_cast<std::size_t>(_nextTargetRow)];
  return _pushed == line.first || (line.weight > 0 && _pushed == line.first + 1);
}

void BilinearScaler::blendRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint16_t weight) {
  const auto* a = reinterpret_cast<const std::uint8_t*>(upper);
  const auto* b = reinterpret_cast<const std::uint8_t*>(lower);
  auto* out = reinterpret_cast<std::uint8_t*>(_blended.data());
  // The repeated pixel is blended too, since scaleRow() may read it from _blended as a neighbour.
  // Four bytes a pixel.
  const std::size_t count = (static_cast<std::size_t>(_sourceWidth) + 1) * 4;
  switch (_instructions) {
#if defined(__x86_64__)
    case Instructions::avx2:
      return blendBytesAvx2(a, b, out, count, weight);
    case Instructions::ssse3:
      return blendBytesSsse3(a, b, out, count, weight);
    case Instructions::sse2:
      return blendBytesSse2(a, b, out, count, weight);
#endif
    default:
      return blendBytesPlain(a, b, out, 0, count, weight);
  }
}

// The multiply-add passes read the weights laid out in _columnWeights; the others take them from
// the taps.
void BilinearScaler::scaleRow(const std::uint32_t* in, std::uint32_t* out) const {
  switch (_instructions) {
#if defined(__x86_64__)
    case Instructions::avx2:
      return scaleRowAvx2(in, out, _columns.data(), _columnWeights.data(), _targetWidth);
    case Instructions::ssse3:
      return scaleRowSsse3(in, out, _columns.data(), _columnWeights.data(), _targetWidth);
    case Instructions::sse2:
      return scaleRowSse2(in, out, _columns.data(), _targetWidth);
#endif
    default:
      return scaleRowPlain(in, out, _columns.data(), 0, _targetWidth);
  }
}

}  // namespace graphics
