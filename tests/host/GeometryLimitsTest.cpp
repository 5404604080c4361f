// The geometry the host allows, kept alike by its commands and by the reader of saved
// documents: a command beyond the limits fails with a global error that names the value and
// changes nothing; at the limits it succeeds, and the document saved, opened and saved again
// gives the same bytes.
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "DocTestSupport.h"

using namespace doctest;
using json = nlohmann::ordered_json;

namespace {

// Sends geometry commands at and beyond the accepted ranges to a fresh document with one frame on
// its first page. Run processes a command, keeps the error text in fError and resets the global
// error, so that a case can compare the text and the next one starts clean. The refusal test
// compares the document's JSON and undo count around each case, and the new-document test compares
// the number of open documents. The last test gathers the extreme values in one document and
// passes it through a file.
class GeometryLimitsTest : public DocTest {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests use the four
    // references without checking them again.
    void SetUp() override
    {
        DocTest::SetUp();
        doc = NewDocument();
        ASSERT_TRUE(doc.GetUID().IsValid());
        page = Pages(doc)[0];
        layer = PageLayer(page, DefaultLayer(doc));
        frame = NewFrame(page, DefaultLayer(doc), PMRect(10, 10, 100, 100));
        ASSERT_TRUE(frame.GetUID().IsValid());
    }
    // Runs the command; its result, the global error's text afterwards kept in fError.
    ErrorCode Run(ICommand* made)
    {
        // The pointer takes over the reference passed in, which is why RunWith gives up its own
        // with forget().
        InterfacePtr<ICommand> cmd(made);
        if (!cmd) return kFailure;
        const ErrorCode err = CmdUtils::ProcessCommand(cmd);
        // The text is fetched while the error is still set. Without the reset after it, the
        // failure would stay pending and could make the next command fail for the wrong reason.
        fError = ErrorUtils::PMGetErrorString(err).GetUTF8String();
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return err;
    }
    // Data cannot be deduced from Data::Values, so callers name it. In return they can pass a
    // braced list for the values, as in {3, 2e7} for three columns and their gutter.
    template <class Data>
    ErrorCode RunWith(ClassID cls, const typename Data::Values& v, const UIDList& items = UIDList())
    {
        InterfacePtr<ICommand> cmd = Make<Data>(cls, v, items);
        return Run(cmd.forget());
    }
    ErrorCode NewItem(std::vector<PMPoint> points, PageItemShape shape)
    {
        NewPageItemCmdValues v;
        v.parent = layer;
        v.points = std::move(points);
        v.shape = shape;
        return RunWith<INewPageItemCmdData>(host::kNewPageItemCmdBoss, v);
    }
    ErrorCode StrokeWeight(PMReal weight)
    {
        Utils<IGraphicAttributeUtils> attributes;
        return Run(attributes->CreateStrokeWeightCommand(UIDList(frame), weight));
    }
    // Saved, opened and saved again: the same bytes.
    void ExpectRoundTrip(const char* what)
    {
        // The fatal assertions below leave only this helper, not the test that called it, so
        // nothing that depends on the round trip should follow the call.
        const std::string dir = TempFolder("limits");
        std::string error;
        ASSERT_TRUE(host::SaveDocument(doc.GetDataBase(), dir + "/one.json", &error)) << what << ": " << error;
        IDataBase* reopened = host::Documents::Open(dir + "/one.json", &error);
        ASSERT_NE(reopened, nullptr) << what << ": " << error;
        // The second save is made in memory: the reopened document's JSON is compared with the
        // text of the first file, so a value that changes on reading shows up as a difference.
        EXPECT_EQ(host::DocumentToJSON(reopened), ReadFile(dir + "/one.json")) << what;
    }
    UIDRef doc, page, layer, frame;
    // Filled by Run, or by the case itself where it calls an interface or utility instead of
    // processing a command.
    std::string fError;
};

TEST_F(GeometryLimitsTest, CommandsBeyondTheLimitsFailNamingTheValueAndChangeNothing)
{
    const UIDList pages(page);
    struct Case {
        const char* name;
        // Called from the loop, so a command is made only after that case's snapshot of the
        // document has been taken.
        std::function<ErrorCode()> run;
        const char* named;  // in the global error's text
    };
    const std::vector<Case> cases = {
        {"frame far below the pasteboard", [&] { return NewItem({{0, 0}, {100, 2e7}}, kRectangleFrameShape); },
         "\"points\" is beyond the pasteboard the host allows (2e+07)"},
        {"path at 1e300", [&] { return NewItem({{0, 1e300}, {100, 0}}, kPathShape); }, "(1e+300)"},
        {"path through a point that is no number", [&] { return NewItem({{0, NAN}, {100, 0}}, kPathShape); },
         "\"points\" is not a finite number"},
        {"stroke weight 1e200", [&] { return StrokeWeight(1e200); }, "\"stroke weight\" is out of range (1e+200)"},
        {"stroke weight just beyond", [&] { return StrokeWeight(1000.5); }, "(1000.5)"},
        {"negative stroke weight", [&] { return StrokeWeight(-1); }, "(-1)"},
        {"item bounds beyond the pasteboard",
         [&] {
             SetBoundsCmdValues v;
             v.bounds = {PMRect(0, 0, 100, 3e7)};
             return RunWith<ISetBoundsCmdData>(host::kSetBoundsCmdBoss, v, UIDList(frame));
         },
         "\"bounds\" is beyond the pasteboard the host allows (3e+07)"},
        {"page set-up 2,000,000 pt wide",
         [&] {
             PageSetupCmdValues v;
             v.document = doc;
             // Page sizes have a tighter limit than coordinates: 1e6 is accepted as a page width
             // in the last test and 2e6 is refused here, while points are accepted out to 1e7.
             v.pageWidth = 2e6;
             return RunWith<IPageSetupCmdData>(host::kPageSetupCmdBoss, v);
         },
         "\"page width\" is out of range (2e+06)"},
        {"a spread of 5,000,000 pt pages",
         [&] {
             AppendSpreadCmdValues v;
             v.document = doc;
             v.pageBounds = {PMRect(0, 0, 5e6, 5e6)};
             InterfacePtr<ICommand> cmd = Make<IAppendSpreadCmdData>(host::kAppendSpreadCmdBoss, v);
             return Run(cmd.forget());
         },
         "(5e+06)"},
        {"margin beyond the pasteboard",
         [&] {
             MarginsCmdValues v;
             v.left = 5e7;
             return RunWith<IMarginsCmdData>(host::kSetMarginsCmdBoss, v, pages);
         },
         "\"margins\" is beyond the pasteboard the host allows (5e+07)"},
        {"margins whose columns fall beyond the pasteboard",
         [&] {
             MarginsCmdValues v;
             // Each margin alone is within 1e7, but negative margins widen the space between them:
             // 9.9e6 + 9.9e6 plus the page width is more than 1.98e7. The derived column positions
             // are what go too far, so the error names them and not the margins.
             v.right = -9.9e6;
             v.left = -9.9e6;
             return RunWith<IMarginsCmdData>(host::kSetMarginsCmdBoss, v, pages);
         },
         "\"column positions\""},
        {"page gutter beyond the pasteboard",
         [&] { return RunWith<IPageColumnsCmdData>(host::kSetPageColumnsCmdBoss, {3, 2e7}, pages); },
         "\"gutter\" is beyond the pasteboard the host allows (2e+07)"},
        {"column position at 1e300",
         [&] {
             ColumnPositionsCmdValues v;
             v.positions = {0, 1e300};
             return RunWith<IColumnPositionsCmdData>(host::kSetColumnPositionsCmdBoss, v, pages);
         },
         "\"column positions\" is beyond the pasteboard the host allows (1e+300)"},
        {"document gutter",
         [&] {
             DocColumnsCmdValues v;
             v.document = doc;
             v.count = 2;
             v.gutter = 1e8;
             return RunWith<IDocColumnsCmdData>(host::kSetDocColumnsCmdBoss, v);
         },
         "(1e+08)"},
        {"page resized to 5,000,000 pt",
         [&] {
             const ErrorCode err = Get<IGeometry>(page)->SetPathBoundingBox(PMRect(0, 0, 5e6, 5e6));
             // This call does not go through Run, so the case has to read the global error and
             // reset it in the same order.
             fError = ErrorUtils::PMGetErrorString(ErrorUtils::PMGetGlobalErrorCode()).GetUTF8String();
             ErrorUtils::PMSetGlobalErrorCode(kSuccess);
             return err;
         },
         "\"width\" is out of range (5e+06)"},
        {"line through the path utility at 2e7",
         [&] {
             Utils<IPathUtils> paths;
             const UIDRef line = paths->CreateLineSpline({{0, 0}, {2e7, 0}}, layer, 2, kTrue, PMMatrix());
             fError = ErrorUtils::PMGetErrorString(ErrorUtils::PMGetGlobalErrorCode()).GetUTF8String();
             ErrorUtils::PMSetGlobalErrorCode(kSuccess);
             // The utility returns a reference and no error code, so an invalid UID is turned into
             // kFailure for the common check in the loop.
             return line.GetUID().IsValid() ? ErrorCode(kSuccess) : ErrorCode(kFailure);
         },
         "(2e+07)"},
    };
    for (const Case& c : cases) {
        // Taken anew for each case because all cases share one document. If one of them does
        // change it, the later ones are still judged against their own starting point.
        const std::string before = host::DocumentToJSON(doc.GetDataBase());
        const int32 steps = host::UndoCount(doc.GetDataBase());
        // Run also returns kFailure when no command could be made, and then leaves fError alone.
        // Emptied here, it fails the text check instead of matching words left by an earlier case.
        fError.clear();
        EXPECT_EQ(c.run(), kFailure) << c.name;
        EXPECT_NE(fError.find(c.named), std::string::npos) << c.name << ": " << fError;
        EXPECT_EQ(host::DocumentToJSON(doc.GetDataBase()), before) << c.name;
        // Catches a refused command that restores the content but still leaves a step to undo.
        EXPECT_EQ(host::UndoCount(doc.GetDataBase()), steps) << c.name;
    }
    // A plain failure afterwards is not told in the words of the last one.
    ErrorUtils::PMSetGlobalErrorCode(kFailure);
    EXPECT_EQ(ErrorUtils::PMGetErrorString(kFailure).GetUTF8String(), "Failure");
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

TEST_F(GeometryLimitsTest, NewDocumentBeyondTheLimitsIsNotMade)
{
    // The fixture's own document is already counted, so the checks below are for an unchanged
    // number, not for zero.
    const size_t open = host::Documents::All().size();
    NewDocCmdValues big, columns;
    big.pageWidth = 5e6;
    big.pageHeight = 5e6;
    columns.columns = 5000;  // found by fuzzing: saved, and refused by the reader
    for (const auto& [v, named] : {std::pair{big, "\"page width\" is out of range (5e+06)"},
                                   std::pair{columns, "\"columns\" is out of range (5000)"}}) {
        InterfacePtr<ICommand> cmd = Make<INewDocCmdData>(host::kNewDocCmdBoss, v);
        EXPECT_EQ(Run(cmd.forget()), kFailure);
        EXPECT_NE(fError.find(named), std::string::npos) << fError;
        EXPECT_EQ(host::Documents::All().size(), open);
    }
    // Fewer than one column is one column.
    columns.columns = 0;
    InterfacePtr<ICommand> cmd = Make<INewDocCmdData>(host::kNewDocCmdBoss, columns);
    EXPECT_EQ(Run(cmd.forget()), kSuccess) << fError;
}

TEST_F(GeometryLimitsTest, AtTheLimitsCommandsSucceedAndTheDocumentOpensAgain)
{
    // The limit itself is allowed on the negative side too: the frame's corner lies exactly at
    // -1e7 and its other corner 5 points further in.
    EXPECT_EQ(NewItem({{-1e7, -1e7}, {-1e7 + 5, -1e7 + 5}}, kRectangleFrameShape), kSuccess) << fError;
    EXPECT_EQ(NewItem({{0, 1e7}, {100, 1e7}}, kPathShape), kSuccess) << fError;
    // The highest weight accepted; the refusal test uses 1000.5, just above it.
    EXPECT_EQ(StrokeWeight(1000), kSuccess) << fError;
    EXPECT_EQ(Get<IGeometry>(page)->SetPathBoundingBox(PMRect(0, 0, 1e6, 1e6)), kSuccess);
    ColumnPositionsCmdValues positions;
    positions.positions = {0, 1e7};
    EXPECT_EQ(RunWith<IColumnPositionsCmdData>(host::kSetColumnPositionsCmdBoss, positions, UIDList(page)), kSuccess);
    ExpectRoundTrip("at the limits");
}

}  // namespace
