#pragma once

#include <memory>
#include <string>

class Tutorial;

// A new tutorial of the key's class; null for a key no tutorial runs under.
std::unique_ptr<Tutorial> createTutorialOfKey(const std::string& key);
