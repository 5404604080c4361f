/*
 * Moves a preference set's values into the widgets of the tab dialog and back again, using tables
 * that tie a widget ID to a getter and setter of the set. FillPanelFields writes the widgets and
 * records in a PrefSetListState what each name list showed; ApplyPanelFields needs that same
 * record later to tell a stored name the list lacked from a row the user chose. Applying skips
 * widgets that are absent or hidden, so the set keeps the values behind them. Lists are given
 * their rows before a row is selected. The box and enabling helpers outside the unnamed namespace
 * also serve the Item panel's observer.
 */
#include "ui/prefsets/PrefSetPanelFields.h"

#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Session.h"
#include "host/app/WorkspaceStyles.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/document/IText.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/ObjectModel.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/prefsets/FieldTree.h"
#include "ui/registry/PlexaUIIDs.h"

using namespace prefsetwidgets;

namespace {

using BoolGet = bool16 (IKLVPrefSet::*)();
using BoolSet = bool16 (IKLVPrefSet::*)(bool16);
using FlagSet = void (IKLVPrefSet::*)(bool16);

// One check box and the pair of members behind it. Filling and applying loop over the same rows,
// so a new entry in a table is enough for both directions.
struct CheckRow {
    uint32 widget;
    BoolGet get;
    BoolSet set;
};

// Order has no effect here, since each row carries its own widget ID.
const CheckRow kGeneralChecks[] = {
    {0x15A31B, &IKLVPrefSet::GetAfterImportStep, &IKLVPrefSet::SetAfterImportStep},
    {0x15A342, &IKLVPrefSet::GetPlacePageLabels, &IKLVPrefSet::SetPlacePageLabels},
    {0x15A31C, &IKLVPrefSet::GetMarginTextFrames, &IKLVPrefSet::SetMarginTextFrames},
    {0x15A389, &IKLVPrefSet::GetPageOption, &IKLVPrefSet::SetPageOption},
};
// Choice C is not in this table because it is shown by two boxes, on and off, and is handled by
// hand in both directions.
const CheckRow kDocChecks[] = {
    {0x15A3AB, &IKLVPrefSet::GetDocChoiceA, &IKLVPrefSet::SetDocChoiceA},
    {0x15A3AC, &IKLVPrefSet::GetDocChoiceB, &IKLVPrefSet::SetDocChoiceB},
};
// The widget IDs do not run in step with the rows (0x15A33F stands before 0x15A33E), so they
// cannot be worked out from the index as the layer boxes are.
const CheckRow kInfoChecks[] = {
    {0x15A33B, &IKLVPrefSet::GetShowFieldLabels, &IKLVPrefSet::SetShowFieldLabels},
    {0x15A33C, &IKLVPrefSet::GetOneFieldPerLine, &IKLVPrefSet::SetOneFieldPerLine},
    {0x15A33D, &IKLVPrefSet::GetGroupInfoBox, &IKLVPrefSet::SetGroupInfoBox},
    {0x15A33F, &IKLVPrefSet::GetInfoBoxForLinked, &IKLVPrefSet::SetInfoBoxForLinked},
    {0x15A33E, &IKLVPrefSet::GetInfoBoxForUnlinked, &IKLVPrefSet::SetInfoBoxForUnlinked},
    {0x15A36B, &IKLVPrefSet::GetInfoBoxFlagLinked, &IKLVPrefSet::SetInfoBoxFlagLinked},
    {0x15A36C, &IKLVPrefSet::GetInfoBoxFlagUnlinked, &IKLVPrefSet::SetInfoBoxFlagUnlinked},
};

// Like CheckRow, but without a widget ID, which follows from the index, and with setters that
// return nothing, hence the separate pointer type.
struct LayerFlag {
    BoolGet get;
    FlagSet set;
};
// Five layers with three flags each, in the order use, action 1, action 2. Entry i belongs to
// widget kLayerFirst + i, so the order is binding: entry 7 is the folio layer's action 1 and sits
// at kLayerFirst + 7. Moving an entry would tie a box to another flag; changing the number of
// entries also means changing the two loops that count to 15.
const LayerFlag kLayerFlags[15] = {
    {&IKLVPrefSet::GetUseAdLayer, &IKLVPrefSet::SetUseAdLayer},
    {&IKLVPrefSet::GetAdLayerPostAction1, &IKLVPrefSet::SetAdLayerPostAction1},
    {&IKLVPrefSet::GetAdLayerPostAction2, &IKLVPrefSet::SetAdLayerPostAction2},
    {&IKLVPrefSet::GetUseEditorialLayer, &IKLVPrefSet::SetUseEditorialLayer},
    {&IKLVPrefSet::GetEditorialLayerPostAction1, &IKLVPrefSet::SetEditorialLayerPostAction1},
    {&IKLVPrefSet::GetEditorialLayerPostAction2, &IKLVPrefSet::SetEditorialLayerPostAction2},
    {&IKLVPrefSet::GetUseFolioLayer, &IKLVPrefSet::SetUseFolioLayer},
    {&IKLVPrefSet::GetFolioLayerPostAction1, &IKLVPrefSet::SetFolioLayerPostAction1},
    {&IKLVPrefSet::GetFolioLayerPostAction2, &IKLVPrefSet::SetFolioLayerPostAction2},
    {&IKLVPrefSet::GetUseInfoboxLayer, &IKLVPrefSet::SetUseInfoboxLayer},
    {&IKLVPrefSet::GetInfoboxLayerPostAction1, &IKLVPrefSet::SetInfoboxLayerPostAction1},
    {&IKLVPrefSet::GetInfoboxLayerPostAction2, &IKLVPrefSet::SetInfoboxLayerPostAction2},
    {&IKLVPrefSet::GetUseLabelsLayer, &IKLVPrefSet::SetUseLabelsLayer},
    {&IKLVPrefSet::GetLabelsLayerPostAction1, &IKLVPrefSet::SetLabelsLayerPostAction1},
    {&IKLVPrefSet::GetLabelsLayerPostAction2, &IKLVPrefSet::SetLabelsLayerPostAction2},
};

// Hands its reference to the caller, who must hold it in an InterfacePtr. A reference without a
// database gives null.
IDocument* QueryDocument(const UIDRef& ref)
{
    IDataBase* db = ref.GetDataBase();
    return db ? static_cast<IDocument*>(db->Instantiate(ref.GetUID(), host::IID_IDOCUMENT)) : nullptr;
}

// Null for a missing dialog as well as a missing widget, which lets the helpers below pass over
// widgets that are not there.
IControlView* Find(IPanelControlData* dialog, const WidgetID& w) { return dialog ? dialog->FindWidget(w) : nullptr; }

// A widget that shows its value: there and not hidden itself (a panel that is not in front
// still shows its widgets when it comes to the front).
bool Shows(IPanelControlData* dialog, const WidgetID& w)
{
    IControlView* v = Find(dialog, w);
    return v && v->IsVisible();
}

// Hiding has a second effect beyond the look: ApplyPanelFields leaves the set's value alone for a
// widget that Shows reports as hidden.
void ShowWidget(IPanelControlData* dialog, const WidgetID& w, bool show)
{
    if (IControlView* v = Find(dialog, w)) {
        if (show)
            v->Show();
        else
            v->Hide();
    }
}

void FillCheck(CDialogController& c, IPanelControlData* dialog, const WidgetID& w, bool on)
{
    if (Find(dialog, w)) c.SetTriStateControlData(w, on ? kTrue : kFalse, dialog, kTrue, kFalse);
}

// Only the selected state counts as on; a mixed state reads as off.
bool IsOn(CDialogController& c, IPanelControlData* dialog, const WidgetID& w)
{
    return c.GetTriStateControlData(w, dialog) == ITriStateControlData::kSelected;
}

// Clears first, so filling again does not double the rows. Strings are appended in order, which
// makes a row's index equal to its index in the vector.
void Rows(IPanelControlData* dialog, const WidgetID& w, const std::vector<PMString>& rows)
{
    InterfacePtr<IStringListControlData> list(Find(dialog, w), host::IID_ISTRINGLISTCONTROLDATA);
    if (!list) return;
    list->Clear();
    for (const PMString& r : rows) list->AddString(r, -1, kFalse, kFalse);
}

// A missing list counts as 0 rows, so ApplyName treats it like an empty one and keeps the stored
// name.
int32 RowCount(IPanelControlData* dialog, const WidgetID& w)
{
    InterfacePtr<IStringListControlData> list(Find(dialog, w), host::IID_ISTRINGLISTCONTROLDATA);
    return list ? list->Length() : 0;
}

// The row that stands for a stored name the list lacks: the name, marked as not available here.
PMString MissingNameRow(const PMString& name)
{
    PMString text("0x15a300kNotAvailableHere");
    text.Translate();
    const std::string marked = text.GetUTF8String();
    // The translated text holds ^0 where the name belongs. With the text "[^0]" and the name
    // "Body", at is 1 and the row becomes "[Body]". Without the mark the row is the bare name.
    const std::string::size_type at = marked.find("^0");
    std::string row = name.GetUTF8String();
    if (at != std::string::npos) row = marked.substr(0, at) + row + marked.substr(at + 2);
    return PMString(row.c_str(), PMString::kDontTranslateDuringCall);
}

// Selects the row whose text is the name (exact). A name the list lacks gets a row of its own
// after the others, marked as not available here, and that row is selected (an empty name: the
// first row). Answers what the list shows.
ListChoice SelectName(IPanelControlData* dialog, const WidgetID& w, const PMString& name)
{
    ListChoice choice;
    InterfacePtr<IStringListControlData> list(Find(dialog, w), host::IID_ISTRINGLISTCONTROLDATA);
    if (!list) return choice;
    for (int32 i = 0; i < list->Length(); ++i) {
        PMString shown = list->GetString(i);
        shown.Translate();
        // Rows may be string keys, so the name is compared with both the translated text and the
        // raw one. The translation is done on a copy, and the first match wins when two rows read
        // alike.
        if (shown == name || list->GetString(i) == name) {
            choice.row = i;
            choice.found = true;
            break;
        }
    }
    if (!choice.found && !name.IsEmpty()) {
        // Taken before the row is added: a list of 3 rows has indices 0 to 2, so the added row
        // becomes row 3. Reading the length afterwards would give 4 and select nothing that
        // exists.
        choice.missingRow = list->Length();
        choice.missingText = MissingNameRow(name);
        list->AddString(choice.missingText, -1, kFalse, kFalse);
        choice.row = choice.missingRow;
    } else if (!choice.found && list->Length() > 0) {
        choice.row = 0;
    }
    SelectListIndex(w, dialog, choice.row, kFalse);
    return choice;
}

// The name the list's selected row stands for: the stored name on its own row, else the row's
// text. An empty name that the list showed as its first row stays empty unless another row
// was chosen.
void ApplyName(IPanelControlData* dialog, const WidgetID& w, const ListChoice& choice, PMString& name)
{
    const int32 row = GetSelectedListIndex(w, dialog);
    // No rows or no selection says nothing about the user's choice, so the stored name stands.
    if (RowCount(dialog, w) == 0 || row < 0) return;
    PMString text;
    GetSelectedListString(w, dialog, text);
    // The marked text must never be stored as a name. Index and text are both compared, so another
    // row that has come to stand at that index is not taken for the added one.
    if (row == choice.missingRow && text == choice.missingText) return;
    // For an empty name SelectName shows row 0 only because something has to be selected. Row 0
    // still selected therefore leaves the name empty, while choosing row 1 stores that row's text.
    if (!choice.found && choice.missingRow < 0 && row == choice.row && name.IsEmpty()) return;
    name = text;
    // A row given as a key is stored as the text the user sees, and is then marked so that it is
    // not translated again.
    name.Translate();
    name.SetTranslatable(kFalse);
}

// Names of a style list of the host's active workspace: the front document's, else the
// session workspace's; the root style first.
std::vector<PMString> StyleNames(host::WorkspaceStyles::Kind kind, PMIID groupIID)
{
    std::vector<PMString> names;
    Utils<ILayoutUtils> layout;
    InterfacePtr<IDocument> doc(layout ? QueryDocument(layout->GetFrontDocument()) : nullptr);
    // Without a front document the names come from the session's workspace.
    if (!doc) return host::WorkspaceStyles::Names(kind);
    const UIDRef ws = doc->GetDocWorkSpace();
    IDataBase* db = ws.GetDataBase();
    InterfacePtr<IStyleGroupManager> styles(db ? static_cast<IStyleGroupManager*>(db->Instantiate(ws.GetUID(), groupIID))
                                               : nullptr);
    // A workspace without a database or without this style group gives an empty list. Inside the
    // loop db is not null, because styles could not have been obtained without it.
    for (int32 i = 0; styles && i < styles->GetStyleCount(); ++i) {
        InterfacePtr<IStyleInfo> style(static_cast<IStyleInfo*>(db->Instantiate(styles->GetNthStyleUID(i), host::IID_ISTYLEINFO)));
        if (!style) break;
        PMString name = style->GetName();
        name.SetTranslatable(kFalse);
        names.push_back(name);
    }
    return names;
}

// Tests for an optional component by making one of its objects; the probe is released again on
// return.
bool CanMake(uint32 cls, uint32 iid)
{
    InterfacePtr<IPMUnknown> probe(CreateObject2<IPMUnknown>(ClassID(cls), PMIID(iid)));
    return probe != nullptr;
}

}  // namespace

