// Line items through the path utility and their strokes (type, weight, colour, line ends), the
// geometry facade's bounds, and how both are saved, opened and drawn.
#include <cmath>

#include <nlohmann/json.hpp>

#include "DocTestSupport.h"

using namespace doctest;

namespace {

// The rectangle under a matrix without rotation.
PMRect Map(const PMMatrix& m, const PMRect& r)
{
    // Two opposite corners are enough, because without rotation the sides stay parallel to the
    // axes.
    const PMPoint a = m.Apply(r.LeftTop()), b = m.Apply(r.RightBottom());
    return {a.X(), a.Y(), b.X(), b.Y()};
}

// Gives the tests a document with a second spread of two pages and works on that spread's
// right-hand page. Its offset of 612 makes page and spread coordinates differ, so a mix-up of the
// two shows in the numbers.
class LineItemsTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = NewDocument();
        ASSERT_EQ(AppendSpread(doc, 2), kSuccess);
        page = Pages(doc)[2];  // the second page of the second spread: at x 612 in its spread
        // New lines are made as children of this layer, not of the page; the utility refuses a
        // page as parent.
        spreadLayer = PageLayer(page, DefaultLayer(doc));
    }
    // A line between two points given in spread coordinates.
    UIDRef Line(PMPoint from, PMPoint to, const PMMatrix& transform = {})
    {
        Utils<IPathUtils> paths;
        return paths->CreateLineSpline({from, to}, spreadLayer, 2, kTrue, transform);
    }
    // Processes and releases a command the utility made.
    static ErrorCode Run(ICommand* made)
    {
        // The pointer takes over the reference the utility handed out and gives it up on return. A
        // null command counts as a failure, so callers need not tell a command that was never made
        // from one that was refused.
        InterfacePtr<ICommand> cmd(made);
        return cmd ? Process(cmd) : ErrorCode(kFailure);
    }
    UIDRef doc, page, spreadLayer;
};

TEST_F(LineItemsTest, PathUtilityMakesAnOpenPathInTheParentsCoordinates)
{
    const UIDRef line = Line({612 + 10, 100}, {612 + 210, 100});
    ASSERT_TRUE(line.GetUID().IsValid());
    EXPECT_EQ(Get<IPageItem>(line)->GetKind(), kPathItem);
    EXPECT_EQ(Get<IHierarchy>(line)->GetParentUID(), spreadLayer.GetUID());
    InterfacePtr<ITransform> t = Get<ITransform>(line);
    std::vector<PMPoint> inSpread;
    // Path points are kept in the item's own coordinates, so they are mapped to the spread before
    // they are compared with what was passed in.
    for (const PMPoint& p : Get<IPageItem>(line)->GetPathPoints())
        inSpread.push_back(t->GetInnerToSpreadMatrix().Apply(p));
    EXPECT_EQ(inSpread, (std::vector<PMPoint>{{622, 100}, {822, 100}}));
    EXPECT_EQ(Get<IGraphicAttributes>(line)->GetStrokeSwatchUID(), Swatch(doc, "Black").GetUID());
    EXPECT_EQ(host::UndoName(doc.GetDataBase()).GetUTF8String(), "New Page Item");

    // The transform applies to the points first.
    const UIDRef moved = Line({0, 0}, {0, 50}, PMMatrix::Translation(700, 10));
    // The points (0,0) and (0,50) shifted by (700,10) give a box from (700,10) to (700,60). An
    // upright line has a box of no width, which must survive the mapping.
    PMRect b = Get<IGeometry>(moved)->GetPathBoundingBox();
    EXPECT_EQ(Map(Get<ITransform>(moved)->GetInnerToSpreadMatrix(), b), PMRect(700, 10, 700, 60));

    // Nothing is made without a container or with points that are not finite.
    Utils<IPathUtils> paths;
    // The three refusals are a single point, a parent that is a page, and a coordinate that is not
    // a number.
    EXPECT_FALSE(paths->CreateLineSpline({{0, 0}}, spreadLayer, 2, kTrue, {}).GetUID().IsValid());
    EXPECT_FALSE(paths->CreateLineSpline({{0, 0}, {1, 1}}, page, 2, kTrue, {}).GetUID().IsValid());
    EXPECT_FALSE(paths->CreateLineSpline({{0, 0}, {NAN, 1}}, spreadLayer, 2, kTrue, {}).GetUID().IsValid());
    // The two children are the lines made above, so the refused calls left nothing behind.
    EXPECT_EQ(Get<IHierarchy>(spreadLayer)->GetChildCount(), 2);
}

