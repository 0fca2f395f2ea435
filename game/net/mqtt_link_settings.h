#pragma once

#include <string>

// Where the broker is. The user-data handler hands both to
// MQTTManager::init together with the player's login.

// The broker's host name, handed to the library as it is. A setting: the
// desktop host or a test may change it before the login.
extern std::string mqttDomain;

// The broker's port: 1883 unless a development or test setup moves it.
extern int mqttPort;
