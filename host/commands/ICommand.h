#pragma once

#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

// A host command: its data interfaces live on the same boss; the host runs it.
class ICommand : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICOMMAND;
    enum CommandState { kNotDone = 0, kDone = 1 };

    virtual void SetItemList(const UIDList& items) = 0;
    virtual const UIDList* GetItemList() const = 0;
    virtual void SetName(const PMString& name) = 0;
    virtual PMString GetName() = 0;
    virtual CommandState GetCommandState() const = 0;
    // Do, then DoNotify when Do left no global error. Called by the host's command processor.
    virtual ErrorCode Execute() = 0;
};

// Base of command implementations.
class HOST_API Command : public CPMUnknown<ICommand> {
public:
    explicit Command(IPMUnknown* boss) : CPMUnknown<ICommand>(boss) {}
    void SetItemList(const UIDList& items) override { fItems = items; }
    const UIDList* GetItemList() const override { return &fItems; }
    void SetName(const PMString& name) override { fName = name; }
    PMString GetName() override;
    CommandState GetCommandState() const override { return fState; }
    ErrorCode Execute() override;

protected:
    virtual void Do() = 0;
    virtual void DoNotify() {}
    // The name shown for undo; null when the command has none of its own.
    virtual PMString* CreateName() { return nullptr; }

private:
    UIDList fItems;
    PMString fName;
    CommandState fState = kNotDone;
};
