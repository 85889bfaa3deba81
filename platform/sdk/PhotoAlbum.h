// A stand-in for the system's save-to-photo-album function: a picture handed
// to save() is written whole as a PNG file into the album folder (Photos/
// under the app's home), under a name no earlier picture has, and the
// completion reports whether that worked. The user may refuse the app the
// album (setAccessDenied), and then every save fails.
// Completions run on a later turn of the main run loop. Main thread only;
// tests call resetForTesting().
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Forward.h"

namespace sdk {

class PhotoAlbum {
 public:
  // An empty error text means the picture was saved.
  using Completion = std::function<void(const std::string& error)>;

  static PhotoAlbum& shared();
  static void resetForTesting();

  // Saves the picture; a null picture fails.
  void save(const std::shared_ptr<const graphics::Image>& image, Completion completion);

  // The album's folder, and the files saved into it, oldest first.
  std::filesystem::path folder() const;
  const std::vector<std::filesystem::path>& savedFiles() const { return _saved; }

  void setAccessDenied(bool denied) { _denied = denied; }

 private:
  PhotoAlbum() = default;

  std::vector<std::filesystem::path> _saved;
  bool _denied = false;
};

}  // namespace sdk
