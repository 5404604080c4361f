// Controller of the preference-set tab dialog: copies the edited set into the dialog's own
// scratch set, fills the widgets from it, checks the name and, when confirmed, writes the
// widgets into the scratch set and the scratch set into the edited set.

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Alerts.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/prefsets/FieldTree.h"
#include "ui/prefsets/PrefSetPanelFields.h"
#include "ui/prefsets/PrefSetEditState.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;

namespace {

constexpr int32 kSetNameLimit = 31;  // characters a set's name may have
constexpr char16_t kRefusedCharacters[] = {u':', u'/', u'*', u'?', u'>', u'<', u'|', u'"'};

class CPrefSetTabDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields(IActiveContext* context) override
    {
        SetInitialized(kFalse);
        CDialogController::InitializeDialogFields(context);
        InterfacePtr<IKLVPrefSet> scratch(this, plexa::IID_IKLVPREFSET);
        IPanelControlData* panel = GetPanelControlData();
        if (scratch && panel && EditedPrefSet) {
            FillOpenDocumentList(kDocumentListAWidgetID, panel);
            FillOpenDocumentList(kDocumentListBWidgetID, panel);
            scratch->CopyFrom(EditedPrefSet);
            PMString name;
            scratch->GetName(name);
            name.SetTranslatable(kFalse);
            SetTextControlData(kSetNameWidgetID, name);
            FillPanelFields(*this, panel, scratch, (PrefSetEditKind & ~0x2) != 0, fLists);
            RebuildFieldTree(panel);
        }
        SetInitialized(kTrue);
    }

    WidgetID ValidateDialogFields(IActiveContext* context) override
    {
        const PMString name = StripWhiteSpace(GetTextControlData(kSetNameWidgetID));
        if (name.IsEmpty()) return Refuse("0x15a300SET_NAME_LENGTH");
        for (char16_t c : kRefusedCharacters)
            if (name.LastIndexOfCharacter(c) >= 0) return Refuse("0x15a300kImportSpecialCharMsgKey");
        if (name.CharCount() > kSetNameLimit) {
            CAlert::ErrorAlert(PMString("0x15a300kImportCharLimitMsgKey"));
            PMString cut = name.Substring(0, kSetNameLimit);
            cut.SetTranslatable(kFalse);
            SetTextControlData(kSetNameWidgetID, cut);
        }
        // A new or changed name is one no other set of the list has: the panel and the imports
        // find sets by name. The set's own name is never refused, even where a list written
        // elsewhere holds it twice.
        const PMString chosen = GetTextControlData(kSetNameWidgetID);
        PMString current;
        if (EditedPrefSet) EditedPrefSet->GetName(current);
        if (EditedPrefList && !(EditedPrefSet && chosen == current) &&
            EditedPrefList->FindPrefSetByName(chosen, EditedPrefSet) >= 0)
            return Refuse("0x15a300kImportNameTakenMsgKey");
        return CDialogController::ValidateDialogFields(context);
    }

    void ApplyDialogFields(IActiveContext* context, const WidgetID& widget) override
    {
        InterfacePtr<IKLVPrefSet> scratch(this, plexa::IID_IKLVPREFSET);
        if (scratch && EditedPrefSet) {
            PMString name = GetTextControlData(kSetNameWidgetID);
            scratch->SetName(name);
            ApplyPanelFields(*this, GetPanelControlData(), scratch, fLists);
            EditedPrefSet->CopyFrom(scratch);
            PrefSetEditResult = 0;  // applied only once the set was written back
        }
        CDialogController::ApplyDialogFields(context, widget);
    }

private:
    PrefSetListState fLists;

    WidgetID Refuse(const char* key)
    {
        CAlert::ErrorAlert(PMString(key));
        return kSetNameWidgetID;
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPrefSetTabDialogController, kPrefSetTabDialogControllerImpl)
