#pragma once

// The device clock in whole seconds since the epoch, times 1000: the base the
// server clock is kept against (Utils::getCurrentTimeInMillisecond forwards
// here).
long long deviceTimeInMillisecond();