IPanelControlData* DialogPanelOf(IDialog* dialog)
{
    InterfacePtr<IPanelControlData> panel(dialog ? dialog->GetDialogPanel() : nullptr, host::IID_IPANELCONTROLDATA);
    return panel.get();  // the dialog's boss holds it
}

// Reads a box without a dialog controller, for callers that have only the panel.
bool IsBoxOn(IPanelControlData* dialog, const WidgetID& widget)
{
    InterfacePtr<ITriStateControlData> box(Find(dialog, widget), host::IID_ITRISTATECONTROLDATA);
    return box && box->GetState() == ITriStateControlData::kSelected;
}

// The caller decides whether observers hear of the change. The Item panel's observer passes false
// when it sets its radio pair, so its own changes are not announced.
void SetBox(IPanelControlData* dialog, const WidgetID& widget, bool on, bool notify)
{
    InterfacePtr<ITriStateControlData> box(Find(dialog, widget), host::IID_ITRISTATECONTROLDATA);
    if (box) box->SetState(on ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected, kTrue, notify);
}

// The two groups are always opposite: with an object style its list and label are enabled and the
// four image widgets are not. Filling and the Item panel's observer share this function, so the
// opening state and a later click follow one rule.
void EnableItemWidgets(IPanelControlData* dialog, bool useObjectStyle)
{
    for (WidgetID w : {kObjectStyleList, kObjectStyleLabel}) EnableDialogWidget(w, dialog, useObjectStyle);
    for (WidgetID w : {kImageDisplayLabel, kImageFittingLabel, kImageFitting, kImageDisplay})
        EnableDialogWidget(w, dialog, !useObjectStyle);
}

