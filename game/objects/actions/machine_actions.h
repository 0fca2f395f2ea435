#pragma once

#include <string>

#include "game/objects/actions/action_result.h"

class Machine;

namespace player_actions {

// A job of the item at the end of the machine's queue: refused when the
// queue is full or the storage lacks an ingredient; otherwise the
// ingredients leave storage (the server takes them with the job) and the
// job is written as "produce", starting when the last queued one ends.
ActionResult startMachineJob(Machine* machine, const std::string& itemId);

// The newest completed product of the machine into storage, written as
// "harvest"; refused when the store has no room. Taking it off the
// machine's tray, with its icons, is the machine's.
ActionResult collectMachineProduct(Machine* machine);

}  // namespace player_actions
