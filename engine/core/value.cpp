/*
 * Implements a tagged value: _type says which of the number union, the text, the owned vector or
 * the owned map is in use. Copies are deep and moves hand the containers over. The as...()
 * conversions switch on the tag and fall back to false, zero or an empty result for kinds they do
 * not cover, while equality demands the same kind on both sides.
 */
#include "engine/core/value.h"

#include <cstdlib>
#include <sstream>

namespace eng {

const Value Value::Null;

Value::Value(bool v) : _type(Type::BOOLEAN) { _number.b = v; }
Value::Value(int v) : _type(Type::INTEGER) { _number.i = v; }
Value::Value(float v) : _type(Type::FLOAT) { _number.f = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _number.d = v; }
// A null pointer becomes an empty string, since std::string cannot be built from null.
Value::Value(const char* v) : _type(Type::STRING), _text(v ? v : "") {}
Value::Value(std::string v) : _type(Type::STRING), _text(std::move(v)) {}
// Containers live on the heap behind owned pointers, which keeps Value itself small; reset()
// deletes them.
Value::Value(ValueVector v) : _type(Type::VECTOR), _vector(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::MAP), _map(new ValueMap(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : _type(other._type),
      _number(other._number),
      _text(std::move(other._text)),
      _vector(other._vector),
      _map(other._map) {
    // The source must give up its pointers, or both destructors would delete the same containers.
    // It is left as a null value.
    other._type = Type::NONE;
    other._vector = nullptr;
    other._map = nullptr;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        reset();
        copyFrom(other);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        reset();
        _type = other._type;
        _number = other._number;
        _text = std::move(other._text);
        _vector = other._vector;
        _map = other._map;
        other._type = Type::NONE;
        other._vector = nullptr;
        other._map = nullptr;
    }
    return *this;
}

Value::~Value() { reset(); }

// Deletes the containers and returns to the null state. _number keeps its old bits, which go
// unread while the type is NONE.
void Value::reset() {
    delete _vector;
    delete _map;
    _vector = nullptr;
    _map = nullptr;
    _text.clear();
    _type = Type::NONE;
}

// Overwrites the pointers without deleting them, so it may run only on a new or freshly reset()
// value. Copying a container copies its elements through this method in turn, down to the deepest
// level.
void Value::copyFrom(const Value& other) {
    _type = other._type;
    _number = other._number;
    _text = other._text;
    _vector = other._vector ? new ValueVector(*other._vector) : nullptr;
    _map = other._map ? new ValueMap(*other._map) : nullptr;
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _number.b;
        case Type::INTEGER:
            return _number.i != 0;
        case Type::FLOAT:
            return _number.f != 0.0f;
        case Type::DOUBLE:
            return _number.d != 0.0;
        case Type::STRING:
            // Only these exact spellings are false; "0.0" and "False" count as true.
            return !(_text.empty() || _text == "0" || _text == "false");
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _number.b ? 1 : 0;
        case Type::INTEGER:
            return _number.i;
        case Type::FLOAT:
            // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
            return static_cast<int>(_number.f);
        case Type::DOUBLE:
            return static_cast<int>(_number.d);
        case Type::STRING:
            // Parses a leading integer and ignores the rest: "12px" gives 12, "2.9" gives 2 and
            // "abc" gives 0.
            return std::atoi(_text.c_str());
        default:
            return 0;
    }
}

// Going through double is exact for an int, but the narrowing may round: 16777217 becomes
// 16777216.
float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _number.b ? 1.0 : 0.0;
        case Type::INTEGER:
            return _number.i;
        case Type::FLOAT:
            return _number.f;
        case Type::DOUBLE:
            return _number.d;
        case Type::STRING:
            return std::atof(_text.c_str());
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    std::ostringstream out;
    switch (_type) {
        case Type::BOOLEAN:
            return _number.b ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(_number.i);
        case Type::FLOAT:
            // Default stream formatting keeps six significant digits, so 1234567 as a float prints
            // as 1.23457e+06 and does not convert back exactly.
            out << _number.f;
            return out.str();
        case Type::DOUBLE:
            out << _number.d;
            return out.str();
        case Type::STRING:
            return _text;
        default:
            return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    // The shared empty vector gives other kinds something to refer to. A reference to the real one
    // lasts only until this value is assigned to or destroyed.
    return _vector ? *_vector : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return _map ? *_map : empty;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: the integer 1 and the float 1.0 are unequal.
    if (_type != other._type) return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return _number.b == other._number.b;
        case Type::INTEGER:
            return _number.i == other._number.i;
        case Type::FLOAT:
            return _number.f == other._number.f;
        case Type::DOUBLE:
            return _number.d == other._number.d;
        case Type::STRING:
            return _text == other._text;
        case Type::VECTOR:
            // Compares the contents, not the pointers, and recurses through nested values.
            return *_vector == *other._vector;
        case Type::MAP:
            return *_map == *other._map;
    }
    return false;
}

}  // namespace eng
