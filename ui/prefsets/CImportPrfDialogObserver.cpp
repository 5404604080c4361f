/*
 * Creates, edits, duplicates and deletes preference sets in the panel's copy of the list; the
 * workspace is left to the panel's controller. Clicks arrive in Update, which runs the action and
 * then enables the buttons to suit the selection. Row i of the list box and set i of the copy
 * belong together, so a row and its set are added or removed at the same index. A new set enters
 * both before the tab dialog opens and leaves both again if the edit is not applied.
 */
#include "ui/prefsets/CImportPrfDialogObserver.h"

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Alerts.h"
#include "host/app/ServiceRegistry.h"
#include "host/objmodel/ObjectModel.h"
#include "host/ui/DialogCreators.h"
#include "host/ui/PanelSwitcher.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/prefsets/PrefSetEditState.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;

namespace {

constexpr int32 kSetNameLimit = 32;  // a set's name has fewer characters

const WidgetID kButtons[] = {kNewDisplaySetButtonWidgetID, kNewClassifiedSetButtonWidgetID, kEditSetButtonWidgetID,
                             kDuplicateSetButtonWidgetID, kDeleteSetButtonWidgetID};

PMString KindLabel(int16 kind) { return PMString(kind ? "KLV" : "NRC", PMString::kDontTranslateDuringCall); }

// The text is translated at once and then marked as final, so that it can be taken apart and
// filled with a set's name without another look-up.
PMString Translated(const char* key)
{
    PMString s(key);
    s.Translate();
    s.SetTranslatable(kFalse);
    return s;
}

}  // namespace

IControlView* CImportPrfDialogObserver::ListBox() const
{
    IPanelControlData* panel = GetPanelControlData();
    return panel ? panel->FindWidget(kPrefSetListBoxWidgetID) : nullptr;
}

InterfacePtr<IKLVImportPrefs> CImportPrfDialogObserver::PanelCopy() const
{
    return InterfacePtr<IKLVImportPrefs>(this, plexa::IID_IKLVIMPORTPREFS);
}

void CImportPrfDialogObserver::AutoAttach()
{
    CDialogObserver::AutoAttach();
    // AutoDetach undoes these attachments with the same interface IDs, in both cases by way of
    // kButtons, so a button added there is attached and detached alike.
    for (const WidgetID& b : kButtons) AttachToWidget(b, host::IID_IBOOLEANCONTROLDATA);
    AttachToWidget(kPrefSetListBoxWidgetID, host::IID_ILISTCONTROLDATA);
    // No message has come in yet, so the buttons that need a selection get their first state here.
    UpdatePrefSetButtons();
}

void CImportPrfDialogObserver::AutoDetach()
{
    for (const WidgetID& b : kButtons) DetachFromWidget(b, host::IID_IBOOLEANCONTROLDATA);
    DetachFromWidget(kPrefSetListBoxWidgetID, host::IID_ILISTCONTROLDATA);
    CDialogObserver::AutoDetach();
}

void CImportPrfDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID, void*)
{
    const WidgetID widget = host::ui::WidgetIDOf(subject);
    if (theChange == host::kTrueStateMessage) {
        if (widget == kNewDisplaySetButtonWidgetID)
            NewPrefSet(1);
        else if (widget == kNewClassifiedSetButtonWidgetID)
            NewPrefSet(0);
        else if (widget == kEditSetButtonWidgetID)
            EditPrefSet(0);
        else if (widget == kDuplicateSetButtonWidgetID)
            DuplicateSelectedPrefSet();
        else if (widget == kDeleteSetButtonWidgetID)
            DeleteSelectedPrefSets();
    }
    // This runs for every message, not just clicks, because a changed selection in the list box
    // decides whether Edit, Duplicate and Delete are available.
    UpdatePrefSetButtons();
}

void CImportPrfDialogObserver::UpdatePrefSetButtons()
{
    IPanelControlData* panel = GetPanelControlData();
    InterfacePtr<IListBoxController> list(ListBox(), host::IID_ILISTBOXCONTROLLER);
    const bool16 selected = list && list->GetSelected() >= 0;
    EnableDialogWidget(kNewDisplaySetButtonWidgetID, panel, kTrue);
    EnableDialogWidget(kNewClassifiedSetButtonWidgetID, panel, kTrue);
    EnableDialogWidget(kEditSetButtonWidgetID, panel, selected);
    EnableDialogWidget(kDuplicateSetButtonWidgetID, panel, selected);
    EnableDialogWidget(kDeleteSetButtonWidgetID, panel, selected);
}

