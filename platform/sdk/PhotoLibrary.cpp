/*
 * Treats the Photos folder as a picture library in which each direct subfolder is a user album.
 * assetsGroups scans the disk anew and turns the files into sorted assets, whose identity is the
 * path relative to the root, such as "Trip/IMG_2.png"; addAssetToAlbum resolves such an identity
 * back to a file. While the status is not authorized, listing gives nothing and saving and filing
 * fail. File work is done on the caller's turn, and completions follow on the main queue.
 */
#include "platform/sdk/PhotoLibrary.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

namespace sdk {

namespace fs = std::filesystem;

namespace {

// The ending is lowercased first, so "A.JPG" counts as a picture. The lambda takes unsigned char
// because tolower is undefined for negative values.
bool libraryIsPicture(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".webp" ||
         extension == ".gif";
}

struct LibraryEntry {
  fs::file_time_type modified;
  std::string identity;
  fs::path path;
};

// Newest first; equal times by name, the later name first.
void libraryNewestFirst(std::vector<LibraryEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    // Names compare as text, so with equal times IMG_9.png comes before IMG_10.png.
    return a.identity > b.identity;
  });
}

// Lists the pictures directly in folder, without going deeper; a missing or unreadable folder
// gives an empty list. Identities are relative to root even when folder is an album, so they stay
// unique across albums.
std::vector<LibraryEntry> libraryPicturesIn(const fs::path& root, const fs::path& folder) {
  std::vector<LibraryEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || !libraryIsPicture(it->path())) continue;
    entries.push_back({it->last_write_time(error), it->path().lexically_relative(root).generic_string(), it->path()});
  }
  return entries;
}

std::vector<std::shared_ptr<PhotoAsset>> libraryAssetsOf(std::vector<LibraryEntry> entries) {
  libraryNewestFirst(entries);
  std::vector<std::shared_ptr<PhotoAsset>> assets;
  for (auto& entry : entries) assets.push_back(std::make_shared<PhotoAsset>(entry.identity, entry.path));
  return assets;
}

// The copy appears whole or not at all.
bool copyWhole(const fs::path& source, const fs::path& target) {
  const auto bytes = foundation::FileManager::readFile(source);
  return bytes && foundation::FileManager::writeAtomically(target, *bytes);
}

// The slot is allocated once and not freed, so it stays usable while other statics are destroyed
// at exit.
std::unique_ptr<PhotoLibrary>& librarySlot() {
  static auto* slot = new std::unique_ptr<PhotoLibrary>();
  return *slot;
}

}  // namespace

PhotoAsset::PhotoAsset(std::string identity, fs::path path) : _identity(std::move(identity)), _path(std::move(path)) {}

std::shared_ptr<const graphics::Image> PhotoAsset::fullImage() const { return graphics::Image::fromFile(_path); }

// A picture that fits the screen in both directions is returned as it is, so small ones are not
// enlarged. An unreadable file gives null.
std::shared_ptr<const graphics::Image> PhotoAsset::previewImage() const {
  auto image = fullImage();
  if (!image) return nullptr;
  const auto screen = ui::Screen::mainScreen().bounds().size;
  if (image->size().width <= screen.width && image->size().height <= screen.height) return image;
  return image->scaledToFit(screen);
}

// For a readable picture done runs twice, first with a coarse version marked true, then with the
// final one marked false. An unreadable file gives a single call with null and false. Loading and
// both scalings happen before this returns; only the calls are queued, and their order in the
// queue keeps the coarse one first.
void PhotoAsset::requestThumbnail(foundation::Size size,
                                  std::function<void(std::shared_ptr<const graphics::Image>, bool)> done) const {
  if (!done) return;
  auto image = fullImage();
  if (!image) {
    foundation::dispatch::main().async([done] { done(nullptr, false); });
    return;
  }
  auto final = image->scaledToFill(size);
  // A quarter of each side: 80 by 80 gives 20 by 20. The floor of 1 keeps a tiny request, such as
  // 2 wide, from shrinking to half a point.
  auto degraded = image->scaledToFill({std::max(1.0, size.width / 4), std::max(1.0, size.height / 4)});
  foundation::dispatch::main().async([done, degraded] { done(degraded, true); });
  foundation::dispatch::main().async([done, final] { done(final, false); });
}

