// The InfoBox panel: fields loaded from a layout file, the group question and the info-box
// style and alignment lists behind their check boxes.
#include "core/facade/IImportFacade.h"
#include "core/facade/IImportHelper.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Alerts.h"
#include "host/app/Session.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/prefsets/FieldTree.h"
#include "ui/prefsets/PrefSetEditState.h"
#include "ui/prefsets/PrefSetPanelFields.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;
using namespace prefsetwidgets;

namespace {

// Attaching and detaching both loop over these two tables, so a widget added here is observed and
// released without further calls; its reaction still needs a branch in Update.
constexpr WidgetID kBoxes[] = {kGroupInfoBox, kParaStyleCheckWidgetID, kVertAlignCheckWidgetID, kHorzAlignCheckWidgetID};
constexpr WidgetID kLists[] = {kParaStyleListWidgetID, kVertAlignListWidgetID, kHorzAlignListWidgetID};

class CPSInfoBoxPanelObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    ~CPSInfoBoxPanelObserver() override = default;

    void AutoAttach() override
    {
        CDialogObserver::AutoAttach();
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        RebuildFieldTree(dialog);
        AttachToWidget(kLoadFieldsButton, host::IID_IBOOLEANCONTROLDATA, dialog);
        for (WidgetID w : kBoxes) AttachToWidget(w, host::IID_ITRISTATECONTROLDATA, dialog);
        for (WidgetID w : kLists) AttachToWidget(w, host::IID_IDROPDOWNLISTCONTROLLER, dialog);
    }
    void AutoDetach() override
    {
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        DetachFromWidget(kLoadFieldsButton, host::IID_IBOOLEANCONTROLDATA, dialog);
        for (WidgetID w : kBoxes) DetachFromWidget(w, host::IID_ITRISTATECONTROLDATA, dialog);
        for (WidgetID w : kLists) DetachFromWidget(w, host::IID_IDROPDOWNLISTCONTROLLER, dialog);
        CDialogObserver::AutoDetach();
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        if (widget == kLoadFieldsButton && change == host::kTrueStateMessage) {
            LoadFields(dialog);
        } else if (widget == kGroupInfoBox && change == host::kTrueStateMessage) {
            // Only turning the box on asks. When the question itself turns the box off, the change
            // comes back to this observer and the true-state test stops it.
            AskGroupQuestion(dialog);
        } else if (widget == kParaStyleCheckWidgetID) {
            // The three list branches run on each change of their box, off as well as on.
            FillParagraphStyleList(dialog);
        } else if (widget == kVertAlignCheckWidgetID) {
            FillVertAlignList(dialog);
        } else if (widget == kHorzAlignCheckWidgetID) {
            FillHorzAlignList(dialog);
        }
    }

private:
    // The check states so far go into the scratch set first, so that the rebuilt tree keeps them.
    void LoadFields(IPanelControlData* dialog)
    {
        InterfacePtr<IKLVPrefSet> scratch(GetDialog(), plexa::IID_IKLVPREFSET);
        Utils<IImportHelper> helper;
        // Nothing has been touched at this point, so without a scratch set or helper the tree
        // keeps its rows and checks.
        if (!scratch || !helper) return;
        // Rows are matched to fields by position, so the checks must be stored before the load,
        // which may put other fields at those positions. The tree is rebuilt last to show the
        // result.
        ApplyFieldTreeChecks(dialog, scratch);
        helper->LoadFieldsFromLayoutFile(scratch, &PrefSetEditKind);
        RebuildFieldTree(dialog);
    }

    // Puts the question only when the group box and at least one of the Ad and Infobox layers' Use
    // boxes are on; the Layers panel guards the same combination from its side.
    void AskGroupQuestion(IPanelControlData* dialog)
    {
        if (!IsBoxOn(dialog, kGroupInfoBox)) return;
        const bool ad = IsBoxOn(dialog, LayerWidget(kAdRow, 0));
        const bool infobox = IsBoxOn(dialog, LayerWidget(kInfoboxRow, 0));
        if (!ad && !infobox) return;
        Utils<IImportFacade> facade;
        // This is 1 only when both layers are in use; Ad alone or Infobox alone gives 0.
        const int16 onAdLayer = ad && infobox ? 1 : 0;
        if (facade) {
            // Masking out bit 0x2 leaves 0 for kinds 0 and 2, which take the KLV setter; kinds 1
            // and 3 keep bit 0x1 and take the NRC one.
            if (PrefSetEditKind & ~0x2)
                facade->SetNRCInfoBoxOnAdLayer(onAdLayer);
            else
                facade->SetKLVInfoBoxOnAdLayer(onAdLayer);
        }
        // With both layers on, the Ad wording is used.
        const PMString message(ad ? "0x15a300NO_GROUP" : "0x15a300NO_GROUP_INFOBOX");
        // An answer other than the first button, Yes, unticks the group box.
        if (CAlert::ModalAlert(message, PMString("Yes"), PMString("No"), PMString(), 1, 2) != 1)
            SetBox(dialog, kGroupInfoBox, false, true);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSInfoBoxPanelObserver, kPSInfoBoxPanelObserverImpl)
