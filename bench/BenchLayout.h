#pragma once

// Generated layouts of one edition at newspaper-group scale, for the benchmarks.

#include <string>

#include "fixtures/KlvWriter.h"

class IPMStream;

namespace bench {

constexpr int kAdsPerPage = 25;

// A layout of `ads` display ads, kAdsPerPage a page on broadsheet pages with six columns.
// Two ads in three name a file of artworkDir (which exists), one in six a file that is not
// there, the rest have no artwork yet; every ad carries the booking details that info boxes
// print.
klvfix::Bytes MakeLayout(int ads, const std::string& artworkDir);

// A classified issue of `ads` items, kAdsPerPage a page, written to path with its liners'
// shared text file beside it (path + ".txt"): section heads, liners (slices of the text file
// and text of their own), display ads (artwork of artworkDir, a missing file or none),
// fillers and two rules a page. False when a file cannot be written.
bool WriteClassifiedLayout(int ads, const std::string& artworkDir, const std::string& path);

// Reads a classified file through the classified reader: its header, page index and every
// item record; false when it does not read cleanly.
bool ReadWholeClassifiedFile(IPMStream* stream);

}  // namespace bench
