#pragma once

// Generated JSON exports of one issue at newspaper-group scale, for the benchmarks: the same
// pages and ads as the generated layouts.

#include <string>

namespace bench {

// An export of `ads` display ads, kAdsPerPage a page on broadsheet pages with six columns;
// the artwork as in MakeLayout, every ad with its booking details, every page with a note.
std::string MakeExport(int ads, const std::string& artworkDir);

}  // namespace bench
