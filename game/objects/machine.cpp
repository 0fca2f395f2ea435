#include "game/objects/machine.h"

#include "engine/core/create.h"
#include "engine/core/log.h"

Machine* Machine::create() { return eng::createAutoreleased<Machine>(); }

void Machine::userHelp(const std::string& helperUserId, int64_t boostMs) {
    eng::log("Machine %s helped by %s, %lld ms", getName().c_str(), helperUserId.c_str(),
             static_cast<long long>(boostMs));
    _lastHelperUserId = helperUserId;
    _helpBoostTotalMs += boostMs;
}
