#pragma once

// One filler per lower floor, each in a file of its own (wire_*.cpp), so
// that a floor's seams and their filling change together.
void wireDataFloor();
void wireNetFloor();
void wireWorldFloor();
void wireObjectsFloor();
void wireUiFloor();
