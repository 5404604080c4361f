/*
 * Walks the plug-in's linked list of implementation entries and compares the ids with a fixed
 * list, position by position. A new, removed or moved registration therefore needs the same change
 * in the expected array.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {

using namespace plexaui;

TEST(UIRegistry, EntriesComeInTheOrderOfTheRegistrationTable)
{
    std::vector<int32> order;  // the list holds the last registered first
    // Inserting at the front turns the list round: entries met as C, B, A end up as A, B, C, the
    // order of registration.
    for (const ImplementationEntry* e = *PlexaUIEntryList(); e; e = e->next) order.insert(order.begin(), e->implementationID);
    const ImplementationID expected[] = {
        kKLVImportDialogControllerImpl, kKLVImportDialogObserverImpl, kFieldTreeNodeEHImpl,
        kFieldTreeViewWidgetMgrImpl,    kFieldTreeViewHierarchyAdapterImpl, kGenericPrefSetControllerImpl,
        kImportPrfDialogControllerImpl, kPrfDialogEventHandlerImpl,         kImportPrfDialogObserverImpl,
        kImportPrfPanelCreatorImpl,     kPSInfoBoxPanelCreatorImpl,         kPrefSetTabDialogCreatorImpl,
        kPrefSetTabDialogControllerImpl, kImportAlertDlgObserverImpl,       kImportStaticEventHImpl,
        kWarningDlgControllerImpl,      kWarningDlgObserverImpl,            kPSGeneralPanelCreatorImpl,
        kPSImportPanelCreatorImpl,      kPSItemPanelCreatorImpl,            kPSLayersPanelCreatorImpl,
        kPSGeneralPanelObserverImpl,    kPSImportPanelObserverImpl,         kPSInfoBoxPanelObserverImpl,
        kPSItemPanelObserverImpl,       kPSLayersPanelObserverImpl,         kImportActionComponentImpl,
        kImportAboutCustomViewImpl,     kAboutDialogEventHandlerImpl,       kNRCImportDialogControllerImpl,
        kNRCImportDialogObserverImpl,   kImportUIBridgeImpl};
    // Stops the test when the sizes differ, because the loop below indexes expected by the length
    // of order and could run past its end.
    ASSERT_EQ(order.size(), std::size(expected));
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], int32(expected[i].Get())) << i;
}

}  // namespace
