#pragma once

// Shared helpers of the KLV reader tests.

#include <string>
#include <vector>

#include "core/klvfile/KLVPrefSetFields.h"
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

// A stand-in for the preference set's fields: one name/code/display-name table for every set.
class FakePrefSetFields : public KLVPrefSetFields {
public:
    struct Field {
        std::string name;
        uint32 code;
        std::string displayName;
    };
    explicit FakePrefSetFields(std::vector<Field> fields) : fFields(std::move(fields)) { Install(this); }
    ~FakePrefSetFields() override { Install(nullptr); }

    int32 FindFieldCodeByName(IKLVPrefSet*, const PMString& name) const override
    {
        for (const Field& f : fFields)
            if (f.name == name.GetUTF8String()) return int32(f.code);
        return -1;
    }
    bool FindFieldDisplayName(IKLVPrefSet*, uint32 code, PMString& displayName) const override
    {
        for (const Field& f : fFields)
            if (f.code == code) {
                displayName = PMString(f.displayName.c_str(), PMString::kDontTranslateDuringCall);
                return true;
            }
        return false;
    }

private:
    std::vector<Field> fFields;
};

// Any non-null pointer stands for a preference set; the fake never looks at it.
inline IKLVPrefSet* SomePrefSet() { return reinterpret_cast<IKLVPrefSet*>(uintptr_t(0x1000)); }

}  // namespace klvtest
