#pragma once

// Observer of the Preferences panel (view 6000): the buttons New (display-ad and classified
// set), Edit, Duplicate and Delete and the list of sets, all on the panel's own copy of the
// workspace's set list.

#include "host/ui/Dialogs.h"

class IKLVImportPrefs;
class IListBoxController;

class CImportPrfDialogObserver : public CDialogObserver {
public:
    explicit CImportPrfDialogObserver(IPMUnknown* boss) : CDialogObserver(boss) {}

    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;

    void UpdatePrefSetButtons();
    void NewPrefSet(int16 isDisplay);
    // Opens the tab dialog on the selected set; true when the dialog wrote the set back.
    bool EditPrefSet(int16 isNew);
    bool CanDuplicatePrefSet();
    void DuplicateSelectedPrefSet();
    void DeleteSelectedPrefSets();

private:
    IControlView* ListBox() const;
    InterfacePtr<IKLVImportPrefs> PanelCopy() const;
};
