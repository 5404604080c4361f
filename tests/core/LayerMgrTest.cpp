// The import layers: found or made by the preference set's flags, the default layer for the
// others, and the orders of the two after-import actions.
#include <array>
#include <memory>
#include <string>

#include "core/doctools/ITarnDocUtils.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "core/prefs/IKLVPrefSet.h"
#include "tests/host/DocTestSupport.h"

using namespace doctest;
using Mgr = CKLVLayerMgr;

namespace {

// Per layer (Ad, Editorial, Folio, Infobox, Labels): Use, PostAction1, PostAction2.
using Flags = std::array<std::array<bool16, 3>, Mgr::kLayerCount>;

// Indexed like Flags and Refs, so one index means the same layer in all three. The text is what
// the manager's translated layer names must come out as.
const char* const kNames[Mgr::kLayerCount] = {"Ads", "Editorial", "Folios", "Info Boxes", "Labels"};

// Gives each test a fresh document and helpers to build a manager from flags, to ask a layer's
// state, and to recover the order of changes from the undo history.
class LayerMgrTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_EQ(tk->NewDocument(1, 12, PMRect(36, 36, 36, 36), PMRect(0, 0, 612, 792)), kSuccess);
        doc = tk->GetDocument();
        // Taken before a manager exists, when the document has a single layer. The tests therefore
        // count layers from 1 and compare unused layers with this one.
        tk->GetDefaultLayer(&def);
    }

    InterfacePtr<IKLVPrefSet> Set(const Flags& f)
    {
        InterfacePtr<IKLVPrefSet> s(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
        using Setter = void (IKLVPrefSet::*)(bool16);
        // Rows follow the manager's layer index and columns follow Use, PostAction1, PostAction2.
        // A swapped entry would set the wrong preference without a compile error, since the
        // setters share one type.
        const Setter setters[Mgr::kLayerCount][3] = {
            {&IKLVPrefSet::SetUseAdLayer, &IKLVPrefSet::SetAdLayerPostAction1, &IKLVPrefSet::SetAdLayerPostAction2},
            {&IKLVPrefSet::SetUseEditorialLayer, &IKLVPrefSet::SetEditorialLayerPostAction1,
             &IKLVPrefSet::SetEditorialLayerPostAction2},
            {&IKLVPrefSet::SetUseFolioLayer, &IKLVPrefSet::SetFolioLayerPostAction1,
             &IKLVPrefSet::SetFolioLayerPostAction2},
            {&IKLVPrefSet::SetUseInfoboxLayer, &IKLVPrefSet::SetInfoboxLayerPostAction1,
             &IKLVPrefSet::SetInfoboxLayerPostAction2},
            {&IKLVPrefSet::SetUseLabelsLayer, &IKLVPrefSet::SetLabelsLayerPostAction1,
             &IKLVPrefSet::SetLabelsLayerPostAction2},
        };
        for (int32 l = 0; l < Mgr::kLayerCount; ++l)
            for (int32 k = 0; k < 3; ++k) {
                Setter set = setters[l][k];
                (s.get()->*set)(f[size_t(l)][size_t(k)]);
            }
        return s;
    }
    // The manager only tests the import options for null.
    CKLVImportDialogOptions* Options() { return reinterpret_cast<CKLVImportDialogOptions*>(&fOptionsStandIn); }
    // The caller owns the returned manager, which is why the tests wrap it in a unique_ptr at
    // once.
    Mgr* Make(const Flags& f)
    {
        InterfacePtr<IKLVPrefSet> s = Set(f);
        return Mgr::Create(s, Options(), PMString("North"));
    }
    static std::array<UIDRef, Mgr::kLayerCount> Refs(const Mgr& m)
    {
        return {m.AdLayer, m.EditorialLayer, m.FolioLayer, m.InfoboxLayer, m.LabelsLayer};
    }
public:
    int32 LayerCount() { return Get<ILayerList>(doc)->GetLayerCount(); }
    // An unknown name gives a reference with an invalid UID, so check the UID before asking for
    // the layer's state.
    UIDRef Named(const char* name)
    {
        return {doc.GetDataBase(), Get<ILayerList>(doc)->FindByName(PMString(name, PMString::kDontTranslateDuringCall))};
    }
    bool Locked(const UIDRef& l) { return Get<IDocumentLayer>(l)->IsLocked(); }
    bool Hidden(const UIDRef& l) { return !Get<IDocumentLayer>(l)->IsVisible(); }
    // The layers an after-import action changed, in the order it changed them: the host's
    // undo steps taken back one by one (last first).
    std::vector<std::string> ChangedInOrder(bool (LayerMgrTest::*changed)(const UIDRef&))
    {
        // Each undo takes back one step, and a layer whose state was on before it and is off after
        // it was changed by that step. The last change is undone first, so names go in at the
        // front: undoing Labels and then Ads gives {"Ads", "Labels"}. Afterwards the document is
        // back at the marked state.
        std::vector<std::string> out;
        while (host::UndoCount(doc.GetDataBase()) > fBaseSteps) {
            std::vector<bool> before;
            // The validity test comes first because a layer that was not made has no
            // IDocumentLayer to ask.
            for (const char* n : kNames) before.push_back(Named(n).GetUID().IsValid() && (this->*changed)(Named(n)));
            host::Undo(doc.GetDataBase());
            for (int32 l = 0; l < Mgr::kLayerCount; ++l)
                if (before[size_t(l)] && !(this->*changed)(Named(kNames[l]))) out.insert(out.begin(), kNames[l]);
        }
        return out;
    }
    // Call this after making the manager and before the action. Otherwise ChangedInOrder would
    // also undo the steps that made the layers.
    void MarkSteps() { fBaseSteps = host::UndoCount(doc.GetDataBase()); }

protected:
    Utils<ITarnDocUtils> tk;
    UIDRef doc, def;

private:
    int64 fOptionsStandIn = 0;
    int32 fBaseSteps = 0;
};

