// The picture-upload endpoint: keeps every file part it receives (for tests
// to read through ServerContext::uploads()) and answers with what it kept.
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

DevReply upload(const DevRequest& request, ServerContext& context) {
  Value files = Value::array();
  for (const UploadedFile& file : request.files) {
    Value item = Value::object();
    item["field"] = file.field;
    item["name"] = file.fileName;
    item["size"] = std::to_string(file.content.size());
    files.push_back(item);
    context.keepUpload(file);
  }
  Value data = Value::object();
  data["files"] = files;
  return DevReply::success(data);
}

}  // namespace

void registerUploadServer(RequestRouter& router) { router.files(ServerRole::upload, "", upload).method("POST"); }

}  // namespace devserver
