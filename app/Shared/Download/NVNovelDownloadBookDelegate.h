// Told of every chapter state change of a novel download book.
#pragma once

#include <memory>

class NVNovelDownloadChapter;

class NVNovelDownloadBookDelegate {
 public:
  virtual ~NVNovelDownloadBookDelegate() = default;
  virtual void chapterStateHasChanged(const std::shared_ptr<NVNovelDownloadChapter>& chapter, unsigned state,
                                      unsigned oldState) = 0;
};
