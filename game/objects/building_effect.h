#pragma once

namespace eng {
class Node;
}

// The dust of a building that opens: a particle effect centred on the
// owner, over its skin, that removes itself when done. Nothing when the
// effect file is missing.
void addBuildingEffect(eng::Node* owner);
