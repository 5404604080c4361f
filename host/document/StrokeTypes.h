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

}  // namespace host
