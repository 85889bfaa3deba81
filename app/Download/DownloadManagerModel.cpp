/*
 * Reads the cover path and title from the book on each call, with empty values when there is no
 * book.
 */
#include "app/Download/DownloadManagerModel.h"

#include "app/Shared/Download/KPComicDownloadBook.h"

std::filesystem::path DownloadManagerModel::thumbPath() const {
  return bookModel ? bookModel->thumbPath() : std::filesystem::path();
}

std::string DownloadManagerModel::title() const { return bookModel ? bookModel->bookTitle() : std::string(); }
