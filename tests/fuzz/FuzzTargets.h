// The fuzz targets: each takes any bytes and feeds them to one reader of
// outside data the way the app does. None may crash, leak or misbehave on
// any input; where a reader's result must hold a property, the target
// aborts when it does not. A libFuzzer program calls one of them (see
// CMakeLists.txt), and FuzzSeedTest.cpp runs every file of each corpus
// through the same function in the ordinary build.
#pragma once

#include <string_view>

namespace fuzz {

// The property-list reader (XML and binary) and keyed archives.
void propertyList(std::string_view bytes);
// A novel chapter's zip archive, unpacked as a download does, and its "1.json".
void chapterArchive(std::string_view bytes);
// A reply of the servers' {"code","data","msg"} envelope, read through the
// request layer and every safe accessor.
void replyEnvelope(std::string_view bytes);
// A page's barrage reply, turned into on-screen comments.
void barrageReply(std::string_view bytes);
// A chapter's page list reply, as the page browser and the chapter download read it.
void pageListReply(std::string_view bytes);
// A word list and a text for the sensitive-word masker: the lines before
// the first NUL byte are the words, the rest is the text.
void sensitiveWords(std::string_view bytes);
// Resume data of a paused download, handed to the session to continue.
void resumeData(std::string_view bytes);
// A web page's bytes, made ready, parsed and laid out as the web view does.
void webPage(std::string_view bytes);

}  // namespace fuzz
