#pragma once

// The offline demo mode's start: the server time from the device, the
// static data and the player's data from the packaged files "staticData.txt"
// and "userData.txt", and the fixed starting stock.
void loadDemoData();
