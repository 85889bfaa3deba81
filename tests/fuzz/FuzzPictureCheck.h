// What every picture a decoder gives for outside bytes must be, and how
// much memory a decoding may take, whichever decoder made it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace graphics {
class Image;
}

namespace fuzz {

std::span<const std::uint8_t> pictureBytes(std::string_view bytes);

// Runs a decoding and gives its picture. Where the build can watch
// allocations (AddressSanitizer), aborts when the decoding allocated a
// block larger than the pixels of the largest picture the decoders allow,
// whatever size the bytes declare; and where the kernel lets the peak of
// resident memory be measured, when the decoding raised it beyond what it
// reserved from the decode budget (DecodeBudget), with room for the
// libraries' tables.
std::shared_ptr<const graphics::Image> decodeWithinLimits(
    const std::function<std::shared_ptr<const graphics::Image>()>& decode);

// The rows of a picture its checks look at: all of them, or of a large
// picture the first, the last and every 64th, so that a picture as large as
// the limits allow is checked in a moment.
std::vector<std::size_t> rowsToLookAt(const graphics::Image& picture);

// Aborts unless the picture is whole: a size within the decoders' limits,
// every pixel there and those looked at premultiplied (no colour above its
// alpha); when animated, every frame of the picture's size and scale with a
// positive duration, the picture showing the first, all of them within the
// limits.
void checkPicture(const graphics::Image& picture);

}  // namespace fuzz
