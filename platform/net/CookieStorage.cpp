/*
 * Wraps one libcurl share handle that holds the cookies and resolved names of the easy handles
 * attached to it. A share does no locking of its own, so the constructor gives it callbacks that
 * lock one mutex per kind of data. Reading or emptying the jar goes through a short-lived easy
 * handle attached to the share.
 */
#include "platform/net/CookieStorage.h"

#include <array>
#include <mutex>

#include "platform/net/CurlSupport.h"

namespace net {

struct CookieStorage::State {
  CURLSH* share = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

  // The kind of access is ignored, so readers exclude each other just as writers do.
  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<State*>(user)->locks[static_cast<std::size_t>(data) % CURL_LOCK_DATA_LAST].lock();
  }
  static void unlock(CURL*, curl_lock_data data, void* user) {
    static_cast<State*>(user)->locks[static_cast<std::size_t>(data) % CURL_LOCK_DATA_LAST].unlock();
  }
};

CookieStorage::CookieStorage() : _state(std::make_unique<State>()) {
  CurlSupport::ensureGlobalInit();
  _state->share = curl_share_init();
  curl_share_setopt(_state->share, CURLSHOPT_LOCKFUNC, &State::lock);
  curl_share_setopt(_state->share, CURLSHOPT_UNLOCKFUNC, &State::unlock);
  // The callbacks get a bare pointer to State. It stays valid through curl_share_cleanup, since
  // the member is destroyed only after the destructor's body.
  curl_share_setopt(_state->share, CURLSHOPT_USERDATA, _state.get());
  curl_share_setopt(_state->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  // The handles that share the jar share their cache of resolved host names
  // too: libcurl walks the cache's table for expired names on every request,
  // and a share's table is much smaller than a multi handle's.
  curl_share_setopt(_state->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
}

CookieStorage::~CookieStorage() {
  if (_state->share) curl_share_cleanup(_state->share);
}

std::shared_ptr<CookieStorage> CookieStorage::shared() {
  static const std::shared_ptr<CookieStorage> storage = create();
  return storage;
}

std::shared_ptr<CookieStorage> CookieStorage::create() {
  return std::shared_ptr<CookieStorage>(new CookieStorage());
}

void* CookieStorage::shareHandle() const { return _state->share; }

std::vector<std::string> CookieStorage::cookieLines() const {
  std::vector<std::string> lines;
  CurlSupport::Easy easy(curl_easy_init());
  if (!easy) return lines;
  curl_easy_setopt(easy.get(), CURLOPT_SHARE, _state->share);
  curl_easy_setopt(easy.get(), CURLOPT_COOKIEFILE, "");
  curl_slist* list = nullptr;
  if (curl_easy_getinfo(easy.get(), CURLINFO_COOKIELIST, &list) == CURLE_OK) {
    // The text is copied because the list is freed right after.
    for (curl_slist* item = list; item; item = item->next) lines.emplace_back(item->data);
    curl_slist_free_all(list);
  }
  return lines;
}

void CookieStorage::removeAll() {
  CurlSupport::Easy easy(curl_easy_init());
  if (!easy) return;
  curl_easy_setopt(easy.get(), CURLOPT_SHARE, _state->share);
  curl_easy_setopt(easy.get(), CURLOPT_COOKIEFILE, "");
  // The handle works on the shared jar, so this empties it for the sessions using it too. Resolved
  // names stay.
  curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, "ALL");
}

}  // namespace net
