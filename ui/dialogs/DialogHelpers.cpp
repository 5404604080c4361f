/*
 * Opens dialogs and reads, fills, selects and enables their widgets. Drop-down work goes through
 * DropDown, which takes the row data and the selection controller from one widget; the fill
 * functions empty the rows first and add new ones only once their guards pass. Document names and
 * a document's style names are marked untranslatable, so that they show as they are.
 * CAnswerButtonsObserver turns a button press into an answer index, stores it through its
 * subclass's SetAnswer and then closes the dialog.
 */
#include "ui/dialogs/DialogHelpers.h"

#include "host/app/WorkspaceStyles.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/document/IText.h"
#include "host/objmodel/DataBase.h"
#include "ui/registry/PlexaUIIDs.h"

namespace {

IControlView* Find(const WidgetID& widget, IPanelControlData* panel)
{
    return panel ? panel->FindWidget(widget) : nullptr;
}

// The drop-down's rows and selection; either may be null.
struct DropDown {
    InterfacePtr<IStringListControlData> rows;
    InterfacePtr<IDropDownListController> selection;
    DropDown(const WidgetID& widget, IPanelControlData* panel)
    {
        // Both interfaces come from the same view. Callers test the one they need, since a widget
        // may lack either.
        IControlView* view = Find(widget, panel);
        rows = InterfacePtr<IStringListControlData>(view, host::IID_ISTRINGLISTCONTROLDATA);
        selection = InterfacePtr<IDropDownListController>(view, host::IID_IDROPDOWNLISTCONTROLLER);
    }
};

// Whether the guarding check box is missing or on.
bool GuardAllows(const WidgetID& box, IPanelControlData* panel)
{
    InterfacePtr<ITriStateControlData> state(Find(box, panel), host::IID_ITRISTATECONTROLDATA);
    return !state || state->IsSelected();
}

// The rows are cleared before the guarding box is looked at, so calling this with the box off
// leaves an empty list. The first key is selected without notifying observers. The array reference
// accepts exactly three keys.
void FillKeyList(IPanelControlData* panel, const WidgetID& list, const WidgetID& box, const char* const (&keys)[3])
{
    DropDown dd(list, panel);
    if (!dd.rows) return;
    dd.rows->Clear();
    if (!GuardAllows(box, panel)) return;
    for (const char* key : keys) dd.rows->AddString(PMString(key));
    if (dd.selection) dd.selection->Select(0, kFalse, kFalse);
}

// Both callers put the result straight into an InterfacePtr, which takes over the reference and
// releases it; a new caller must do the same.
IDocument* QueryDocument(const UIDRef& ref)
{
    IDataBase* db = ref.GetDataBase();
    return db ? static_cast<IDocument*>(db->Instantiate(ref.GetUID(), host::IID_IDOCUMENT)) : nullptr;
}

}  // namespace

// The answer is an error flag, so kTrue means that nothing was opened. A missing application,
// dialog manager or dialog ends the call early.
bool16 OpenPluginDialog(RsrcID rsrcID, PluginID pluginID, int32 dialogType, bool16 wait)
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session, host::IID_IAPPLICATION);
    InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
    if (!mgr) return kTrue;
    const RsrcSpec spec(WLocaleSetting::GetLocale(), pluginID, host::kViewRsrcType, rsrcID, kTrue);
    // Only type 1 gives a movable modal dialog; every other value gives a modeless one.
    InterfacePtr<IDialog> dialog(mgr->CreateNewDialog(spec, dialogType == 1 ? IDialog::kMovableModal : IDialog::kModeless));
    if (!dialog) return kTrue;
    dialog->Open();
    if (wait) dialog->WaitForDialog();
    return kFalse;
}

void EnableDialogWidget(const WidgetID& widget, IPanelControlData* panel, bool16 enable)
{
    IControlView* view = Find(widget, panel);
    if (!view) return;
    if (enable)
        view->Enable(kTrue, kTrue);
    else
        view->Disable(kTrue);
    view->Invalidate();
}

