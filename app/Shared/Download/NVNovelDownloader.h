// The novel download manager: the novel books being downloaded (this launch
// only), the engine every chapter archive and cover runs on, the reader's
// theme and font size, and the folder of collected and downloaded novels,
// Documents/NVNovel/bookID_<id>/ with "NVNovelInfo.plist", "thumb.png" and
// Volumes/<volume>/chapters/<chapter>/. Books of no collection read their
// chapters from NVNovel/caches/bookID_<id>/ in the temporary folder.
//
// Ids used in paths are decimal digits only; other ids find and change
// nothing. Main thread only, except addCollectionByBookID's work.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Shared/Download/NVNovelDownloadComponet.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

class BookMark;
class KPHTTPEngine;
class NVNovelChapterModel;
class NVNovelDownloadBook;
class NVNovelDownloadChapter;
class NVNovelDownloadVolume;
class NVNovelVolumeModel;

struct NVNovelFontSizeError {
  std::string domain;
  long code = 0;
  std::string localizedDescription;
};

class NVNovelDownloader : public NVNovelDownloadComponet {
 public:
  static constexpr unsigned kDefaultFontSize = 17;
  static constexpr unsigned kMinimumFontSize = 17;
  static constexpr unsigned kMaximumFontSize = 25;

  static NVNovelDownloader& shareInstance();
  // Drops the shared manager (tests).
  static void resetShareInstance();

  const std::shared_ptr<KPHTTPEngine>& httpEngine() const { return _httpEngine; }
  const std::vector<std::shared_ptr<NVNovelDownloadBook>>& books() const { return _books; }
  void addBook(const std::vector<std::shared_ptr<NVNovelDownloadBook>>& books);
  void removeBooks(const std::vector<std::shared_ptr<NVNovelDownloadBook>>& books);
  std::shared_ptr<NVNovelDownloadBook> selectBook(const std::string& bookID) const;

  unsigned themeType() const;
  void setThemeType(unsigned themeType);
  unsigned fontSize() const;
  // Stores sizes from 17 to 25; outside, the answer says why nothing changed.
  std::optional<NVNovelFontSizeError> chaneFontsize(unsigned fontSize);
  foundation::Size readerTextSize() const { return _readerTextSize; }
  void setReaderTextSize(foundation::Size size) { _readerTextSize = size; }

  static std::string userID();
  // Documents/NVNovel, made when missing and kept out of backups.
  static std::filesystem::path novelFolder();
  // <tmp>/NVNovel, made when missing and kept out of backups.
  static std::filesystem::path temporaryNovelFolder();
  // Where chapters are kept: Documents/NVNovel and <tmp>/NVNovel/caches,
  // neither made.
  static std::vector<std::filesystem::path> chapterRoots();
  // Removes the chapter unpacks a run that ended half way left under roots:
  // an unpack works beside its chapter's folder, in a volume's "chapters"
  // folder, so only those folders are read, never the chapters' files. Any
  // thread; returns how many it removed.
  static std::size_t removeUnfinishedUnpacks(const std::vector<std::filesystem::path>& roots);
  // Documents/NVNovel/bookID_<id>, or nullopt when the id is not a decimal number.
  static std::optional<std::filesystem::path> bookFolder(const std::string& bookID);
  static std::optional<std::filesystem::path> temporaryBookFolder(const std::string& bookID);
  // Merges the dictionary into the book's info file.
  static void refreshNovelInfoPlist(const foundation::Value& dictionary, const std::string& bookID);
  // Writes the info file, fetches the cover and moves chapters read before
  // into the download folder, on a background queue.
  static void addCollectionByBookID(const std::string& bookID, const foundation::Value& plistDic);
  static void deleteCollectionByBookID(const std::string& bookID);
  // The info file with "thumbPath" added, or nullopt.
  static std::optional<foundation::Value> selectCollectionDicByBookID(const std::string& bookID);
  // The info files of the novel folder; folders whose info file names no
  // book are deleted, those whose info file cannot be read are kept.
  static std::vector<foundation::Value> selectAllCollection();
  static bool checkTheChapterHasBeenDownloaded(const std::string& bookID, const std::string& volumeID,
                                               const std::string& chapterID);
  static std::vector<std::shared_ptr<BookMark>> selectAllBookMarkByBookID(const std::string& bookID);
  static std::shared_ptr<BookMark> selectBookMarkByBookID(const std::string& bookID, const std::string& volumeID,
                                                          const std::string& chapterID, std::size_t location,
                                                          std::size_t length);

  static std::shared_ptr<NVNovelDownloadVolume> configVolumeDownloadEntityWithVolumeModel(
      const std::shared_ptr<NVNovelVolumeModel>& volumeModel, const std::shared_ptr<NVNovelDownloadBook>& book);
  static std::shared_ptr<NVNovelDownloadChapter> configChapterDownloadEntityWithChapterModel(
      const std::shared_ptr<NVNovelChapterModel>& chapterModel, const std::shared_ptr<NVNovelDownloadVolume>& volume,
      const std::shared_ptr<NVNovelDownloadBook>& book);

 private:
  NVNovelDownloader();

  std::shared_ptr<KPHTTPEngine> _httpEngine;
  std::vector<std::shared_ptr<NVNovelDownloadBook>> _books;
  foundation::Size _readerTextSize;
};