// Both the widgets and state are results here; state has to reach ApplyPanelFields unchanged.
// Without a dialog or a set nothing is touched.
void FillPanelFields(CDialogController& c, IPanelControlData* dialog, IKLVPrefSet* set, bool classified,
                     PrefSetListState& state)
{
    if (!dialog || !set) return;
    for (const CheckRow& r : kGeneralChecks) FillCheck(c, dialog, WidgetID(r.widget), (set->*r.get)());
    // The companion plug-in's options, only with the companion plug-in.
    const bool companion = CanMake(0xAC215, 0xAC203);
    if (companion) {
        FillCheck(c, dialog, kWDXEnabled, set->GetWDXEnabled() != 0);
        EnableDialogWidget(kWDXMode, dialog, set->GetWDXEnabled() == 1);
        SelectListIndex(kWDXMode, dialog, set->GetWDXMode(), kFalse);
    }
    for (const CheckRow& r : kDocChecks) FillCheck(c, dialog, WidgetID(r.widget), (set->*r.get)());
    // One value drives both buttons in opposite directions. Applying reads the on button alone.
    FillCheck(c, dialog, kDocChoiceCOn, set->GetDocChoiceC() != 0);
    FillCheck(c, dialog, kDocChoiceCOff, set->GetDocChoiceC() == 0);
    FillCheck(c, dialog, WidgetID(0x15A3B4), set->GetPlacePrefFlag() != 0);
    SelectListIndex(WidgetID(0x15A3B3), dialog, set->GetPlacePrefIndex(), kFalse);
    FillCheck(c, dialog, WidgetID(0x15A31D), set->GetPromptMissingFiles() != 0);

    // Item panel: the radio pair, the object styles, image display and fitting.
    const bool useStyle = set->GetUseObjectStyle() != 0;
    FillCheck(c, dialog, kUseObjectStyle, useStyle);
    FillCheck(c, dialog, kOwnSettings, !useStyle);
    std::vector<PMString> objectStyles =
        StyleNames(host::WorkspaceStyles::Kind::kObjectStyles, host::IID_IOBJECTSTYLEGROUP);
    Rows(dialog, kObjectStyleList, objectStyles);
    // The rows must already be in the list, since a stored style is looked up among them and
    // otherwise added at the end.
    state.objectStyle = SelectName(dialog, kObjectStyleList, set->GetObjectStyleName());
    SelectListIndex(kImageDisplay, dialog, set->GetImageDisplay(), kFalse);
    SelectListIndex(kImageFitting, dialog, set->GetImageFitting(), kFalse);
    EnableItemWidgets(dialog, useStyle);

    for (const CheckRow& r : kInfoChecks) FillCheck(c, dialog, WidgetID(r.widget), (set->*r.get)());
    // The widget ID and the table entry are both derived from i, so kLayerFirst must be the first
    // of 15 consecutive IDs.
    for (int32 i = 0; i < 15; ++i)
        FillCheck(c, dialog, WidgetID(kLayerFirst + uint32(i)), (set->*kLayerFlags[i].get)() != 0);

    FillCheck(c, dialog, kImportView, set->GetImportView() != 0);
    EnableDialogWidget(kFolderButton, dialog, set->GetImportView() != 0);
    EnableDialogWidget(kCompositeFolder, dialog, set->GetImportView() != 0);
    PMString folder = set->GetCompositeFolder();
    folder.SetTranslatable(kFalse);
    if (Find(dialog, kCompositeFolder)) c.SetTextControlData(kCompositeFolder, folder, dialog, kTrue, kFalse);

    // Info-box style and alignment: each behind its check box.
    const PMString style = set->GetInfoBoxStyle();
    // The set has no flag of its own for this box: an empty style name means off, and applying
    // stores an empty name when the box is off.
    FillCheck(c, dialog, plexaui::kParaStyleCheckWidgetID, !style.IsEmpty());
    FillParagraphStyleList(dialog);
    if (!style.IsEmpty()) state.paraStyle = SelectName(dialog, plexaui::kParaStyleListWidgetID, style);
    // A negative alignment means off; 0 and above is the row in the list.
    FillCheck(c, dialog, plexaui::kVertAlignCheckWidgetID, set->GetInfoBoxVertAlign() >= 0);
    FillVertAlignList(dialog);
    SelectListIndex(plexaui::kVertAlignListWidgetID, dialog, set->GetInfoBoxVertAlign(), kFalse);
    FillCheck(c, dialog, plexaui::kHorzAlignCheckWidgetID, set->GetInfoBoxHorzAlign() >= 0);
    FillHorzAlignList(dialog);
    SelectListIndex(plexaui::kHorzAlignListWidgetID, dialog, set->GetInfoBoxHorzAlign(), kFalse);

    const PMReal depth = set->GetAdjustDepth();
    // A negative depth is shown as 0, so -3 appears as 0 while 2.5 appears as it is. The small
    // margin keeps rounding noise around zero from counting as negative.
    if (Find(dialog, kAdjustDepth)) c.SetTextValue(kAdjustDepth, depth < -1e-8 ? PMReal(0) : depth, dialog, kTrue, kFalse);

    std::vector<PMString> filters = {PMString("0x15a300kFilterNone"), PMString("0x15a300kFilterIDTagdText")};
    // The third filter is offered only where its component can be made. A set that names it
    // elsewhere still keeps the name, through the row SelectName adds.
    if (CanMake(0x1C9, 0xA8D02)) filters.push_back(PMString("0x15a300kTagwell"));
    Rows(dialog, kTextFilter, filters);
    // Other sets have this list hidden below, and applying then skips it, so no choice needs
    // recording for them.
    if (classified) state.textFilter = SelectName(dialog, kTextFilter, set->GetTextFilter());

    // What the set's kind shows.
    for (WidgetID w : {kTextFilter, kTextFilterLabel, kAdjustDepthLabel, kAdjustDepth}) ShowWidget(dialog, w, classified);
    // These need the companion plug-in and a set that is not classified. In other cases they are
    // hidden, and the set's stored values survive an apply.
    for (WidgetID w : {kWDXMode, kWDXEnabled}) ShowWidget(dialog, w, companion && !classified);
    if (!classified && companion) SelectListIndex(kWDXMode, dialog, set->GetWDXMode(), kFalse);
    ShowWidget(dialog, kClassifiedNote, classified);
}