void CImportPrfDialogObserver::NewPrefSet(int16 isDisplay)
{
    InterfacePtr<IKLVImportPrefs> copy = PanelCopy();
    IControlView* listBox = ListBox();
    InterfacePtr<IListBoxController> list(listBox, host::IID_ILISTBOXCONTROLLER);
    if (!copy || !list) return;
    const int32 index = copy->AddNewPrefSet(isDisplay ? IKLVImportPrefs::kDisplayAdSet : IKLVImportPrefs::kClassifiedSet);
    if (index < 0) return;
    PMString name;
    copy->GetSetName(index, name);
    // The row goes in at the index the copy gave the set, not at the end, so row and set numbers
    // agree wherever the copy puts new sets.
    AddListBoxRow(listBox, name, KindLabel(isDisplay), kPrefSetRowNameWidgetID, kPrefSetRowKindWidgetID, index);
    // Only the new row is selected, so that the tab dialog edits the new set.
    list->DeselectAll();
    list->Select(index);
    // When the edit is not applied, the set and its row are withdrawn. Deselecting comes first,
    // while the index still names the new row.
    if (!EditPrefSet(1)) {
        list->Deselect(index);
        RemoveListBoxRow(listBox, index);
        copy->RemoveSet(index);
    }
    list->Refresh();
}

bool CImportPrfDialogObserver::EditPrefSet(int16 isNew)
{
    InterfacePtr<IKLVImportPrefs> copy = PanelCopy();
    IControlView* listBox = ListBox();
    InterfacePtr<IListBoxController> list(listBox, host::IID_ILISTBOXCONTROLLER);
    const int32 selected = list ? list->GetSelected() : -1;
    IKLVPrefSet* set = copy && selected >= 0 ? copy->GetSet(selected) : nullptr;
    if (!set) return false;
    // The missing-set return lies above this line, and none follows before EndPrefSetEdit, so each
    // edit begun is also ended, even if no dialog could be created.
    BeginPrefSetEdit(set, copy);
    // A display-ad set gives 2, a classified set, whose kind is 0, gives 3.
    PrefSetEditKind = set->GetKind() ? 2 : 3;

    InterfacePtr<IServiceRegistry> services(GetExecutionContextSession(), host::IID_ISERVICEREGISTRY);
    InterfacePtr<IPMUnknown> provider(
        services ? services->QueryServiceProviderByClassID(host::kDialogCreatorService, kPrefSetTabDialogCreatorBoss)
                 : nullptr);
    InterfacePtr<IDialogCreator> creator(provider, host::IID_IDIALOGCREATOR);
    InterfacePtr<IDialog> dialog(creator ? creator->CreateDialog() : nullptr);
    if (dialog) {
        dialog->SetTitle(PMString(isNew == 1 ? "0x15a300kNewPrefSetDialogTitleKey" : "0x15a300EditPrefSet"));
        InterfacePtr<ISelectableDialogSwitcher> switcher(
            host::ui::FindWidget(dialog->GetDialogPanel(), kTabPanelSwitcherWidgetID),
            host::IID_ISELECTABLEDIALOGSWITCHER);
        if (switcher) {
            // SetUp has to come before SwitchToPanel, and both before Open, so that the dialog
            // appears with panel 0 showing.
            switcher->SetUp(kPlexaUIPrefix, 0x608, 0x607, 0x623);
            switcher->SwitchToPanel(0);
        }
        dialog->Open();
    }
    // The outcome is read directly after Open, which therefore must not return before the dialog
    // is closed. Only the result 1 counts as not applied.
    const bool applied = EndPrefSetEdit() != 1;
    if (applied) {
        PMString name;
        // The dialog may have renamed the set, so the row's text is refreshed from it. The kind
        // label is left as it was.
        set->GetName(name);
        name.SetTranslatable(kFalse);
        InterfacePtr<IListControlData> rows(listBox, host::IID_ILISTCONTROLDATA);
        IControlView* row = rows ? rows->GetRow(selected) : nullptr;
        InterfacePtr<ITextControlData> text(row ? host::ui::FindWidget(row, kPrefSetRowNameWidgetID) : nullptr,
                                            host::IID_ITEXTCONTROLDATA);
        if (text) text->SetString(name);
    }
    return applied;
}

