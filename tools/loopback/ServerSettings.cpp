/*
 * Gives a server its worker pool and connection limits; httplib calls the factory when listening
 * starts and owns the pool it returns.
 */
#include "tools/loopback/ServerSettings.h"

#include <httplib.h>

#include "tools/loopback/OnDemandThreadPool.h"

namespace loopback {

void applyServerSettings(httplib::Server& server, std::size_t workerThreads) {
  server.new_task_queue = [workerThreads] { return new OnDemandThreadPool(workerThreads); };
  server.set_keep_alive_max_count(1000);
  server.set_tcp_nodelay(true);
  server.set_read_timeout(kStalledPeerSeconds, 0);
  server.set_write_timeout(kStalledPeerSeconds, 0);
}

}  // namespace loopback
