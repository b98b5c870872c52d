#include "support/derPaths.h"

#include "asn1/der.h"

namespace vrpki::test {

std::vector<Blob> elementsOf(Bytes der) {
    std::vector<Blob> children;
    for (const der::Element& child : der::Reader(der::read(der).value().content)) {
        children.push_back(blob(child.encoding));
    }
    return children;
}

Blob elementAt(Bytes der, const Path& path) {
    Blob element = blob(der);
    for (const int place : path) element = elementsOf(element).at(place);
    return element;
}

Blob contentAt(Bytes der, const Path& path) {
    return blob(der::readExactly(elementAt(der, path)).value().content);
}

Place placeOf(Bytes der, const Path& path) {
    der::Element element = der::read(der).value();
    for (const int place : path) {
        der::Reader children(element.content);
        for (int skipped = 0; skipped < place; ++skipped) children.next().value();
        element = children.next().value();
    }
    return {static_cast<size_t>(element.encoding.data() - der.data()), element.encoding.size()};
}

std::vector<Place> valuesIn(Bytes der, Place place) {
    const auto offsetOf = [&](Bytes part) { return static_cast<size_t>(part.data() - der.data()); };
    std::vector<Place> values;
    for (const der::Element& element : der::Reader(der.subspan(place.offset, place.size))) {
        if (!(element.tag & der::kConstructed)) {
            values.push_back({offsetOf(element.content), element.content.size()});
            continue;
        }
        const Place content = {offsetOf(element.content), element.content.size()};
        for (const Place& value : valuesIn(der, content)) values.push_back(value);
    }
    return values;
}

Blob replaced(Bytes der, const Path& path, const std::vector<Blob>& elements) {
    std::vector<Blob> children = elementsOf(der);
    Blob& child = children.at(path.at(0));
    if (path.size() > 1) {
        child = replaced(child, {path.begin() + 1, path.end()}, elements);
    } else {
        const auto place = children.erase(children.begin() + path[0]);
        children.insert(place, elements.begin(), elements.end());
    }
    return tlv(der::tagOf(der), children);
}

}  // namespace vrpki::test
