#include "ui/registry/UIRegistry.h"

#include "host/sdk/PlugIn.h"
#include "ui/about/ImportAboutCustomView.h"

// The registration functions of the plug-in's classes (PLEXAUI_REGISTER_IMPLEMENTATION).
void RegisterEntryOfCKLVImportDialogController();
void RegisterEntryOfCKLVImportDialogObserver();
void RegisterEntryOfCFieldTreeNodeEH();
void RegisterEntryOfCFieldTreeViewWidgetMgr();
void RegisterEntryOfCFieldTreeViewHierarchyAdapter();
void RegisterEntryOfCGenericPrefSetController();
void RegisterEntryOfCImportPrfDialogController();
void RegisterEntryOfCPrfDialogEventHandler();
void RegisterEntryOfCImportPrfDialogObserver();
void RegisterEntryOfCImportPrfPanelCreator();
void RegisterEntryOfCPSInfoBoxPanelCreatorImpl();
void RegisterEntryOfCPrefSetTabDialogCreator();
void RegisterEntryOfCPrefSetTabDialogController();
void RegisterEntryOfImportAlertDlgObserver();
void RegisterEntryOfImportStaticEventH();
void RegisterEntryOfCWarningDlgController();
void RegisterEntryOfCWarningDlgObserver();
void RegisterEntryOfCPSGeneralPanelCreatorImpl();
void RegisterEntryOfCPSImportPanelCreatorImpl();
void RegisterEntryOfCPSItemPanelCreatorImpl();
void RegisterEntryOfCPSLayersPanelCreatorImpl();
void RegisterEntryOfCPSGeneralPanelObserver();
void RegisterEntryOfCPSImportPanelObserver();
void RegisterEntryOfCPSInfoBoxPanelObserver();
void RegisterEntryOfCPSItemPanelObserver();
void RegisterEntryOfCPSLayersPanelObserver();
void RegisterEntryOfImportActionComponent();
void RegisterEntryOfAboutDialogEventHandler();
void RegisterEntryOfCNRCImportDialogController();
void RegisterEntryOfCNRCImportDialogObserver();
void RegisterEntryOfImportUIBridge();

namespace {
ImplementationEntry* gUIEntryList = nullptr;  // zero-initialised before any initialiser runs
// Takes the address of the head, not its value. The list is still empty at this point, and entries
// pushed later are seen through that address.
PlugIn gUIPlugIn(&gUIEntryList);

// The registration table: the classes in the order they register, the bridge last. Each
// pushes its entry on the front, so the list holds them last first.
void (*const kRegistrationTable[])() = {
    &RegisterEntryOfAboutDialogEventHandler,
    &RegisterEntryOfCKLVImportDialogController,
    &RegisterEntryOfCKLVImportDialogObserver,
    &RegisterEntryOfCFieldTreeNodeEH,
    &RegisterEntryOfCFieldTreeViewWidgetMgr,
    &RegisterEntryOfCFieldTreeViewHierarchyAdapter,
    &RegisterEntryOfCGenericPrefSetController,
    &RegisterEntryOfCImportPrfDialogController,
    &RegisterEntryOfCPrfDialogEventHandler,
    &RegisterEntryOfCImportPrfDialogObserver,
    &RegisterEntryOfCImportPrfPanelCreator,
    &RegisterEntryOfCPSGeneralPanelCreatorImpl,
    &RegisterEntryOfCPSImportPanelCreatorImpl,
    &RegisterEntryOfCPSInfoBoxPanelCreatorImpl,
    &RegisterEntryOfCPSItemPanelCreatorImpl,
    &RegisterEntryOfCPSLayersPanelCreatorImpl,
    &RegisterEntryOfCPrefSetTabDialogCreator,
    &RegisterEntryOfCPrefSetTabDialogController,
    &RegisterEntryOfCPSGeneralPanelObserver,
    &RegisterEntryOfCPSImportPanelObserver,
    &RegisterEntryOfCPSInfoBoxPanelObserver,
    &RegisterEntryOfCPSItemPanelObserver,
    &RegisterEntryOfCPSLayersPanelObserver,
    [] { RegisterEntryOfImportAboutCustomView(&RegisterUIImplementation); },
    &RegisterEntryOfImportActionComponent,
    &RegisterEntryOfImportAlertDlgObserver,
    &RegisterEntryOfImportStaticEventH,
    &RegisterEntryOfCWarningDlgController,
    &RegisterEntryOfCWarningDlgObserver,
    &RegisterEntryOfCNRCImportDialogController,
    &RegisterEntryOfCNRCImportDialogObserver,
    &RegisterEntryOfImportUIBridge,
};

// Runs at load, after gUIEntryList and gUIPlugIn (defined above in this file).
[[maybe_unused]] const bool gRegistered = [] {
    // After this loop the bridge is at the head of the list and CKLVImportDialogController at its
    // tail. The variable exists for the sake of running the loop; its value is always true.
    for (auto registerEntry : kRegistrationTable) registerEntry();
    return true;
}();
}  // namespace

// Keeps the list head private to this file, so other sources add entries only through this call.
// The list links the entry itself, so it has to live as long as the plug-in does.
ImplementationEntry* RegisterUIImplementation(ImplementationEntry* entry, int32 implementationID,
                                              ImplCreateProc create, ImplDestroyProc destroy, ImplSizeProc size,
                                              ImplReadWriteProc readWrite, void* data, void* buffer)
{
    return impl_registration::PushEntry(gUIEntryList, entry, implementationID, create, destroy, size, readWrite, data,
                                        buffer);
}

// Gives the address of the head, so a caller sees later additions too, while the const keeps it
// from replacing the head.
ImplementationEntry* const* PlexaUIEntryList() { return &gUIEntryList; }

// Each call answers the same static object, which the caller must not delete.
PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gUIPlugIn; }
