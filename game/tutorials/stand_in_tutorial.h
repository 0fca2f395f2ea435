#pragma once

#include "game/tutorials/tutorial.h"

// The tutorial of a key whose steps are not in the game yet: it runs, keeps
// and saves its step, and waits behind its gate like the real one, but shows
// nothing and takes no message, so the chains of the manager and the saved
// progress behave as they will with every tutorial in place.
class StandInTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
};
