/*
 * Reports each call that reaches the unfilled seam and stores nothing; a record passed to
 * addRecord dies with its by-value unique_ptr.
 */
#include "game/net/world_records_sink.h"

namespace {
const char kSeamName[] = "WorldRecordsSink";
}  // namespace

void WorldRecordsSink::clearRecords(Farm) { logUnfilled(kSeamName); }

void WorldRecordsSink::addRecord(Farm, std::unique_ptr<WorldObjectData>) { logUnfilled(kSeamName); }

void WorldRecordsSink::setDestructions(Farm, const std::vector<std::string>&) {
    logUnfilled(kSeamName);
}
