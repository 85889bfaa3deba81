// Feeds any bytes to the WebP decoder, still pictures and animations. What
// it decodes is whole and has the size of its header (an animation: its
// canvas, with a frame for each the container lists, or its first frame
// alone when they would not fit together); a header declaring more than the
// limits allow is refused before anything of its size is allocated.
#include <cstdlib>

#include <webp/decode.h>
#include <webp/demux.h>

#include "FuzzPictureCheck.h"
#include "FuzzTargets.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/WebpCodec.h"

void fuzz::webpPicture(std::string_view bytes) {
  const auto data = pictureBytes(bytes);
  const auto picture = decodeWithinLimits([&] { return graphics::WebpCodec::decode(data, 1); });
  if (!picture) return;
  checkPicture(*picture);
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(data.data(), data.size(), &features) != VP8_STATUS_OK) std::abort();
  if (features.width != picture->pixelWidth() || features.height != picture->pixelHeight()) std::abort();
  if (!features.has_animation) {
    if (picture->isAnimated()) std::abort();
    return;
  }
  const WebPData container{data.data(), data.size()};
  WebPDemuxer* demuxer = WebPDemux(&container);
  if (!demuxer) std::abort();
  const std::uint32_t frameCount = WebPDemuxGetI(demuxer, WEBP_FF_FRAME_COUNT);
  WebPDemuxDelete(demuxer);
  const std::size_t decodedFrames = picture->isAnimated() ? picture->frames().size() : 1;
  if (decodedFrames != frameCount && decodedFrames != 1) std::abort();
}
