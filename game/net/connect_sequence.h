#pragma once

#include "game/data/static/state_machine.h"

class ConnectServerCallback;
class ConnectServerManager;

// A run of the connect machine as the loading screens drive it, and the
// headless login tool with them. A run starts at a state; each frame the
// action queue moves first, so actions queued before or during loading
// still go out, and the machine later in the frame; the run is over once
// the machine rests in its idle state again.

// Starts the game's start-up run: the server clock, the player's user data
// (registering an account the server does not know), the start-up bundle and
// the guild. `callback` hears how it ends; the connect manager keeps the
// plain pointer, so it must outlive the run.
void startConnectStartUp(ConnectServerCallback* callback);
// Starts a run at `first` (a visit's fetch, or the start-up again), telling
// the callback already given.
void startConnectRun(State<ConnectServerManager>* first);
// The action queue's step, the first of a loading frame.
void moveActionQueue(float dt);
// The machine's step of a frame: true once it rests, the run done.
bool advanceConnectMachine(float dt);
bool isConnectMachineResting();
