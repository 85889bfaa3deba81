// Novel chapter archives for the offline downloads, and the knobs that cut
// or slow the transfers of pages and archives.
//
// Archives, under the novel server's "chapterzip/":
//   <bookId>/<chapterId>.zip  "1.json" (title, several thousand characters
//                             of paragraphs, pictures) and the pictures
//                             under "images/": "<c>_1.jpg" ends the chapter,
//                             every third chapter has "<c>_2.jpg" inside
//   bad/empty-json.zip        "1.json" holding []
//   bad/traversal.zip         an entry "../outside.txt" beside "1.json"
//   bad/link.zip              a symbolic link entry beside "1.json"
//   bad/oversized.zip         "1.json" and 17 MB of zeros
//   bad/not-a-zip.zip         bytes that are no archive
// Each is made on first request and kept.
#include "tools/devserver/areas/DownloadRequests.h"

#include <minizip/zip.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "tools/devserver/DevRequest.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/NovelChapterText.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

// 17 * 1024 * 1024 = 17,825,792 bytes once unpacked. A run of zeros deflates to a small fraction
// of that, so the archive itself stays small.
constexpr std::size_t kOversizedEntryBytes = 17u * 1024 * 1024;

// One member of a fixture archive. The name is written as given, which is how an entry can carry
// "../".
struct ZipFixtureEntry {
  std::string name;
  std::string data;
  unsigned mode = 0;  // Unix mode in the external attributes; 0 for none
};

