#pragma once

// Stories, text attributes, paragraph and object styles, swatches.

#include <vector>

#include <boost/shared_ptr.hpp>

#include "host/document/DocTypes.h"
#include "host/objmodel/ObjectModel.h"
#include "host/text/PMString.h"
#include "host/text/WideString.h"

class ICommand;

// The character every story ends with.
constexpr char16_t kTextChar_EndOfStory = u'\r';

// A story: its text always ends with kTextChar_EndOfStory.
class ITextModel : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTMODEL;
    // Characters including the final one.
    virtual int32 TotalLength() const = 0;
    // The characters from start (clamped to the story).
    virtual WideString GetText(int32 start, int32 length) const = 0;
    virtual UID GetParagraphStyleAt(int32 index) const = 0;
    // The value of a text attribute class at a character; false when it is not set there.
    virtual bool16 GetAttributeAt(int32 index, ClassID attribute, PMReal* number, PMString* text) const = 0;
    // The frames the story runs through, in order.
    virtual int32 GetFrameCount() const = 0;
    virtual UID GetNthFrameUID(int32 index) const = 0;
};

// Commands that change a story; the caller processes and releases them. Positions and
// lengths must lie inside the story and never take its final character away.
class ITextModelCmds : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTMODELCMDS;
    virtual ICommand* InsertCmd(int32 position, const boost::shared_ptr<WideString>& text) = 0;
    virtual ICommand* ReplaceCmd(int32 position, int32 length, const boost::shared_ptr<WideString>& text) = 0;
    virtual ICommand* DeleteCmd(int32 position, int32 length) = 0;
    // Applies a paragraph style to the characters start .. start + length (the final
    // character may be included); the command's class is kApplyParaStyleCmdBoss.
    virtual ICommand* ApplyStyleCmd(int32 start, int32 length, UID style, bool16 clearOverrides) = 0;
};

// The value of a text attribute object (a boss of an attribute class such as 0x1B7E).
// Each class also answers its own value interface (0x1B09 for 0x1B7E) and 0x232.
class ITextAttrValue : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTATTRVALUE;
    virtual void SetNumber(PMReal value) = 0;
    virtual PMReal GetNumber() const = 0;
    virtual void SetText(const PMString& value) = 0;
    virtual const PMString& GetText() const = 0;
};

// A list of text attribute objects, one per attribute class (a later one replaces an
// earlier one of its class). Holds a reference to each.
class AttributeBossList {
public:
    AttributeBossList() = default;
    void ApplyAttribute(const IPMUnknown* attribute);
    int32 CountBosses() const { return int32(fBosses.size()); }
    // The attribute at the index with a reference for the caller; null outside the list.
    const IPMUnknown* QueryBossN(int32 index) const;
    ClassID GetClassN(int32 index) const;
    void Clear() { fBosses.clear(); }

private:
    std::vector<InterfacePtr<const IPMUnknown>> fBosses;
};

// Styles of a document workspace: paragraph styles (0xCA0C) or object styles (0x1B924).
class IStyleGroupManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPARASTYLEGROUP;
    // "[No Paragraph Style]" for paragraph styles, "[None]" for object styles.
    virtual UID GetRootStyleUID() const = 0;
    virtual int32 GetStyleCount() const = 0;
    virtual UID GetNthStyleUID(int32 index) const = 0;
    virtual UID FindByName(const PMString& name) const = 0;  // kInvalidUID when none
};

// A paragraph or object style.
class IStyleInfo : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISTYLEINFO;
    virtual PMString GetName() const = 0;
    virtual UID GetBasedOn() const = 0;
    virtual bool16 GetAttribute(ClassID attribute, PMReal* number, PMString* text) const = 0;
};

// Colour spaces of swatches.
enum SwatchSpace : int32 { kNoColorSpace = 0, kRGBSpace = 1, kCMYKSpace = 6 };

class ISwatch : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISWATCH;
    virtual PMString GetName() const = 0;
    virtual SwatchSpace GetSpace() const = 0;
    virtual std::vector<PMReal> GetComponents() const = 0;  // 0 .. 1 each
};

// The swatches of a document workspace; "[None]", "Paper" and "Black" come first.
class ISwatchList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISWATCHLIST;
    virtual int32 GetSwatchCount() const = 0;
    virtual UID GetNthSwatchUID(int32 index) const = 0;
    virtual int32 FindSwatchIndex(const PMString& name) const = 0;  // -1 when none
    virtual UID FindSwatchUID(const PMString& name) const = 0;      // kInvalidUID when none
    // The fixed swatches of every document.
    virtual UID GetNoneSwatchUID() const = 0;
    virtual UID GetPaperSwatchUID() const = 0;
    virtual UID GetBlackSwatchUID() const = 0;
};

// ---------------------------------------------------------------------------------------

inline void AttributeBossList::ApplyAttribute(const IPMUnknown* attribute)
{
    if (!attribute) return;
    InterfacePtr<const IPMUnknown> boss(attribute->QueryInterface(IID_IPMUNKNOWN));
    ClassID cls = ::GetClass(boss);
    for (auto& b : fBosses)
        if (::GetClass(b) == cls) {
            b = boss;
            return;
        }
    fBosses.push_back(boss);
}

inline const IPMUnknown* AttributeBossList::QueryBossN(int32 index) const
{
    if (index < 0 || index >= CountBosses()) return nullptr;
    fBosses[size_t(index)]->AddRef();
    return fBosses[size_t(index)].get();
}

inline ClassID AttributeBossList::GetClassN(int32 index) const
{
    return index < 0 || index >= CountBosses() ? kInvalidClass : ::GetClass(fBosses[size_t(index)]);
}
