#pragma once

namespace nettest {

// Empties a seam of the server link for the scope, as in a program that
// never wired its floors, then puts the filler it found back.
template <class Seam>
class UnfilledSeam {
public:
    UnfilledSeam() : _filler(Seam::get()) { Seam::set(nullptr); }
    ~UnfilledSeam() { Seam::set(_filler); }
    UnfilledSeam(const UnfilledSeam&) = delete;
    UnfilledSeam& operator=(const UnfilledSeam&) = delete;

private:
    Seam* _filler;
};

}  // namespace nettest