int32 GetSelectedListIndex(const WidgetID& widget, IPanelControlData* panel)
{
    DropDown dd(widget, panel);
    return dd.selection ? dd.selection->GetSelected() : 0;
}

// The text is emptied before anything can fail, so a caller never sees what an earlier call left
// in it.
void GetSelectedListString(const WidgetID& widget, IPanelControlData* panel, PMString& out)
{
    out.Clear();
    DropDown dd(widget, panel);
    if (!dd.rows || !dd.selection) return;
    const int32 row = dd.selection->GetSelected();
    if (row >= 0) out = dd.rows->GetString(row);
}

// A negative row is ignored rather than clearing the selection, so the -1 of GetSelectedListIndex
// can be passed in unchanged.
void SelectListIndex(const WidgetID& widget, IPanelControlData* panel, int32 row, bool16 notify)
{
    DropDown dd(widget, panel);
    if (dd.selection && row >= 0) dd.selection->Select(row, notify, notify);
}

void SelectListString(const WidgetID& widget, IPanelControlData* panel, const PMString& text, bool16 notify)
{
    DropDown dd(widget, panel);
    if (!dd.rows || !dd.selection) return;
    const int32 row = dd.rows->GetIndex(text);
    dd.selection->Select(row >= 0 ? row : 0, notify, notify);
}

void AddListBoxRow(IControlView* listBox, const PMString& textA, const PMString& textB, const WidgetID& widgetA,
                   const WidgetID& widgetB, int32 position)
{
    InterfacePtr<IListBoxAttributes> attrs(listBox, host::IID_ILISTBOXATTRIBUTES);
    InterfacePtr<IListControlData> rows(listBox, host::IID_ILISTCONTROLDATA);
    // Without a row resource there is nothing to build a row from, so the list stays unchanged.
    if (!attrs || !rows || !attrs->GetRowResourceID().IsValid()) return;
    const RsrcSpec spec(WLocaleSetting::GetLocale(), plexaui::kPlexaUIPluginID, host::kViewRsrcType,
                        attrs->GetRowResourceID(), kTrue);
    // The row is created in the list box's own database.
    InterfacePtr<IControlView> row(CreateObject(GetUIDRef(listBox).GetDataBase(), spec, host::IID_ICONTROLVIEW));
    if (!row) return;
    // The pairs hold pointers, which avoids copying the texts. A child widget that is not found is
    // skipped, and the row is still added with the other text.
    for (auto [widget, text] : {std::pair{widgetA, &textA}, std::pair{widgetB, &textB}}) {
        InterfacePtr<ITextControlData> data(host::ui::FindWidget(row, widget), host::IID_ITEXTCONTROLDATA);
        if (data) data->SetString(*text, kTrue, kTrue);
    }
    rows->Add(row, position, kTrue, kTrue);
    InterfacePtr<IListBoxController> display(listBox, host::IID_ILISTBOXCONTROLLER);
    if (display) display->Refresh();
}

void RemoveListBoxRow(IControlView* listBox, int32 row)
{
    InterfacePtr<IListControlData> rows(listBox, host::IID_ILISTCONTROLDATA);
    // The bounds are tested here, so a caller may pass -1 for no selection.
    if (!rows || row < 0 || row >= rows->Length()) return;
    rows->Remove(row, kTrue, kTrue);
    InterfacePtr<IListBoxController> display(listBox, host::IID_ILISTBOXCONTROLLER);
    if (display) display->Refresh();
}

void FillOpenDocumentList(const WidgetID& widget, IPanelControlData* panel)
{
    DropDown dd(widget, panel);
    if (!dd.rows) return;
    dd.rows->Clear();
    Utils<ILayoutUtils> layout;
    if (!layout) return;
    const std::vector<UIDRef> documents = layout->GetOpenDocuments();
    // The limit counts open documents, not rows added: one that cannot be opened still uses up one
    // of the ten places.
    for (size_t i = 0; i < documents.size() && i < 10; ++i) {
        InterfacePtr<IDocument> doc(QueryDocument(documents[i]));
        if (!doc) continue;
        PMString name = doc->GetName();
        name.SetTranslatable(kFalse);
        dd.rows->AddString(name);
    }
}

