// Finds the broker by the loopback port it listens on, so that a broker
// restarted under a new process id still gets the server's reload signals.
#pragma once

#include <sys/types.h>

namespace farmsrv {

// The process (of this user) that holds the listening TCP socket of `port`;
// `hint` is checked first, as it is almost always still the one. 0 when no
// such process is found.
pid_t listenerProcess(int port, pid_t hint);

}  // namespace farmsrv
