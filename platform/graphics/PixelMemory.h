// Memory for pictures. Large blocks are mapped on their own and asked for
// transparent huge pages, so a fresh 4 MB picture costs a couple of page
// faults instead of a thousand; small ones come from the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace graphics {

class PixelMemory {
 public:
  // count pixels, all zero (transparent). nullptr when no memory is left.
  static std::shared_ptr<PixelMemory> allocate(std::size_t count);
  ~PixelMemory();
  PixelMemory(const PixelMemory&) = delete;
  PixelMemory& operator=(const PixelMemory&) = delete;

  std::uint32_t* data() { return _data; }
  const std::uint32_t* data() const { return _data; }
  std::size_t count() const { return _count; }

 private:
  PixelMemory(std::uint32_t* data, std::size_t count, void* mapping, std::size_t mappingBytes);

  std::uint32_t* _data;
  std::size_t _count;
  void* _mapping;  // nullptr for heap memory
  std::size_t _mappingBytes;
};

}  // namespace graphics
