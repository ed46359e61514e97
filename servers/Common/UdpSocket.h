// The UDP socket a server answers its datagrams on.
#pragma once
#include <netinet/in.h>

#include <string>

#include "Common/ListenAddress.h"

namespace Servers {

// A non-blocking UDP socket bound to address and listen's port (0: a free one), with room for
// bursts of many clients' datagrams while the serving thread is busy. Returns its descriptor
// and the port bound; -1, with error set and nothing left open, when it cannot be made.
int OpenUdpSocket(const in_addr& address, const ListenAddress& listen, int& port, std::string& error);

}  // namespace Servers
