#pragma once

#include <string>

// A new id for an order, a transaction or a job: account_user_id + "-" + the
// base-62 text of a fresh time-based UUID (Utils::generateUUID forwards
// here).
std::string newGeneratedId();
