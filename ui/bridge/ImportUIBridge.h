#pragma once

#include "ui/bridge/IImportUIBridge.h"

// The running importer that the import dialog for display ads works with: the one the current
// DoImportDialog call was handed, null outside that call and for a classified import. The
// bridge does not own it.
ICKLVFileImporter* GetCurrentImporter();
