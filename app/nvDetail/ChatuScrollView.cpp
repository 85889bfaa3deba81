#include "app/nvDetail/ChatuScrollView.h"

#include "app/NVWorksDetail/WorkPicModel.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<ChatuScrollView> ChatuScrollView::create(const ui::Rect& frame, long index,
                                                         const std::vector<std::string>& photos,
                                                         const std::vector<std::shared_ptr<WorkPicModel>>& models) {
  auto page = std::shared_ptr<ChatuScrollView>(new ChatuScrollView(frame));
  page->build(index, photos, models);
  return page;
}

ChatuScrollView::ChatuScrollView(const ui::Rect& frame) : ui::ScrollView(frame) {}

ui::Rect ChatuScrollView::pictureFrame(double pageWidth, double pageHeight, const std::string&, const std::string&) {
  return {0, 0, pageWidth, pageHeight};
}

void ChatuScrollView::build(long, const std::vector<std::string>&, const std::vector<std::shared_ptr<WorkPicModel>>&) {
  _photoImageView = ui::ImageView::create(bounds());
  addSubview(_photoImageView);
}

void ChatuScrollView::centrePicture() {}
std::shared_ptr<ui::View> ChatuScrollView::viewForZoomingInScrollView(ui::ScrollView&) { return _photoImageView; }
void ChatuScrollView::scrollViewWillBeginZooming(ui::ScrollView&, ui::View*) {}
void ChatuScrollView::scrollViewDidZoom(ui::ScrollView&) {}
void ChatuScrollView::scrollViewDidEndZooming(ui::ScrollView&, ui::View*, double) {}
