// Tree views: rows built from a plug-in's adapter and widget manager, rebuilt, found by
// widget ID and answered through the dialog driver.
#include <gtest/gtest.h>


#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/host/ResourceTestSupport.h"
#include "host/app/Resources.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/Answers.h"
#include "host/ui/DialogDriver.h"
#include "host/ui/Dialogs.h"
#include "host/ui/TreeView.h"

namespace {

// These values appear again as hexadecimal text in kResources, so a change here must be made there
// too.
constexpr PluginID kTreePlugin{0x0E000500};
constexpr ImplementationID kAdapterImpl{0x0E000501};
constexpr ImplementationID kWidgetMgrImpl{0x0E000502};
constexpr ImplementationID kRowObserverImpl{0x0E000503};
constexpr ImplementationID kTreeControllerImpl{0x0E000504};
constexpr WidgetID kTree{0x0E000510};
constexpr WidgetID kRowType{0x0E000511};
constexpr WidgetID kRowName{0x0E000512};
constexpr WidgetID kRowBox{0x0E000513};
constexpr NodeType kFieldNode = 0x0E000520;
// Must equal the id of the row panel in kResources, since the widget manager creates rows from
// that resource.
constexpr uint32 kRowView = 501;

// The tree the adapter shows: children of each code (0 is the root).
std::map<int32, std::vector<int32>> gChildren;
// Row observers append to this log and the tests count exact entries, so the wording of an entry
// is part of what is tested. SetUp empties it.
std::vector<std::string> gLog;

// The smallest node ID that works for these tests: one integer code, with equal codes meaning the
// same node. A fresh FieldNode(3) can therefore be used to look up the row that was built for
// another object with code 3.
class FieldNode : public NodeIDClass {
public:
    explicit FieldNode(int32 code) : fCode(code) {}
    NodeType GetNodeType() const override { return kFieldNode; }
    // The cast is unchecked, so the other node must be a FieldNode too. The result is negative,
    // zero or positive, and the small codes used here keep the subtraction from overflowing.
    int32 Compare(const NodeIDClass* other) const override
    {
        return fCode - static_cast<const FieldNode*>(other)->fCode;
    }
    NodeIDClass* Clone() const override { return new FieldNode(fCode); }
    int32 fCode;
};

// Gives -1 for an invalid node. No test uses -1 as a code, so lookups in gChildren simply find
// nothing for it.
int32 CodeOf(const NodeID& node) { return node.IsValid() ? static_cast<const FieldNode*>(node.Get())->fCode : -1; }

class Adapter : public CPMUnknown<ITreeViewHierarchyAdapter> {
public:
    using CPMUnknown<ITreeViewHierarchyAdapter>::CPMUnknown;
    NodeID GetRootNode() const override { return NodeID(new FieldNode(0)); }
    // Searches the child lists in ascending order of parent code and takes the first match. The
    // root is in no list and so gets an invalid node. In the cyclic test node 1 is listed under
    // both 0 and 1, and its parent is reported as 0.
    NodeID GetParentNode(const NodeID& node) const override
    {
        for (const auto& [parent, kids] : gChildren)
            for (int32 k : kids)
                if (k == CodeOf(node)) return NodeID(new FieldNode(parent));
        return NodeID();
    }
    // A code with no entry in gChildren is a leaf, so tests list only the nodes that have
    // children.
    int32 GetNumChildren(const NodeID& node) const override
    {
        auto it = gChildren.find(CodeOf(node));
        return it == gChildren.end() ? 0 : int32(it->second.size());
    }
    NodeID GetNthChild(const NodeID& node, int32 nth) const override
    {
        auto it = gChildren.find(CodeOf(node));
        // The index is checked on both sides before the cast to size_t, where a negative value
        // would turn into a huge one.
        if (it == gChildren.end() || nth < 0 || nth >= int32(it->second.size())) return NodeID();
        return NodeID(new FieldNode(it->second[size_t(nth)]));
    }
    int32 GetChildIndex(const NodeID&, const NodeID&) const override { return -1; }
    NodeID GetGenericNodeID() const override { return GetRootNode(); }
};

class WidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    // The node is ignored because the rows share one view resource. What differs between rows is
    // filled in by ApplyNodeIDToWidget.
    IControlView* CreateWidgetForNode(const NodeID&) const override
    {
        return CreateObject(nullptr, RsrcSpec(WLocaleSetting::GetLocale(), kTreePlugin, host::kViewRsrcType, RsrcID(kRowView)),
                            host::IID_ICONTROLVIEW);
    }
    WidgetID GetWidgetTypeForNode(const NodeID&) const override { return kRowType; }
    // The base class handles the node first, then the label is written. The static is looked up
    // from the row widget and not from the dialog, because its widget ID is repeated in each row.
    bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32 message) const override
    {
        CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
        InterfacePtr<ITextControlData> name(host::ui::FindWidget(widget, kRowName), host::IID_ITEXTCONTROLDATA);
        if (!name) return kFalse;
        // The label is data and not a key, so it is marked to stay out of translation.
        name->SetString(PMString(("field " + std::to_string(CodeOf(node))).c_str(), PMString::kDontTranslateDuringCall),
                        kFalse, kFalse);
        return kTrue;
    }
};

