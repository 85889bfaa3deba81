/*
 * Turns the state of a chapter's download record into the row status the picker works with, and
 * reads the chapter's ID, title, lock status and size from its chapter model, with empty or zero
 * answers when there is none.
 */
#include "app/Download/KPVertComicDownloadModel.h"

#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicdownloadComponet.h"
#include "platform/foundation/Value.h"

KPVertComicDownloadModel::KPVertComicDownloadModel(std::shared_ptr<TMBookChapterModel> info)
    : _infoModel(std::move(info)) {}

// A null record counts as idle. States without a case of their own, such as stopped, end up as
// selectable, so the chapter can be picked again.
void KPVertComicDownloadModel::setDownloadModel(std::shared_ptr<KPComicChapterModel> model) {
  _downloadModel = std::move(model);
  switch (_downloadModel ? _downloadModel->state() : KPDownloadStateIdle) {
    case KPDownloadStateWaiting:
      _status = KPVertComicDownloadWaiting;
      break;
    case KPDownloadStateDownloading:
      _status = KPVertComicDownloadDownloading;
      break;
    case KPDownloadStateFinished:
      _status = KPVertComicDownloadFinished;
      break;
    default:
      _status = KPVertComicDownloadSelectable;
      break;
  }
}

std::string KPVertComicDownloadModel::downloadChapterID() const { return _infoModel ? _infoModel->cid : ""; }

std::string KPVertComicDownloadModel::downloadChapterTitle() const { return _infoModel ? _infoModel->name : ""; }

unsigned KPVertComicDownloadModel::downloadLockStatus() const { return _infoModel ? _infoModel->lockStatus() : 0; }

// The figures are stored as text and parsed here; a quality other than 1 or 2 reads the plain size
// field.
std::int64_t KPVertComicDownloadModel::downloadSizeForQuality(unsigned quality) const {
  if (!_infoModel) return 0;
  const std::string& figure = quality == 2 ? _infoModel->l_size : quality == 1 ? _infoModel->n_size : _infoModel->size;
  return foundation::integerValue(foundation::Value(figure));
}
