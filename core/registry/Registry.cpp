#include "core/registry/Registry.h"

#include "host/sdk/PlugIn.h"
#include "ui/about/ImportAboutCustomView.h"

// The registration functions of the plug-in's classes (PLEXA_REGISTER_IMPLEMENTATION).
void RegisterEntryOfCKLVImportPrefs();
void RegisterEntryOfCPersistKLVImportPrefs();
void RegisterEntryOfCKLVModifyPrefsCmd();
void RegisterEntryOfCKLVPrefSet();
void RegisterEntryOfAppAddOnScriptProvider();
void RegisterEntryOfLMRFileImporter();
void RegisterEntryOfKLVImportFilter();
void RegisterEntryOfCKLVFileImporter();
void RegisterEntryOfImportFacade();
void RegisterEntryOfSetVTRFolioCmd();
void RegisterEntryOfTarnDocUtils();
void RegisterEntryOfImportHelper();
void RegisterEntryOfImportSetScript();
void RegisterEntryOfImportSetScriptProvider();
void RegisterEntryOfImportFieldScriptProvider();
void RegisterEntryOfNRCImportFilter();

namespace {
ImplementationEntry* gEntryList = nullptr;  // zero-initialised before any initialiser runs
PlugIn gPlugIn(&gEntryList);

// The registration table: the classes in the order they register. Each pushes its entry on
// the front, so the list holds them last first.
void (*const kRegistrationTable[])() = {
    &RegisterEntryOfCKLVImportPrefs,
    &RegisterEntryOfCPersistKLVImportPrefs,
    &RegisterEntryOfCKLVModifyPrefsCmd,
    &RegisterEntryOfCKLVPrefSet,
    &RegisterEntryOfAppAddOnScriptProvider,
    // The about box's view, built from the user-interface plug-in's source.
    [] { RegisterEntryOfImportAboutCustomView(&RegisterImplementation); },
    &RegisterEntryOfLMRFileImporter,
    &RegisterEntryOfKLVImportFilter,
    &RegisterEntryOfCKLVFileImporter,
    &RegisterEntryOfImportFacade,
    &RegisterEntryOfImportFieldScriptProvider,
    &RegisterEntryOfImportHelper,
    &RegisterEntryOfImportSetScript,
    &RegisterEntryOfImportSetScriptProvider,
    &RegisterEntryOfSetVTRFolioCmd,
    &RegisterEntryOfTarnDocUtils,
    &RegisterEntryOfNRCImportFilter,
};

// Runs at load, after gEntryList and gPlugIn (defined above in this file), before the host
// asks for GetPlugIn.
[[maybe_unused]] const bool gRegistered = [] {
    for (auto registerEntry : kRegistrationTable) registerEntry();
    return true;
}();
}  // namespace

ImplementationEntry* RegisterImplementation(ImplementationEntry* entry, int32 implementationID, ImplCreateProc create,
                                            ImplDestroyProc destroy, ImplSizeProc size, ImplReadWriteProc readWrite,
                                            void* data, void* buffer)
{
    return impl_registration::PushEntry(gEntryList, entry, implementationID, create, destroy, size, readWrite, data,
                                        buffer);
}

ImplementationEntry* const* PlexaEntryList() { return &gEntryList; }

PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
