#include "app/Shared/Download/KPComicChapterModel.h"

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