PhotoAssetsGroup::PhotoAssetsGroup(std::string name, bool userAlbum, std::vector<std::shared_ptr<PhotoAsset>> assets)
    : _name(std::move(name)), _userAlbum(userAlbum), _assets(std::move(assets)) {}

// Uses the first asset, which is the newest one in groups built by assetsGroups.
std::shared_ptr<const graphics::Image> PhotoAssetsGroup::posterImage(foundation::Size size) const {
  if (_assets.empty()) return nullptr;
  auto image = _assets.front()->fullImage();
  return image ? image->scaledToFill(size) : nullptr;
}

PhotoLibrary& PhotoLibrary::shared() {
  auto& slot = librarySlot();
  if (!slot) slot.reset(new PhotoLibrary());
  return *slot;
}

void PhotoLibrary::resetForTesting() { librarySlot().reset(new PhotoLibrary()); }

fs::path PhotoLibrary::folder() const { return foundation::Sandbox::homeDirectory() / "Photos"; }

void PhotoLibrary::requestAuthorization(std::function<void(PhotoAuthorizationStatus)> done) {
  // Only the first request takes over the prepared answer. The status changes here at once, before
  // done is called, and later requests just report it.
  if (_status == PhotoAuthorizationStatus::notDetermined) _status = _answer;
  const auto status = _status;
  foundation::dispatch::main().async([done = std::move(done), status] {
    if (done) done(status);
  });
}

// The first group holds the root's pictures together with those of the albums, and the albums
// follow in name order, as the map keeps them. A picture in an album therefore appears in two
// groups, as two asset objects with the same identity. Empty albums are left out, and an empty
// library gives no groups at all.
std::vector<std::shared_ptr<PhotoAssetsGroup>> PhotoLibrary::assetsGroups(PhotoMediaType type) const {
  std::vector<std::shared_ptr<PhotoAssetsGroup>> groups;
  if (_status != PhotoAuthorizationStatus::authorized || type != PhotoMediaType::image) return groups;
  const fs::path root = folder();
  std::vector<LibraryEntry> all = libraryPicturesIn(root, root);
  std::map<std::string, std::vector<LibraryEntry>> albums;
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_directory(error)) continue;
    auto entries = libraryPicturesIn(root, it->path());
    // Copied into the full list before the next line moves the entries away.
    all.insert(all.end(), entries.begin(), entries.end());
    albums[it->path().filename().string()] = std::move(entries);
  }
  if (!all.empty()) groups.push_back(std::make_shared<PhotoAssetsGroup>(kCameraRollName, false, libraryAssetsOf(all)));
  for (auto& [name, entries] : albums) {
    if (!entries.empty()) groups.push_back(std::make_shared<PhotoAssetsGroup>(name, true, libraryAssetsOf(entries)));
  }
  return groups;
}

void PhotoLibrary::saveImage(const std::shared_ptr<const graphics::Image>& image, const std::string& albumName,
                             SaveCompletion done) {
  std::shared_ptr<PhotoAsset> asset;
  std::string error;
  // An empty name or the camera roll's name means the root folder, not an album.
  const bool userAlbum = !albumName.empty() && albumName != kCameraRollName;
  if (_status != PhotoAuthorizationStatus::authorized) {
    error = "The user refused the app the photo library.";
  } else if (!image) {
    error = "There is no picture to save.";
  } else if (userAlbum && (albumName.find('/') != std::string::npos || albumName == "." || albumName == "..")) {
    // A slash or a dot name would lead to the root itself, out of it, or to a nested folder that
    // assetsGroups does not scan.
    error = "The album name is not valid.";
  } else {
    const fs::path target = userAlbum ? folder() / albumName : folder();
    std::error_code made;
    fs::create_directories(target, made);
    fs::path path;
    do {
      // The counter also advances over taken names and failed writes. With _saved at 4 and
      // IMG_5.png on disk, the picture becomes IMG_6.png and the counter ends at 6.
      path = target / ("IMG_" + std::to_string(++_saved) + ".png");
    } while (fs::exists(path));
    if (made || !image->writePNG(path)) {
      error = "The picture could not be written to the library.";
    } else {
      asset = std::make_shared<PhotoAsset>(path.lexically_relative(folder()).generic_string(), path);
    }
  }
  if (!done) return;
  foundation::dispatch::main().async([done = std::move(done), asset, error] { done(asset, error); });
}

