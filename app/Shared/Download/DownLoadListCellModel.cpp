/*
 * Turns a chapter's dictionary into the model behind a picker tile, and answers what the chapter
 * weighs at a chosen quality. The tile state starts at none and is derived again from the download
 * record whenever setDownloadModel() is called. Selectability is read from the record itself, not
 * from the tile state.
 */
#include "app/Shared/Download/DownLoadListCellModel.h"

#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicdownloadComponet.h"

using foundation::Value;

namespace {

// A missing, zero or negative size falls back to the estimate, so the three sizes of a new model
// are positive.
std::int64_t downLoadListSize(const Value& info, const char* key, std::int64_t estimate) {
  const Value* found = foundation::find(info, key);
  const std::int64_t bytes = found ? foundation::integerValue(*found) : 0;
  return bytes > 0 ? bytes : estimate;
}

}  // namespace

std::shared_ptr<DownLoadListCellModel> DownLoadListCellModel::getInstanceWithInfoDic(const Value& info) {
  auto model = std::shared_ptr<DownLoadListCellModel>(new DownLoadListCellModel());
  model->_bookID = foundation::stringValue(info, "bookID");
  model->_chapterID = foundation::stringValue(info, "cid");
  model->_HQ_size = downLoadListSize(info, "size", kHighQualityEstimate);
  model->_MQ_size = downLoadListSize(info, "n_size", kNormalQualityEstimate);
  model->_LQ_size = downLoadListSize(info, "l_size", kSmoothQualityEstimate);
  model->_pageIndex = foundation::stringValue(info, "page");
  model->_chapterTitle = foundation::stringValue(info, "name");
  model->_lockStatus = static_cast<unsigned>(foundation::intValue(Value(foundation::stringValue(info, "lock_type"))));
  model->_price = foundation::stringValue(info, "price");
  return model;
}

void DownLoadListCellModel::setDownloadModel(std::shared_ptr<KPComicChapterModel> model) {
  _downloadModel = std::move(model);
  // No record counts as idle and gives none, as do paused and stopped records. Whatever the tile
  // state was before is overwritten, a selection included.
  switch (_downloadModel ? _downloadModel->state() : KPDownloadStateIdle) {
    case KPDownloadStateWaiting:
      _state = DownLoadListTileWaiting;
      break;
    case KPDownloadStateDownloading:
      _state = DownLoadListTileDownloading;
      break;
    case KPDownloadStateFinished:
      _state = DownLoadListTileFinished;
      break;
    default:
      _state = DownLoadListTileNone;
      break;
  }
}

bool DownLoadListCellModel::isSelectable() const {
  if (!_downloadModel) return true;
  const unsigned state = _downloadModel->state();
  return state == KPDownloadStateIdle || state == KPDownloadStatePauseRequested || state == KPDownloadStateStopped;
}

std::int64_t DownLoadListCellModel::sizeForQualityText(const std::string& quality) const {
  if (quality == "高清") return _HQ_size;
  if (quality == "普通") return _MQ_size;
  return _LQ_size;
}

// Here 0 and any unknown number mean the largest size, whereas sizeForQualityText() falls back to
// the smallest for an unknown text.
std::int64_t DownLoadListCellModel::downloadSizeForQuality(unsigned quality) const {
  if (quality == 2) return _LQ_size;
  if (quality == 1) return _MQ_size;
  return _HQ_size;
}
