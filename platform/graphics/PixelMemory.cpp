/*
 * Allocates zeroed pixel blocks from the heap or an anonymous mapping; the stored mapping address
 * later tells the destructor which way to release them.
 */
#include "platform/graphics/PixelMemory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace graphics {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a block comes from the heap.
constexpr std::size_t kMappedBytes = std::size_t{1} << 20;

}  // namespace

std::shared_ptr<PixelMemory> PixelMemory::allocate(std::size_t count) {
  // Keeps the byte count within half of SIZE_MAX, so neither the multiplication nor the huge-page
  // rounding can wrap.
  if (count > SIZE_MAX / 8) return nullptr;
  const std::size_t bytes = count * sizeof(std::uint32_t);
  if (bytes < kMappedBytes) {
    // calloc(0) may return null, which would pass for failure, so an empty block still gets one
    // pixel.
    auto* data = static_cast<std::uint32_t*>(std::calloc(count > 0 ? count : 1, sizeof(std::uint32_t)));
    if (!data) return nullptr;
    return std::shared_ptr<PixelMemory>(new PixelMemory(data, count, nullptr, 0));
  }
  // Whole huge pages, from a huge-page boundary; fresh mappings read as zero.
  const std::size_t hugeBytes = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  // mmap aligns only to ordinary pages; the spare 2 MB leaves room to round the start up, so 4 MB
  // of pixels maps 6 MB.
  const std::size_t mappingBytes = hugeBytes + kHugePage;
  void* mapping = mmap(nullptr, mappingBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  auto address = reinterpret_cast<std::uintptr_t>(mapping);
  auto aligned = (address + kHugePage - 1) & ~(kHugePage - 1);
  madvise(reinterpret_cast<void*>(aligned), hugeBytes, MADV_HUGEPAGE);
  return std::shared_ptr<PixelMemory>(
      new PixelMemory(reinterpret_cast<std::uint32_t*>(aligned), count, mapping, mappingBytes));
}

PixelMemory::PixelMemory(std::uint32_t* data, std::size_t count, void* mapping, std::size_t mappingBytes)
    : _data(data), _count(count), _mapping(mapping), _mappingBytes(mappingBytes) {}

PixelMemory::~PixelMemory() {
  if (_mapping) {
    // Takes the address mmap returned, as _data may lie further in.
    munmap(_mapping, _mappingBytes);
  } else {
    std::free(_data);
  }
}

}  // namespace graphics
