#pragma once

// Generated layouts of one edition at newspaper-group scale, for the benchmarks.

#include <string>

#include "fixtures/KlvWriter.h"

namespace bench {

constexpr int kAdsPerPage = 25;

// A layout of `ads` display ads, kAdsPerPage a page on broadsheet pages with six columns.
// Two ads in three name a file of artworkDir (which exists), one in six a file that is not
// there, the rest have no artwork yet; every ad carries the booking details that info boxes
// print.
klvfix::Bytes MakeLayout(int ads, const std::string& artworkDir);

}  // namespace bench