TEST_F(LineItemsTest, StrokeCommandsIncludingLineEndsAreUndoable)
{
    const UIDRef line = Line({620, 50}, {900, 50});
    Utils<IGraphicAttributeUtils> attributes;
    Utils<ISwatchUtils> swatchUtils;
    const UIDList items(line);
    const UID black = swatchUtils->GetDefaultSwatchUID(doc.GetDataBase());
    EXPECT_EQ(black, Swatch(doc, "Black").GetUID());
    const UID paper = Swatch(doc, "Paper").GetUID();
    ASSERT_EQ(Run(attributes->CreateStrokeTypeCommand(items, ClassID(0xB004))), kSuccess);
    ASSERT_EQ(Run(attributes->CreateStrokeWeightCommand(items, 4)), kSuccess);
    ASSERT_EQ(Run(attributes->CreateStrokeCommand(items, paper)), kSuccess);
    ASSERT_EQ(Run(attributes->CreateFillCommand(items, paper)), kSuccess);
    ASSERT_EQ(Run(attributes->CreateLineEndCommand(items, kRoundLineEnd)), kSuccess);
    // Fetched once and read again after the undo and the redo, so it has to show the line's
    // present values and not those at the time it was asked for.
    InterfacePtr<IGraphicAttributes> a = Get<IGraphicAttributes>(line);
    EXPECT_EQ(a->GetStrokeType(), ClassID(0xB004));
    EXPECT_EQ(a->GetStrokeWeight(), 4.0);
    EXPECT_EQ(a->GetStrokeSwatchUID(), paper);
    EXPECT_EQ(a->GetFillSwatchUID(), paper);
    EXPECT_EQ(a->GetLineEnd(), kRoundLineEnd);
    EXPECT_EQ(host::UndoName(doc.GetDataBase()).GetUTF8String(), "Set Line End");
    // Undoes the line end alone, as the five commands are separate steps. Butt is what the line
    // had before.
    ASSERT_TRUE(host::Undo(doc.GetDataBase()));
    EXPECT_EQ(a->GetLineEnd(), kButtLineEnd);
    ASSERT_TRUE(host::Redo(doc.GetDataBase()));
    EXPECT_EQ(a->GetLineEnd(), kRoundLineEnd);

    // Values the host does not know change nothing.
    for (int32 bad : {-1, 3, 0x7FFFFFFF}) {
        // Round and projecting ends are saved as 1 and 2, so -1 and 3 lie just outside the known
        // values.
        EXPECT_EQ(Run(attributes->CreateLineEndCommand(items, bad)), kFailure) << bad;
        EXPECT_EQ(a->GetLineEnd(), kRoundLineEnd);
    }
    EXPECT_EQ(Run(attributes->CreateStrokeTypeCommand(items, ClassID(0x12345))), kFailure);
    // With no items the utility makes no command at all, so there is nothing to process or
    // release.
    EXPECT_EQ(attributes->CreateLineEndCommand(UIDList(doc.GetDataBase()), 1), nullptr) << "an empty list";
}

TEST_F(LineItemsTest, LinesAreSavedOpenedAndDrawnWithTheirStrokes)
{
    struct Case {
        ClassID type;
        int32 lineEnd;
        const char* drawn;  // what the proof's line carries
    };
    // The first text closes the element right after the width, which shows that a line with butt
    // ends carries neither a dash pattern nor a cap. The dash lengths belong to the weight of 2
    // set below.
    const Case cases[] = {
        {ClassID(0x5A29), kButtLineEnd, "stroke-width=\"2\"/>"},
        {ClassID(0x5A37), kRoundLineEnd, "stroke-dasharray=\"8 8\" stroke-linecap=\"round\"/>"},
        {ClassID(0x5A38), kProjectingLineEnd, "stroke-dasharray=\"6 2\" stroke-linecap=\"square\"/>"},
    };
    Utils<IGraphicAttributeUtils> attributes;
    const UID paper = Swatch(doc, "Paper").GetUID();
    // The lines lie at y 40, 80 and 120, made in the order of the cases, and that is the order
    // they are looked up in the saved file.
    PMReal y = 40;
    for (const Case& c : cases) {
        const UIDList items(Line({620, y}, {900, y}));
        y += 40;
        ASSERT_EQ(Run(attributes->CreateStrokeTypeCommand(items, c.type)), kSuccess);
        ASSERT_EQ(Run(attributes->CreateStrokeWeightCommand(items, 2)), kSuccess);
        ASSERT_EQ(Run(attributes->CreateStrokeCommand(items, paper)), kSuccess);
        ASSERT_EQ(Run(attributes->CreateLineEndCommand(items, c.lineEnd)), kSuccess);
    }
    const std::string dir = TempFolder("lines");
    std::string error;
    ASSERT_TRUE(host::SaveDocument(doc.GetDataBase(), dir + "/a.json", &error)) << error;
    const nlohmann::json j = nlohmann::json::parse(ReadFile(dir + "/a.json"));
    // Index 1 is the second spread, where the fixture's layer lies.
    const nlohmann::json& items = j["spreads"][1]["items"];
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].contains("lineEnd")) << "butt ends are not written";
    EXPECT_EQ(items[1]["lineEnd"], 1);
    EXPECT_EQ(items[2]["lineEnd"], 2);
    EXPECT_EQ(items[1]["strokeType"], "0x5A37");

    IDataBase* opened = host::Documents::Open(dir + "/a.json", &error);
    ASSERT_NE(opened, nullptr) << error;
    ASSERT_TRUE(host::SaveDocument(opened, dir + "/b.json", &error)) << error;
    // Saving the opened document must give the same text to the byte, so nothing is lost or
    // reordered on the way in. The proofs below are drawn from the opened copy and so depend on
    // this too.
    EXPECT_EQ(ReadFile(dir + "/a.json"), ReadFile(dir + "/b.json"));

    std::vector<std::string> proofs;
    ASSERT_TRUE(host::WriteSpreadProofs(opened, dir, "a", &proofs, &error)) << error;
    // There is one proof for each of the two spreads, and the lines are in the second.
    ASSERT_EQ(proofs.size(), 2u);
    const std::string svg = ReadFile(proofs[1]);
    for (const Case& c : cases) EXPECT_NE(svg.find(c.drawn), std::string::npos) << c.drawn << "\n" << svg;
    EXPECT_NE(svg.find("stroke=\"#ffffff\""), std::string::npos) << "the stroke colour";

    // A saved line end the host does not know is refused when opened.
    std::string text = ReadFile(dir + "/a.json");
    // The 12 characters replaced are exactly the searched text, and only the projecting line
    // carries a 2. If the file's spacing changed, find would give npos and replace would throw.
    text.replace(text.find("\"lineEnd\": 2"), 12, "\"lineEnd\": 7");
    WriteFile(dir + "/c.json", text);
    EXPECT_EQ(host::Documents::Open(dir + "/c.json", &error), nullptr);
    EXPECT_NE(error.find("lineEnd"), std::string::npos) << error;
}

