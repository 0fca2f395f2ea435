/*
 * Gives the two settings their start values; either may change until login.
 */
#include "game/net/mqtt_link_settings.h"

std::string mqttDomain = "127.0.0.1";
int mqttPort = 1883;
