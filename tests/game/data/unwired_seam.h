#pragma once

namespace farmtest {

// Empties a seam (every call unfilled) for one test and puts the program's
// wiring back when the test ends, whichever way it ends.
template <class Seam>
class UnwiredSeam {
public:
    explicit UnwiredSeam(Seam& seam) : _seam(seam), _saved(seam) { _seam = Seam(); }
    ~UnwiredSeam() { _seam = _saved; }
    UnwiredSeam(const UnwiredSeam&) = delete;
    UnwiredSeam& operator=(const UnwiredSeam&) = delete;

private:
    Seam& _seam;
    Seam _saved;
};

}  // namespace farmtest