// A row's observer: hears its own check box.
class RowObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    // Reads the node stored on the observer's own row, which lets one observer class serve the
    // rows without a code of its own. A row without node data answers -1.
    int32 Code() const
    {
        InterfacePtr<ITreeNodeIDData> node(this, host::IID_ITREENODEIDDATA);
        return node ? CodeOf(node->Get()) : -1;
    }
    // The tests expect entries such as "attach 1", so a row must already carry its node when this
    // runs.
    void AutoAttach() override
    {
        gLog.push_back("attach " + std::to_string(Code()));
        AttachToWidget(kRowBox, host::IID_ITRISTATECONTROLDATA);
    }
    // Mirrors AutoAttach with the same widget and interface. The code is read from the row itself
    // and not from the adapter, so it is still right after a test has replaced gChildren.
    void AutoDetach() override
    {
        gLog.push_back("detach " + std::to_string(Code()));
        DetachFromWidget(kRowBox, host::IID_ITRISTATECONTROLDATA);
    }
    void Update(ClassID change, ISubject* subject, PMIID, void*) override
    {
        // The state is asked of the sender. If that is no check box the entry says -1, which
        // cannot be taken for a real state.
        InterfacePtr<ITriStateControlData> box(subject, host::IID_ITRISTATECONTROLDATA);
        gLog.push_back("row " + std::to_string(Code()) + " box " + std::to_string(box ? int(box->GetState()) : -1));
    }
};

// The dialog builds its tree as it is filled.
class TreeController : public CDialogController {
public:
    using CDialogController::CDialogController;
    void InitializeDialogFields(IActiveContext*) override
    {
        // Looks the tree up in this dialog's own panel and has it build its rows from the adapter,
        // so the rows are there once the dialog is open.
        InterfacePtr<ITreeViewMgr> tree(GetPanelControlData()->FindWidget(kTree), host::IID_ITREEVIEWMGR);
        if (tree) tree->ChangeRoot();
    }
};

// Dialog 500 holds the tree and an OK button, and panel 501 is the view of a single row. The
// interface lists tie the test classes to the implementation IDs registered in SetUpTestSuite: the
// tree gets the adapter and widget manager, the row its observer and the dialog its controller.
const char* kResources = R"({
  "plugin": {"name": "TreeTest", "id": "0x0E000500"},
  "classes": [
    {"name": "kTestTreeBoss", "id": "0x0E000530", "parent": "kTreeViewWidgetBoss",
     "interfaces": [["IID_ITREEVIEWHIERARCHYADAPTER", "0x0E000501"], ["IID_ITREEVIEWWIDGETMGR", "0x0E000502"]]},
    {"name": "kTestRowBoss", "id": "0x0E000531", "parent": "kPanelBoss",
     "interfaces": [["IID_IOBSERVER", "0x0E000503"]]},
    {"name": "kTestTreeDialogBoss", "id": "0x0E000532", "parent": "kDialogBoss",
     "interfaces": [["IID_IDIALOGCONTROLLER", "0x0E000504"]]}
  ],
  "dialogs": [
    {"id": 500, "class": "kTestTreeDialogBoss", "widgets": [
       {"kind": "treeview", "id": "0x0E000510", "class": "kTestTreeBoss"},
       {"kind": "button", "id": "kOKButtonWidgetID", "text": "OK"}]},
    {"id": 501, "kind": "panel", "class": "kTestRowBoss", "frame": [0, 0, 200, 20], "widgets": [
       {"kind": "static", "id": "0x0E000512"},
       {"kind": "checkbox", "id": "0x0E000513", "text": "Enabled"}]}
  ]
})";

