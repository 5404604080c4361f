#pragma once

#include "host/commands/ICommand.h"

// Copies the set list on its own boss (IKLVImportPrefs) into the session workspace's list and
// tells the workspace's observers (change kKLVModifyPrefsChange, protocol kKLVImportPrefsProtocol).
// Its item list holds the workspace. Made by CreateModifyPrefsCommand.
class CKLVModifyPrefsCmd : public Command {
public:
    explicit CKLVModifyPrefsCmd(IPMUnknown* boss) : Command(boss) {}
    ~CKLVModifyPrefsCmd() override = default;

protected:
    // Without the command's list or the workspace's list the global error becomes kFailure.
    void Do() override;
    void DoNotify() override;
    // "0x15a300ModKLVPrefs"
    PMString* CreateName() override;
};
