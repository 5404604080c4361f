/*
 * Keeps the visible panel of a switcher and the selected row of its list in step, in both
 * directions. SetUp finds the list and attaches a small observer to it; a selection change then
 * travels through that observer to ListChanged and on to SwitchToPanel. SwitchToPanel in turn
 * selects the matching row, so a switch made from code shows up in the list too. Panels are
 * collected from the child widgets on each call, so an index refers to the children as they are at
 * that moment.
 */
#include "host/ui/PanelSwitcher.h"

#include <vector>

#include "host/commands/Subject.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/Dialogs.h"

namespace {

using namespace host;

class PanelSwitcher;

// Hears the switcher's list; part of the switcher, counted on its boss.
class ListFollower : public IObserver {
public:
    explicit ListFollower(PanelSwitcher* owner) : fOwner(owner) {}
    IPMUnknown* QueryInterface(PMIID id) const override;
    void AddRef() const override;
    void Release() const override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    PanelSwitcher* fOwner;
};

class PanelSwitcher : public CPMUnknown<ISelectableDialogSwitcher> {
public:
    explicit PanelSwitcher(IPMUnknown* boss) : CPMUnknown<ISelectableDialogSwitcher>(boss), fFollower(this) {}
    // The body runs before the members are destroyed, so the follower and the list still exist for
    // the detach.
    ~PanelSwitcher() override { StopFollowing(); }

    void SetUp(uint32 list, uint32 second, uint32 third, uint32 fourth) override
    {
        fValues[0] = list;
        fValues[1] = second;
        fValues[2] = third;
        fValues[3] = fourth;
        // Must come before fProtocol is reassigned below, because the detach needs the protocol
        // the old list was attached with.
        StopFollowing();
        IControlView* found = ui::FindWidget(GetBoss(), WidgetID(list));
        if (!found) found = ui::FindWidget(ui::DialogOf(this), WidgetID(list));
        // A switcher that finds only itself under the ID follows nothing; switching by index still
        // works, without a list.
        if (!found || found == InterfacePtr<IControlView>(this, IID_ICONTROLVIEW).get()) return;
        // The kind of controller decides the protocol to listen on, the list box being tried
        // first. A widget with neither controller is not followed.
        fProtocol = InterfacePtr<IListBoxController>(found, IID_ILISTBOXCONTROLLER)        ? IID_ILISTCONTROLDATA
                    : InterfacePtr<IDropDownListController>(found, IID_IDROPDOWNLISTCONTROLLER) ? IID_IDROPDOWNLISTCONTROLLER
                                                                                            : PMIID();
        if (fProtocol == PMIID()) return;
        fList = InterfacePtr<ISubject>(found, IID_ISUBJECT);
        if (fList) fList->AttachObserver(&fFollower, fProtocol);
    }

    uint32 GetSetUpValue(int32 position) const override
    {
        return position >= 0 && position < 4 ? fValues[position] : 0;
    }

    int32 CountPanels() const override { return int32(Panels().size()); }

    IControlView* GetPanel(int32 index) const override
    {
        const auto panels = Panels();
        return index >= 0 && index < int32(panels.size()) ? panels[size_t(index)] : nullptr;
    }

    bool16 SwitchToPanel(int32 index) override
    {
        const auto panels = Panels();
        if (index < 0 || index >= int32(panels.size())) return kFalse;
        for (size_t i = 0; i < panels.size(); ++i) panels[i]->Show(int32(i) == index ? kTrue : kFalse);
        // Set before the row is selected, so a ListChanged call for that row would find nothing
        // left to switch.
        fCurrent = index;
        SelectListRow(index);
        return kTrue;
    }

    bool16 SwitchToPanelByWidget(const WidgetID& widget) override
    {
        const auto panels = Panels();
        // The first panel that contains the widget wins.
        for (size_t i = 0; i < panels.size(); ++i)
            if (ui::FindWidget(panels[i], widget)) return SwitchToPanel(int32(i));
        return kFalse;
    }

    int32 GetCurrentPanel() const override { return fCurrent; }

    IControlView* GetListWidget() const override
    {
        InterfacePtr<IControlView> view(fList.get(), IID_ICONTROLVIEW);
        return view.get();  // held through fList
    }

    // The list's selection changed.
    void ListChanged()
    {
        InterfacePtr<IListBoxController> box(fList.get(), IID_ILISTBOXCONTROLLER);
        InterfacePtr<IDropDownListController> dd(fList.get(), IID_IDROPDOWNLISTCONTROLLER);
        const int32 selected = box ? box->GetSelected() : dd ? dd->GetSelected() : -1;
        // With panel 1 shown, selecting row 2 switches to panel 2. A cleared selection (-1) leaves
        // panel 1 showing, and so does a row beyond the last panel, which SwitchToPanel refuses.
        if (selected >= 0 && selected != fCurrent) SwitchToPanel(selected);
    }

private:
    std::vector<IControlView*> Panels() const
    {
        std::vector<IControlView*> out;
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        for (int32 i = 0; panel && i < panel->Length(); ++i)
            if (IControlView* w = panel->GetWidget(i); w->GetRsrcID() != RsrcID(0)) out.push_back(w);
        return out;
    }

    void SelectListRow(int32 index)
    {
        if (InterfacePtr<IListBoxController> box(fList.get(), IID_ILISTBOXCONTROLLER); box) {
            // When the switch came from the list itself, the row is already selected and the list
            // box is left untouched.
            if (box->GetSelected() == index) return;
            box->DeselectAll(kFalse, kFalse);
            box->Select(index, kFalse, kFalse);
        } else if (InterfacePtr<IDropDownListController> dd(fList.get(), IID_IDROPDOWNLISTCONTROLLER); dd) {
            dd->Select(index, kFalse, kFalse);
        }
    }

    void StopFollowing()
    {
        if (fList) fList->DetachObserver(&fFollower, fProtocol);
        // An empty fList marks that nothing is followed, so a second call does nothing.
        fList.reset();
    }

    uint32 fValues[4] = {0, 0, 0, 0};
    // Starting at -1 makes the first selection count as a change, even that of row 0.
    int32 fCurrent = -1;
    InterfacePtr<ISubject> fList;  // the list widget, held while followed
    PMIID fProtocol;
    ListFollower fFollower;
};

IPMUnknown* ListFollower::QueryInterface(PMIID id) const
{
    // Answers for the observer interface alone and does not pass other requests on to the
    // switcher's boss.
    if (id != IID_IOBSERVER) return nullptr;
    AddRef();
    return const_cast<ListFollower*>(this);
}
// The follower is a member of the switcher and has no lifetime of its own, so its references count
// on the owner.
void ListFollower::AddRef() const { fOwner->AddRef(); }
void ListFollower::Release() const { fOwner->Release(); }
void ListFollower::Update(ClassID change, ISubject*, PMIID, void*)
{
    if (change == kListSelectionChangedMessage) fOwner->ListChanged();
}

}  // namespace

namespace host::ui {

void RegisterPanelSwitcherImpl(IObjectModel* om)
{
    using namespace impl_registration;
    om->RegisterImplementation(kHostPluginID, kPanelSwitcherImpl, Create<PanelSwitcher>, Destroy,
                               Size<PanelSwitcher>, nullptr, nullptr, nullptr);
}

}  // namespace host::ui
