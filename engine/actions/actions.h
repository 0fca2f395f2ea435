#pragma once

// Every action type in one include, for code that builds effects.
#include "engine/actions/bezier_actions.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/fade_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/jump_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/actions/repeat.h"
#include "engine/actions/rotate_actions.h"
#include "engine/actions/scale_actions.h"
#include "engine/actions/sequence.h"
#include "engine/actions/spawn.h"
#include "engine/actions/tint_actions.h"
