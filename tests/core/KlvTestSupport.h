#pragma once

// Shared helpers of the KLV reader tests.

#include <string>
#include <vector>

#include "core/prefs/IKLVPrefSet.h"
#include "core/registry/PlexaIDs.h"
#include "host/objmodel/ObjectModel.h"
#include "host/files/IPMStream.h"
#include "host/files/StreamUtil.h"
#include "host/text/PMString.h"
#include "tests/fixtures/KlvWriter.h"

namespace klvtest {

// The writer's model and constants; four-character codes of the tests are written Code("pnam").
using namespace klvfix;
constexpr uint32 Code(const char (&s)[5]) { return ::FourCC(s); }

inline InterfacePtr<IPMStream> Reader(std::vector<uint8> bytes)
{
    InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(std::move(bytes)));
    s->SetSwapping(kTrue);
    return s;
}

inline InterfacePtr<IPMStream> ReaderAt(std::vector<uint8> bytes, size_t position)
{
    InterfacePtr<IPMStream> s = Reader(std::move(bytes));
    s->Seek(int64(position), kSeekFromStart);
    return s;
}

inline std::string T(const char* key)
{
    PMString s(key);
    s.Translate();
    return s.GetUTF8String();
}

inline std::string U(const PMString& s) { return s.GetUTF8String(); }

// A preference set whose fields are the given (name, code) pairs, in order.
inline InterfacePtr<IKLVPrefSet> PrefSetWithFields(const std::vector<std::pair<std::string, uint32>>& fields)
{
    InterfacePtr<IKLVPrefSet> set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
    for (const auto& [name, code] : fields)
        set->AddField(int32(code), PMString(name.c_str(), PMString::kDontTranslateDuringCall));
    return set;
}

}  // namespace klvtest
