// Resizes premultiplied ARGB32 pixels with bilinear sampling at pixel
// centres (edges repeat outwards), taking the source one row at a time, top
// to bottom, as a decoder hands rows over: only two source rows are kept.
// Weights have 7 bits, as pixman's bilinear filter has; a result is within
// one step of pixman's.
//
//   BilinearScaler scaler(800, 1200, 750, 1125, target);
//   while (scaler.wantsRows()) {
//     if (!scaler.samplesNextRow()) {
//       skipRowOfDecoder();
//       scaler.skipRow();
//       continue;
//     }
//     decodeRowInto(scaler.nextRow());
//     scaler.rowDone();
//   }
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace graphics {

class BilinearScaler {
 public:
  // The vector instructions the scaler works with. Every choice gives the
  // same pixels; the newer ones take fewer steps.
  enum class Instructions { plain, sse2, ssse3, avx2 };
  // The newest this processor runs.
  static Instructions fastest();
  static bool runsHere(Instructions instructions);

  // target holds targetWidth x targetHeight pixels; sizes are at least 1.
  // Instructions this processor lacks give way to the plain pass.
  BilinearScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, std::uint32_t* target,
                 Instructions instructions = fastest());

  // Whether the target still needs source rows.
  bool wantsRows() const { return _nextTargetRow < _targetHeight; }
  // Where the next source row goes: sourceWidth pixels.
  std::uint32_t* nextRow() { return _rows[_pushed % 2].data(); }
  // The row at nextRow() is filled: writes every target row it completes.
  void rowDone();
  // Whether any target row samples the next source row. One that none
  // samples (shrinking to less than half) is passed over with skipRow(),
  // unfilled.
  bool samplesNextRow() const;
  void skipRow() { ++_pushed; }
  // The source rows that samplesNextRow() will ask for, of sourceHeight rows
  // resized to targetHeight, for a decoder that must keep them until the end.
  static std::vector<bool> sampledRows(int sourceHeight, int targetHeight);

  // Where one target pixel samples, across or down.
  struct Tap {
    int first;             // the left or upper source pixel, clamped; its neighbour follows
    std::uint16_t weight;  // of the neighbour, 0...127
  };

 private:
  static std::vector<Tap> taps(int sourceSide, int targetSide);
  void blendRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint16_t weight);
  void scaleRow(const std::uint32_t* in, std::uint32_t* out) const;

  const int _sourceWidth;
  const int _sourceHeight;
  const int _targetWidth;
  const int _targetHeight;
  std::uint32_t* const _target;
  const Instructions _instructions;
  const std::vector<Tap> _columns;
  const std::vector<Tap> _lines;
  // Each target column's weights as bytes, near and far side by side for
  // every channel, for the multiply-add passes.
  std::vector<std::array<std::uint8_t, 8>> _columnWeights;
  // Two source rows, each one pixel longer (the last repeated) so that a
  // column's neighbour can always be read.
  std::vector<std::uint32_t> _rows[2];
  std::vector<std::uint32_t> _blended;
  int _pushed = 0;
  int _nextTargetRow = 0;
};

}  // namespace graphics