// Writes only into the set it is given; the tab dialog's controller passes its scratch set and
// copies that into the edited set afterwards. state must come from the FillPanelFields call that
// filled these widgets.
void ApplyPanelFields(CDialogController& c, IPanelControlData* dialog, IKLVPrefSet* set, const PrefSetListState& state)
{
    if (!dialog || !set) return;
    for (const CheckRow& r : kGeneralChecks)
        if (Shows(dialog, WidgetID(r.widget))) (set->*r.set)(IsOn(c, dialog, WidgetID(r.widget)) ? 1 : 0);
    for (const CheckRow& r : kDocChecks)
        if (Shows(dialog, WidgetID(r.widget))) (set->*r.set)(IsOn(c, dialog, WidgetID(r.widget)) ? 1 : 0);
    if (Shows(dialog, kDocChoiceCOn)) set->SetDocChoiceC(IsOn(c, dialog, kDocChoiceCOn) ? 1 : 0);
    if (Shows(dialog, WidgetID(0x15A3B4))) set->SetPlacePrefFlag(IsOn(c, dialog, WidgetID(0x15A3B4)) ? 1 : 0);
    // Stores a list's row only when the list is shown and has a selection. A row of -1 leaves the
    // old value in place instead of being written as an index.
    auto index = [&](const WidgetID& w, auto store) {
        const int32 row = GetSelectedListIndex(w, dialog);
        if (Shows(dialog, w) && row >= 0) store(int16(row));
    };
    index(WidgetID(0x15A3B3), [&](int16 v) { set->SetPlacePrefIndex(v); });
    if (Shows(dialog, kWDXEnabled)) set->SetWDXEnabled(IsOn(c, dialog, kWDXEnabled) ? 1 : 0);
    index(kWDXMode, [&](int16 v) { set->SetWDXMode(v); });
    if (Shows(dialog, WidgetID(0x15A31D))) set->SetPromptMissingFiles(IsOn(c, dialog, WidgetID(0x15A31D)) ? 1 : 0);
    index(kImageDisplay, [&](int16 v) { set->SetImageDisplay(v); });
    index(kImageFitting, [&](int16 v) { set->SetImageFitting(v); });
    if (Shows(dialog, kObjectStyleList)) {
        // ApplyName starts from the stored name, which it leaves unchanged when the added row for
        // a missing style is still selected.
        PMString name = set->GetObjectStyleName();
        ApplyName(dialog, kObjectStyleList, state.objectStyle, name);
        set->SetObjectStyleName(name);
    }
    if (Shows(dialog, kUseObjectStyle)) set->SetUseObjectStyle(IsOn(c, dialog, kUseObjectStyle) ? 1 : 0);
    for (const CheckRow& r : kInfoChecks)
        if (Shows(dialog, WidgetID(r.widget))) (set->*r.set)(IsOn(c, dialog, WidgetID(r.widget)) ? 1 : 0);
    // Rows are matched to fields by position, so the set's field list must still be in the order
    // the tree was built from.
    ApplyFieldTreeChecks(dialog, set);
    for (int32 i = 0; i < 15; ++i)
        if (Shows(dialog, WidgetID(kLayerFirst + uint32(i))))
            (set->*kLayerFlags[i].set)(IsOn(c, dialog, WidgetID(kLayerFirst + uint32(i))) ? 1 : 0);
    if (Shows(dialog, kImportView)) set->SetImportView(IsOn(c, dialog, kImportView) ? 1 : 0);
    if (Shows(dialog, kCompositeFolder)) {
        PMString folder = c.GetTextControlData(kCompositeFolder, dialog);
        folder.SetTranslatable(kFalse);
        set->SetCompositeFolder(folder);
    }
    if (Shows(dialog, plexaui::kParaStyleCheckWidgetID)) {
        PMString style = set->GetInfoBoxStyle();
        // With the box off the style is emptied whatever the list shows, which is how the set
        // records "no style".
        if (!IsOn(c, dialog, plexaui::kParaStyleCheckWidgetID))
            style = PMString();
        else
            ApplyName(dialog, plexaui::kParaStyleListWidgetID, state.paraStyle, style);
        style.SetTranslatable(kFalse);
        set->SetInfoBoxStyle(style);
    }
    // Box off stores -1. Box on stores the row, so row 2 gives 2; box on without a selected row
    // keeps the earlier value.
    auto align = [&](const WidgetID& check, const WidgetID& list, void (IKLVPrefSet::*store)(int16)) {
        if (!Shows(dialog, check)) return;
        const int32 row = GetSelectedListIndex(list, dialog);
        if (!IsOn(c, dialog, check))
            (set->*store)(-1);
        else if (row >= 0)
            (set->*store)(int16(row));
    };
    align(plexaui::kVertAlignCheckWidgetID, plexaui::kVertAlignListWidgetID, &IKLVPrefSet::SetInfoBoxVertAlign);
    align(plexaui::kHorzAlignCheckWidgetID, plexaui::kHorzAlignListWidgetID, &IKLVPrefSet::SetInfoBoxHorzAlign);
    if (Shows(dialog, kAdjustDepth)) {
        const PMReal v = c.GetTextValue(kAdjustDepth, nullptr, nullptr, dialog);
        // Negative and vanishingly small entries are stored as exactly 0, while 2.5 is stored
        // unchanged.
        set->SetAdjustDepth(v <= 1e-8 ? PMReal(0) : v);
    }
    // Shown for classified sets only, so another set's filter is not overwritten from a list in
    // which nothing was looked up.
    if (Shows(dialog, kTextFilter)) {
        PMString filter = set->GetTextFilter();
        ApplyName(dialog, kTextFilter, state.textFilter, filter);
        set->SetTextFilter(filter);
    }
}
