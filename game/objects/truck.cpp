#include "game/objects/truck.h"

bool Truck::tryCallTruckSendGood() { return true; }

void TruckOrderBoard::setTaskView(int, bool, bool) {}
