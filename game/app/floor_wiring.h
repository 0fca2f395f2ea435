#pragma once

// The game's folders are floors, lowest first: data and net, world and
// services, objects, ui, tutorials, app. A floor includes only its own and
// those below; where a lower floor's code must reach up (an object opening
// its menu, a manager moving the truck, the error listener opening the
// popup), the lower floor declares an interface or callback, and app/ fills
// it here with the higher floor's code.
//
// Every entry point that runs game code calls wireFloors() before anything
// else: the application at launch, the game scene when made without it
// (benchmarks, the gallery), and the test programs. Calling it again does
// nothing more.
void wireFloors();
