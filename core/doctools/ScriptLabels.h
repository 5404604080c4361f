#pragma once

// Script labels: key/value texts on page items for scripts to find them (placed ads, their
// info boxes, the template text of folio frames).

#include <utility>
#include <vector>

#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

// A growable list of (key, value) label texts.
using ScriptLabelList = std::vector<std::pair<PMString, PMString>>;

// Sets every pair of the list as a script label of the item through the host's
// script-label utility; the list is consumed. 0 done; 1 for an invalid item, an item
// without labels or a missing utility.
int32 ApplyScriptLabels(const UIDRef& item, ScriptLabelList labels);
// One label; the same results.
int32 SetScriptLabel(const UIDRef& item, const PMString& key, const PMString& value);

// The labels of a placed ad on its frame ("VTRName", "VTRPath", "VTRAdNumber", "VTRID" or,
// for a double truck, "VTRDblTrkID", "VTRHeader", "VTRRule") and ("VTRID", id) on the
// related frame (its info box). Invalid frames get nothing.
void WriteAdScriptLabels(const UIDRef& frame, const PMString& name, const PMString& path, const UIDRef& relatedFrame,
                         const PMString& id, const PMString& adNumber, bool16 doubleTruck, bool16 header,
                         bool16 rule);