// The triples are Use, PostAction1 (lock) and PostAction2 (hide). kLock and kHide include Use
// because an action has no effect without it; kActionsOnly exists to show that.
constexpr std::array<bool16, 3> kOff{0, 0, 0}, kUseOnly{1, 0, 0}, kAll{1, 1, 1};
constexpr std::array<bool16, 3> kLock{1, 1, 0}, kHide{1, 0, 1}, kActionsOnly{0, 1, 1};

TEST_F(LayerMgrTest, NoManagerWithoutOptionsOrDefaultLayer)
{
    InterfacePtr<IKLVPrefSet> s = Set({kAll, kAll, kAll, kAll, kAll});
    EXPECT_EQ(Mgr::Create(s, nullptr, PMString("North")), nullptr);
    // Without a current document there is no default layer to fall back on, so Create must give
    // null here as well.
    tk->SetDocument(UIDRef());
    EXPECT_EQ(Mgr::Create(s, Options(), PMString("North")), nullptr);
    tk->SetDocument(doc);
    // Set asked for all five layers, so a count of 1 shows that the refused calls made none of
    // them.
    EXPECT_EQ(LayerCount(), 1);
}

TEST_F(LayerMgrTest, UnusedLayersAreTheDefaultLayerAndGetNoAction)
{
    // All Use flags off with every after-import flag on; and no preference set at all.
    for (bool withSet : {true, false}) {
        SCOPED_TRACE(withSet);
        InterfacePtr<IKLVPrefSet> s = Set({kActionsOnly, kActionsOnly, kActionsOnly, kActionsOnly, kActionsOnly});
        std::unique_ptr<Mgr> m(Mgr::Create(withSet ? s.get() : nullptr, Options(), PMString("North")));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->EditionName, PMString("North"));
        EXPECT_EQ(m->DefaultLayer, def);
        for (const UIDRef& r : Refs(*m)) EXPECT_EQ(r, def);
        for (const Mgr::LayerFlags& f : m->Flags) EXPECT_EQ(f.Use, 0);
        // The action flag is kept even though the layer is not used, so it is the Use flag that
        // holds the actions back. Without a preference set the flags are zero.
        EXPECT_EQ(m->Flags[Mgr::kAd].PostAction1, withSet ? 1 : 0);
        EXPECT_EQ(LayerCount(), 1);
        // Clearing here limits the records to what the two actions issue.
        CommandHistory::Clear();
        m->LockLayers();
        m->HideLayers();
        EXPECT_TRUE(CommandHistory::Records().empty());
        EXPECT_FALSE(Locked(def) || Hidden(def));
    }
}

TEST_F(LayerMgrTest, OnlyTheLabelsLayer)
{
    std::unique_ptr<Mgr> m(Make({kOff, kOff, kOff, kOff, kUseOnly}));
    ASSERT_TRUE(m);
    EXPECT_EQ(LayerCount(), 2);
    UIDRef labels = Named("Labels");  // the translated key
    ASSERT_TRUE(labels.GetUID().IsValid());
    EXPECT_EQ(m->LabelsLayer, labels);
    EXPECT_EQ(m->AdLayer, def);
    EXPECT_EQ(m->InfoboxLayer, def);
    // Moves the target away first, so that finding the Labels layer as target can only be the work
    // of ActivateLabelsLayer.
    tk->SetTargetLayer(def);
    Mgr::ActivateLabelsLayer(m.get());
    EXPECT_EQ(tk->GetTargetLayer(), labels);
    // A null manager is accepted and leaves the target layer as it was.
    Mgr::ActivateLabelsLayer(nullptr);
    EXPECT_EQ(tk->GetTargetLayer(), labels);
    // A second manager finds the layer.
    std::unique_ptr<Mgr> again(Make({kOff, kOff, kOff, kOff, kUseOnly}));
    EXPECT_EQ(again->LabelsLayer, labels);
    EXPECT_EQ(LayerCount(), 2);
}

