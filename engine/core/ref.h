#pragma once

namespace eng {

// Intrusive reference count shared by every engine object. An object starts
// with one reference owned by its creator; autorelease() hands that reference
// to the frame's pool, which gives it back after the frame has been drawn.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int _referenceCount = 1;
};

// Retains for the lifetime of a scope: whoever calls into game code holds the
// target this way, so a callback may release its own object safely.
class RefHold {
public:
    explicit RefHold(Ref* ref) : _ref(ref) {
        if (_ref) _ref->retain();
    }
    ~RefHold() {
        if (_ref) _ref->release();
    }
    RefHold(const RefHold&) = delete;
    RefHold& operator=(const RefHold&) = delete;

private:
    Ref* _ref;
};

}  // namespace eng
