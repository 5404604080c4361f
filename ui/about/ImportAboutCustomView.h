#pragma once

// The about box's text view, built into both plug-ins from one source: each plug-in's
// registration table registers it, under the same implementation ID, through its own
// register function. Both entries describe the same persistent class, so the host accepts
// the second and keeps the first (the plug-in loaded first makes the view).

#include "host/objmodel/ImplementationEntry.h"

using AboutViewRegisterProc = ImplementationEntry* (*)(ImplementationEntry* entry, int32 implementationID,
                                                       ImplCreateProc create, ImplDestroyProc destroy,
                                                       ImplSizeProc size, ImplReadWriteProc readWrite, void* data,
                                                       void* buffer);

// Fills the view's entry and pushes it through the plug-in's register function.
void RegisterEntryOfImportAboutCustomView(AboutViewRegisterProc registerFn);