void FillHorzAlignList(IPanelControlData* panel)
{
    static const char* const keys[3] = {"0x15a300LEFT", "0x15a300Center", "0x15a300RIGHT"};
    FillKeyList(panel, plexaui::kHorzAlignListWidgetID, plexaui::kHorzAlignCheckWidgetID, keys);
}

void FillVertAlignList(IPanelControlData* panel)
{
    static const char* const keys[3] = {"0x15a300kImportTop", "0x15a300Center", "0x15a300kImportBottom"};
    FillKeyList(panel, plexaui::kVertAlignListWidgetID, plexaui::kVertAlignCheckWidgetID, keys);
}

// Row n of the list stands for style n + 1, because the root style is left out in both branches:
// styles root, A and B give the rows A and B. With the guarding box off the list is left empty.
void FillParagraphStyleList(IPanelControlData* panel)
{
    DropDown dd(plexaui::kParaStyleListWidgetID, panel);
    if (!dd.rows) return;
    dd.rows->Clear();
    if (!GuardAllows(plexaui::kParaStyleCheckWidgetID, panel)) return;
    // The styles of the active workspace: the front document's.
    Utils<ILayoutUtils> layout;
    InterfacePtr<IDocument> doc(layout ? QueryDocument(layout->GetFrontDocument()) : nullptr);
    if (!doc) {
        // No document: the session workspace's own styles.
        const auto names = host::WorkspaceStyles::Names(host::WorkspaceStyles::Kind::kParagraphStyles);
        // Starts at 1 for the same reason as the loop over the document's styles below.
        for (size_t i = 1; i < names.size(); ++i) dd.rows->AddString(names[i]);
        if (names.size() > 1 && dd.selection) dd.selection->Select(0, kTrue, kFalse);
        return;
    }
    const UIDRef ws = doc->GetDocWorkSpace();
    IDataBase* db = ws.GetDataBase();
    InterfacePtr<IStyleGroupManager> styles(
        db ? static_cast<IStyleGroupManager*>(db->Instantiate(ws.GetUID(), host::IID_IPARASTYLEGROUP)) : nullptr);
    if (!styles) return;
    const int32 count = styles->GetStyleCount();
    for (int32 i = 1; i < count; ++i) {  // the first style is the root style
        InterfacePtr<IStyleInfo> style(static_cast<IStyleInfo*>(db->Instantiate(styles->GetNthStyleUID(i), host::IID_ISTYLEINFO)));
        // Stops at the first style that cannot be opened; going on would shift the later rows
        // against their style numbers.
        if (!style) break;
        PMString name = style->GetName();
        name.SetTranslatable(kFalse);
        dd.rows->AddString(name);
    }
    if (count > 1 && dd.selection) dd.selection->Select(0, kTrue, kFalse);
}

// The position of a button in fButtons is its answer, so reordering a subclass's array changes the
// meaning of the stored values. The base class sees the message first, before the dialog may be
// closed.
void CAnswerButtonsObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy)
{
    CDialogObserver::Update(theChange, subject, protocol, changedBy);
    const WidgetID widget = host::ui::WidgetIDOf(subject);
    for (int32 answer = 0; answer < 3; ++answer) {
        if (widget != fButtons[answer]) continue;
        if (theChange == host::kTrueStateMessage) {
            // The answer is stored before the dialog closes, so that code waiting for the close
            // finds it.
            SetAnswer(answer);
            CloseDialog(kFalse);
        }
        // The button is found, so the search ends, also for messages other than being turned on.
        return;
    }
}

void CAnswerButtonsObserver::AutoAttach()
{
    CDialogObserver::AutoAttach();
    for (WidgetID b : fButtons) AttachToWidget(b, host::IID_IBOOLEANCONTROLDATA);
}

void CAnswerButtonsObserver::AutoDetach()
{
    CDialogObserver::AutoDetach();
    // The interface must be the one used in AutoAttach, or the attachment would stay.
    for (WidgetID b : fButtons) DetachFromWidget(b, host::IID_IBOOLEANCONTROLDATA);
}
