#include "platform/graphics/BilinearScaler.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace graphics {

namespace {

constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kRounding = kWeightOne / 2;

// a * (1 - weight) + b * weight, rounded, for count bytes.
void blendBytes(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t count, int weight) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wb = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i wa = _mm_set1_epi16(static_cast<short>(kWeightOne - weight));
  const __m128i round = _mm_set1_epi16(kRounding);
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
#endif
  for (; i < count; ++i) {
    out[i] = static_cast<std::uint8_t>((a[i] * (kWeightOne - weight) + b[i] * weight + kRounding) >> kWeightBits);
  }
}

}  // namespace

BilinearScaler::BilinearScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                               std::uint32_t* target)
    : _sourceWidth(sourceWidth),
      _sourceHeight(sourceHeight),
      _targetWidth(targetWidth),
      _targetHeight(targetHeight),
      _target(target),
      _columns(taps(sourceWidth, targetWidth)),
      _lines(taps(sourceHeight, targetHeight)),
      _blended(static_cast<std::size_t>(sourceWidth) + 1) {
  for (auto& row : _rows) row.resize(static_cast<std::size_t>(sourceWidth) + 1);
}

std::vector<BilinearScaler::Tap> BilinearScaler::taps(int sourceSide, int targetSide) {
  std::vector<Tap> result(static_cast<std::size_t>(targetSide));
  for (int i = 0; i < targetSide; ++i) {
    // The centre of target pixel i in source pixels, less half a pixel, in
    // 16.16 fixed point.
    const std::int64_t position =
        (std::int64_t{2 * i + 1} * sourceSide * 65536) / (std::int64_t{2} * targetSide) - 32768;
    const auto first = static_cast<int>(position >> 16);  // floors: the position may be below 0
    auto weight = static_cast<std::uint16_t>((position >> (16 - kWeightBits)) & (kWeightOne - 1));
    if (first < 0) {
      result[static_cast<std::size_t>(i)] = {0, 0};
    } else if (first >= sourceSide - 1) {
      result[static_cast<std::size_t>(i)] = {sourceSide - 1, 0};
    } else {
      result[static_cast<std::size_t>(i)] = {first, weight};
    }
  }
  return result;
}

void BilinearScaler::rowDone() {
  const int row = _pushed++;
  std::vector<std::uint32_t>& current = _rows[row % 2];
  current[static_cast<std::size_t>(_sourceWidth)] = current[static_cast<std::size_t>(_sourceWidth) - 1];
  while (wantsRows()) {
    const Tap& line = _lines[static_cast<std::size_t>(_nextTargetRow)];
    const int needed = line.first + (line.weight > 0 ? 1 : 0);
    if (needed > row) return;
    const std::uint32_t* upper = _rows[line.first % 2].data();
    if (line.weight > 0) {
      blendRows(upper, current.data(), line.weight);
    } else {
      std::copy(upper, upper + _sourceWidth + 1, _blended.begin());
    }
    scaleRow(_target + static_cast<std::size_t>(_nextTargetRow) * static_cast<std::size_t>(_targetWidth));
    ++_nextTargetRow;
  }
}

void BilinearScaler::blendRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint16_t weight) {
  blendBytes(reinterpret_cast<const std::uint8_t*>(upper), reinterpret_cast<const std::uint8_t*>(lower),
             reinterpret_cast<std::uint8_t*>(_blended.data()), (static_cast<std::size_t>(_sourceWidth) + 1) * 4,
             weight);
}

void BilinearScaler::scaleRow(std::uint32_t* out) const {
  const std::uint32_t* in = _blended.data();
  int x = 0;
#if defined(__SSE2__)
  // Two target pixels a turn: each reads its source pixel and the next as
  // one 64-bit load, weighs them as eight 16-bit lanes and adds the halves.
  const __m128i zero = _mm_setzero_si128();
  const __m128i round = _mm_set1_epi16(kRounding);
  for (; x + 2 <= _targetWidth; x += 2) {
    const Tap& a = _columns[static_cast<std::size_t>(x)];
    const Tap& b = _columns[static_cast<std::size_t>(x) + 1];
    const __m128i pairA = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + a.first)), zero);
    const __m128i pairB = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + b.first)), zero);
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
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(sum, zero));
  }
#endif
  for (; x < _targetWidth; ++x) {
    const Tap& tap = _columns[static_cast<std::size_t>(x)];
    const std::uint32_t left = in[tap.first];
    const std::uint32_t right = in[tap.first + 1];
    std::uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint32_t value =
          (((left >> shift) & 0xff) * (kWeightOne - tap.weight) + ((right >> shift) & 0xff) * tap.weight + kRounding) >>
          kWeightBits;
      pixel |= value << shift;
    }
    out[x] = pixel;
  }
}

}  // namespace graphics
