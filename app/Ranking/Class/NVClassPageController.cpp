/*
 * Supplies the novel side of a tag list page, with the same overrides as the comic page but the
 * novel request, model, cell and detail screen. Records made by recordOf come back to open when a
 * row is tapped.
 */
#include "app/Ranking/Class/NVClassPageController.h"

#include "app/General/User/UserManager.h"
#include "app/Ranking/Class/ClassficationCell.h"
#include "app/Ranking/Class/NVClassficationModel.h"
#include "app/Shared/BookLists/NVDetailOpening.h"
#include "app/XFR/NVXfrNetworkAPI.h"

using foundation::Value;

std::shared_ptr<NVClassPageController> NVClassPageController::create(std::string type) {
  return std::shared_ptr<NVClassPageController>(new NVClassPageController(std::move(type)));
}

// The envelope is passed on unchecked, so the receiver judges its content; for a network error
// just the fact of failure is passed on, without its details.
void NVClassPageController::sendRequest(const std::string& start, Reply reply, Failure failure) {
  NVXfrNetworkAPI::getTagBookByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), Value(start), Value(label_id()), Value(type()),
      Value("0"), [reply](Value& envelope) { reply(envelope); }, [failure](const net::NetError&) { failure(); },
      false);
}

std::shared_ptr<ClassficationRecord> NVClassPageController::recordOf(const Value& item) const {
  return NVClassficationModel::modelWithDictionary(item);
}

std::shared_ptr<ui::TableViewCell> NVClassPageController::makeCell() const { return NVClassficationCell::create(); }

double NVClassPageController::rowHeight() const { return NVClassficationCell::rowHeight(); }

void NVClassPageController::open(const ClassficationRecord& record) {
  // The page handles records by their base type, so the novel's basic info needs a cast. Records
  // from recordOf pass it; any other record still opens by its bookid, with a null Value as its
  // info.
  const auto* novel = dynamic_cast<const NVClassficationModel*>(&record);
  NVDetailOpening::pushDetail(ClassficationRecord::text(record.bookid), novel ? novel->basicInfoDic() : Value(),
                              sharedController());
}
