/*
 * Turns a port number into a process id by matching two views in /proc: the socket tables give the
 * inode of the listening socket, and the links in a process's fd folder show whether it holds that
 * inode. The hinted process is tried before the walk over /proc, which costs far more. Nothing is
 * kept between calls, so each call sees the present state.
 */
#include "server/src/broker_process.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace farmsrv {
namespace {

constexpr const char* kListenState = "0A";

// The inode of the socket listening on `port`, from the kernel's socket
// tables; "" when none listens.
std::string listenerInode(int port) {
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);  // the header
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
                timeout >> inode;
            const size_t colon = local.rfind(':');
            if (colon == std::string::npos || state != kListenState) {
                continue;
            }
            // The port is the hexadecimal part after the colon: "0100007F:075B" gives 0x075B,
            // which is 1883.
            if (std::strtol(local.c_str() + colon + 1, nullptr, 16) == port) {
                return inode;
            }
        }
    }
    return "";
}

bool holdsSocket(pid_t pid, const std::string& socketLink) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/fd";
    DIR* fds = ::opendir(dir.c_str());
    // The process may have ended or belong to another user; either way its links cannot be
    // searched.
    if (fds == nullptr) {
        return false;
    }
    bool found = false;
    while (dirent* e = ::readdir(fds)) {
        char target[64];
        const std::string path = dir + "/" + e->d_name;
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        // readlink adds no terminating zero, so the comparison takes the length n. A link cut off
        // at 63 bytes is longer than a socket link and cannot match.
        if (n > 0 &&
            socketLink.compare(0, std::string::npos, target, static_cast<size_t>(n)) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

}  // namespace

pid_t listenerProcess(int port, pid_t hint) {
    const std::string inode = listenerInode(port);
    if (inode.empty()) {
        return 0;
    }
    const std::string socketLink = "socket:[" + inode + "]";
    if (hint > 0 && holdsSocket(hint, socketLink)) {
        return hint;
    }
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return 0;
    }
    pid_t found = 0;
    while (dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        // The end check accepts only names that are numbers throughout, so "self" and "net" are
        // passed over.
        if (pid > 0 && *end == '\0' && holdsSocket(static_cast<pid_t>(pid), socketLink)) {
            found = static_cast<pid_t>(pid);
            break;
        }
    }
    ::closedir(proc);
    return found;
}

}  // namespace farmsrv
