#pragma once

// Fonts: the font manager finds a font by name, the document's font list keeps the fonts its
// text uses. A font the machine lacks is found all the same and kept by name.

#include "host/document/DocTypes.h"
#include "host/objmodel/ObjectModel.h"
#include "host/text/PMString.h"

class IPMFont : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPMFONT;
    virtual PMString GetFontName() const = 0;
    // The machine has no font of this name.
    virtual bool16 IsMissing() const = 0;
};

// On a document workspace (0x3E01).
class IFontMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IFONTMGR;
    // The font of that name with a reference; null for an empty name. The style, flags and
    // tolerance of the lookup are carried as given; this host finds fonts by name alone.
    virtual IPMFont* QueryFont(const PMString& name, int32 style, uint32 flags, PMReal tolerance) const = 0;
};

// On a document workspace (0x3E04).
class IDocFontList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDOCFONTLIST;
    // The UID of the font in the list, added when it is not there (a font of the same name is
    // the same font); kInvalidUID without a font. The flag is carried as given.
    virtual UID AddFont(const IPMFont* font, int32 flag) = 0;
    virtual int32 GetFontCount() const = 0;
    virtual UID GetNthFontUID(int32 index) const = 0;
};
