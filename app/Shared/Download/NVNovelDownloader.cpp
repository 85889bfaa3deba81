#include "app/Shared/Download/NVNovelDownloader.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "app/General/Categorys/NSFileManagerAddskip.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/Download/NVNovelDownloadVolume.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "app/Shared/NovelReading/BookMark.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/KPHTTPEngine.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Zip.h"
#include "platform/net/DownloadTask.h"
#include "platform/net/Request.h"

namespace {

constexpr const char* kThemeKey = "key_NVNovelReaderTheme";
constexpr const char* kFontSizeKey = "key_NVNovelReaderFontsize";
constexpr const char* kInfoFileName = "NVNovelInfo.plist";

std::shared_ptr<NVNovelDownloader>& sharedNovelDownloaderSlot() {
  static std::shared_ptr<NVNovelDownloader> slot;
  return slot;
}

std::filesystem::path madeNovelFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    NSFileManagerAddskip::addSkipBackupAttributeToItemAtPath(folder);
  }
  return folder;
}

}  // namespace

NVNovelDownloader& NVNovelDownloader::shareInstance() {
  auto& slot = sharedNovelDownloaderSlot();
  if (!slot) slot = std::shared_ptr<NVNovelDownloader>(new NVNovelDownloader());
  return *slot;
}

void NVNovelDownloader::resetShareInstance() { sharedNovelDownloaderSlot().reset(); }

NVNovelDownloader::NVNovelDownloader() : _httpEngine(KPHTTPEngine::create()) {}

void NVNovelDownloader::addBook(const std::vector<std::shared_ptr<NVNovelDownloadBook>>& books) {
  for (const auto& book : books) {
    if (book && !selectBook(book->bookID)) _books.push_back(book);
  }
}

void NVNovelDownloader::removeBooks(const std::vector<std::shared_ptr<NVNovelDownloadBook>>& books) {
  for (const auto& book : books) {
    if (!book) continue;
    // A book that leaves stops its transfer, so nothing reports to it afterwards.
    if (auto held = selectBook(book->bookID)) {
      held->stopAllChapter();
      std::erase(_books, held);
    }
  }
}

std::shared_ptr<NVNovelDownloadBook> NVNovelDownloader::selectBook(const std::string& bookID) const {
  const auto found =
      std::find_if(_books.begin(), _books.end(), [&](const auto& book) { return book->bookID == bookID; });
  return found == _books.end() ? nullptr : *found;
}

unsigned NVNovelDownloader::themeType() const {
  return static_cast<unsigned>(foundation::UserDefaults::standardUserDefaults().integerForKey(kThemeKey));
}

void NVNovelDownloader::setThemeType(unsigned themeType) {
  foundation::UserDefaults::standardUserDefaults().setInteger(kThemeKey, themeType);
}

unsigned NVNovelDownloader::fontSize() const {
  const auto stored = foundation::UserDefaults::standardUserDefaults().objectForKey(kFontSizeKey);
  if (stored.is_null()) return kDefaultFontSize;
  return static_cast<unsigned>(foundation::integerValue(stored));
}

std::optional<NVNovelFontSizeError> NVNovelDownloader::chaneFontsize(unsigned fontSize) {
  if (fontSize < kMinimumFontSize) return NVNovelFontSizeError{"", 1, "字体已到最小"};
  if (fontSize > kMaximumFontSize) return NVNovelFontSizeError{"", 1, "字体已到最大"};
  foundation::UserDefaults::standardUserDefaults().setInteger(kFontSizeKey, fontSize);
  return std::nullopt;
}

std::string NVNovelDownloader::userID() { return UserManager::userid(); }

std::filesystem::path NVNovelDownloader::novelFolder() {
  return madeNovelFolder(foundation::Sandbox::documentsDirectory() / "NVNovel");
}

std::filesystem::path NVNovelDownloader::temporaryNovelFolder() {
  return madeNovelFolder(foundation::Sandbox::temporaryDirectory() / "NVNovel");
}

std::vector<std::filesystem::path> NVNovelDownloader::chapterRoots() {
  return {foundation::Sandbox::documentsDirectory() / "NVNovel",
          foundation::Sandbox::temporaryDirectory() / "NVNovel" / "caches"};
}

