#pragma once

// Hands the world object manager the classes of this floor that world
// building creates: each model id's class, the map's obstacle kinds, the
// fixed buildings and the truck. The floors' wiring calls it at start-up;
// calling it again registers the same classes.
void initWorldObjectClassMap();
