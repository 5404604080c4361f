/*
 * Checks numbers against the geometry limits and words what is wrong with them. The checks of a
 * single number hold the comparisons; those of rectangles, points, matrices, margins and column
 * positions run their numbers through them and return the first problem met. An empty text means
 * that nothing was found, so callers test for emptiness. SetLimitError turns such a text into the
 * global error.
 */
#include "host/document/GeometryLimits.h"

#include <cmath>
#include <cstdio>

#include "host/commands/ErrorUtils.h"
#include "host/document/DocModel.h"

namespace host::doc {

namespace {
std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }
std::string Value(PMReal v)
{
    char text[32];
    // Six significant digits: 10000001 reads as 1e+07 in a message, the same as the limit itself.
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}
std::string NotFinite(const char* key, PMReal v) { return Quoted(key) + " is not a finite number (" + Value(v) + ")"; }
}  // namespace

std::string CoordinateProblem(const char* key, PMReal v)
{
    if (!std::isfinite(v)) return NotFinite(key, v);
    // The limit itself passes on both sides of the origin: 1e7 and -1e7 are accepted.
    if (!(std::fabs(v) <= kPasteboardLimit))
        return Quoted(key) + " is beyond the pasteboard the host allows (" + Value(v) + ")";
    return {};
}

std::string ScaleProblem(const char* key, PMReal v)
{
    if (!std::isfinite(v)) return NotFinite(key, v);
    if (!(std::fabs(v) <= kScaleLimit))
        return Quoted(key) + " scales or skews beyond what the host allows (" + Value(v) + ", at most " +
               Value(kScaleLimit) + ")";
    return {};
}

std::string PageSizeProblem(const char* key, PMReal v)
{
    if (!std::isfinite(v)) return NotFinite(key, v);
    if (!(v > 0 && v <= kPageSizeLimit))
        return Quoted(key) + " is out of range (" + Value(v) + "): a page is more than 0 and at most " +
               Value(kPageSizeLimit) + " pt";
    return {};
}

std::string StrokeWeightProblem(const char* key, PMReal v)
{
    if (!std::isfinite(v)) return NotFinite(key, v);
    // Unlike a page size, a weight of 0 is accepted.
    if (!(v >= 0 && v <= kStrokeWeightLimit))
        return Quoted(key) + " is out of range (" + Value(v) + "): a stroke weighs 0 to " +
               Value(kStrokeWeightLimit) + " pt";
    return {};
}

std::string ColumnCountProblem(const char* key, int32 count)
{
    if (count < 1 || count > kColumnCountLimit)
        return Quoted(key) + " is out of range (" + std::to_string(count) + "): a page has 1 to " +
               std::to_string(kColumnCountLimit) + " columns";
    return {};
}

std::string GutterProblem(const char* key, PMReal v)
{
    // The coordinate check goes first, so -2e7 is reported as beyond the pasteboard and -5 as
    // negative.
    std::string problem = CoordinateProblem(key, v);
    if (problem.empty() && v < 0) problem = Quoted(key) + " is negative (" + Value(v) + ")";
    return problem;
}

std::string RectProblem(const char* key, const PMRect& r)
{
    for (PMReal v : {r.Left(), r.Top(), r.Right(), r.Bottom()})
        if (std::string p = CoordinateProblem(key, v); !p.empty()) return p;
    return {};
}

std::string PointsProblem(const char* key, const std::vector<PMPoint>& points)
{
    for (const PMPoint& pt : points)
        for (PMReal v : {pt.X(), pt.Y()})
            if (std::string p = CoordinateProblem(key, v); !p.empty()) return p;
    return {};
}

std::string MatrixProblem(const char* key, const PMMatrix& m)
{
    // The two parts have different limits: 50000 is refused as a scale but accepted as a move.
    for (PMReal v : {m.A(), m.B(), m.C(), m.D()})
        if (std::string p = ScaleProblem(key, v); !p.empty()) return p;
    for (PMReal v : {m.Tx(), m.Ty()})
        if (std::string p = CoordinateProblem(key, v); !p.empty()) return p;
    return {};
}

std::string MarginsProblem(const char* key, const Margins& m)
{
    // Margins count as plain coordinates, so a negative one passes here, unlike a gutter.
    for (PMReal v : {m.left, m.top, m.right, m.bottom})
        if (std::string p = CoordinateProblem(key, v); !p.empty()) return p;
    return {};
}

std::string ColumnPositionsProblem(const char* key, const std::vector<PMReal>& positions)
{
    // Each position is judged alone, not its order or pairing; an empty list gives no problem.
    for (PMReal v : positions)
        if (std::string p = CoordinateProblem(key, v); !p.empty()) return p;
    return {};
}

void SetLimitError(const std::string& problem)
{
    // Sets a failure even for an empty problem, so call it only after a check has returned text.
    const PMString text(("The host does not allow this: " + problem + ".").c_str(), PMString::kDontTranslateDuringCall);
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
}

}  // namespace host::doc