// A picture lying in the root is moved into the album, so its identity changes from "IMG_1.png" to
// "Trip/IMG_1.png"; callers must go on with the asset passed to done. A picture from another album
// is copied and stays in both. Without a user album no file is touched and done gets an asset for
// the existing picture.
void PhotoLibrary::addAssetToAlbum(const std::string& identity, const std::string& albumName, SaveCompletion done) {
  std::shared_ptr<PhotoAsset> asset;
  std::string error;
  // Normalised so that "Trip/../IMG_1.png" becomes "IMG_1.png"; a ".." still in front would leave
  // the library and is refused below. That check tests for an empty identity first, because the
  // first element of an empty path must not be read.
  const fs::path relative = fs::path(identity).lexically_normal();
  const fs::path source = folder() / relative;
  const bool userAlbum = !albumName.empty() && albumName != kCameraRollName;
  std::error_code failed;
  if (_status != PhotoAuthorizationStatus::authorized) {
    error = "The user refused the app the photo library.";
  } else if (identity.empty() || relative.is_absolute() || *relative.begin() == ".." ||
             !fs::is_regular_file(source, failed)) {
    error = "There is no such photo in the library.";
  } else if (!userAlbum) {
    asset = std::make_shared<PhotoAsset>(relative.generic_string(), source);
  } else if (albumName.find('/') != std::string::npos || albumName == "." || albumName == "..") {
    error = "The album name is not valid.";
  } else {
    const fs::path album = folder() / albumName;
    // Stays equal to source when the picture is already in this album, so nothing is moved or
    // copied.
    fs::path target = source;
    if (source.parent_path() != album) {
      target = album / relative.filename();
      // Each later step runs only while failed is clear, so the first error reaches the check at
      // the end.
      fs::create_directories(album, failed);
      while (!failed && fs::exists(target)) target = album / ("IMG_" + std::to_string(++_saved) + ".png");
      const bool cameraRollOnly = source.parent_path() == folder();
      if (!failed && cameraRollOnly) fs::rename(source, target, failed);
      if (!failed && !cameraRollOnly && !copyWhole(source, target)) failed = std::make_error_code(std::errc::io_error);
    }
    if (failed) {
      error = "The photo could not be filed into the album.";
    } else {
      asset = std::make_shared<PhotoAsset>(target.lexically_relative(folder()).generic_string(), target);
    }
  }
  if (!done) return;
  foundation::dispatch::main().async([done = std::move(done), asset, error] { done(asset, error); });
}

// Names run from sample_100.png upwards. Existing files are skipped, so a repeated call only fills
// gaps. Every third picture, from the first on, is 640 by 480; the others are 480 by 640.
void PhotoLibrary::fillWithSamplePictures(const fs::path& folder, int count) {
  std::error_code error;
  fs::create_directories(folder, error);
  const graphics::Color colours[] = {graphics::Color::hex(0xffc107), graphics::Color::hex(0xff7d6f),
                                     graphics::Color::hex(0x51bef7), graphics::Color::hex(0x6ed8ff),
                                     graphics::Color::hex(0xffb993), graphics::Color::hex(0x8bc34a)};
  for (int index = 0; index < count; ++index) {
    const fs::path path = folder / ("sample_" + std::to_string(100 + index) + ".png");
    if (fs::exists(path)) continue;
    const double width = index % 3 == 0 ? 640 : 480;
    const double height = index % 3 == 0 ? 480 : 640;
    auto bitmap = graphics::BitmapContext::begin({width, height}, true, 1);
    auto& context = bitmap->context();
    for (int band = 0; band < 4; ++band) {
      // Index 1 is 640 high, so its bands start at 0, 160, 320 and 480 and take colours 1 to 4.
      // The 6 is the length of the colours array and must change with it.
      context.fillRect({0, band * height / 4, width, height / 4}, colours[(index + band) % 6]);
    }
    // The centre block takes colour 0 for index 1 (6 % 6) and colour 5 for index 2 (11 % 6).
    context.fillRect({width / 4, height / 4, width / 2, height / 2}, colours[(index * 5 + 1) % 6]);
    if (auto image = bitmap->finishImage()) image->writePNG(path);
  }
}

}  // namespace sdk
