// A picture a client uploaded, as the image server serves it back: its bytes
// as they came, typed by what the bytes are (else by the type they were sent
// with), and its size when the bytes read as a picture.
#pragma once

#include "tools/devserver/DevRequest.h"
#include "tools/devserver/FixturePictures.h"

namespace devserver {

struct UploadedPicture {
  FixturePictures::Picture picture;
  // 0 by 0 when the bytes do not read as a picture.
  int width = 0;
  int height = 0;

  static UploadedPicture of(const UploadedFile& file);
  bool readable() const { return width > 0 && height > 0; }
};

}  // namespace devserver