class TreeViewTest : public ::testing::Test {
protected:
    // Runs once for the suite. The implementations are registered first, so they are known when
    // the resource text that refers to their IDs is installed.
    static void SetUpTestSuite()
    {
        using namespace impl_registration;
        IObjectModel* om = GetObjectModelInstance();
        om->RegisterImplementation(kTreePlugin, kAdapterImpl, Create<Adapter>, Destroy, Size<Adapter>, nullptr, nullptr,
                                   nullptr);
        om->RegisterImplementation(kTreePlugin, kWidgetMgrImpl, Create<WidgetMgr>, Destroy, Size<WidgetMgr>, nullptr,
                                   nullptr, nullptr);
        om->RegisterImplementation(kTreePlugin, kRowObserverImpl, Create<RowObserver>, Destroy, Size<RowObserver>,
                                   nullptr, nullptr, nullptr);
        om->RegisterImplementation(kTreePlugin, kTreeControllerImpl, Create<TreeController>, Destroy,
                                   Size<TreeController>, nullptr, nullptr, nullptr);
        std::string error;
        ASSERT_TRUE(restest::InstallText(kResources, &error)) << error;
    }
    void SetUp() override
    {
        gLog.clear();
        // The root has children 1 and 2, and 1 has child 3. Shown depth first without the root,
        // that gives the rows 1, 3, 2.
        gChildren = {{0, {1, 2}}, {1, {3}}};
        // Drops handlers left over from an earlier test, which could otherwise answer this test's
        // dialog.
        host::DialogDriver::Clear();
    }
    void TearDown() override { host::DialogDriver::Clear(); }

    // Gives null when there is no application or dialog manager, so callers check the result
    // before use. They put the raw pointer into an InterfacePtr at once.
    static IDialog* Make(IDialog::DialogType type)
    {
        InterfacePtr<IApplication> app(GetExecutionContextSession(), UseDefaultIID());
        InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
        return mgr ? mgr->CreateNewDialog(
                         RsrcSpec(WLocaleSetting::GetLocale(), kTreePlugin, host::kViewRsrcType, RsrcID(500)), type)
                   : nullptr;
    }
    // The codes of the rows shown, in order.
    static std::vector<int32> Rows(IControlView* tree)
    {
        // A row without node data is listed as -1 and not skipped, so it makes a comparison fail
        // instead of going unnoticed.
        std::vector<int32> codes;
        InterfacePtr<IPanelControlData> rows(tree, host::IID_IPANELCONTROLDATA);
        for (int32 i = 0; rows && i < rows->Length(); ++i) {
            InterfacePtr<ITreeNodeIDData> node(rows->GetWidget(i), host::IID_ITREENODEIDDATA);
            codes.push_back(node ? CodeOf(node->Get()) : -1);
        }
        return codes;
    }
    static int Count(const std::string& entry) { return int(std::count(gLog.begin(), gLog.end(), entry)); }
};

TEST_F(TreeViewTest, RowsFollowTheAdapterAndAreRebuilt)
{
    InterfacePtr<IDialog> d(Make(IDialog::kModeless));
    ASSERT_TRUE(d);
    // A modeless dialog leaves control with the test, which can then look at the rows while the
    // dialog is open.
    d->Open();
    IControlView* tree = host::ui::FindWidget(d->GetDialogPanel(), kTree);
    InterfacePtr<ITreeViewMgr> mgr(tree, host::IID_ITREEVIEWMGR);
    ASSERT_TRUE(mgr);

    // Depth first, every node expanded, the root not shown; each row carries its node.
    EXPECT_EQ(Rows(tree), (std::vector<int32>{1, 3, 2}));
    IControlView* third = mgr->FindWidgetFromNode(NodeID(new FieldNode(3)));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetWidgetID(), kRowType);
    EXPECT_EQ(third->GetFrame().Left(), 16.0);  // one level below the root's children
    EXPECT_EQ(mgr->FindWidgetFromNode(NodeID(new FieldNode(9))), nullptr);
    // Row widgets are found at any depth of the dialog.
    InterfacePtr<ITextControlData> first(host::ui::FindWidget(d->GetDialogPanel(), kRowName), host::IID_ITEXTCONTROLDATA);
    ASSERT_TRUE(first);
    // Three rows contain a widget with this ID, and the search yields the one in the first row.
    EXPECT_EQ(first->GetString(), PMString("field 1"));
    EXPECT_EQ(Count("attach 1") + Count("attach 2") + Count("attach 3"), 3);

    // Changing the map does not touch the rows already built. They go with ClearTree, and the
    // adapter is asked again only at ChangeRoot.
    gChildren = {{0, {2, 4}}};
    mgr->ClearTree();
    EXPECT_TRUE(Rows(tree).empty());
    EXPECT_EQ(Count("detach 1") + Count("detach 2") + Count("detach 3"), 3);
    mgr->ChangeRoot();
    EXPECT_EQ(Rows(tree), (std::vector<int32>{2, 4}));
    mgr->ChangeRoot();  // a rebuild replaces the rows
    EXPECT_EQ(Rows(tree), (std::vector<int32>{2, 4}));
    d->Close();
    // Both references are let go before the counts are compared, so the rows still up at the close
    // are torn down by then. The raw tree pointer must not be used from here on.
    mgr.reset();
    d.reset();
    // Every row attached was detached, also when the dialog went with its rows.
    EXPECT_EQ(Count("attach 2"), Count("detach 2"));
    EXPECT_EQ(Count("attach 4"), Count("detach 4"));
}

