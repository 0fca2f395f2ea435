/*
 * A timed action that changes nothing, so its copy and its reverse are the same pause again.
 */
#include "engine/actions/delay_time.h"

#include "engine/core/create.h"

namespace eng {

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return DelayTime::create(getDuration()); }

DelayTime* DelayTime::reverse() const { return clone(); }

}  // namespace eng
