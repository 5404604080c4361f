/*
 * Builds small bosses from test implementations and checks how the object model creates, shares,
 * extends and destroys them. The fixture registers three classes: a base with a counter and a
 * name, a child that replaces the name, and one that names an implementation nobody registers. The
 * implementations count themselves in gLiveImpls, which must be back at 0 when a test ends. The
 * object model outlives the tests, so the classes are taken out again after each one.
 */
#include <gtest/gtest.h>

#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"

namespace {

constexpr PluginID kTestPlugin{0x0E000000};
constexpr PMIID IID_ICOUNTER{0x0E000001};
constexpr PMIID IID_INAME{0x0E000002};
constexpr PMIID IID_IEXTRA{0x0E000003};
constexpr ImplementationID kCounterImpl{0x0E000101};
constexpr ImplementationID kNameImpl{0x0E000102};
constexpr ImplementationID kOtherNameImpl{0x0E000103};
// Must stay unregistered: kBrokenBoss depends on it to fail.
constexpr ImplementationID kUnregisteredImpl{0x0E000104};
constexpr ClassID kBaseBoss{0x0E000201};
constexpr ClassID kDerivedBoss{0x0E000202};
constexpr ClassID kBrokenBoss{0x0E000203};

// Raised in the constructors and lowered in the destructors of the three implementations, so a
// leaked or half-built boss shows as a number other than 0.
int gLiveImpls = 0;

class ICounter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ICOUNTER;
    virtual int32 Next() = 0;
};

class IName : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_INAME;
    virtual const char* Name() const = 0;
};

class Counter : public CPMUnknown<ICounter> {
public:
    explicit Counter(IPMUnknown* boss) : CPMUnknown<ICounter>(boss) { ++gLiveImpls; }
    ~Counter() override { --gLiveImpls; }
    int32 Next() override { return ++fValue; }

private:
    // Lets a test tell whether two pointers reach the same object: a fresh counter would start at
    // 1 again.
    int32 fValue = 0;
};

class BaseName : public CPMUnknown<IName> {
public:
    explicit BaseName(IPMUnknown* boss) : CPMUnknown<IName>(boss) { ++gLiveImpls; }
    ~BaseName() override { --gLiveImpls; }
    const char* Name() const override { return "base"; }
};

class OtherName : public CPMUnknown<IName> {
public:
    explicit OtherName(IPMUnknown* boss) : CPMUnknown<IName>(boss) { ++gLiveImpls; }
    ~OtherName() override { --gLiveImpls; }
    const char* Name() const override { return "derived"; }
    // Makes this class larger than BaseName, so that registering it under the same ID differs in
    // size as well as in its create function.
    int32 padding[8] = {};
};

class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace impl_registration;
        om = GetObjectModelInstance();
        // This runs again for each test while the implementations stay registered. That works
        // because a repeat for the same class is accepted.
        om->RegisterImplementation(kTestPlugin, kCounterImpl, Create<Counter>, Destroy, Size<Counter>, nullptr,
                                   nullptr, nullptr);
        om->RegisterImplementation(kTestPlugin, kNameImpl, Create<BaseName>, Destroy, Size<BaseName>, nullptr, nullptr,
                                   nullptr);
        om->RegisterImplementation(kTestPlugin, kOtherNameImpl, Create<OtherName>, Destroy, Size<OtherName>, nullptr,
                                   nullptr, nullptr);
        om->RegisterClass({kBaseBoss, kInvalidClass, "kBaseBoss", kTestPlugin,
                           {{IID_ICOUNTER, kCounterImpl}, {IID_INAME, kNameImpl}}, {}});
        // Lists the name only; the counter comes from kBaseBoss.
        om->RegisterClass({kDerivedBoss, kBaseBoss, "kDerivedBoss", kTestPlugin, {{IID_INAME, kOtherNameImpl}}, {}});
        om->RegisterClass({kBrokenBoss, kInvalidClass, "kBrokenBoss", kTestPlugin,
                           {{IID_ICOUNTER, kCounterImpl}, {IID_INAME, kUnregisteredImpl}}, {}});
    }
    void TearDown() override
    {
        // Also ends what a test added to a class: a later test expects kBaseBoss to have no
        // IID_IEXTRA, although an earlier one adds it.
        for (ClassID c : {kBaseBoss, kDerivedBoss, kBrokenBoss}) om->UnregisterClass(c);
        EXPECT_EQ(gLiveImpls, 0);
    }
    IObjectModel* om = nullptr;
};

