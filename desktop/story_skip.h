#pragma once

// Nobody watches the intro story in a client run by a script: while the
// running scene shows it, one tap in the window centre skips its current
// step.
void skipIntroStoryStep();
