/*
 * Checks the linked list of implementation entries behind PlexaEntryList(): how registration adds
 * to it, what an entry must carry, the order of the entries, and that their objects can be made
 * and destroyed again without leaving blocks or references behind. The tests work on one list
 * shared by the whole process, which Entries() turns into a vector from head to tail, newest entry
 * first. The first test changes that list for a moment and must restore it, because the others
 * walk it.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/registry/PlexaIDs.h"
#include "core/registry/Registry.h"
#include "host/app/IImportProvider.h"
#include "host/objmodel/ObjectModel.h"

namespace {

std::vector<const ImplementationEntry*> Entries()
{
    std::vector<const ImplementationEntry*> out;
    for (const ImplementationEntry* e = *PlexaEntryList(); e; e = e->next) out.push_back(e);
    return out;
}

TEST(Registry, PushesEachEntryOnTheFront)
{
    ImplementationEntry* head = *PlexaEntryList();
    ImplementationEntry local;
    ImplementationEntry* r = RegisterImplementation(&local, 0x0E000601, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr);
    EXPECT_EQ(r, &local);
    EXPECT_EQ(*PlexaEntryList(), &local);
    EXPECT_EQ(local.next, head);
    EXPECT_EQ(local.implementationID, 0x0E000601);
    // Take the local entry off again: the list lives as long as the library.
    *const_cast<ImplementationEntry**>(PlexaEntryList()) = head;
}

TEST(Registry, EntriesAreUniqueAndCompleteAndKnownToTheHost)
{
    std::set<int32> ids;
    IObjectModel* om = GetObjectModelInstance();
    for (const ImplementationEntry* e : Entries()) {
        // insert() answers false in second when the ID is already in the set, so a duplicate fails
        // here and is named in hex.
        EXPECT_TRUE(ids.insert(e->implementationID).second) << std::hex << e->implementationID;
        EXPECT_NE(e->create, nullptr);
        EXPECT_NE(e->destroy, nullptr);
        ASSERT_NE(e->size, nullptr);
        EXPECT_GT(e->size(), 0);
        const RegisteredImpl* impl = om->FindImpl(ImplementationID(uint32(e->implementationID)));
        ASSERT_NE(impl, nullptr) << "handed to the host at start-up";
        EXPECT_EQ(impl->owner, plexa::kPlexaPluginID);
    }
    EXPECT_TRUE(ids.count(int32(plexa::kKLVImportFilterImpl.Get())));
}

TEST(Registry, EntriesComeInTheOrderOfTheRegistrationTable)
{
    std::vector<int32> order;  // the list holds the last registered first
    // Inserting at the front turns the list round: entries met as C, B, A end up as A, B, C, the
    // order in which they were registered.
    for (const ImplementationEntry* e : Entries()) order.insert(order.begin(), e->implementationID);
    const ImplementationID expected[] = {
        plexa::kKLVImportPrefsImpl,          plexa::kPersistKLVImportPrefsImpl, plexa::kKLVModifyPrefsCmdImpl,
        plexa::kKLVPrefSetImpl,              plexa::kAppAddOnScriptProviderImpl, plexa::kImportAboutCustomViewImpl,
        plexa::kLMRFileImporterImpl,         plexa::kKLVImportFilterImpl,       plexa::kKLVFileImporterImpl,
        plexa::kImportFacadeImpl,            plexa::kImportFieldScriptProviderImpl, plexa::kImportHelperImpl,
        plexa::kImportSetScriptImpl,         plexa::kImportSetScriptProviderImpl, plexa::kSetVTRFolioCmdImpl,
        plexa::kTarnDocUtilsImpl,            plexa::kNRCImportFilterImpl};
    ASSERT_EQ(order.size(), std::size(expected));
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], int32(expected[i].Get())) << i;
    // The persistent ones: the workspace's set list and the about box's view.
    for (const ImplementationEntry* e : Entries())
        EXPECT_EQ(e->readWrite != nullptr, e->implementationID == int32(plexa::kPersistKLVImportPrefsImpl.Get()) ||
                                               e->implementationID == int32(plexa::kImportAboutCustomViewImpl.Get()))
            << std::hex << e->implementationID;
}

// A boss that holds nothing but the object under test.
class EmptyBoss : public IPMUnknown {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override { ++refs; }
    void Release() const override { --refs; }
    // Nothing is deleted when this reaches zero, so the boss can live on the stack; zero after
    // destroy() means that each AddRef was matched by a Release.
    mutable int refs = 0;
};

TEST(Registry, EveryRegisteredClassCanBeMadeFromItsBossAlone)
{
    int64 before = PMLiveBlockCount();
    for (const ImplementationEntry* e : Entries()) {
        EmptyBoss boss;
        IPMUnknown* object = e->create(&boss);
        ASSERT_NE(object, nullptr) << std::hex << e->implementationID;
        e->destroy(object);
        EXPECT_EQ(boss.refs, 0) << std::hex << e->implementationID;
    }
    EXPECT_EQ(PMLiveBlockCount(), before) << "created and freed through the host's allocator";
    // Through the resources: the provider's boss in the import service.
    InterfacePtr<IImportProvider> provider(CreateObject2<IImportProvider>(plexa::kKLVImportProviderBoss));
    EXPECT_TRUE(provider);
}

}  // namespace
