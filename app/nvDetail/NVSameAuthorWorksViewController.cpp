#include "app/nvDetail/NVSameAuthorWorksViewController.h"

#include "platform/ui/TableView.h"

std::shared_ptr<NVSameAuthorWorksViewController> NVSameAuthorWorksViewController::create() {
  return std::shared_ptr<NVSameAuthorWorksViewController>(new NVSameAuthorWorksViewController());
}

void NVSameAuthorWorksViewController::toRequestMoreDataWithEnd(const std::string&) {}
void NVSameAuthorWorksViewController::viewDidLoad() { FatherViewController::viewDidLoad(); }
long NVSameAuthorWorksViewController::numberOfRowsInSection(ui::TableView&, long) { return 0; }
std::shared_ptr<ui::TableViewCell> NVSameAuthorWorksViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                          const ui::IndexPath&) {
  return nullptr;
}
double NVSameAuthorWorksViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 0; }
void NVSameAuthorWorksViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {}
void NVSameAuthorWorksViewController::handleReply(const foundation::Value&) {}
void NVSameAuthorWorksViewController::updateSeparators() {}
