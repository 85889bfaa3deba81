// Every file of each fuzz target's corpus, run through the target once: the
// seeds and every input a fuzzer found to fail, kept beside them, in the
// ordinary build and without libFuzzer. A target that fails aborts the
// program, which fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "platform/foundation/FileManager.h"

namespace {

namespace fs = std::filesystem;

// Ties a corpus folder to the function that is run on its files; both tests below work from the
// table of these.
struct FuzzTarget {
  const char* corpus;  // folder of the corpus under corpus/
  void (*run)(std::string_view bytes);
};

// A new target needs a row here and a folder of the same name holding at least one file. Without
// the row the folder test at the end fails; without the folder, or with an empty one, the corpus
// test does.
const FuzzTarget kFuzzTargets[] = {
    {"property_list", fuzz::propertyList},
    {"chapter_archive", fuzz::chapterArchive},
    {"reply_envelope", fuzz::replyEnvelope},
    {"barrage_reply", fuzz::barrageReply},
    {"page_list_reply", fuzz::pageListReply},
    {"sensitive_words", fuzz::sensitiveWords},
    {"resume_data", fuzz::resumeData},
    {"web_page", fuzz::webPage},
    {"png_picture", fuzz::pngPicture},
    {"jpeg_picture", fuzz::jpegPicture},
    {"webp_picture", fuzz::webpPicture},
    {"gif_picture", fuzz::gifPicture},
    {"animated_picture", fuzz::animatedPicture},
    {"thumbnail", fuzz::thumbnail},
    {"display_picture", fuzz::displayPicture},
    {"content_range", fuzz::contentRange},
    {"app_link", fuzz::appLink},
    {"push_payload", fuzz::pushPayload},
    {"post_text", fuzz::postText},
    {"message_center", fuzz::messageCenter},
    {"plaza_reply", fuzz::plazaReply},
    {"editor_material", fuzz::editorMaterial},
    {"template_library", fuzz::templateLibrary},
    {"editor_draft", fuzz::editorDraft},
    {"wallet_reply", fuzz::walletReply},
    {"web_bridge", fuzz::webBridge},
    {"store_queue", fuzz::storeQueue},
    {"upload_reply", fuzz::uploadReply},
    {"personal_reply", fuzz::personalReply},
    {"comment_reply", fuzz::commentReply},
    {"work_detail_reply", fuzz::workDetailReply},
    {"plaza_search_reply", fuzz::plazaSearchReply},
    {"login_reply", fuzz::loginReply},
    {"chapter_list_reply", fuzz::chapterListReply},
    {"book_detail_cache", fuzz::bookDetailCache},
    {"url_cache_entry", fuzz::urlCacheEntry},
    {"store_lookup_reply", fuzz::storeLookupReply},
    {"ranking_reply", fuzz::rankingReply},
    {"comment_page_reply", fuzz::commentPageReply},
};

// The build has to define this macro as the path of the folder that holds the corpora.
const fs::path kCorpusRoot = BRIMEL_FUZZ_CORPUS_DIR;

std::vector<fs::path> filesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order, so sorting keeps the order of runs the same on every
  // machine. That matters because the files of a corpus run one after another in one process.
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzSeedTest : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzSeedTest, EveryFileOfTheCorpusRuns) {
  const fs::path folder = kCorpusRoot / GetParam().corpus;
  // Checked before filesBelow, whose iterator throws on a folder that doesn't exist.
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  const std::vector<fs::path> files = filesBelow(folder);
  // With no files the loop would run nothing and the test would still pass.
  ASSERT_FALSE(files.empty()) << "no seeds in " << folder;
  for (const fs::path& file : files) {
    // Adds the file's path to the message when the read below fails.
    SCOPED_TRACE(file.string());
    const auto bytes = foundation::FileManager::readFile(file);
    ASSERT_TRUE(bytes.has_value());
    GetParam().run(*bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpora, FuzzSeedTest, testing::ValuesIn(kFuzzTargets),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                           std::string name = info.param.corpus;
                           // The row "png_picture" becomes the test name "pngpicture", as
                           // GoogleTest advises against underscores in names. The names must stay
                           // unique, so two corpora can't differ in underscores alone.
                           std::erase(name, '_');
                           return name;
                         });

// A corpus folder no target reads would keep its seeds (and found crashes) out of every run.
TEST(FuzzCorporaTest, EveryCorpusFolderBelongsToATarget) {
  std::set<std::string> targets;
  for (const FuzzTarget& target : kFuzzTargets) targets.insert(target.corpus);
  for (const auto& entry : fs::directory_iterator(kCorpusRoot)) {
    // Entries aren't filtered by kind, so a plain file lying directly in the root fails here as
    // well. EXPECT rather than ASSERT lets one run report every stray entry.
    EXPECT_TRUE(targets.contains(entry.path().filename().string())) << entry.path();
  }
}

}  // namespace
