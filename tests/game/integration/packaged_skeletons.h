#pragma once

#include <string>
#include <vector>

namespace logintest {

// The packaged pack in the game's loader, which is made once per process:
// whichever test makes it first must find the pack, so that the painted
// parts, slots of the barn's skeleton, are there. The lookup as it was comes
// back afterwards.
class PackagedSkeletons {
public:
    PackagedSkeletons();
    ~PackagedSkeletons();
    PackagedSkeletons(const PackagedSkeletons&) = delete;
    PackagedSkeletons& operator=(const PackagedSkeletons&) = delete;

private:
    std::string _root;
    std::vector<std::string> _paths;
};

}  // namespace logintest
