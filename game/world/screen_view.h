#pragma once

namespace eng {
class Node;
}

// Whether a farm object shows on the screen, tested in the space its object
// stands in. The screen (widened by a margin) is taken into that space once
// a frame, for the few spaces asked about (the map root, a field a crop
// grows on takes its parent's), so each object compares its own box with it
// instead of taking its corners through the whole world transform.
//
// The views are worked out afresh each frame (the director's frame count);
// a camera moved during a frame's steps shows from the next frame on.
class ScreenView {
public:
    // The owner's box (its content width centred on its position, its
    // content height above it) in its parent's space against the visible
    // screen widened by margin times its width and height on each side,
    // edges included. False for an owner without a parent.
    static bool shows(const eng::Node& owner, float margin);
};