TEST_F(LayerMgrTest, AllLayersAreMadeInOrder)
{
    std::unique_ptr<Mgr> m(Make({kUseOnly, kUseOnly, kUseOnly, kUseOnly, kUseOnly}));
    ASSERT_TRUE(m);
    InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
    ASSERT_EQ(layers->GetLayerCount(), 6);
    auto refs = Refs(*m);
    for (int32 l = 0; l < Mgr::kLayerCount; ++l) {
        // Position 0 is the default layer, so the layer with index l sits at l + 1, and five made
        // layers give a count of six.
        EXPECT_EQ(refs[size_t(l)].GetUID(), layers->GetNthLayerUID(l + 1));
        EXPECT_EQ(Get<IDocumentLayer>(refs[size_t(l)])->GetName(), PMString(kNames[l]));
    }
}

TEST_F(LayerMgrTest, PostActionOrders)
{
    // PostAction1 on for Ad and Labels, PostAction2 on for Editorial.
    std::unique_ptr<Mgr> m(Make({kLock, kHide, kUseOnly, kUseOnly, kLock}));
    ASSERT_TRUE(m);
    MarkSteps();
    m->LockLayers();
    EXPECT_TRUE(Locked(m->AdLayer) && Locked(m->LabelsLayer));
    EXPECT_FALSE(Locked(m->EditorialLayer) || Locked(m->FolioLayer) || Locked(m->InfoboxLayer) || Locked(def));
    EXPECT_EQ(ChangedInOrder(&LayerMgrTest::Locked), (std::vector<std::string>{"Ads", "Labels"}));
    // ChangedInOrder has already taken the locks back, so the hiding starts from unlocked layers.
    MarkSteps();
    m->HideLayers();
    EXPECT_FALSE(Hidden(m->AdLayer) || Hidden(m->LabelsLayer) || Hidden(def));
    EXPECT_EQ(ChangedInOrder(&LayerMgrTest::Hidden), std::vector<std::string>{"Editorial"});

    // Every layer with both actions: each action in its own order.
    std::unique_ptr<Mgr> all(Make({kAll, kAll, kAll, kAll, kAll}));
    // This manager finds the layers the first one made, whose locks and hiding have been undone by
    // now. One mark serves both actions, because reading the lock order returns the document to
    // it.
    MarkSteps();
    all->LockLayers();
    // Locking does not follow the layer index, unlike hiding below. A loop shared by both actions
    // would break this order.
    EXPECT_EQ(ChangedInOrder(&LayerMgrTest::Locked),
              (std::vector<std::string>{"Ads", "Labels", "Folios", "Editorial", "Info Boxes"}));
    all->HideLayers();
    EXPECT_EQ(ChangedInOrder(&LayerMgrTest::Hidden),
              (std::vector<std::string>{"Ads", "Editorial", "Folios", "Info Boxes", "Labels"}));
}

TEST_F(LayerMgrTest, ActionFlagsWithoutUseDoNothing)
{
    // Ad and Labels have actions without Use, and Editorial has Use without actions, so neither
    // half of the condition is enough alone.
    std::unique_ptr<Mgr> m(Make({kActionsOnly, kUseOnly, kOff, kOff, kActionsOnly}));
    ASSERT_TRUE(m);
    CommandHistory::Clear();
    m->LockLayers();
    m->HideLayers();
    EXPECT_TRUE(CommandHistory::Records().empty());
    EXPECT_FALSE(Locked(m->EditorialLayer) || Hidden(m->EditorialLayer));
}

TEST_F(LayerMgrTest, ALayerThatCannotBeMadeIsTheDefaultLayer)
{
    // A pending host error makes every layer command fail.
    ErrorUtils::PMSetGlobalErrorCode(kFailure);
    std::unique_ptr<Mgr> m(Make({kAll, kOff, kOff, kOff, kAll}));
    // Reset before the actions run. With the error still pending their commands would fail anyway,
    // and an unlocked default layer would not show that the manager skipped it.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    ASSERT_TRUE(m) << "items still have a layer to go on";
    EXPECT_EQ(m->AdLayer, def);
    EXPECT_EQ(m->LabelsLayer, def);
    m->LockLayers();
    m->HideLayers();
    EXPECT_FALSE(Locked(def) || Hidden(def)) << "the default layer is not the import layer";
    // Even with Use on, the layer that gets activated is the default one, because that is what
    // LabelsLayer refers to after the failure.
    Mgr::ActivateLabelsLayer(m.get());
    EXPECT_EQ(tk->GetTargetLayer(), def);
}

}  // namespace
