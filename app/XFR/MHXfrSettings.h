// The servers and secrets of the request layer.
//
// The defaults point at the local stand-in server (tools/devserver) on
// 127.0.0.1:8765; the app's command line and tests replace them. The pay key
// and the exchange table are secrets shared with the servers: never log them.
// Set them at start-up, before the first request; read on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

class MHXfrSettings {
 public:
  using PositionPair = std::pair<int, int>;
  using ExchangeTable = std::array<PositionPair, 3>;

  static constexpr int kDefaultPort = 8765;
  // API replies are small JSON texts; anything near this is not one.
  static constexpr std::int64_t kDefaultMaximumReplyLength = 8 * 1024 * 1024;

  static MHXfrSettings& shared();
  // Every setting back to its default.
  static void resetToDefaults();

  // The root of the stand-in server, "http://127.0.0.1:8765/"; the bases
  // below hang under it.
  static std::string defaultServerRoot();
  // Points every base and the built-in image servers at one root ("http://host:port/").
  void useServerRoot(std::string root);
  // Reads "--server ROOT", "--comic-api URL", "--pay-api URL", "--novel-api URL"
  // (also as "--name=value"); other arguments are left alone.
  void configure(const std::vector<std::string>& arguments);

  // The comic API base, ending in "/rilo_app/".
  const std::string& comicBase() const { return _comicBase; }
  void setComicBase(std::string base) { _comicBase = std::move(base); }
  // The pay API base, ending in "/".
  const std::string& payBase() const { return _payBase; }
  void setPayBase(std::string base) { _payBase = std::move(base); }
  // The novel API base, without the final "/".
  const std::string& novelBase() const { return _novelBase; }
  void setNovelBase(std::string base) { _novelBase = std::move(base); }

  // The avatar upload base, a host of its own ending in "/rilo_app/".
  const std::string& avatarBase() const { return _avatarBase; }
  void setAvatarBase(std::string base) { _avatarBase = std::move(base); }

  // The built-in image servers: dictionaries with "cdn", "out" and "src_id"
  // ("2015", then "2016").
  const foundation::Value& builtInImageServers() const { return _imageServers; }
  void setBuiltInImageServers(foundation::Value servers) { _imageServers = std::move(servers); }

  // The longest reply body the request layer takes into memory; a longer
  // one fails as a transport error does. 0: no limit. Read when a session is
  // made.
  std::int64_t maximumReplyLength() const { return _maximumReplyLength; }
  void setMaximumReplyLength(std::int64_t length) { _maximumReplyLength = length; }

  // The first field of the User-Agent.
  const std::string& productToken() const { return _productToken; }
  void setProductToken(std::string token) { _productToken = std::move(token); }

  // The fixed text (11 ASCII characters) that ends what the key of every
  // picture upload to the upload server digests (MHXfrUploadKey); shared
  // with that server, never logged.
  const std::string& uploadKeySuffix() const { return _uploadKeySuffix; }
  void setUploadKeySuffix(std::string suffix) { _uploadKeySuffix = std::move(suffix); }

  // The AES key of the pay envelope (16 bytes).
  const std::string& payKey() const { return _payKey; }
  void setPayKey(std::string key) { _payKey = std::move(key); }

  // Three pairs of positions (0...31, six distinct) exchanged in digests and
  // in the pay envelope.
  const ExchangeTable& exchangeTable() const { return _exchangeTable; }
  void setExchangeTable(const ExchangeTable& table) { _exchangeTable = table; }
  // Exchanges the table's pairs in `items`, in order; leaves them unchanged
  // and returns false when a position is outside them.
  template <typename Sequence>
  bool exchangePositions(Sequence& items) const {
    for (const auto& [first, second] : _exchangeTable) {
      if (!isPosition(first, items.size()) || !isPosition(second, items.size())) return false;
    }
    for (const auto& [first, second] : _exchangeTable) std::swap(items[first], items[second]);
    return true;
  }

 private:
  MHXfrSettings();
  static bool isPosition(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

  std::string _comicBase;
  std::string _payBase;
  std::string _novelBase;
  std::string _avatarBase;
  foundation::Value _imageServers;
  std::string _productToken;
  std::string _uploadKeySuffix;
  std::string _payKey;
  ExchangeTable _exchangeTable;
  std::int64_t _maximumReplyLength = kDefaultMaximumReplyLength;
};
