#pragma once

// One frame of the connect machine, for the loading screens that drive it:
// true once it rests in its idle state, its sequence done.
bool advanceConnectMachine(float dt);
