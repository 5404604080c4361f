#pragma once

#include "host/files/IDFile.h"
#include "host/objmodel/IPMUnknown.h"

// The file behind a stream, on file streams only.
class IFileSpecification : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID{0x13D};
    virtual const IDFile& GetFile() const = 0;
    virtual void SetFile(const IDFile& file) = 0;
};
