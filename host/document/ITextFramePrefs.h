#pragma once

// The settings of a text frame that a style gives it: vertical justification (set with
// kVerticalJustificationCmdBoss, integer data IID_IINTDATA_VERTICALJUSTIFICATION: 0 top,
// 1 centre, 2 bottom; item list: text frames), four option flags, and the text insets (the
// inset setting with kTextInsetSettingCmdBoss, integer data IID_IINTDATA_TEXTINSETSETTING;
// the four insets with kTextInsetsCmdBoss, ITextInsetsData; item list: text frames).

#include "host/document/DocTypes.h"
#include "host/objmodel/ObjectModel.h"

// On every page item; only text frames keep the flags (false elsewhere).
class ITextFramePrefs : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTFRAMEPREFS;
    static constexpr int32 kOptionCount = 4;
    // Option 0 to 3; false for another option or an item that is no text frame.
    virtual bool16 SetOption(int32 option, bool16 on) = 0;
    virtual bool16 GetOption(int32 option) const = 0;
    virtual int32 GetVerticalJustification() const = 0;
    // Whether the frame's story is set within the frame: the stand-in host sets text as its
    // page proofs draw it (host/document/TextLayout.h), in the first run's point size (8
    // without one), within the frame less its insets; the text fits when nothing is left over
    // below the frame's foot. False for an item that is no text frame.
    virtual bool16 TextFits() const = 0;
    virtual int32 GetTextInsetSetting() const = 0;
    // Top, left, bottom, right; 0 for an item that is no text frame.
    virtual void GetTextInsets(PMReal& top, PMReal& left, PMReal& bottom, PMReal& right) const = 0;
};

// The data of kTextInsetsCmdBoss: four insets in points.
class ITextInsetsData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTINSETSDATA;
    virtual void Set(PMReal top, PMReal left, PMReal bottom, PMReal right) = 0;
    virtual void Get(PMReal& top, PMReal& left, PMReal& bottom, PMReal& right) const = 0;
};