TEST_F(LineItemsTest, GeometryFacadeBoundsAreTheSpreadsAndGiveTheLinesAlongAnItem)
{
    const UIDRef frame = NewFrame(page, DefaultLayer(doc), PMRect(10, 20, 110, 70));
    Utils<IGeometryFacade> facade;
    ASSERT_TRUE(facade);
    const PMMatrix identity;
    // The frame was placed in page coordinates; 612 is added because the facade answers in those
    // of the spread.
    const PMRect inSpread(612 + 10, 20, 612 + 110, 70);
    EXPECT_EQ(facade->GetItemBounds(frame, identity), inSpread);

    // A line through two corners lies along the frame's top edge.
    const UIDRef top = Line(inSpread.LeftTop(), PMPoint(inSpread.Right(), inSpread.Top()));
    // A level line has bounds of no height: top and bottom are both 20.
    EXPECT_EQ(facade->GetItemBounds(top, identity), PMRect(622, 20, 722, 20));

    PMRect wider = inSpread;
    wider.Right(wider.Right() + 30);
    wider.Left(wider.Left() - 5);
    ASSERT_EQ(facade->SetItemBounds(frame, identity, wider), kSuccess);
    EXPECT_EQ(facade->GetItemBounds(frame, identity), wider);
    // The widened bounds run from 617 to 752 in the spread, which is 5 to 140 on the page. Both
    // sides are compared on the pasteboard, so the check does not lean on the facade's own answer.
    EXPECT_EQ(Map(Get<ITransform>(frame)->GetInnerToPasteboardMatrix(), Get<IGeometry>(frame)->GetPathBoundingBox()),
              Map(Get<ITransform>(page)->GetInnerToPasteboardMatrix(), PMRect(5, 20, 140, 70)));
    EXPECT_EQ(host::UndoName(doc.GetDataBase()).GetUTF8String(), "Resize");
    ASSERT_TRUE(host::Undo(doc.GetDataBase()));
    EXPECT_EQ(facade->GetItemBounds(frame, identity), inSpread);

    // A transform maps the bounds on from the spread, and back when they are written.
    const PMMatrix toPage = PMMatrix::Translation(-612, 0);
    // Moving by -612 takes 622 to 10, which gives back the page rectangle the frame was made with.
    EXPECT_EQ(facade->GetItemBounds(frame, toPage), PMRect(10, 20, 110, 70));
    ASSERT_EQ(facade->SetItemBounds(frame, toPage, PMRect(0, 0, 50, 50)), kSuccess);
    // Written as 0 to 50 through the same transform, the bounds are mapped back by its inverse, to
    // 612 to 662 in the spread.
    EXPECT_EQ(facade->GetItemBounds(frame, identity), PMRect(612, 0, 662, 50));

    // A scale of 0 has no inverse, so the bounds could not be mapped back to the spread.
    EXPECT_EQ(facade->SetItemBounds(frame, PMMatrix::Scale(0, 1), PMRect(0, 0, 5, 5)), kFailure);
    EXPECT_EQ(facade->SetItemBounds(frame, identity, PMRect(0, 0, INFINITY, 5)), kFailure);
    EXPECT_EQ(facade->SetItemBounds(page, identity, PMRect(0, 0, 5, 5)), kFailure) << "a page is no page item";
    EXPECT_EQ(facade->GetItemBounds(page, identity), PMRect());
    // The refused calls left the frame where the last successful one put it.
    EXPECT_EQ(facade->GetItemBounds(frame, identity), PMRect(612, 0, 662, 50));
}

}  // namespace