// An adapter whose node is its own child gets a bounded tree, not an endless one.
TEST_F(TreeViewTest, ACyclicAdapterStops)
{
    // Node 1 lists itself, so following the children would give 1, 1, 1 without end.
    gChildren = {{0, {1}}, {1, {1}}};
    InterfacePtr<IDialog> d(Make(IDialog::kModeless));
    ASSERT_TRUE(d);
    d->Open();
    IControlView* tree = host::ui::FindWidget(d->GetDialogPanel(), kTree);
    const auto rows = Rows(tree);
    // More than one row shows that the tree did descend into the cycle. The upper limit is loose
    // on purpose of the check: the exact depth is not fixed here.
    EXPECT_GT(rows.size(), 1u);
    EXPECT_LE(rows.size(), 64u);
    d->Close();
}

TEST_F(TreeViewTest, APersonSetsARowsCheckBox)
{
    std::string shown;
    // The handler must be pushed before Open, because it acts while the modal dialog is running.
    // It captures by reference, so the locals it uses have to outlive that call.
    host::DialogDriver::Push([&](host::DialogView& v) {
        shown = v.Describe();
        // Rows are addressed by position, counted from 0. With the order 1, 3, 2, position 2 is
        // the row of node 2, so the log entry expected below is "row 2 box 2".
        EXPECT_TRUE(v.Row(kTree, 2).SetState(kRowBox, 2));
        EXPECT_EQ(v.Row(kTree, 2).State(kRowBox), 2);
        EXPECT_EQ(v.Row(kTree, 0).State(kRowBox), 0);
        EXPECT_EQ(v.Row(kTree, 2).Text(kRowName), PMString("field 2"));
        // Positions 0 to 2 exist. Position 3 is past the end and must report no widget instead of
        // failing.
        EXPECT_FALSE(v.Row(kTree, 3).Has(kRowBox));
        v.Press(host::kOKButtonWidgetID);
    });
    InterfacePtr<IDialog> d(Make(IDialog::kMovableModal));
    ASSERT_TRUE(d);
    d->Open();
    EXPECT_EQ(Count("row 2 box 2"), 1);
    // The boxes share one widget ID, so this shows that an observer hears only the box in its own
    // row.
    EXPECT_EQ(Count("row 1 box 2") + Count("row 3 box 2"), 0);
    EXPECT_NE(shown.find("0xE000510 tree 3 rows"), std::string::npos) << shown;
    EXPECT_NE(shown.find("row 2 0xE000511"), std::string::npos) << shown;

    // The terminal's person addresses the box as TREE/ROW/WIDGET.
    gLog.clear();
    std::string error;
    // The middle part of the address is again a position: row 1 holds node 3. "on" arrives as
    // state 2, which gives the entry "row 3 box 2".
    ASSERT_TRUE(host::Answers::LoadText(R"([{"dialog": 500, "set": {"0x0E000510/1/0x0E000513": "on"}}])", &error))
        << error;
    host::Answers::Install({});
    InterfacePtr<IDialog> again(Make(IDialog::kMovableModal));
    again->Open();
    // Zero means the loaded answer was used, so the address did match a widget.
    EXPECT_EQ(host::Answers::Unused(), 0);
    // Taken out again so that dialogs opened by later tests are not answered from here.
    host::Answers::Uninstall();
    EXPECT_EQ(Count("row 3 box 2"), 1);
}

}  // namespace
