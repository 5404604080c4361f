#include <gtest/gtest.h>

#include <vector>

#include "host/objmodel/ObjectModel.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {

using namespace plexaui;

TEST(UIRegistry, EntriesComeInTheOrderOfTheRegistrationTable)
{
    std::vector<int32> order;  // the list holds the last registered first
    for (const ImplementationEntry* e = *PlexaUIEntryList(); e; e = e->next) order.insert(order.begin(), e->implementationID);
    const ImplementationID expected[] = {
        kAboutDialogEventHandlerImpl,   kKLVImportDialogControllerImpl,  kKLVImportDialogObserverImpl,
        kFieldTreeNodeEHImpl,           kFieldTreeViewWidgetMgrImpl,     kFieldTreeViewHierarchyAdapterImpl,
        kGenericPrefSetControllerImpl,  kImportPrfDialogControllerImpl,  kPrfDialogEventHandlerImpl,
        kImportPrfDialogObserverImpl,   kImportPrfPanelCreatorImpl,      kPSGeneralPanelCreatorImpl,
        kPSImportPanelCreatorImpl,      kPSInfoBoxPanelCreatorImpl,      kPSItemPanelCreatorImpl,
        kPSLayersPanelCreatorImpl,      kPrefSetTabDialogCreatorImpl,    kPrefSetTabDialogControllerImpl,
        kPSGeneralPanelObserverImpl,    kPSImportPanelObserverImpl,      kPSInfoBoxPanelObserverImpl,
        kPSItemPanelObserverImpl,       kPSLayersPanelObserverImpl,      kImportAboutCustomViewImpl,
        kImportActionComponentImpl,     kImportAlertDlgObserverImpl,     kImportStaticEventHImpl,
        kWarningDlgControllerImpl,      kWarningDlgObserverImpl,         kNRCImportDialogControllerImpl,
        kNRCImportDialogObserverImpl,   kImportUIBridgeImpl};
    ASSERT_EQ(order.size(), std::size(expected));
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], int32(expected[i].Get())) << i;
    // Only the about view is persistent.
    for (const ImplementationEntry* e = *PlexaUIEntryList(); e; e = e->next)
        EXPECT_EQ(e->readWrite != nullptr, e->implementationID == int32(kImportAboutCustomViewImpl.Get()))
            << std::hex << e->implementationID;
}

// Both plug-ins register the about view, built from one source. The host keeps the first
// registration of an ID and accepts a later one only when it describes the same class: so
// whichever plug-in loads first makes the view, and the other's entry is accepted.
TEST(UIRegistry, TheAboutViewOfEitherPlugInIsTheSameWhicheverLoadsFirst)
{
    const ImplementationEntry* ui = nullptr;
    for (const ImplementationEntry* e = *PlexaUIEntryList(); e; e = e->next)
        if (e->implementationID == int32(kImportAboutCustomViewImpl.Get())) ui = e;
    ASSERT_NE(ui, nullptr);
    // This program loads the import plug-in first, as the host does with a plug-in folder
    // (in name order): its entry is the one in force.
    const RegisteredImpl* inForce = GetObjectModelInstance()->FindImpl(kImportAboutCustomViewImpl);
    ASSERT_NE(inForce, nullptr);
    EXPECT_NE(inForce->owner, kPlexaUIPluginID);
    EXPECT_NE(inForce->create, ui->create) << "the import plug-in's own copy";
    const RegisteredImpl core = *inForce;

    for (bool uiFirst : {false, true}) {
        SCOPED_TRACE(uiFirst ? "the user-interface plug-in first" : "the import plug-in first");
        IObjectModel om;
        const auto registerUI = [&] {
            return om.RegisterImplementation(kPlexaUIPluginID, kImportAboutCustomViewImpl, ui->create, ui->destroy,
                                             ui->size, ui->readWrite, nullptr, nullptr);
        };
        const auto registerCore = [&] {
            return om.RegisterImplementation(core.owner, kImportAboutCustomViewImpl, core.create, core.destroy,
                                             core.size, core.readWrite, nullptr, nullptr);
        };
        EXPECT_TRUE(uiFirst ? registerUI() : registerCore());
        EXPECT_TRUE(uiFirst ? registerCore() : registerUI()) << "the second entry describes the same class";
        const RegisteredImpl* kept = om.FindImpl(kImportAboutCustomViewImpl);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->owner, uiFirst ? kPlexaUIPluginID : core.owner);
    }
    EXPECT_EQ(core.size(), ui->size());
    EXPECT_NE(core.readWrite, nullptr);
    EXPECT_NE(ui->readWrite, nullptr);
}

}  // namespace