bool CImportPrfDialogObserver::CanDuplicatePrefSet()
{
    // The name the duplicate would get, its copy number included, must stay within the limit.
    InterfacePtr<IKLVImportPrefs> copy = PanelCopy();
    InterfacePtr<IListBoxController> list(ListBox(), host::IID_ILISTBOXCONTROLLER);
    IKLVPrefSet* set = copy && list ? copy->GetSet(list->GetSelected()) : nullptr;
    if (!set) return false;
    // The name is tried on a throwaway set: MakeUniqueCopyName does the numbering itself, and the
    // original keeps its name.
    InterfacePtr<IKLVPrefSet> probe(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss, plexa::IID_IKLVPREFSET));
    if (!probe) return false;
    PMString name;
    set->GetName(name);
    probe->SetName(name);
    probe->MakeUniqueCopyName(copy);
    probe->GetName(name);
    // The limit itself is too long: 31 characters pass, 32 do not. Characters that StripWhiteSpace
    // removes are not counted.
    return StripWhiteSpace(name).CharCount() < kSetNameLimit;
}

void CImportPrfDialogObserver::DuplicateSelectedPrefSet()
{
    if (!CanDuplicatePrefSet()) {
        CAlert::ErrorAlert(PMString("0x15a300kImportCharLimitMsgKey"));
        return;
    }
    // CanDuplicatePrefSet has returned true, which it does only with a copy, a list and a set for
    // the selected row, so these pointers are used without another test.
    InterfacePtr<IKLVImportPrefs> copy = PanelCopy();
    IControlView* listBox = ListBox();
    InterfacePtr<IListBoxController> list(listBox, host::IID_ILISTBOXCONTROLLER);
    const int32 index = copy->DuplicateSet(list->GetSelected());
    if (index < 0) return;
    PMString name;
    copy->GetSetName(index, name);
    int16 kind = 1;
    copy->GetSetKind(index, &kind);
    AddListBoxRow(listBox, name, KindLabel(kind), kPrefSetRowNameWidgetID, kPrefSetRowKindWidgetID, index);
    // The duplicate becomes the only selected row, so a following Edit opens it and not the
    // original; unlike for a new set, no dialog opens by itself.
    list->DeselectAll();
    list->Select(index);
}

void CImportPrfDialogObserver::DeleteSelectedPrefSets()
{
    InterfacePtr<IKLVImportPrefs> copy = PanelCopy();
    IControlView* listBox = ListBox();
    InterfacePtr<IListBoxController> list(listBox, host::IID_ILISTBOXCONTROLLER);
    InterfacePtr<IListControlData> rows(listBox, host::IID_ILISTCONTROLDATA);
    if (!copy || !list || !rows) return;
    // The index advances only past unselected rows. Once row 1 is removed, the former row 2 is row
    // 1, and a step to 2 would skip it. Length is read again on each pass because the list
    // shrinks.
    for (int32 i = 0; i < rows->Length();) {
        if (!list->IsSelected(i)) {
            ++i;
            continue;
        }
        PMString question = Translated("0x15a300WarnDelete");
        PMString name;
        copy->GetSetName(i, name);
        // The placeholder is sought in the translated text, since the key does not contain it. In
        // "Delete ^0?" it is found at 7; two characters are taken out and the name A put in,
        // giving "Delete A?". A text without it is shown as it is.
        const int32 at = question.IndexOfString(PMString("^0", PMString::kDontTranslateDuringCall));
        if (at >= 0) {
            question.Remove(at, 2);
            question.Insert(name, at);
        }
        question.SetTranslatable(kFalse);
        // Each selected set is asked about separately. Any answer but the first button ends the
        // whole run: sets already confirmed stay deleted, later ones are kept.
        if (CAlert::ModalAlert(question, PMString("OK"), PMString("Cancel"), PMString(), 1, 2) != 1) return;
        // Selection, row and set are removed at the same index before the next pass, which keeps
        // rows and sets in step.
        list->Deselect(i);
        RemoveListBoxRow(listBox, i);
        copy->RemoveSet(i);
    }
}

PLEXAUI_REGISTER_IMPLEMENTATION(CImportPrfDialogObserver, kImportPrfDialogObserverImpl)
