#pragma once

// A stand-in for the optional companion plug-in: its data interface on page items (the
// record kept in the item's companion slot) and its command, which hands its record to the
// items of its item list. Installed for one test; items made meanwhile carry the data.

#include <cstring>
#include <vector>

#include "core/doctools/WDXHelper.h"
#include "host/commands/CmdUtils.h"
#include "host/document/IPageItems.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"

namespace companion {

constexpr PluginID kStandInPlugin{0x0E000A00};
constexpr ImplementationID kStandInDataImpl{0x0E000A01};
constexpr ImplementationID kStandInCmdImpl{0x0E000A02};

inline std::vector<uint8> Bytes(const WDXItemRecord& r)
{
    std::vector<uint8> b(sizeof r);
    std::memcpy(b.data(), &r, sizeof r);
    return b;
}

// On an item the record lives in its companion slot; on the command in the object.
class StandInData : public CPMUnknown<IWDXItemData> {
public:
    using CPMUnknown<IWDXItemData>::CPMUnknown;
    const WDXItemRecord* GetRecord() const override
    {
        InterfacePtr<ICompanionSlot> slot(this, ICompanionSlot::kDefaultIID);
        if (!slot) return fHas ? &fRecord : nullptr;
        std::vector<uint8> b = slot->GetData();
        if (b.size() != sizeof fRecord) return nullptr;
        std::memcpy(&fRecord, b.data(), sizeof fRecord);
        return &fRecord;
    }
    void SetRecord(const WDXItemRecord* record) override
    {
        if (!record) return;
        InterfacePtr<ICompanionSlot> slot(this, ICompanionSlot::kDefaultIID);
        if (slot) slot->SetData(Bytes(*record));
        fRecord = *record;
        fHas = true;
    }

private:
    mutable WDXItemRecord fRecord;
    bool fHas = false;
};

class StandInCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override
    {
        InterfacePtr<IWDXItemData> own(this, IWDXItemData::kDefaultIID);
        const UIDList* items = GetItemList();
        for (int32 i = 0; own && own->GetRecord() && i < items->Length(); ++i) {
            InterfacePtr<IWDXItemData> data(
                static_cast<IWDXItemData*>(items->GetDataBase()->Instantiate(items->At(i), IWDXItemData::kDefaultIID)));
            if (data) data->SetRecord(own->GetRecord());
        }
    }
};

inline void Install()
{
    using namespace impl_registration;
    IObjectModel* om = GetObjectModelInstance();
    om->RegisterImplementation(kStandInPlugin, kStandInDataImpl, Create<StandInData>, Destroy, Size<StandInData>,
                               nullptr, nullptr, nullptr);
    om->RegisterImplementation(kStandInPlugin, kStandInCmdImpl, Create<StandInCmd>, Destroy, Size<StandInCmd>, nullptr,
                               nullptr, nullptr);
    om->RegisterClass({plexa::kWDXApplyCmdBoss, kInvalidClass, "kStandInWDXCmdBoss", kStandInPlugin,
                       {{host::IID_ICOMMAND, kStandInCmdImpl}, {plexa::IID_IWDXITEMDATA, kStandInDataImpl}}, {}});
    om->AddIn(host::kSplineItemBoss, {{plexa::IID_IWDXITEMDATA, kStandInDataImpl}}, kStandInPlugin);
}

inline void Remove()
{
    IObjectModel* om = GetObjectModelInstance();
    om->RemoveAddIn(host::kSplineItemBoss, plexa::IID_IWDXITEMDATA);
    om->UnregisterClass(plexa::kWDXApplyCmdBoss);
}

// The record bytes an item keeps; empty without any.
inline std::vector<uint8> RecordOf(const UIDRef& item)
{
    InterfacePtr<ICompanionSlot> slot(
        static_cast<ICompanionSlot*>(item.GetDataBase()->Instantiate(item.GetUID(), ICompanionSlot::kDefaultIID)));
    return slot ? slot->GetData() : std::vector<uint8>();
}

}  // namespace companion