TEST_F(ObjectModelTest, CreatesBossWhoseInterfacesShareOneLifetime)
{
    int64 bossesBefore = om->LiveBossCount();
    // Both counts are compared with their value at the start and not with 0, as other bosses may
    // be alive in the process.
    int64 blocksBefore = PMLiveBlockCount();
    {
        InterfacePtr<ICounter> counter(CreateObject2<ICounter>(kBaseBoss));
        ASSERT_TRUE(counter);
        EXPECT_EQ(om->LiveBossCount(), bossesBefore + 1);
        // Only the counter was asked for, yet the name exists too: a boss is built with all its
        // interfaces at once.
        EXPECT_EQ(gLiveImpls, 2);
        EXPECT_EQ(counter->Next(), 1);

        InterfacePtr<IName> name(counter, UseDefaultIID());
        ASSERT_TRUE(name);
        EXPECT_STREQ(name->Name(), "base");
        // Back from the sibling to the same implementation, with its state.
        InterfacePtr<ICounter> again(name, UseDefaultIID());
        EXPECT_EQ(again.get(), counter.get());
        EXPECT_EQ(again->Next(), 2);
        EXPECT_EQ(GetClass(name), kBaseBoss);

        // Two of the three pointers let go, and the name alone must still hold the counter's
        // implementation as well.
        counter.reset();
        again.reset();
        EXPECT_EQ(gLiveImpls, 2) << "a remaining interface keeps the whole boss";
    }
    EXPECT_EQ(gLiveImpls, 0);
    EXPECT_EQ(om->LiveBossCount(), bossesBefore);
    EXPECT_EQ(PMLiveBlockCount(), blocksBefore) << "implementations live in the host allocator's blocks";
}

TEST_F(ObjectModelTest, DerivedClassInheritsAndReplacesInterfaces)
{
    InterfacePtr<IName> name(CreateObject2<IName>(kDerivedBoss));
    ASSERT_TRUE(name);
    EXPECT_STREQ(name->Name(), "derived");
    InterfacePtr<ICounter> counter(name, UseDefaultIID());
    EXPECT_TRUE(counter) << "inherited from the parent class";
}

TEST_F(ObjectModelTest, AddInReachesClassAndItsDescendants)
{
    // The interface is added to the base after the derived class was registered, so the child has
    // to pick up later additions to its parent.
    om->AddIn(kBaseBoss, {{IID_IEXTRA, host::kIntDataImpl}}, kTestPlugin);
    for (ClassID c : {kBaseBoss, kDerivedBoss}) {
        // The cast is right only because IID_IEXTRA was bound to kIntDataImpl just above; nothing
        // checks it at run time.
        InterfacePtr<IIntData> extra(static_cast<IIntData*>(om->CreateObject(c, IID_IEXTRA)));
        ASSERT_TRUE(extra) << c.Get();
        extra->Set(7);
        EXPECT_EQ(extra->Get(), 7);
    }
}

TEST_F(ObjectModelTest, UnknownClassInterfaceOrImplementationGivesNull)
{
    EXPECT_EQ(om->CreateObject(ClassID(0x0E0009FF), IID_ICOUNTER), nullptr);
    EXPECT_EQ(om->CreateObject(kBaseBoss, IID_IEXTRA), nullptr);
    // The counter asked for could be made, but the name beside it cannot, so the whole boss is
    // refused.
    EXPECT_EQ(om->CreateObject(kBrokenBoss, IID_ICOUNTER), nullptr);
    EXPECT_EQ(gLiveImpls, 0) << "a boss that cannot be completed is taken apart again";
    EXPECT_EQ(GetClass(nullptr), kInvalidClass);
}

TEST_F(ObjectModelTest, DuplicateRegistrationAcceptedOnlyForTheSameClass)
{
    using namespace impl_registration;
    EXPECT_TRUE(om->RegisterImplementation(PluginID(0x0E100000), kNameImpl, Create<BaseName>, Destroy, Size<BaseName>,
                                           nullptr, nullptr, nullptr));
    // The same ID with another class is refused, since classes already using it would otherwise
    // change their implementation.
    EXPECT_FALSE(om->RegisterImplementation(PluginID(0x0E100000), kNameImpl, Create<OtherName>, Destroy,
                                            Size<OtherName>, nullptr, nullptr, nullptr));
    EXPECT_EQ(om->FindImpl(kNameImpl)->owner, kTestPlugin) << "the first registration stays";
}

TEST(TypedIDs, DistinctNamespacesDoNotConvert)
{
    // These checks are made by the compiler: mixing up two kinds of ID, or passing a bare number
    // as one, must not build. The test body has nothing left to do at run time.
    static_assert(!std::is_convertible_v<ClassID, PMIID>);
    static_assert(!std::is_convertible_v<PMIID, ImplementationID>);
    static_assert(!std::is_convertible_v<uint32, ClassID>);
    // The first character goes into the highest byte: c is 0x63, A 0x41, d 0x64 and the space
    // 0x20.
    static_assert(FourCC("cAd ") == 0x63416420u);
    SUCCEED();
}

}  // namespace
