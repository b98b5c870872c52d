#pragma once

#include "support/bytes.h"

// Reaches into nested DER, so that a test can read or change one element of a good encoding.
namespace vrpki::test {

// An element's place among its siblings, from the outermost level inwards.
using Path = std::vector<int>;

// The path of a child.
inline Path operator/(Path path, int place) {
    path.push_back(place);
    return path;
}

// All throw when the path leads nowhere.
std::vector<Blob> elementsOf(Bytes der);
Blob elementAt(Bytes der, const Path& path);
Blob contentAt(Bytes der, const Path& path);

// Where an element lies in the encoding: the offset of its first byte and its size, header
// included.
struct Place {
    bool holds(size_t at) const { return at >= offset && at - offset < size; }

    size_t offset;
    size_t size;
};

Place placeOf(Bytes der, const Path& path);

// The values of the primitive elements in the encoding that stands at a place, nested or not.
std::vector<Place> valuesIn(Bytes der, Place place);

// The encoding with any number of elements, or none, in place of one.
Blob replaced(Bytes der, const Path& path, const std::vector<Blob>& elements);

// The encoding with one element standing so many times in a row.
inline Blob repeated(Bytes der, const Path& path, size_t times) {
    return replaced(der, path, std::vector<Blob>(times, elementAt(der, path)));
}

}  // namespace vrpki::test
