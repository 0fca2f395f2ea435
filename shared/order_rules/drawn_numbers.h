// How the order generators turn their random draws into the whole numbers an
// order or a request carries.
#pragma once

namespace orderrules {

// Toward zero, saturating at the int range; NaN gives 0.
int truncateToInt(double value);
// Halves away from zero, saturating at the int range; NaN gives 0.
int roundToInt(float value);

// A rounded lognormal draw made a quantity: 0 becomes 1 (the draw is
// positive, so an order never asks for nothing), then a value below `min` is
// raised to it, else one above `max` is cut to it.
int boundQuantity(int rounded, int min, int max);
// Whether some rounded draw gives `quantity` under boundQuantity.
bool quantityCanBeDrawn(int quantity, int min, int max);

}  // namespace orderrules