std::size_t NVNovelDownloader::removeUnfinishedUnpacks(const std::vector<std::filesystem::path>& roots) {
  namespace fs = std::filesystem;
  // The folders of one level below folder whose names start with prefix.
  const auto subfolders = [](const fs::path& folder, std::string_view prefix) {
    std::vector<fs::path> found;
    std::error_code error;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
      std::error_code statusError;
      if (it->path().filename().string().starts_with(prefix) && fs::is_directory(it->symlink_status(statusError))) {
        found.push_back(it->path());
      }
    }
    return found;
  };
  std::size_t removed = 0;
  for (const auto& root : roots) {
    for (const auto& book : subfolders(root, "bookID_")) {
      for (const auto& volume : subfolders(book / "Volumes", "")) {
        removed += foundation::Zip::removeUnfinishedUnpacksIn(volume / "chapters");
      }
    }
  }
  return removed;
}

std::optional<std::filesystem::path> NVNovelDownloader::bookFolder(const std::string& bookID) {
  if (!KPComicDownloader::isDownloadID(bookID)) return std::nullopt;
  return novelFolder() / ("bookID_" + bookID);
}

std::optional<std::filesystem::path> NVNovelDownloader::temporaryBookFolder(const std::string& bookID) {
  if (!KPComicDownloader::isDownloadID(bookID)) return std::nullopt;
  return temporaryNovelFolder() / "caches" / ("bookID_" + bookID);
}

void NVNovelDownloader::refreshNovelInfoPlist(const foundation::Value& dictionary, const std::string& bookID) {
  const auto folder = bookFolder(bookID);
  if (!folder || !dictionary.is_object()) return;
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  const auto file = *folder / kInfoFileName;
  foundation::Value merged = dictionary;
  if (std::filesystem::exists(file, error)) {
    if (auto stored = foundation::PropertyList::readFile(file); stored && stored->is_object()) {
      merged = *stored;
      for (const auto& [key, value] : dictionary.items()) merged[key] = value;
    }
  }
  foundation::PropertyList::writeFile(file, merged);
}

void NVNovelDownloader::addCollectionByBookID(const std::string& bookID, const foundation::Value& plistDic) {
  if (!KPComicDownloader::isDownloadID(bookID)) return;
  foundation::dispatch::global().async([bookID, plistDic] {
    refreshNovelInfoPlist(plistDic, bookID);
    const auto folder = *bookFolder(bookID);
    std::error_code error;
    const auto temporary = *temporaryBookFolder(bookID);
    if (std::filesystem::is_directory(temporary / "Volumes", error)) {
      if (!std::filesystem::exists(folder / "Volumes", error)) {
        std::filesystem::rename(temporary / "Volumes", folder / "Volumes", error);
      }
      std::filesystem::remove_all(temporary, error);
    }
    const auto thumb = folder / "thumb.png";
    const std::string url = foundation::stringValue(plistDic, "thumb");
    if (url.empty() || std::filesystem::exists(thumb, error)) return;
    // Transfers start on the main thread, where the engine lives.
    foundation::dispatch::main().async([url, thumb] {
      NVNovelDownloader::shareInstance().httpEngine()->downloadTaskWithRequest(
          net::Request(url), nullptr, [thumb](const std::filesystem::path&, const net::Response&) { return thumb; },
          [](const net::Response&, const std::filesystem::path&, const std::optional<net::NetError>& error) {
            if (error) net::DownloadTask::discardResumeData(error->resumeData);
          });
    });
  });
}

void NVNovelDownloader::deleteCollectionByBookID(const std::string& bookID) {
  const auto folder = bookFolder(bookID);
  if (!folder) return;
  std::error_code error;
  if (std::atoll(userID().c_str()) > 0) {
    if (auto book = shareInstance().selectBook(bookID)) shareInstance().removeBooks({book});
    if (!NVDataBase::dataBase().selectNVDataWithItemBid(bookID).empty()) return;
  }
  if (std::filesystem::exists(*folder, error)) std::filesystem::remove_all(*folder, error);
}

std::optional<foundation::Value> NVNovelDownloader::selectCollectionDicByBookID(const std::string& bookID) {
  const auto folder = bookFolder(bookID);
  if (!folder) return std::nullopt;
  std::error_code error;
  const auto file = *folder / kInfoFileName;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  auto info = foundation::PropertyList::readFile(file);
  if (!info || !info->is_object()) return std::nullopt;
  (*info)["thumbPath"] = (*folder / "thumb.png").string();
  return info;
}

