#pragma once

// Symbols of the host library that plug-ins call. Plug-ins are built with
// hidden visibility, so everything they reach in the host carries this mark.
#define HOST_API __attribute__((visibility("default")))
