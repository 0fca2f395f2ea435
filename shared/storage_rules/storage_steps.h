#pragma once

#include <string>

// The barn's and silo's capacity steps, judged alike by the storage menu
// and the development server: a store grows by 25 up to 1000 and by 50 from
// there, each step asking for a growing number of each of its three parts.
namespace storage_rules {

// The capacity after the next step.
int nextCapacity(int capacity);

// How many of each part kind the step to that capacity takes.
int partsRequired(int nextCapacity);

// The id of part k (1, 2, 3) of a store: letter "a" for the barn, "b" for
// the silo, e.g. "parts-b-02".
std::string partId(const std::string& storeLetter, int k);

}  // namespace storage_rules
