#pragma once

#include "host/base/HostAPI.h"
#include "host/text/PMString.h"

namespace ErrorUtils {
// Sets the global error code; a text, when given, becomes the code's error string (without
// one, the code has its plain words again).
HOST_API void PMSetGlobalErrorCode(ErrorCode code, const PMString* text = nullptr, const PMString* = nullptr,
                                   void* = nullptr);
HOST_API ErrorCode PMGetGlobalErrorCode();
HOST_API PMString PMGetErrorString(ErrorCode code);
}  // namespace ErrorUtils