// The archive's bytes, or "" when minizip failed.
std::string zipFixtureBytes(const std::vector<ZipFixtureEntry>& entries) {
  // The process id and this counter together keep the temporary names apart, between servers
  // running side by side and between threads of one server.
  static std::atomic<unsigned> counter{0};
  const auto path = std::filesystem::temp_directory_path() /
                    ("devserver-zip-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".zip");
  zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (archive == nullptr) return {};
  bool ok = true;
  for (const ZipFixtureEntry& entry : entries) {
    zip_fileinfo info{};
    // Zip keeps a Unix mode in the upper 16 bits of the external attributes: 0120777 is 0xA1FF and
    // becomes 0xA1FF0000.
    info.external_fa = static_cast<uLong>(entry.mode) << 16;
    // The high byte, 3, names Unix as the host system and the low byte, 20, means zip
    // specification 2.0. Without the Unix host an unpacker need not read the mode, and a link
    // entry could come out as a plain file.
    const uLong madeByUnix = (3u << 8) | 20u;
    // Each step is guarded by ok, so after the first failure the remaining entries are skipped and
    // the function ends with "".
    ok = ok && zipOpenNewFileInZip4_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                       Z_DEFAULT_STRATEGY, nullptr, 0, madeByUnix, 0, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(archive, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(archive) == ZIP_OK;
  }
  // zipClose stands before "&& ok" so that it runs even after a failed entry; the other way round
  // the archive handle would leak. It also writes the central directory, so the file can be read
  // only after this.
  ok = zipClose(archive, nullptr) == ZIP_OK && ok;
  std::string bytes;
  if (ok) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The error_code overload keeps a failed removal from throwing; the bytes are already in memory
  // by then.
  std::error_code error;
  std::filesystem::remove(path, error);
  return bytes;
}

// Builds a "1.json" of seven items: the title (type 2) and six paragraphs (type 0). A picture path
// that isn't empty adds an eighth item of type 1.
std::string chapterContentJSON(const std::string& title, const std::string& picture) {
  Value content = Value::array();
  content.push_back({{"type", 2}, {"value", title}});
  for (int paragraph = 1; paragraph <= 6; ++paragraph) {
    content.push_back({{"type", 0},
                       {"value", "第" + std::to_string(paragraph) + "段。夜色渐深，城里的灯一盏一盏亮了起来，"
                                                                  "她合上书，听见窗外的雨声。"}});
  }
  if (!picture.empty()) content.push_back({{"type", 1}, {"value", picture}});
  return foundation::writeJSON(content);
}

// Returns nullopt when the path names no archive and "" when packing failed; chapterZip answers
// both with not found. The fixed "bad/" names are compared before the path is split into book and
// chapter.
std::optional<std::string> makeChapterZip(const std::string& path, ServerContext& context) {
  const std::string oneJSON = chapterContentJSON("测试章节", "");
  if (path == "bad/empty-json.zip") return zipFixtureBytes({{"1.json", "[]"}});
  if (path == "bad/traversal.zip") return zipFixtureBytes({{"1.json", oneJSON}, {"../outside.txt", "escaped"}});
  if (path == "bad/link.zip") {
    // The mode marks the entry as a symbolic link, and a link entry's data is the target path as
    // text.
    return zipFixtureBytes({{"1.json", oneJSON}, {"images/link", "/etc/passwd", 0120777}});
  }
  if (path == "bad/oversized.zip") {
    return zipFixtureBytes({{"1.json", oneJSON}, {"images/big.bin", std::string(kOversizedEntryBytes, '\0')}});
  }
  if (path == "bad/not-a-zip.zip") return std::string("this is not a zip archive");

  // "<bookId>/<chapterId>.zip" of a novel of the data.
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos || !path.ends_with(".zip")) return std::nullopt;
  const std::string bookId = path.substr(0, slash);
  // The 1 drops the slash and the 4 drops ".zip": for "12/345.zip" the count is 10 - 2 - 1 - 4 =
  // 3, giving "345". The checks above put the slash before the suffix, so the count can't go below
  // zero.
  const std::string chapterId = path.substr(slash + 1, path.size() - slash - 1 - 4);
  const FixtureBook* novel = context.fixtures().novel(bookId);
  const FixtureChapter* chapter = context.fixtures().chapter(chapterId);
  // Both ids may exist and still not belong together; a chapter is served only under its own book.
  if (!novel || !chapter || chapter->bookId != bookId) return std::nullopt;
  const auto cover = context.pictures().picture(FixturePictures::coverPath(bookId));
  std::vector<std::string> pictures;
  if (cover) {
    // Chapters 1, 4, 7 and so on get the inner picture. It goes in before "_1", the one that ends
    // the chapter.
    if (chapter->number % 3 == 1) pictures.push_back("images/" + chapterId + "_2.jpg");
    pictures.push_back("images/" + chapterId + "_1.jpg");
  }
  const auto items = NovelChapterText::chapterItems(chapter->name, NovelChapterText::seedOf(chapterId), pictures);
  std::vector<ZipFixtureEntry> entries{{"1.json", foundation::writeJSON(items)}};
  // pictures has names only when cover was found, so cover is not dereferenced while empty. Every
  // picture of the archive holds the same cover bytes.
  for (const std::string& picture : pictures) entries.push_back({picture, cover->bytes});
  return zipFixtureBytes(entries);
}

DevReply chapterZip(const DevRequest& request, ServerContext& context) {
  static std::mutex mutex;
  static std::map<std::string, std::string> made;
  const std::string path = request.path.substr(std::string("chapterzip/").size());
  std::string bytes;
  {
    // Held while the archive is built, so simultaneous first requests for a path make it once;
    // requests for other archives wait meanwhile. Failures are not stored, and the next request
    // tries again.
    std::lock_guard lock(mutex);
    auto found = made.find(path);
    if (found == made.end()) {
      auto fresh = makeChapterZip(path, context);
      if (!fresh || fresh->empty()) return DevReply::notFound("no chapter archive at " + request.path);
      found = made.emplace(path, std::move(*fresh)).first;
    }
    bytes = found->second;
  }
  // The knobs act on a copy after the lookup, so the kept archive stays whole and a changed
  // setting applies to the next request.
  return shapeDownloadReply(request, context, DevReply::bytes(std::move(bytes), "application/zip"));
}

}  // namespace

DevReply shapeDownloadReply(const DevRequest& request, const ServerContext& context, DevReply reply) {
  if (reply.status != 200) return reply;
  const std::string cut = context.setting("download.cut");
  // Integer division: a body of 5001 bytes is cut after 2500.
  if (!cut.empty() && (cut == "*" || cut == request.path)) reply.cutAfterBytes = reply.body.size() / 2;
  // atoi yields 0 for text that is no number, which leaves the reply at full speed, as a negative
  // value does.
  const int slow = std::atoi(context.setting("download.slow", "0").c_str());
  if (slow > 0) {
    reply.pieceBytes = 1024;
    reply.pieceDelayMilliseconds = slow;
  }
  return reply;
}

void registerDownloadRequests(RequestRouter& router) {
  router.files(ServerRole::novel, "chapterzip/", chapterZip).method("GET");
}

}  // namespace devserver
