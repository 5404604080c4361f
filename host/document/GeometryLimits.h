#pragma once

// The geometry the host allows in a document, one set for its commands and for the reader of
// saved documents: whatever a command makes, a saved document holds and opens again.
//   - every page and item coordinate, margin, gutter and column position is a finite number
//     within the pasteboard (kPasteboardLimit points of its origin);
//   - a transform scales and skews by at most kScaleLimit (its a, b, c, d), and moves within
//     the pasteboard;
//   - a page is more than 0 and at most kPageSizeLimit points wide and high;
//   - a stroke weighs 0 to kStrokeWeightLimit points;
//   - a page has at most kColumnCountLimit columns.
// Each check answers what is wrong in words that name the key and the value, or an empty text
// when the value is within the limits.

#include <string>
#include <vector>

#include "host/document/DocTypes.h"

namespace host::doc {

struct Margins;

constexpr PMReal kPasteboardLimit = 1e7;
constexpr PMReal kScaleLimit = 1e4;
constexpr PMReal kPageSizeLimit = 1e6;
constexpr PMReal kStrokeWeightLimit = 1000;
constexpr int32 kColumnCountLimit = 1000;

std::string CoordinateProblem(const char* key, PMReal v);
std::string ScaleProblem(const char* key, PMReal v);
std::string PageSizeProblem(const char* key, PMReal v);
std::string StrokeWeightProblem(const char* key, PMReal v);
std::string ColumnCountProblem(const char* key, int32 count);
// Gutters and the gaps of columns: as coordinates, and not negative.
std::string GutterProblem(const char* key, PMReal v);
std::string RectProblem(const char* key, const PMRect& r);
std::string PointsProblem(const char* key, const std::vector<PMPoint>& points);
std::string MatrixProblem(const char* key, const PMMatrix& m);
std::string MarginsProblem(const char* key, const Margins& m);
std::string ColumnPositionsProblem(const char* key, const std::vector<PMReal>& positions);

// Sets the global error (kFailure) of a step that would go beyond the limits, its text
// naming the value.
void SetLimitError(const std::string& problem);

}  // namespace host::doc
