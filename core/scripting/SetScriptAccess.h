#pragma once

// What the scripting of import sets shares: the workspace's set list, where a set object
// stands in it, and the modify command that carries every scripted change.

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/commands/ICommand.h"
#include "host/scripting/IScript.h"

namespace plexa::script {
constexpr ScriptID c_ImportSet = ScriptCode("ImSt");
constexpr ScriptID c_InfoField = ScriptCode("iFmI");
constexpr ScriptID m_Create = ScriptCode("crel");
constexpr ScriptID m_Delete = ScriptCode("delo");
constexpr ScriptID p_SetKind = ScriptCode("pImT");
constexpr ScriptID p_FieldID = ScriptCode("ID  ");
constexpr ScriptID p_FieldCode = ScriptCode("PrID");
constexpr ScriptID p_FieldShown = ScriptCode("ShFi");
constexpr ScriptID e_DisplayAdSet = ScriptCode("eKLV");
constexpr ScriptID e_ClassifiedSet = ScriptCode("eNRC");
using host::script::p_Name;
}  // namespace plexa::script

namespace setscript {

// The session workspace's list; null outside a session.
InterfacePtr<IKLVImportPrefs> QueryWorkspacePrefs();

// The position of this very set object in the workspace list (never found by its name, so
// that sets of one name are told apart); -1 when the list no longer holds it.
int32 WorkspacePositionOf(IKLVPrefSet* set);

// The set that a script object stands for.
InterfacePtr<IKLVPrefSet> SetOf(IScript* object);

// A change of the workspace's list: the modify command filled with a copy of the list.
class ListChange {
public:
    ListChange();
    bool IsValid() const { return fList != nullptr; }
    // The command's copy of the list and of the set at position (null outside).
    IKLVImportPrefs* List() const { return fList; }
    IKLVPrefSet* SetAt(int32 position) const;
    // Processes the command: its result (1 when it could not be made).
    ErrorCode Process();

private:
    InterfacePtr<ICommand> fCommand;
    IKLVImportPrefs* fList = nullptr;  // the command's, not counted
};

}  // namespace setscript
