/*
 * Creates chapter records and looks after the partial page files that their resume data names. The
 * record owns such a file from keepPageResumeData() until takePageResumeData() hands it over or it
 * is discarded.
 */
#include "app/Shared/Download/KPComicChapterModel.h"

#include "platform/net/DownloadTask.h"

std::shared_ptr<KPComicChapterModel> KPComicChapterModel::getInstanceWithChapterID(std::string chapterID,
                                                                                   unsigned state, std::int64_t size,
                                                                                   double progress,
                                                                                   std::string chapterTitle) {
  std::shared_ptr<KPComicChapterModel> model(new KPComicChapterModel());
  model->_chapterID = std::move(chapterID);
  model->_state = state;
  model->_size = size;
  model->_progress = progress;
  model->_chapterTitle = std::move(chapterTitle);
  return model;
}

// Files that no download has taken over are discarded with the record.
KPComicChapterModel::~KPComicChapterModel() { discardPageResumeData(); }

void KPComicChapterModel::keepPageResumeData(const std::string& key, std::string resumeData) {
  // Empty data names no file, so what was kept for the page stays.
  if (resumeData.empty()) return;
  auto& slot = _pageResumeData[key];
  // An older partial file of the same page that the new data does not name.
  if (!slot.empty() && net::DownloadTask::partialFileName(slot) != net::DownloadTask::partialFileName(resumeData)) {
    // Replacing the text alone would leave the older file with nothing naming it. When both name
    // the same file it must stay, as the new data needs it.
    net::DownloadTask::discardResumeData(slot);
  }
  slot = std::move(resumeData);
}

std::string KPComicChapterModel::takePageResumeData(const std::string& key) {
  auto kept = _pageResumeData.find(key);
  if (kept == _pageResumeData.end()) return {};
  std::string resumeData = std::move(kept->second);
  // Without the entry, a later discard cannot remove the file now used by the new download.
  _pageResumeData.erase(kept);
  return resumeData;
}

void KPComicChapterModel::discardPageResumeData() {
  for (const auto& [key, resumeData] : _pageResumeData) net::DownloadTask::discardResumeData(resumeData);
  _pageResumeData.clear();
}
