// The Layers panel: each layer's post-action boxes follow its Use box; the Ad and Infobox
// layers ask first whether grouped info boxes give way.
#include "host/app/Alerts.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/prefsets/PrefSetPanelFields.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace prefsetwidgets;

namespace {

class CPSLayersPanelObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    ~CPSLayersPanelObserver() override = default;

    void AutoAttach() override
    {
        CDialogObserver::AutoAttach();
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        for (int32 row = 0; row < kLayerRows; ++row) {
            // The row is brought in line with its Use box here, since Update only runs when a box
            // changes later.
            EnableRow(dialog, row);
            AttachToWidget(LayerWidget(row, 0), host::IID_ITRISTATECONTROLDATA, dialog);
        }
    }
    void AutoDetach() override
    {
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        for (int32 row = 0; row < kLayerRows; ++row) DetachFromWidget(LayerWidget(row, 0), host::IID_ITRISTATECONTROLDATA, dialog);
        CDialogObserver::AutoDetach();
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        for (int32 row = 0; row < kLayerRows; ++row) {
            if (widget != LayerWidget(row, 0)) continue;
            // The question's own changes of the Use boxes come back here: they are not asked again.
            if ((row == kAdRow || row == kInfoboxRow) && !fAsking) {
                // SetBox inside the question notifies, so Update runs again before
                // AskLayerQuestion returns. The flag stops a second alert, but the nested call
                // still reaches EnableRow for its own row.
                fAsking = true;
                AskLayerQuestion(dialog);
                fAsking = false;
            }
            // This has to follow the question, which may have turned this very box off: with Ad
            // just ticked and No answered, IsBoxOn gives false and Ad's post-action boxes are
            // disabled.
            EnableRow(dialog, row);
        }
    }

private:
    static void EnableRow(IPanelControlData* dialog, int32 row)
    {
        const bool on = IsBoxOn(dialog, LayerWidget(row, 0));
        EnableDialogWidget(LayerWidget(row, 1), dialog, on);
        EnableDialogWidget(LayerWidget(row, 2), dialog, on);
    }

    static void AskLayerQuestion(IPanelControlData* dialog)
    {
        const WidgetID ad = LayerWidget(kAdRow, 0), infobox = LayerWidget(kInfoboxRow, 0);
        // No alert appears unless the group box is on together with Ad or Infobox.
        if (!IsBoxOn(dialog, kGroupInfoBox) || (!IsBoxOn(dialog, ad) && !IsBoxOn(dialog, infobox))) return;
        if (CAlert::ModalAlert(PMString("0x15a300NO_LAYER"), PMString("Yes"), PMString("No"), PMString(), 1, 2) == 1) {
            // Yes gives up the grouping and keeps the layers as they are.
            SetBox(dialog, kGroupInfoBox, false, true);
        } else {
            // A different answer keeps the grouping and turns both layers off, including one that
            // was on before; Update then brings each changed row in line.
            SetBox(dialog, ad, false, true);
            SetBox(dialog, infobox, false, true);
        }
    }

    bool fAsking = false;
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSLayersPanelObserver, plexaui::kPSLayersPanelObserverImpl)
