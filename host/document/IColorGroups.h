#pragma once

// Colour groups of a document and swatches made from colour values.

#include <vector>

#include "host/document/IText.h"

// The colour groups of a document workspace (0x1F2F), in the order they were made.
class IColorGroupList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICOLORGROUPLIST;
    virtual int32 GetGroupCount() const = 0;
    virtual UID GetNthGroupUID(int32 index) const = 0;
    virtual UID FindGroupByName(const PMString& name) const = 0;  // kInvalidUID when none
};

// One colour group: its name and its swatches in order.
class IColorGroup : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICOLORGROUP;
    virtual PMString GetName() const = 0;
    virtual std::vector<UID> GetSwatches() const = 0;
};

// Changes of colour groups (on the utilities object); each is one undoable step. An index of
// -1 puts the new entry at the end; another index inserts it there (clamped to the list).
class IColorGroupUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICOLORGROUPUTILS;
    // A new group in the document of the group list; kInvalidUID when the name is empty or
    // taken, or the list is no document's.
    virtual UID CreateColorGroup(const UIDRef& groupList, const PMString& name, int32 index) = 0;
    // Adds a swatch of the group's document to the group; kFailure when either is missing.
    // A swatch already in the group stays where it is (kSuccess).
    virtual ErrorCode AddSwatchToGroup(UID swatch, const UIDRef& group, int32 index) = 0;
};

// A colour rendering object (kColorRenderingBoss, made through IRenderingObjectUtils): a colour
// and the settings a swatch is made with. It belongs to no document.
class IColorData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICOLORDATA;
    virtual void SetColorData(SwatchSpace space, const std::vector<PMReal>& components) = 0;
    virtual SwatchSpace GetColorSpace() const = 0;
    virtual std::vector<PMReal> GetComponents() const = 0;
};

// The rendering object's four properties, kept as they are given; only the name reaches the
// swatch.
class IRenderingObject : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IRENDERINGOBJECT;
    virtual void SetVisibility(int32 value) = 0;
    virtual void SetSwatchName(const PMString& name) = 0;
    virtual void SetEditability(int32 value) = 0;
    virtual void SetRenderingKind(int32 value) = 0;
    virtual int32 GetVisibility() const = 0;
    virtual PMString GetSwatchName() const = 0;
    virtual int32 GetEditability() const = 0;
    virtual int32 GetRenderingKind() const = 0;
};

class ISwatchSettings : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISWATCHSETTINGS;
    virtual void SetSetting(int32 value) = 0;
    virtual int32 GetSetting() const = 0;
};

// Makes rendering objects (on the utilities object).
class IRenderingObjectUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IRENDERINGOBJECTUTILS;
    // A new rendering object of the class (kColorRenderingBoss) with a reference, as the
    // interface asked for; null for another class.
    virtual IPMUnknown* CreateRenderingObject(ClassID cls, PMIID iid) = 0;
};