std::vector<foundation::Value> NVNovelDownloader::selectAllCollection() {
  std::vector<foundation::Value> collection;
  std::vector<std::filesystem::path> nameless;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(novelFolder(), error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("bookID") || !entry.is_directory(error)) continue;
    const std::string bookID = name.substr(name.rfind('_') + 1);
    const auto info = selectCollectionDicByBookID(bookID);
    // A folder whose info file cannot be read keeps its chapters.
    if (!info) continue;
    if (foundation::hasKey(*info, "bookid") || foundation::hasKey(*info, "id") || foundation::hasKey(*info, "bid")) {
      collection.push_back(*info);
    } else {
      nameless.push_back(entry.path());
    }
  }
  for (const auto& folder : nameless) std::filesystem::remove_all(folder, error);
  return collection;
}

bool NVNovelDownloader::checkTheChapterHasBeenDownloaded(const std::string& bookID, const std::string& volumeID,
                                                         const std::string& chapterID) {
  const auto folder = bookFolder(bookID);
  if (!folder || !KPComicDownloader::isDownloadID(volumeID) || !KPComicDownloader::isDownloadID(chapterID)) {
    return false;
  }
  std::error_code error;
  return std::filesystem::is_regular_file(*folder / "Volumes" / volumeID / "chapters" / chapterID / "1.json", error);
}

std::vector<std::shared_ptr<BookMark>> NVNovelDownloader::selectAllBookMarkByBookID(const std::string& bookID) {
  return NVDataBase::dataBase().selectBookMarkByBookID(bookID, userID());
}

std::shared_ptr<BookMark> NVNovelDownloader::selectBookMarkByBookID(const std::string& bookID,
                                                                    const std::string& /*volumeID*/,
                                                                    const std::string& chapterID,
                                                                    std::size_t location, std::size_t length) {
  // A range of no length stands for the paragraph before its location.
  if (length == 0) {
    if (location == 0) return nullptr;
    location -= 1;
    length = 1;
  }
  for (const auto& mark : selectAllBookMarkByBookID(bookID)) {
    if (mark->bookID.value_or("") != bookID || mark->chapterID.value_or("") != chapterID) continue;
    const long long index = std::atoll(mark->originalParagraphIdx.value_or("").c_str());
    if (index < 0) continue;
    const auto paragraph = static_cast<std::size_t>(index);
    if (location <= paragraph && paragraph - location < length) return mark;
  }
  return nullptr;
}

std::shared_ptr<NVNovelDownloadVolume> NVNovelDownloader::configVolumeDownloadEntityWithVolumeModel(
    const std::shared_ptr<NVNovelVolumeModel>& volumeModel, const std::shared_ptr<NVNovelDownloadBook>& book) {
  if (!volumeModel || !book) return nullptr;
  if (auto held = book->selectVolume(volumeModel->volumeID)) return held;
  auto volume = NVNovelDownloadVolume::create();
  volume->volumeID = volumeModel->volumeID;
  volume->bookID = book->bookID;
  volume->volumeTitle = volumeModel->volumeName;
  volume->pageIndex = volumeModel->volumePageIndex;
  book->addVolume({volume});
  return volume;
}

std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloader::configChapterDownloadEntityWithChapterModel(
    const std::shared_ptr<NVNovelChapterModel>& chapterModel, const std::shared_ptr<NVNovelDownloadVolume>& volume,
    const std::shared_ptr<NVNovelDownloadBook>& book) {
  if (!chapterModel || !volume || !book) return nullptr;
  if (auto held = volume->selectChapter(chapterModel->chapterID)) return held;
  auto chapter = NVNovelDownloadChapter::create();
  chapter->chapterID = chapterModel->chapterID;
  chapter->volumeID = volume->volumeID;
  chapter->bookID = volume->bookID;
  std::string base = book->cdn;
  while (base.ends_with('/')) base.pop_back();
  std::string path = chapterModel->urlZip;
  while (path.starts_with('/')) path.erase(0, 1);
  chapter->url = base + "/" + path;
  chapter->pageIndex = chapterModel->chapterPageIndex;
  chapter->chapterTitle = chapterModel->chapterName;
  volume->addChapters({chapter});
  return chapter;
}
