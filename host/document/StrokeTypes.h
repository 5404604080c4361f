#pragma once

// The stroke types the host knows: solid, dashed and dotted strokes and strokes of two or
// three parallel lines, by their class IDs. Proofs draw each with its dashes and lines.

#include <vector>

#include "host/base/Geometry.h"
#include "host/base/HostAPI.h"
#include "host/base/Types.h"

namespace host {

struct StrokeTypeInfo {
    ClassID id;
    const char* name;
    // Dash and gap lengths in units of the stroke weight; empty for a continuous line.
    std::vector<double> dashes;
    // The parallel lines: offset of each line's centre from the path and its width, both in
    // units of the weight.
    struct Line {
        double offset;
        double width;
    };
    std::vector<Line> lines;
};

// The stroke type of that ID; null for an ID the host does not know. kInvalidClass is solid.
HOST_API const StrokeTypeInfo* FindStrokeType(ClassID id);

// Stroke styles: one for each stroke type the host knows and one for its default stroke
// (kInvalidClass), the same in every document. They are no objects of a database: a style's
// UID is its position in the host's list of stroke types, the default first.
// The style of the stroke type; kInvalidUID for a type the host does not know.
HOST_API UID StrokeStyleUID(ClassID strokeType);
// The stroke type of the style; false (type untouched) for a UID that is no style.
HOST_API bool StrokeTypeOfStyle(UID style, ClassID* strokeType);

}  // namespace host
