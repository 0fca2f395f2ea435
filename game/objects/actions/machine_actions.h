#pragma once

#include <string>

#include "game/objects/actions/action_result.h"

class Machine;
class ProductionData;

namespace player_actions {

// A job of the item at the end of the machine's queue: refused when the
// queue is full or the storage lacks an ingredient; otherwise the
// ingredients leave storage (the server takes them with the job) and the
// job is written as "produce", starting when the last queued one ends.
ActionResult startMachineJob(Machine* machine, const std::string& itemId);

// The machine's running job finished at once for diamonds through the one
// speed-up rule (finishJobNow, with the machine's help request): the job
// leaves the queue, its product goes into storage ("harvest") or, with no
// room, waits over the machine; the jobs behind it run back to back from
// now, as the server re-times them. A help request whose last job this was
// ends. The finished job into *finished, the diamonds into *spent. Refused,
// changing nothing, with an empty queue or too few diamonds.
ActionResult finishMachineJobNow(Machine* machine, ProductionData* finished, int* spent);

// The newest completed product of the machine into storage, written as
// "harvest"; refused when the store has no room. Taking it off the
// machine's tray, with its icons, is the machine's.
ActionResult collectMachineProduct(Machine* machine);

}  // namespace player_actions
