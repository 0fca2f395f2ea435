// Reading the actions the game wrote to a batch, to check what each carries
// rather than only that one of a type was written.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace farmtest {

// One written action: its type and its parameters, each as text (a number
// as its digits).
struct WrittenAction {
    std::string type;
    std::map<std::string, std::string> parameters;
};

// The actions of batch text as the action manager writes it: objects
// joined by commas, or the tail of a batch from an earlier size, which
// starts with its comma. A text that does not parse gives no actions.
std::vector<WrittenAction> writtenActions(const std::string& batch);

// Success when the batch holds an action of the type whose parameters
// include every one of `fields` with that value; the failure lists the
// actions of the type that were written.
::testing::AssertionResult hasAction(const std::string& batch, const std::string& type,
                                     const std::map<std::string, std::string>& fields);

}  // namespace farmtest
