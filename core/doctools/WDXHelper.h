#pragma once

// The optional companion plug-in: it keeps a small record on page items (its data interface
// IID_IWDXITEMDATA) and applies one through its command kWDXApplyCmdBoss. Without the
// companion every operation here does nothing.

#include <cstddef>
#include <vector>

#include "core/registry/PlexaIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/UIDRef.h"

// The record handed to the companion by address, in host byte order.
struct WDXItemRecord {
    int16 mode = 0;  // the kind of item (kWDXMode...)
    uint8 padding[6] = {};
    double left = 0;  // the item's bounds in pasteboard coordinates
    double top = 0;
    double right = 0;
    double bottom = 0;
    int16 flag = 0;
    int16 reserved16 = 0;
    int32 reserved32 = 0;
};
static_assert(sizeof(WDXItemRecord) == 48);
static_assert(offsetof(WDXItemRecord, mode) == 0);
static_assert(offsetof(WDXItemRecord, left) == 8);
static_assert(offsetof(WDXItemRecord, top) == 16);
static_assert(offsetof(WDXItemRecord, right) == 24);
static_assert(offsetof(WDXItemRecord, bottom) == 32);
static_assert(offsetof(WDXItemRecord, flag) == 40);
static_assert(offsetof(WDXItemRecord, reserved16) == 42);
static_assert(offsetof(WDXItemRecord, reserved32) == 44);

// Modes of the items the importers hand over (display-ad frames use the preference set's value).
constexpr int16 kWDXModeClassifiedAd = 0;
constexpr int16 kWDXModeFolioBox = 2;
constexpr int16 kWDXModeClassifiedInfoBox = 3;
constexpr int16 kWDXModeInfoBox = 4;
constexpr int16 kWDXModeLineRule = 5;

// The companion's data, on its page items and on its command.
class IWDXItemData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = plexa::IID_IWDXITEMDATA;
    // Null when the object holds no record.
    virtual const WDXItemRecord* GetRecord() const = 0;
    // The record is copied.
    virtual void SetRecord(const WDXItemRecord* record) = 0;
};

// The item's bounds (its geometry's bounding box under its inner-to-pasteboard transform):
// 1 with the outputs set; 0, outputs untouched, when the item has no geometry.
int32 GetItemBoundsOnPasteboard(const UIDRef& item, PMReal* left, PMReal* top, PMReal* width, PMReal* height);

// A record for the item: the mode, its pasteboard bounds (all 0 when it has no geometry), the flag.
WDXItemRecord MakeWDXItemRecord(const UIDRef& item, int16 mode, int16 flag);

// Stateless; built on the stack by its users.
class WDXHelper {
public:
    WDXHelper() = default;
    virtual ~WDXHelper() = default;

    // 1 when at least one item carries the companion's data; 0 otherwise (and for an empty list).
    virtual int16 HasCompanionData(const UIDList& items);
    // Empties records, then appends a copy of the record of each item that carries the data
    // (and holds one); answers the list's size.
    virtual int32 CopyRecords(const UIDList& items, std::vector<WDXItemRecord>* records);
    // Removes every item that does not carry the data, keeping the others in their order.
    virtual void DropItemsWithout(UIDList* items);
    // Schedules the companion's command with the record for the items: the scheduling
    // result; 1 and nothing scheduled for an empty list or when the companion is absent.
    virtual int32 Apply(const UIDList& items, const WDXItemRecord& record);
};
