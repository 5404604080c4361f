#pragma once

// How pages go into the spreads of a document when pages are inserted (internal to the host).

#include <cstddef>
#include <vector>

#include "host/document/DocModel.h"

namespace host::doc {

// Lays the pages, in order, into count spreads of the document from the spread at index first
// on, in place of the pages those spreads hold now. A spread holds at most the document's
// pages per spread; in a facing document a spread begins with each left page (with more than
// two pages per spread, with every that many pages from the first left page), the sides
// counted over the whole document from its first page as PagePosition counts them. Those
// spreads are used again in order, new spreads follow them, and those left with neither
// pages nor items leave the document; the spreads after them stay as they are. Each item
// stays on the page under it (the nearest page of its spread when it lies beside the pages),
// at its place on that page. False when a new spread could not be made.
bool FlowPagesIntoSpreads(DocState& st, size_t first, size_t count, const std::vector<UID>& pages);

}  // namespace host::doc
