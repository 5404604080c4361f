// The host's document commands. Each checks everything before it changes anything, so a
// command that fails leaves the document as it was.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "host/app/Alerts.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocModel.h"
#include "host/document/GeometryLimits.h"
#include "host/document/StrokeTypes.h"
#include "host/document/TaggedText.h"
#include "host/document/DocUtils.h"
#include "host/document/Documents.h"
#include "host/document/SpreadFlow.h"
#include "host/files/FileUtils.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host::doc {

DocState* NewDocumentState(const PMString& name);  // DocumentList.cpp
URI FileToURI(const IDFile& file);                   // DocUtilities.cpp
bool URIToFile(const URI& uri, IDFile* file);

namespace {

// A plain function around std::isfinite, which is overloaded and could not be passed by name to
// std::all_of as NewSwatchCmd does with this one.
bool Finite(PMReal v) { return std::isfinite(v); }
// Pasteboard points are checked once in the item's own coordinates; here only that they are
// numbers at all.
std::string NotFinitePoints(const std::vector<PMPoint>& points)
{
    // The first point with a NaN or infinite coordinate ends the search, and that point alone is
    // handed to PointsProblem for the text.
    for (const PMPoint& p : points)
        if (!Finite(p.X()) || !Finite(p.Y())) return PointsProblem("points", {p});
    return {};
}
bool Contains(const std::vector<UID>& v, UID u) { return std::find(v.begin(), v.end(), u) != v.end(); }
PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// The first problem of a list of checks; empty when there is none.
std::string FirstProblem(std::initializer_list<std::string> problems)
{
    // The arguments are all worked out before this loop starts, so a failed check does not stop
    // the later ones from being computed. Their order decides only which problem is told first.
    for (const std::string& p : problems)
        if (!p.empty()) return p;
    return {};
}

// The generic data of a command (UIDRef, string, bool) under an interface ID.
template <class I>
typename I::Values DataOf(const IPMUnknown* cmd, PMIID iid = I::kDefaultIID)
{
    // A boss without the interface yields value-initialised data instead of a failure. The
    // commands therefore check what they read, for example that a document UID equals the root.
    InterfacePtr<I> d(cmd, iid);
    return d ? d->Get() : typename I::Values{};
}

// Base of the document commands: the document is found from the item list or the data;
// the changes of DoChange form one undo step named after the command.
class DocCommand : public Command {
public:
    using Command::Command;

protected:
    // Asked for when Do opens the undo step, before DoChange has checked the data, so an
    // implementation must cope with data that is out of range.
    virtual const char* Name() const = 0;
    // The database of the document the command changes; the item list's by default.
    virtual IDataBase* TargetDataBase() { return GetItemList()->GetDataBase(); }
    // Makes the change and answers kSuccess or an error. It may fail after it has begun to edit,
    // since Do then abandons the step, but edits made outside the step's recording would not be
    // covered by that.
    virtual ErrorCode DoChange(DocState& st) = 0;

    // Fails the command for geometry beyond the host's limits (an empty problem: none, and
    // kSuccess); the global error names the value.
    ErrorCode Refuse(const std::string& problem)
    {
        // The text is only kept here; Do publishes it once the step has been closed. Answering
        // kSuccess for an empty problem lets callers write the check and the early return in one
        // if statement.
        if (problem.empty()) return kSuccess;
        fProblem = problem;
        return kFailure;
    }

    // Opens a step, runs DoChange and closes the step again. On failure the step is abandoned
    // first and then ended, so Begin and End stay paired on both paths. Being final, it leaves
    // subclasses only DoChange to fill in.
    void Do() final
    {
        // Without a document state there is no step to open, so the command fails here before
        // DoChange is reached.
        DocState* st = StateOf(TargetDataBase());
        if (!st) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        // The same command object may be run again; a text left from an earlier run would
        // otherwise be reported for a failure that has another reason.
        fProblem.clear();
        st->BeginCommandStep(GetName());
        ErrorCode err = DoChange(*st);
        if (err != kSuccess) st->AbandonCommandStep();
        st->EndCommandStep();
        // Three sources of the error, in this order: the limit text kept by Refuse, then a global
        // error that DoChange set itself, such as the refusal text of SetDocNameCmd, and last the
        // bare code that DoChange answered.
        if (err != kSuccess && !fProblem.empty())
            SetLimitError(fProblem);
        else if (err != kSuccess && ErrorUtils::PMGetGlobalErrorCode() == kSuccess)  // a reason of its own stays
            ErrorUtils::PMSetGlobalErrorCode(err);
    }
    PMString* CreateName() override { return new PMString(Name(), PMString::kDontTranslateDuringCall); }

    // Builds a new vector at each call, with the order and any duplicates of the item list kept.
    // Loops over it are not disturbed when the command later replaces its item list.
    std::vector<UID> Items() const
    {
        std::vector<UID> out;
        const UIDList* list = GetItemList();
        for (int32 i = 0; i < list->Length(); ++i) out.push_back(list->At(i));
        return out;
    }
    // The result takes the place of the input in the item list, where the caller finds it after
    // the run. Call it last in DoChange, since Items() answers the results from then on.
    void SetResult(IDataBase* db, const std::vector<UID>& uids)
    {
        UIDList out(db);
        for (UID u : uids) out.Append(u);
        SetItemList(out);
    }

private:
    // Problem text of the current run, written by Refuse and read by Do; empty when the failure
    // has no limit behind it.
    std::string fProblem;
};

// ---- documents ----

class NewDocCmd : public Command {
public:
    using Command::Command;

protected:
    // Derives from Command directly, because no document exists yet in which an undo step could be
    // opened. Errors are therefore set as the global error here and not through Refuse.
    void Do() override
    {
        NewDocCmdValues v = DataOf<INewDocCmdData>(this);
        const Margins margins{v.marginLeft, v.marginTop, v.marginRight, v.marginBottom};
        const std::string problem =
            FirstProblem({PageSizeProblem("page width", v.pageWidth), PageSizeProblem("page height", v.pageHeight),
                          // Fewer than one column is one column, as ever; more than the host
                          // keeps are refused.
                          ColumnCountProblem("columns", std::max(v.columns, int32(1))),
                          GutterProblem("gutter", v.gutter), MarginsProblem("margins", margins),
                          ColumnPositionsProblem("column positions",
                                                 EvenColumns(v.pageWidth, margins, v.columns, v.gutter))});
        if (!problem.empty()) {
            SetLimitError(problem);
            return;
        }
        // Counts for the life of the process and goes up only after the checks have passed, so a
        // refused command uses up no number. The first document made is Untitled-1.
        static int32 gCount = 0;
        PMString name = Text("Untitled-");
        name.AppendNumber(++gCount);
        DocState* st = NewDocumentState(name);
        BuildNewDocument(*st, v, name);
        // Recording is switched on only when the document is complete, so building it comes before
        // anything that is recorded.
        st->SetRecording(true);
        SetItemList(UIDList(UIDRef(st->DataBase(), st->Root())));
    }
    PMString* CreateName() override { return new PMString("New Document", PMString::kDontTranslateDuringCall); }
};

class SetDocNameCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Set Document Name"; }
    ErrorCode DoChange(DocState& st) override
    {
        // The item list must hold exactly the document's root: an empty list, a second item or
        // another object fails.
        if (Items() != std::vector<UID>{st.Root()}) return kFailure;
        PMString name;
        if (InterfacePtr<IStringData> d(this, IID_ISTRINGDATA_NAME); d) name = d->Get();
        name.SetTranslatable(kFalse);
        std::string refused;
        // An installed check may veto the name. Its reason is set as the global error before the
        // return, and Do leaves an error that is already set alone, so the caller reads this text
        // and not the plain failure. With no check installed, the name is taken as it is.
        if (Documents::NameCheck check = Documents::GetNameCheck(); check && !check(name.GetUTF8String(), &refused)) {
            const PMString text(refused.c_str(), PMString::kDontTranslateDuringCall);
            ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
            return kFailure;
        }
        st.EditDoc()->name = name;
        return kSuccess;
    }
};

// Stores one value under a data ID on the document or on pages. A value already kept under that ID
// is replaced, and other IDs stay.
class SetPlugInDataCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Set Plug-in Data"; }
    ErrorCode DoChange(DocState& st) override
    {
        PlugInDataCmdValues v = DataOf<IPlugInDataCmdData>(this);
        std::vector<UID> items = Items();
        if (items.empty()) return kFailure;
        for (UID u : items) {
            // The object is made only to learn whether it offers the interface named in the data;
            // the pointer is not used for the write. Besides the root, only pages are accepted,
            // because the second loop knows just these two kinds of record.
            InterfacePtr<IPMUnknown> object(st.DataBase()->Instantiate(u, v.interfaceID));
            if (!object || (u != st.Root() && !st.pages.Get(u))) return kFailure;
        }
        // A separate loop, so one bad item in the list is found before the first value has been
        // written.
        for (UID u : items) {
            PlugInDataMap& m = u == st.Root() ? st.EditDoc()->plugInData : st.Edit(st.pages, u)->plugInData;
            m[v.dataID] = v.value;
        }
        return kSuccess;
    }
};

// Checks that its item list is the document's root and changes nothing, so it succeeds as an empty
// step.
class DocumentSetupCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Document Setup"; }
    ErrorCode DoChange(DocState& st) override { return Items() == std::vector<UID>{st.Root()} ? kSuccess : kFailure; }
};

class PageSetupCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Page Setup"; }
    // The document comes from the command's data and not from its item list, which this command
    // does not read. DoChange then checks that the reference is really to the document's root.
    IDataBase* TargetDataBase() override { return DataOf<IPageSetupCmdData>(this).document.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        PageSetupCmdValues v = DataOf<IPageSetupCmdData>(this);
        // A spread may be set up for 1 to 10 pages; 0 and 11 both fail without a limit text.
        if (v.document.GetUID() != st.Root() || v.pagesPerSpread < 1 || v.pagesPerSpread > 10) return kFailure;
        if (ErrorCode e = Refuse(FirstProblem(
                {PageSizeProblem("page width", v.pageWidth), PageSizeProblem("page height", v.pageHeight)})))
            return e;
        // The same set-up again changes nothing (an importer asks for it once a page).
        const DocumentData* now = st.Doc();
        // Returning before EditDoc means that a repeated set-up does not touch the document
        // record. The flags arrive as numbers, so they are brought to bool before they are
        // compared.
        if (now->pageWidth == v.pageWidth && now->pageHeight == v.pageHeight && now->wide == (v.wide != 0) &&
            now->startsLeft == (v.startsLeft != 0) && now->pagesPerSpread == v.pagesPerSpread)
            return kSuccess;
        // Only the document's own record is written. Pages that exist keep the width and height in
        // their own records; the new values serve commands that read them later, such as
        // AppendSpreadCmd and InsertPagesCmd.
        DocumentData* d = st.EditDoc();
        d->pageWidth = v.pageWidth;
        d->pageHeight = v.pageHeight;
        d->wide = v.wide != 0;
        d->startsLeft = v.startsLeft != 0;
        d->pagesPerSpread = v.pagesPerSpread;
        return kSuccess;
    }
};

class SetUnitsCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Set Units"; }
    IDataBase* TargetDataBase() override { return DataOf<IUnitsCmdData>(this).document.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        UnitsCmdValues v = DataOf<IUnitsCmdData>(this);
        // Both units must be valid, so one bad unit leaves the other unchanged too.
        if (v.document.GetUID() != st.Root() || !v.horizontal.IsValid() || !v.vertical.IsValid()) return kFailure;
        DocumentData* d = st.EditDoc();
        d->horizontalUnits = v.horizontal;
        d->verticalUnits = v.vertical;
        return kSuccess;
    }
};

class SetDocColumnsCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Set Columns"; }
    IDataBase* TargetDataBase() override { return DataOf<IDocColumnsCmdData>(this).document.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        DocColumnsCmdValues v = DataOf<IDocColumnsCmdData>(this);
        // Accepts 1 to 1000 columns. Unlike NewDocCmd, which checks a count below one as one
        // column, this command refuses it.
        if (v.document.GetUID() != st.Root() || v.count < 1 || v.count > 1000) return kFailure;
        if (ErrorCode e = Refuse(FirstProblem(
                {GutterProblem("gutter", v.gutter),
                 ColumnPositionsProblem("column positions", EvenColumns(st.Doc()->pageWidth, st.Doc()->margins, v.count,
                                                                        v.gutter))})))
            return e;
        // Changes the document's count and gutter only. Pages hold columns of their own, which
        // SetPageColumnsCmd changes.
        DocumentData* d = st.EditDoc();
        d->columns = v.count;
        d->gutter = v.gutter;
        return kSuccess;
    }
};

// Base of the commands on pages of the item list.
class PageCommand : public DocCommand {
    using DocCommand::DocCommand;

protected:
    // True for an empty item list as well, so a command that needs at least one page must test for
    // that itself. SetMarginsCmd instead uses the empty list to mean the document.
    bool AllPages(const DocState& st) const
    {
        for (UID u : Items())
            if (!st.pages.Get(u)) return false;
        return true;
    }
};

// With pages in the item list it sets their margins; with an empty list it sets the document's
// margins and leaves the pages alone.
class SetMarginsCmd : public PageCommand {
    using PageCommand::PageCommand;
    const char* Name() const override { return "Set Margins"; }
    ErrorCode DoChange(DocState& st) override
    {
        MarginsCmdValues v = DataOf<IMarginsCmdData>(this);
        if (!AllPages(st)) return kFailure;
        Margins m{v.left, v.top, v.right, v.bottom};
        if (ErrorCode e = Refuse(MarginsProblem("margins", m))) return e;
        // Pages may differ in width, columns and gutter, so margins that suit one can leave no
        // valid columns on another. Each page is tried before the first is edited.
        for (UID u : Items()) {
            const PageData* p = st.pages.Get(u);
            if (ErrorCode e = Refuse(ColumnPositionsProblem("column positions",
                                                            EvenColumns(p->width, m, p->columns, p->gutter))))
                return e;
        }
        if (Items().empty()) st.EditDoc()->margins = m;
        for (UID u : Items()) {
            PageData* p = st.Edit(st.pages, u);
            p->margins = m;
            // The positions depend on the margins and must follow them. They are spread evenly
            // again, so positions set one by one with SetColumnPositionsCmd are lost here.
            p->columnPositions = EvenColumns(p->width, m, p->columns, p->gutter);
        }
        return kSuccess;
    }
};

class SetPageColumnsCmd : public PageCommand {
    using PageCommand::PageCommand;
    const char* Name() const override { return "Set Page Columns"; }
    ErrorCode DoChange(DocState& st) override
    {
        PageColumnsCmdValues v = DataOf<IPageColumnsCmdData>(this);
        if (Items().empty() || !AllPages(st) || v.count < 1 || v.count > 1000) return kFailure;
        if (ErrorCode e = Refuse(GutterProblem("gutter", v.gutter))) return e;
        // The new columns are tried against each page's own width and margins first; the loop
        // after it repeats the calculation and stores the result.
        for (UID u : Items()) {
            const PageData* p = st.pages.Get(u);
            if (ErrorCode e = Refuse(ColumnPositionsProblem("column positions",
                                                            EvenColumns(p->width, p->margins, v.count, v.gutter))))
                return e;
        }
        for (UID u : Items()) {
            PageData* p = st.Edit(st.pages, u);
            p->columns = v.count;
            p->gutter = v.gutter;
            // Count, gutter and positions are written together, so that they keep describing the
            // same columns.
            p->columnPositions = EvenColumns(p->width, p->margins, v.count, v.gutter);
        }
        return kSuccess;
    }
};

class SetColumnPositionsCmd : public PageCommand {
    using PageCommand::PageCommand;
    const char* Name() const override { return "Set Column Positions"; }
    ErrorCode DoChange(DocState& st) override
    {
        ColumnPositionsCmdValues v = DataOf<IColumnPositionsCmdData>(this);
        // Two positions make a column, so an odd number is refused, and the limit of 2000
        // positions equals the 1000 columns that SetPageColumnsCmd allows.
        if (Items().empty() || !AllPages(st) || v.positions.empty() || v.positions.size() % 2 != 0 ||
            v.positions.size() > 2000)
            return kFailure;
        if (ErrorCode e = Refuse(ColumnPositionsProblem("column positions", v.positions))) return e;
        for (UID u : Items()) {
            PageData* p = st.Edit(st.pages, u);
            p->columnPositions = v.positions;
            // The count is derived from the positions to keep the two in step: 6 positions give 3
            // columns. The page's gutter is left as it was.
            p->columns = int32(v.positions.size() / 2);
        }
        return kSuccess;
    }
};

// ---- spreads and pages ----

// The master of the command's master data: kInvalidUID for none; false when the data names
// something that is not a master spread of the document.
bool MasterOf(const DocState& st, const IPMUnknown* cmd, UID* master)
{
    // Reads the reference under its own interface ID, so it can stand on the same boss as the
    // command's main data.
    UIDRef ref = DataOf<IUIDData>(cmd, IID_IMASTERCMDDATA);
    *master = kInvalidUID;
    // An invalid UID is a proper answer, no master, and its database is not looked at. A valid UID
    // must belong to this document and be in its list of masters.
    if (!ref.GetUID().IsValid()) return true;
    if (ref.GetDataBase() != st.DataBase() || !Contains(st.Doc()->masters, ref.GetUID())) return false;
    *master = ref.GetUID();
    return true;
}

// Adds one spread with new pages at the end of the document's spreads and answers the spread as
// its result.
class AppendSpreadCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Append Spread"; }
    IDataBase* TargetDataBase() override { return DataOf<IAppendSpreadCmdData>(this).document.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        AppendSpreadCmdValues v = DataOf<IAppendSpreadCmdData>(this);
        UID master;
        // The larger of the two numbers wins. With pageCount 4 and 2 bounds, four pages are made,
        // the first two in the given sizes and the others in the common size. With pageCount 1 and
        // 3 bounds, three are made.
        int32 count = std::max(v.pageCount, int32(v.pageBounds.size()));
        if (v.document.GetUID() != st.Root() || !MasterOf(st, this, &master) || count < 1 || count > 1000) return kFailure;
        // Bounds are checked for their rectangle and for the page size that follows from it; only
        // their width and height are used further down.
        for (const PMRect& r : v.pageBounds)
            if (ErrorCode e = Refuse(FirstProblem({RectProblem("page bounds", r), PageSizeProblem("page width", r.Width()),
                                                   PageSizeProblem("page height", r.Height())})))
                return e;
        PMReal w = st.Doc()->pageWidth, h = st.Doc()->pageHeight;
        // The neighbour of an appended spread is the document's last page. If the document has no
        // page, the set-up size stays; sizes given by bounds go before either.
        if (v.sizeChoice == kPMPageSizeNeighbor) {
            const std::vector<UID>& pages = DocumentPageList(st);
            if (const PageData* last = pages.empty() ? nullptr : st.pages.Get(pages.back())) {
                w = last->width;
                h = last->height;
            }
        }
        UID spread = NewSpread(st, false, {}, v.startsLeft != 0);
        for (int32 k = 0; k < count; ++k) {
            bool given = k < int32(v.pageBounds.size());
            UID page = NewPage(st, spread, given ? v.pageBounds[size_t(k)].Width() : w,
                               given ? v.pageBounds[size_t(k)].Height() : h, master);
            // The caller of NewPage puts the page into a spread's list. It is done here one by
            // one, so the pages stand in the order in which they were made.
            st.Edit(st.spreads, spread)->pages.push_back(page);
        }
        SetResult(st.DataBase(), {spread});
        return kSuccess;
    }
};

class DeleteSpreadsCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Delete Spreads"; }
    ErrorCode DoChange(DocState& st) override
    {
        std::vector<UID> items = Items();
        // The set answers membership below and also shows duplicates: a UID named twice makes it
        // smaller than the list, and the command fails.
        std::set<UID> gone(items.begin(), items.end());
        const std::vector<UID>& spreads = st.Doc()->spreads;
        if (items.empty() || gone.size() != items.size()) return kFailure;
        for (UID u : items)
            if (!Contains(spreads, u)) return kFailure;
        if (gone.size() >= spreads.size()) return kFailure;  // the last spread stays
        std::vector<UID> kept;
        for (UID s : spreads)
            if (!gone.count(s)) kept.push_back(s);
        // The kept spreads are gathered first because spreads refers to the very list that is
        // replaced here. The command takes the spreads off the document's list and does not remove
        // their records itself.
        st.EditDoc()->spreads = kept;
        return kSuccess;
    }
};

// Inserts pages at an index of a spread and lets the pages from there on flow through the
// following spreads, whose number stays as it was when handed to the flow.
class InsertPagesCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Insert Pages"; }
    IDataBase* TargetDataBase() override { return DataOf<IInsertPagesCmdData>(this).spread.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        InsertPagesCmdValues v = DataOf<IInsertPagesCmdData>(this);
        UID spread = v.spread.GetUID(), master;
        const SpreadData* s = st.spreads.Get(spread);
        // The index may equal the number of pages, which inserts after the last one. Only a spread
        // in the document's own list is accepted, so a master spread fails.
        if (!s || !Contains(st.Doc()->spreads, spread) || !MasterOf(st, this, &master) || v.count < 1 ||
            v.index < 0 || v.index > int32(s->pages.size()))
            return kFailure;
        // Added in 64 bits, so a very large count cannot wrap round to a small total and slip
        // under the limit.
        const int64 total = int64(DocumentPageList(st).size()) + v.count;
        if (total > kDocumentPageLimit) {
            std::string text = "The pages cannot be inserted: the document would hold " + std::to_string(total) +
                               " pages, and a document holds at most " + std::to_string(kDocumentPageLimit) + ".";
            // This refusal is shown to the user as an alert, while the command itself answers the
            // plain failure.
            CAlert::ErrorAlert(PMString(text.c_str(), PMString::kDontTranslateDuringCall));
            return kFailure;
        }
        PMReal w = st.Doc()->pageWidth, h = st.Doc()->pageHeight;
        if (v.sizeChoice == kPMPageSizeNeighbor && !s->pages.empty()) {
            // The neighbour is the page before the insertion point, or the first page when
            // inserting at the front: index 2 takes the size of page 1, index 0 that of page 0,
            // counted from 0.
            const PageData* n = st.pages.Get(s->pages[size_t(v.index > 0 ? v.index - 1 : 0)]);
            w = n->width;
            h = n->height;
        }
        std::vector<UID> made;
        for (int32 k = 0; k < v.count; ++k) made.push_back(NewPage(st, spread, w, h, master));
        // A page that could not be made ends the command here, before the flow; Do then abandons
        // the step together with the pages already made.
        if (!std::all_of(made.begin(), made.end(), [](UID u) { return u.IsValid(); })) return kFailure;
        // The pages from this spread on, the new ones among them, flow into the spreads.
        const std::vector<UID>& spreads = st.Doc()->spreads;
        const size_t at = size_t(std::find(spreads.begin(), spreads.end(), spread) - spreads.begin());
        std::vector<UID> pages = st.spreads.Get(spread)->pages;
        // The new pages go in at the index, and the pages of the later spreads follow. With
        // spreads (1, 2) and (3, 4) and one page X inserted at index 1 of the first, the list
        // becomes 1, X, 2, 3, 4, and it is flowed into those two spreads.
        pages.insert(pages.begin() + v.index, made.begin(), made.end());
        for (size_t i = at + 1; i < spreads.size(); ++i)
            if (const SpreadData* next = st.spreads.Get(spreads[i]))
                pages.insert(pages.end(), next->pages.begin(), next->pages.end());
        // The count runs from the changed spread to the last one. Earlier spreads are not part of
        // the flow and keep their pages.
        if (!FlowPagesIntoSpreads(st, at, spreads.size() - at, pages)) return kFailure;
        SetResult(st.DataBase(), made);
        return kSuccess;
    }
};

// Gathers the pages of a run of neighbouring spreads and distributes them over those same spreads
// again.
class SpreadRangeCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Spread Range"; }
    IDataBase* TargetDataBase() override { return DataOf<ISpreadRangeCmdData>(this).first.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        SpreadRangeCmdValues v = DataOf<ISpreadRangeCmdData>(this);
        const std::vector<UID>& spreads = st.Doc()->spreads;
        auto a = std::find(spreads.begin(), spreads.end(), v.first.GetUID());
        auto b = std::find(spreads.begin(), spreads.end(), v.last.GetUID());
        // The target document comes from the first reference, so only the last one's database is
        // compared. Both spreads must be in the list, and the first may not come after the last;
        // the same spread for both is a range of one.
        if (v.last.GetDataBase() != st.DataBase() || a == spreads.end() || b == spreads.end() || a > b) return kFailure;
        // The range's pages flow into its spreads (pages appended as spreads of their own
        // join the pages before them).
        std::vector<UID> pages;
        for (auto it = a; it <= b; ++it)
            if (const SpreadData* s = st.spreads.Get(*it)) pages.insert(pages.end(), s->pages.begin(), s->pages.end());
        // Position and length of the range: from the spread at index 1 to the one at index 3 gives
        // first 1 and count 3.
        const size_t first = size_t(a - spreads.begin()), count = size_t(b - a) + 1;
        return FlowPagesIntoSpreads(st, first, count, pages) ? kSuccess : kFailure;
    }
};

// Copies a master item onto the pages of one document spread that use that master, and records on
// each page which copy stands for which master item.
class OverrideMasterItemCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Override Master Item"; }
    // The spread's reference decides the document; the master item's reference must then name the
    // same database.
    IDataBase* TargetDataBase() override { return DataOf<IUIDData>(this, IID_IUIDDATA).GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        UIDRef itemRef = DataOf<IUIDData>(this, IID_IMASTERITEMDATA);
        UID item = itemRef.GetUID(), spread = DataOf<IUIDData>(this, IID_IUIDDATA).GetUID();
        const ItemData* i = st.items.Get(item);
        UID masterSpread = SpreadOf(st, item);
        const SpreadLayerData* masterLayer = i ? st.spreadLayers.Get(i->parent) : nullptr;
        const SpreadData* ms = st.spreads.Get(masterSpread);
        const SpreadData* s = st.spreads.Get(spread);
        // The item must lie directly on a spread layer of a master spread, so a member of a group
        // there is refused. The target must be an ordinary spread of the document.
        if (itemRef.GetDataBase() != st.DataBase() || !masterLayer || !ms || !ms->master || !s ||
            !Contains(st.Doc()->spreads, spread))
            return kFailure;
        // The item's parent is a spread layer, as just checked, so toParent alone brings its
        // bounds into the spread's coordinates.
        PMRect inSpread = i->toParent.Apply(i->bounds);
        UID masterPage = PageUnder(st, masterSpread, inSpread);
        int32 masterIndex = 0;  // the master page the item lies on (the first when none)
        for (size_t k = 0; k < ms->pages.size(); ++k)
            if (ms->pages[k] == masterPage) masterIndex = int32(k);
        // Left edge of the master page under the item, from which the shift to the target page is
        // measured; 0 when the item lies on no page.
        PMReal masterX = masterPage.IsValid() ? PageBoundsInSpread(st, masterPage).Left() : 0;
        UID targetLayer;
        // Pairs the two spreads by document layer, so the copy goes on the spread layer that
        // belongs to the same layer as the master item's.
        for (UID sl : s->layers)
            if (st.spreadLayers.Get(sl)->layer == masterLayer->layer) targetLayer = sl;
        std::vector<UID> copies;
        for (UID page : s->pages) {
            const PageData* p = st.pages.Get(page);
            // A page takes part only if it uses this master spread and corresponds to the master
            // page the item lies on. An item of a right-hand master page is thus not copied to the
            // left-hand pages.
            if (p->master != masterSpread || MasterPageIndexOf(st, page) != masterIndex) continue;
            // A page that already overrides this item is passed over, so running the command twice
            // makes no second copy.
            if (std::any_of(p->overrides.begin(), p->overrides.end(), [&](auto& o) { return o.first == item; }))
                continue;
            // The copy keeps its distance from the page's left edge. With the master page at 612
            // and the target page at 0 the shift is -612, and an item at 700 lands at 88. Nothing
            // is shifted vertically.
            PMMatrix m = i->toParent.Then(PMMatrix::Translation(PageBoundsInSpread(st, page).Left() - masterX, 0));
            if (ErrorCode e = Refuse(MatrixProblem("transform", m))) return e;
            UID copy = CopyItem(st, item, targetLayer, m);
            // The link is kept on both sides: the copy names its master item, and the page lists
            // the pair. The page's entry is what the test above looks for, so the two must be
            // written together.
            st.Edit(st.items, copy)->masterItem = item;
            st.Edit(st.pages, page)->overrides.push_back({item, copy});
            copies.push_back(copy);
        }
        // The list may be empty when no page matched or all were overridden before; that still
        // counts as success.
        SetResult(st.DataBase(), copies);
        return kSuccess;
    }
};

// ---- layers ----

class NewLayerCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "New Layer"; }
    IDataBase* TargetDataBase() override { return DataOf<INewLayerCmdData>(this).document.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        NewLayerCmdValues v = DataOf<INewLayerCmdData>(this);
        // The document reference is the one thing checked here; the name is handed on as given,
        // marked as text not to be translated.
        if (v.document.GetUID() != st.Root()) return kFailure;
        PMString name = v.name;
        name.SetTranslatable(kFalse);
        UID layer = NewLayer(st, LayerData{name, v.visible != 0, v.locked != 0, v.printable != 0});
        SetResult(st.DataBase(), {layer});
        return kSuccess;
    }
};

class LayerCommand : public DocCommand {
    using DocCommand::DocCommand;

protected:
    // Applies the command's setting to one layer. It is called only after the whole item list has
    // been checked, so it has no way to fail.
    virtual void Change(LayerData& layer) = 0;
    ErrorCode DoChange(DocState& st) override
    {
        if (Items().empty()) return kFailure;
        // Every item must be in the document's list of layers. A single wrong one fails the
        // command before Change is called for the first.
        for (UID u : Items())
            if (!Contains(st.Doc()->layers, u)) return kFailure;
        for (UID u : Items()) Change(*st.Edit(st.layers, u));
        return kSuccess;
    }
    // Shared by the lock and show commands. A command without the data interface reads as kFalse,
    // which means unlocked or hidden.
    bool16 Flag() const
    {
        InterfacePtr<IBoolData> d(this, IID_IBOOLDATA_LAYER);
        return d ? d->Get() : kFalse;
    }
};

class LockLayerCmd : public LayerCommand {
    using LayerCommand::LayerCommand;
    const char* Name() const override { return "Lock Layer"; }
    void Change(LayerData& l) override { l.locked = Flag() != 0; }
};

class ShowLayerCmd : public LayerCommand {
    using LayerCommand::LayerCommand;
    const char* Name() const override { return "Show Layer"; }
    void Change(LayerData& l) override { l.visible = Flag() != 0; }
};

class RenameLayerCmd : public LayerCommand {
    using LayerCommand::LayerCommand;
    const char* Name() const override { return "Rename Layer"; }
    void Change(LayerData& l) override
    {
        InterfacePtr<IStringData> d(this, IID_ISTRINGDATA_NAME);
        // Without the string data the layer gets an empty name; the command does not fail.
        l.name = d ? d->Get() : PMString();
        l.name.SetTranslatable(kFalse);
    }
};

// ---- page items ----

// The parent's list of children (a spread layer's items or an item's children).
const std::vector<UID>* ChildList(const DocState& st, UID parent)
{
    // Looks among spread layers first and then among items. Null means that the UID is neither, so
    // callers that follow the pointer at once must have checked the parent before, as GroupCmd
    // does with IsContainer.
    if (const SpreadLayerData* l = st.spreadLayers.Get(parent)) return &l->items;
    if (const ItemData* i = st.items.Get(parent)) return &i->children;
    return nullptr;
}

std::vector<UID>* EditChildList(DocState& st, UID parent)
{
    // The editable twin of ChildList. It counts on Edit answering null for a UID its table does
    // not hold, which is how the search moves on from layers to items.
    if (SpreadLayerData* l = st.Edit(st.spreadLayers, parent)) return &l->items;
    if (ItemData* i = st.Edit(st.items, parent)) return &i->children;
    return nullptr;
}

bool IsContainer(const DocState& st, UID parent)
{
    // Only spread layers and groups may take new items. A frame is not a container in this sense,
    // although its placed content is among its children.
    const ItemData* i = st.items.Get(parent);
    return st.spreadLayers.Get(parent) || (i && i->kind == kGroupItem);
}

class GroupCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Group"; }
    IDataBase* TargetDataBase() override
    {
        // Items may come from the group data or, when that is empty, from the item list. DoChange
        // makes the same choice, and the two must agree or the wrong document would be opened.
        GroupCmdValues v = DataOf<IGroupCmdData>(this);
        return v.items.IsEmpty() ? GetItemList()->GetDataBase() : v.items.GetDataBase();
    }
    // Two items or more of one parent, or of the spread layers of one spread: the group goes on the
    // layer of the frontmost item (the last item of the topmost of those layers) and takes its
    // place there; its members keep their stacking order (lower layers first).
    ErrorCode DoChange(DocState& st) override
    {
        GroupCmdValues v = DataOf<IGroupCmdData>(this);
        UIDList list = v.items.IsEmpty() ? *GetItemList() : v.items;
        std::set<UID> members, parents;
        for (int32 k = 0; k < list.Length(); ++k) {
            const ItemData* i = st.items.Get(list.At(k));
            // A UID named twice fails through the insert, which reports that it was already there.
            // Items without a container as parent, such as unplaced ones or the content of a
            // frame, cannot be grouped.
            if (!i || !members.insert(list.At(k)).second || !IsContainer(st, i->parent)) return kFailure;
            parents.insert(i->parent);
        }
        if (members.size() < 2) return kFailure;
        // The parents in stacking order: one container, or spread layers of one spread.
        std::vector<UID> stack;
        if (parents.size() == 1) {
            stack.push_back(*parents.begin());
        } else {
            // Several parents are allowed only if they are layers of one spread. If the set's
            // first parent is a group there is no spread, and the command fails.
            const SpreadLayerData* first = st.spreadLayers.Get(*parents.begin());
            const SpreadData* spread = first ? st.spreads.Get(first->spread) : nullptr;
            if (!spread) return kFailure;
            // Walking the spread's own layers gives the parents in stacking order, which the order
            // of UIDs in the set does not. A parent not met on the way leaves the stack shorter
            // than the set.
            for (UID sl : spread->layers)
                if (parents.count(sl)) stack.push_back(sl);
            if (stack.size() != parents.size()) return kFailure;  // a group or another spread
        }
        // The topmost of the layers takes the group. It holds at least one member, because the
        // parents were collected from the members.
        const UID parent = stack.back();
        std::vector<UID> ordered;
        PMRect bounds;
        for (UID container : stack)
            for (UID u : *ChildList(st, container))
                if (members.count(u)) {
                    // Bounds are joined in the parent's coordinates, through each item's
                    // transform. The first rectangle is taken as it is, since joining it with the
                    // empty start value would draw in the origin. Items at (10, 10, 20, 20) and
                    // (15, 5, 40, 30), as left, top, right, bottom, give (10, 5, 40, 30).
                    const ItemData* i = st.items.Get(u);
                    PMRect r = i->toParent.Apply(i->bounds);
                    bounds = ordered.empty() ? r
                                             : PMRect(std::min(bounds.Left(), r.Left()), std::min(bounds.Top(), r.Top()),
                                                      std::max(bounds.Right(), r.Right()),
                                                      std::max(bounds.Bottom(), r.Bottom()));
                    ordered.push_back(u);
                }
        if (ErrorCode e = Refuse(RectProblem("group bounds", bounds))) return e;
        // Members on the lower layers leave their lists here; the top layer's list is rebuilt
        // further down, where the group has to be put in.
        for (UID container : stack) {
            if (container == parent) continue;
            std::vector<UID> rest;
            for (UID u : *ChildList(st, container))
                if (!members.count(u)) rest.push_back(u);
            *EditChildList(st, container) = rest;
        }
        // A copy, because the parent's list is replaced at the end from what is read here.
        std::vector<UID> siblings = *ChildList(st, parent);
        ItemData g;
        g.kind = kGroupItem;
        // The group's bounds are in the parent's coordinates and its transform is left at its
        // default, so the members' transforms are not rewritten when they move into it.
        g.bounds = bounds;
        g.children = ordered;
        UID group = NewItem(st, kGroupItemBoss, std::move(g));
        st.Edit(st.items, group)->parent = parent;
        for (UID u : ordered) st.Edit(st.items, u)->parent = group;
        std::vector<UID> next;
        for (UID u : siblings) {
            if (!members.count(u)) next.push_back(u);
            // The group goes where the frontmost member stood. From the siblings a, b, c, d with a
            // and c as members the new list is b, group, d. The last ordered item is sure to be
            // met here, as it comes from this parent's list.
            if (u == ordered.back()) next.push_back(group);
        }
        *EditChildList(st, parent) = next;
        SetResult(st.DataBase(), {group});
        return kSuccess;
    }
};

// Answers the first swatch in the document's order with that name, or kInvalidUID, which a caller
// may store as no swatch.
UID SwatchNamed(const DocState& st, const char* name)
{
    for (UID s : st.Doc()->swatches)
        if (st.swatches.Get(s)->name == Text(name)) return s;
    return kInvalidUID;
}

// Makes a path, a graphic frame or a text frame from points given in pasteboard coordinates.
class NewPageItemCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "New Page Item"; }
    IDataBase* TargetDataBase() override { return DataOf<INewPageItemCmdData>(this).parent.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        NewPageItemCmdValues v = DataOf<INewPageItemCmdData>(this);
        UID parent = v.parent.GetUID();
        // One item class is accepted, with 2 to 10000 points. Two points are enough because a
        // frame needs only the corners from which its bounds are taken.
        if (!IsContainer(st, parent) || v.itemClass != kSplineItemBoss || v.points.size() < 2 || v.points.size() > 10000)
            return kFailure;
        // Points arrive in pasteboard coordinates but are stored in those of the parent, so the
        // parent's transform is undone.
        PMMatrix toInner = InnerToPasteboard(st, parent).Inverse();
        ItemData item;
        // Tested before the transform, so that the message is about the value as given. The limits
        // are tested after it, on the coordinates that are stored.
        if (ErrorCode e = Refuse(NotFinitePoints(v.points))) return e;
        for (const PMPoint& p : v.points) item.points.push_back(toInner.Apply(p));
        if (ErrorCode e = Refuse(PointsProblem("points", item.points))) return e;
        // Starts from the first point and not from an empty rectangle, which would pull in the
        // origin. Points (10, 40) and (30, 20) give left 10, top 20, right 30, bottom 40.
        PMRect b(item.points[0].X(), item.points[0].Y(), item.points[0].X(), item.points[0].Y());
        for (const PMPoint& p : item.points)
            b = PMRect(std::min(b.Left(), p.X()), std::min(b.Top(), p.Y()), std::max(b.Right(), p.X()),
                       std::max(b.Bottom(), p.Y()));
        item.bounds = b;
        item.parent = parent;
        // A path keeps its points and gets the black stroke, or no swatch if the document has none
        // of that name. The frames drop their points, and the bounds alone describe them.
        if (v.shape == kPathShape) {
            item.kind = kPathItem;
            item.closed = v.closed != 0;
            item.stroke = SwatchNamed(st, "Black");
        } else {
            item.points.clear();
            item.kind = v.shape == kTextFrameShape ? kTextFrameItem : kFrameItem;
        }
        // A text frame starts with a story of its own. The story is made only now, after the last
        // check that can refuse the command.
        if (item.kind == kTextFrameItem) item.story = NewStory(st);
        UID uid = NewItem(st, kSplineItemBoss, std::move(item));
        // Story and frame refer to each other, and the frame's UID is known only once the item
        // exists. For the other kinds there is no story to find, and nothing is done.
        if (StoryData* s = st.Edit(st.stories, st.items.Get(uid)->story)) s->frames.push_back(uid);
        SetResult(st.DataBase(), {uid});
        return kSuccess;
    }
};

// ---- importing and placing files ----

// A new unplaced item from the file: a text frame with the text of a text file, else
// placed artwork of the file's size.
ErrorCode ImportItem(DocState& st, const URI& uri, UID* item, std::string* problem)
{
    // The new item has no parent yet; PutIntoFrame later turns it into the content of a frame. A
    // problem text is given only for artwork beyond the size limits; other failures leave it
    // empty, which is how the callers tell them apart.
    IDFile file;
    if (!URIToFile(uri, &file) || file.IsEmpty()) return kFailure;
    const std::string& path = file.GetPath();
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);  // one look at the file
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) return kFailure;
    ItemData i;
    if (IsTextFileName(path)) {
        std::u16string text;
        // The text is read before the story is made, so an unreadable file leaves no story behind.
        if (!ReadTextFile(path, &text)) return kFailure;
        i.kind = kTextFrameItem;
        i.bounds = PMRect(0, 0, kDefaultArtworkSize, kDefaultArtworkSize);
        i.story = NewStory(st);
        FillStoryFromText(st, i.story, text);
    } else {
        PMReal w = kDefaultArtworkSize, h = kDefaultArtworkSize;
        // Artwork whose size cannot be read is not refused: it gets the default square. Both sides
        // are set again, so a value written by the failed call cannot remain.
        if (!ReadArtworkSize(path, &w, &h)) w = h = kDefaultArtworkSize;
        i.kind = kContentItem;
        i.bounds = PMRect(0, 0, w, h);
        if (std::string p = RectProblem("artwork size", i.bounds); !p.empty()) {
            if (problem) *problem = p;
            return kFailure;
        }
        i.file = path;
    }
    // Kept aside because the item is moved into the document on the next line.
    UID story = i.story;
    *item = NewItem(st, i.kind == kContentItem ? kContentItemBoss : kSplineItemBoss, std::move(i));
    // Only a text file has a story; for artwork the UID is invalid, Edit finds nothing, and no
    // frame is listed.
    if (StoryData* s = st.Edit(st.stories, story)) s->frames.push_back(*item);
    return kSuccess;
}

// Takes the frame out of its story and clears its reference, so that neither points to the other.
// The frame must exist. The story itself stays, even if this was its last frame.
void DropFromStory(DocState& st, UID frame)
{
    const ItemData* f = st.items.Get(frame);
    if (!f->story.IsValid()) return;
    if (StoryData* s = st.Edit(st.stories, f->story))
        s->frames.erase(std::remove(s->frames.begin(), s->frames.end(), frame), s->frames.end());
    st.Edit(st.items, frame)->story = kInvalidUID;
}

bool HasContent(const DocState& st, UID frame)
{
    // A text frame counts as filled even when its story holds no text, so ReplaceContentCmd
    // accepts it.
    const ItemData* f = st.items.Get(frame);
    return f && (ContentOf(st, frame).IsValid() || f->kind == kTextFrameItem);
}

// The imported (unplaced) item becomes the frame's content: its artwork at the frame's top
// left, or its story.
ErrorCode PutIntoFrame(DocState& st, UID frame, UID imported)
{
    const ItemData* f = st.items.Get(frame);
    const ItemData* n = st.items.Get(imported);
    // The target must be a frame and the other item an unplaced piece of artwork or text. An item
    // that has a parent already is refused, since it would otherwise hang in two places.
    if (!f || (f->kind != kFrameItem && f->kind != kTextFrameItem) || !n || n->parent.IsValid() ||
        (n->kind != kContentItem && n->kind != kTextFrameItem) || imported == frame)
        return kFailure;
    // These are taken before the edits below, which change the frame's record and may remove the
    // imported item's.
    const PMRect frameBounds = f->bounds;
    const bool text = n->kind == kTextFrameItem;
    const UID story = n->story;
    // Whatever the frame held goes first, both artwork and story, so it never has the two kinds of
    // content at once.
    if (UID old = ContentOf(st, frame); old.IsValid()) DetachItem(st, old);
    DropFromStory(st, frame);
    if (text) {
        ItemData* e = st.Edit(st.items, frame);
        e->kind = kTextFrameItem;
        e->story = story;
        // The story now belongs to this frame alone: the temporary text frame from the import is
        // replaced in its list, and the item is then removed.
        if (StoryData* s = st.Edit(st.stories, story)) s->frames = {frame};
        st.Remove(st.items, imported);
    } else {
        st.Edit(st.items, frame)->kind = kFrameItem;
        // Imported artwork starts at (0, 0) in its own coordinates, so moving it by the frame's
        // left and top sets it in that corner. In a frame at (100, 50) its corner comes to (100,
        // 50), at its full size.
        st.Edit(st.items, imported)->toParent = PMMatrix::Translation(frameBounds.Left(), frameBounds.Top());
        AttachItem(st, imported, frame);
    }
    return kSuccess;
}

// Leaves the new item unplaced and answers it as the result, ready for PlaceIntoFrameCmd or
// ReplaceContentCmd.
class ImportFileCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Import File"; }
    IDataBase* TargetDataBase() override { return DataOf<IImportCmdData>(this).database; }
    ErrorCode DoChange(DocState& st) override
    {
        UID item;
        std::string problem;
        ErrorCode err = ImportItem(st, DataOf<IImportCmdData>(this).uri, &item, &problem);
        if (err == kSuccess) SetResult(st.DataBase(), {item});
        // A limit text goes through Refuse, so that Do can report it; otherwise the import's own
        // code is passed on.
        return problem.empty() ? err : Refuse(problem);
    }
};

// Makes a frame between two points and puts the file into it, as one step.
class PlaceFileCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Place File"; }
    IDataBase* TargetDataBase() override { return DataOf<IPlacePointsData>(this).parent.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        PlacePointsValues p = DataOf<IPlacePointsData>(this);
        ImportCmdValues v = DataOf<IImportCmdData>(this);
        UID parent = p.parent.GetUID();
        // The import data may leave its database empty, since the parent already decides the
        // document. One that is given must be the same.
        if (!IsContainer(st, parent) || (v.database && v.database != st.DataBase())) return kFailure;
        if (ErrorCode e = Refuse(NotFinitePoints({p.topLeft, p.bottomRight}))) return e;
        PMMatrix toInner = InnerToPasteboard(st, parent).Inverse();
        PMPoint a = toInner.Apply(p.topLeft), b = toInner.Apply(p.bottomRight);
        ItemData frame;
        frame.kind = kFrameItem;
        // The two points may be any opposite corners, and the parent's transform may turn them
        // round, so the sides are sorted: (90, 80) and (10, 20) give 10, 20, 90, 80.
        frame.bounds = PMRect(std::min(a.X(), b.X()), std::min(a.Y(), b.Y()), std::max(a.X(), b.X()),
                              std::max(a.Y(), b.Y()));
        if (ErrorCode e = Refuse(RectProblem("bounds", frame.bounds))) return e;
        UID imported;
        std::string problem;
        // The frame's bounds were checked before this, so a bad rectangle is refused without the
        // file being read.
        if (ImportItem(st, v.uri, &imported, &problem) != kSuccess) return problem.empty() ? kFailure : Refuse(problem);
        frame.parent = parent;
        UID uid = NewItem(st, kSplineItemBoss, std::move(frame));
        // The frame is new and the item has just come from ImportItem without a parent, so the
        // conditions of PutIntoFrame are met and its answer is not looked at.
        PutIntoFrame(st, uid, imported);
        SetResult(st.DataBase(), {uid});
        return kSuccess;
    }
};

class PlaceIntoFrameCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Place Into Frame"; }
    ErrorCode DoChange(DocState& st) override
    {
        UIDRef frame = DataOf<IUIDData>(this, IID_IPLACEINTOFRAMEDATA);
        std::vector<UID> items = Items();
        // Refuses a frame that already has placed artwork; ReplaceContentCmd is the command for
        // that. A text frame without artwork passes, and its story is then replaced. Exactly one
        // imported item is expected.
        if (frame.GetDataBase() != st.DataBase() || items.size() != 1 || ContentOf(st, frame.GetUID()).IsValid())
            return kFailure;
        return PutIntoFrame(st, frame.GetUID(), items[0]);
    }
};

class ReplaceContentCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Replace Content"; }
    ErrorCode DoChange(DocState& st) override
    {
        UIDRef frame = DataOf<IUIDData>(this, IID_IREPLACECONTENTDATA);
        std::vector<UID> items = Items();
        // The reverse condition of PlaceIntoFrameCmd: the frame must have something to replace,
        // whether artwork or a story.
        if (frame.GetDataBase() != st.DataBase() || items.size() != 1 || !HasContent(st, frame.GetUID()))
            return kFailure;
        return PutIntoFrame(st, frame.GetUID(), items[0]);
    }
};

class ImportFollowUpCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Finish Import"; }
    IDataBase* TargetDataBase() override { return DataOf<IUIDData>(this).GetDataBase(); }
    // Nothing is left to do at this point, so the step is empty. It still fails when its reference
    // leads to no document, because Do looks that up first.
    ErrorCode DoChange(DocState&) override { return kSuccess; }
};

// ---- text ----

class StoryCommand : public DocCommand {
    using DocCommand::DocCommand;

protected:
    // A story range clamped to the whole story (its final character included).
    static void Clamp(const StoryData& s, int32* start, int32* length)
    {
        // The start is settled first, as the room left for the length depends on it. In a text of
        // 10, start 8 and length 5 become 8 and 2; a start of 20 becomes 10 with length 0.
        int32 n = int32(s.text.size());
        *start = std::clamp(*start, int32(0), n);
        *length = std::clamp(*length, int32(0), n - *start);
    }
};

// Does inserting, replacing and deleting as one operation: take out a range, then put text in its
// place. The subclasses differ by name, and the class of the boss tells which parts apply.
class TextEditCmd : public StoryCommand {
    using StoryCommand::StoryCommand;
    IDataBase* TargetDataBase() override { return DataOf<ITextEditCmdData>(this).story.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        TextEditCmdValues v = DataOf<ITextEditCmdData>(this);
        UID uid = v.story.GetUID();
        const StoryData* s = st.stories.Get(uid);
        ClassID cls = ::GetClass(this);
        bool inserts = cls != kDeleteTextCmdBoss;
        // The final character may not be touched. In a text of 6, last is 5: inserting at 5 is
        // allowed, just before it, while deleting 3 from position 3 would reach 6 and is refused.
        // Positions are not clamped here, unlike in the style commands.
        int32 last = s ? int32(s->text.size()) - 1 : -1;  // the final character stays
        // An insertion ignores the length in its data, so a value left there cannot delete
        // anything.
        int32 length = cls == kInsertTextCmdBoss ? 0 : v.length;
        // The sum is made in 64 bits, so a large position and length cannot overflow and pass. The
        // missing text is tested before its count is read.
        if (!s || v.position < 0 || length < 0 || int64(v.position) + length > last || (inserts && !v.text) ||
            (inserts && v.text->CharCount() > (1 << 24)))
            return kFailure;
        std::u16string inserted = inserts ? v.text->GetUTF16() : std::u16string();
        StoryData* e = st.Edit(st.stories, uid);
        e->text.replace(size_t(v.position), size_t(length), inserted);
        // Runs are kept beside the text and must cover the same length, so they follow the
        // replacement in the same order: erase, then insert. The inserted length is that of the
        // UTF-16 string, the unit in which positions count, and not CharCount.
        EraseFromRuns(e->runs, v.position, length);
        InsertIntoRuns(e->runs, v.position, int32(inserted.size()));
        return kSuccess;
    }
};

// Adds only the name for undo. It must be registered under its own boss class, as the base reads
// the kind of edit from that class.
class InsertTextCmd : public TextEditCmd {
    using TextEditCmd::TextEditCmd;
    const char* Name() const override { return "Insert Text"; }
};
class ReplaceTextCmd : public TextEditCmd {
    using TextEditCmd::TextEditCmd;
    const char* Name() const override { return "Replace Text"; }
};
class DeleteTextCmd : public TextEditCmd {
    using TextEditCmd::TextEditCmd;
    const char* Name() const override { return "Delete Text"; }
};

class ApplyParaStyleCmd : public StoryCommand {
    using StoryCommand::StoryCommand;
    const char* Name() const override { return "Apply Paragraph Style"; }
    IDataBase* TargetDataBase() override { return DataOf<IApplyStyleCmdData>(this).story.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        ApplyStyleCmdValues v = DataOf<IApplyStyleCmdData>(this);
        const StoryData* s = st.stories.Get(v.story.GetUID());
        if (!s || !Contains(st.Doc()->paragraphStyles, v.style)) return kFailure;
        // A range beyond the text is cut to fit and not refused. The final character may be
        // included, as a style changes no text.
        Clamp(*s, &v.start, &v.length);
        ChangeRuns(st.Edit(st.stories, v.story.GetUID())->runs, v.start, v.length, [&v](StyleRun& r) {
            r.paragraphStyle = v.style;
            // Without this flag the attributes set directly on the text stay on top of the new
            // style.
            if (v.clearOverrides) r.attributes.clear();
        });
        return kSuccess;
    }
};

// The attribute values of a list.
bool ReadAttributes(const AttributeBossList& list, AttrMap* out)
{
    // Adds to the map, so two lists can be read into the same one; a class met again takes the
    // later value. On false the map may be partly filled, and the callers then give up without
    // using it.
    for (int32 k = 0; k < list.CountBosses(); ++k) {
        InterfacePtr<const IPMUnknown> boss(list.QueryBossN(k));
        InterfacePtr<ITextAttrValue> value(boss, IID_ITEXTATTRVALUE);
        if (!value) return false;
        (*out)[list.GetClassN(k)] = AttrValue{value->GetNumber(), value->GetText()};
    }
    return true;
}

class ApplyTextAttrCmd : public StoryCommand {
    using StoryCommand::StoryCommand;
    const char* Name() const override { return "Apply Text Attributes"; }
    IDataBase* TargetDataBase() override { return DataOf<ITextAttrCmdData>(this).story.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        TextAttrCmdValues v = DataOf<ITextAttrCmdData>(this);
        const StoryData* s = st.stories.Get(v.story.GetUID());
        AttrMap attrs;
        // A list without attributes is a failure, not an empty change, and so is a list with an
        // entry that has no value interface.
        if (!s || !ReadAttributes(v.attributes, &attrs) || attrs.empty()) return kFailure;
        Clamp(*s, &v.start, &v.length);
        ChangeRuns(st.Edit(st.stories, v.story.GetUID())->runs, v.start, v.length, [&attrs](StyleRun& r) {
            // Sets just the attributes of the list; others already on the run keep their values,
            // and the paragraph style is not touched.
            for (const auto& [cls, value] : attrs) r.attributes[cls] = value;
        });
        return kSuccess;
    }
};

class NewParaStyleCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "New Paragraph Style"; }
    IDataBase* TargetDataBase() override { return DataOf<INewParaStyleCmdData>(this).workspace.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        NewParaStyleCmdValues v = DataOf<INewParaStyleCmdData>(this);
        const DocumentData* d = st.Doc();
        StyleData style;
        style.name = v.name;
        style.name.SetTranslatable(kFalse);
        // A style without a valid parent is based on the document's first paragraph style, so that
        // list must not be empty.
        style.basedOn = v.basedOn.IsValid() ? v.basedOn : d->paragraphStyles.front();
        // Paragraph attributes are read first and text attributes after them into the same map, so
        // a class found in both keeps the value from the text list.
        if (v.workspace.GetUID() != d->workspace || v.name.IsEmpty() || !Contains(d->paragraphStyles, style.basedOn) ||
            !ReadAttributes(v.paragraphAttributes, &style.attributes) || !ReadAttributes(v.textAttributes, &style.attributes))
            return kFailure;
        // Names must be unique among the paragraph styles, compared after the name has been marked
        // as not to be translated.
        for (UID u : d->paragraphStyles)
            if (st.paragraphStyles.Get(u)->name == style.name) return kFailure;
        UID uid = st.Add(st.paragraphStyles, kParaStyleBoss, std::move(style));
        st.EditDoc()->paragraphStyles.push_back(uid);
        SetResult(st.DataBase(), {uid});
        return kSuccess;
    }
};

// Joins the story of the second frame to the end of the first one's, so that the text runs through
// both frames.
class TextLinkCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Link Text Frames"; }
    ErrorCode DoChange(DocState& st) override
    {
        std::vector<UID> items = Items();
        if (items.size() != 2 || items[0] == items[1]) return kFailure;
        const ItemData* a = st.items.Get(items[0]);
        const ItemData* b = st.items.Get(items[1]);
        // Frames that share a story are linked already, and joining a story to itself would double
        // its text.
        if (!a || !b || a->kind != kTextFrameItem || b->kind != kTextFrameItem || a->story == b->story) return kFailure;
        const StoryData* sa = st.stories.Get(a->story);
        const StoryData* sb = st.stories.Get(b->story);
        // The second frame must be the only one of its story; other frames there would be left
        // pointing to the story that is removed below.
        if (!sa || !sb || sb->frames != std::vector<UID>{items[1]}) return kFailure;
        // The first story's text and runs without its final character, then the second's.
        std::vector<StyleRun> runs = sa->runs, more = sb->runs;
        // The first story gives up its final character, so the joined text has one only, at the
        // end. Texts of 3 and 4 characters make 2 + 4 = 6, and the runs lose the same character to
        // stay equal in length.
        EraseFromRuns(runs, int32(sa->text.size()) - 1, 1);
        runs.insert(runs.end(), more.begin(), more.end());
        NormalizeRuns(runs);
        std::u16string text = sa->text.substr(0, sa->text.size() - 1) + sb->text;
        // Both UIDs are copied out now, since the second frame's record is changed before its old
        // story is removed.
        UID story = a->story, old = b->story;
        StoryData* e = st.Edit(st.stories, story);
        e->text = text;
        e->runs = runs;
        // The frame goes behind the last frame of the story, even if the first item of the list
        // was an earlier one in that chain.
        e->frames.push_back(items[1]);
        st.Edit(st.items, items[1])->story = story;
        st.Remove(st.stories, old);
        return kSuccess;
    }
};

// ---- attributes, styles, swatches, fitting ----

class GraphicAttrCmd : public DocCommand {
    using DocCommand::DocCommand;
    // The names stand in the order of the attribute numbers, so a new attribute needs its name at
    // the same place. The range is tested here as well, because the name is asked for before
    // DoChange checks the data.
    const char* Name() const override
    {
        static const char* names[] = {"Set Fill",        "Set Stroke",      "Set Stroke Weight",
                                      "Set Stroke Type", "Set Nonprinting", "Set Line End"};
        int32 a = DataOf<IGraphicAttrCmdData>(this).attribute;
        return a >= 0 && a <= kLineEndAttr ? names[a] : "Set Attribute";
    }
    ErrorCode DoChange(DocState& st) override
    {
        GraphicAttrCmdValues v = DataOf<IGraphicAttrCmdData>(this);
        // Swatches are checked only for fill and stroke. An invalid UID passes and is stored,
        // which leaves the item without one; a valid UID must be in the document's list.
        bool swatch = v.attribute == kFillAttr || v.attribute == kStrokeAttr;
        if (Items().empty() || v.attribute < kFillAttr || v.attribute > kLineEndAttr ||
            (v.attribute == kLineEndAttr && (v.lineEnd < kButtLineEnd || v.lineEnd > kProjectingLineEnd)) ||
            (swatch && v.swatch.IsValid() && !Contains(st.Doc()->swatches, v.swatch)) ||
            (v.attribute == kStrokeTypeAttr && !FindStrokeType(v.strokeType)))
            return kFailure;
        // The weight is looked at only when it is the attribute being set, as the data holds
        // fields for the other attributes too.
        if (v.attribute == kStrokeWeightAttr)
            if (ErrorCode e = Refuse(StrokeWeightProblem("stroke weight", v.weight))) return e;
        for (UID u : Items())
            if (!st.items.Get(u)) return kFailure;
        for (UID u : Items()) {
            ItemData* i = st.Edit(st.items, u);
            switch (v.attribute) {
            case kFillAttr: i->fill = v.swatch; break;
            case kStrokeAttr: i->stroke = v.swatch; break;
            case kStrokeWeightAttr: i->strokeWeight = v.weight; break;
            case kStrokeTypeAttr: i->strokeType = v.strokeType; break;
            case kNonprintingAttr: i->nonprinting = v.flag != 0; break;
            case kLineEndAttr: i->lineEnd = v.lineEnd; break;
            }
        }
        return kSuccess;
    }
};

class ApplyObjectStyleCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Apply Object Style"; }
    ErrorCode DoChange(DocState& st) override
    {
        UIDRef style = DataOf<IUIDData>(this);
        if (Items().empty() || style.GetDataBase() != st.DataBase() || !Contains(st.Doc()->objectStyles, style.GetUID()))
            return kFailure;
        for (UID u : Items())
            if (!st.items.Get(u)) return kFailure;
        // Stores only which style the item has; fill, stroke and the other attributes in the
        // item's record are not rewritten here.
        for (UID u : Items()) st.Edit(st.items, u)->objectStyle = style.GetUID();
        return kSuccess;
    }
};

class TextFrameOptionCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Text Frame Option"; }
    ErrorCode DoChange(DocState& st) override
    {
        if (Items().empty()) return kFailure;
        // All items must be text frames; one graphic frame among them fails the command before any
        // is changed.
        for (UID u : Items()) {
            const ItemData* i = st.items.Get(u);
            if (!i || i->kind != kTextFrameItem) return kFailure;
        }
        InterfacePtr<IBoolData> d(this, IID_IBOOLDATA_TEXTFRAMEOPTION);
        // Missing data reads as off, so a command without the interface clears the option.
        const bool on = d && d->Get();
        for (UID u : Items()) st.Edit(st.items, u)->textFrameOption = on;
        return kSuccess;
    }
};

class NewSwatchCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "New Swatch"; }
    IDataBase* TargetDataBase() override { return DataOf<INewSwatchCmdData>(this).workspace.GetDataBase(); }
    ErrorCode DoChange(DocState& st) override
    {
        NewSwatchCmdValues v = DataOf<INewSwatchCmdData>(this);
        // At most 16 components, each a finite number. An empty name is refused, as swatches are
        // told apart by name.
        if (v.workspace.GetUID() != st.Doc()->workspace || v.name.IsEmpty() || v.components.size() > 16 ||
            !std::all_of(v.components.begin(), v.components.end(), Finite))
            return kFailure;
        for (UID u : st.Doc()->swatches)
            if (st.swatches.Get(u)->name == v.name) return kFailure;
        PMString name = v.name;
        name.SetTranslatable(kFalse);
        UID uid = st.Add(st.swatches, kSwatchBoss, SwatchData{name, v.space, v.components});
        st.EditDoc()->swatches.push_back(uid);
        SetResult(st.DataBase(), {uid});
        return kSuccess;
    }
};

// Fits frames to their content or content to its frame. Frames without content are passed over,
// and the command succeeds even if none is left to fit.
class FitContentCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Fit Content"; }
    ErrorCode DoChange(DocState& st) override
    {
        FitOperation op = DataOf<IFitCmdData>(this).operation;
        for (UID u : Items())
            if (!st.items.Get(u)) return kFailure;
        // Every fit is worked out and checked before any changes.
        struct Fit {
            UID item;
            PMRect bounds;
            PMMatrix toParent;
            // Tells which of the two results counts: the bounds of a frame, or the transform of a
            // content item.
            bool isBounds;
        };
        std::vector<Fit> fits;
        for (UID frame : Items()) {
            UID content = ContentOf(st, frame);
            const ItemData* c = st.items.Get(content);
            if (!c) continue;
            PMRect f = st.items.Get(frame)->bounds, cb = c->bounds;
            // Here the frame gives way: it takes the rectangle that its content covers in the
            // frame's coordinates, and the content keeps its transform.
            if (op == kFitFrameToContent) {
                fits.push_back({frame, c->toParent.Apply(cb), {}, true});
                if (ErrorCode e = Refuse(RectProblem("bounds", fits.back().bounds))) return e;
                continue;
            }
            // Written as a negated test so that NaN is caught along with zero and negative sizes;
            // the division below needs both sides positive.
            if (!(cb.Width() > 0 && cb.Height() > 0)) continue;
            // With a frame of 200 by 100 and content of 100 by 100 the factors are 2 and 1. The
            // proportional fit takes the smaller, 1, and shows the whole content; the filling one
            // takes the larger, 2, and runs over the frame. Otherwise both are kept and the
            // content is stretched.
            PMReal sx = f.Width() / cb.Width(), sy = f.Height() / cb.Height();
            if (op == kFitContentProportionally) sx = sy = std::min(sx, sy);
            if (op == kFillFrameProportionally) sx = sy = std::max(sx, sy);
            // The order matters: the content's corner goes to the origin first, so that scaling
            // does not move it, and then to the frame's corner. The result replaces the old
            // transform and does not add to it, and proportional fits sit at the top left, not in
            // the middle.
            fits.push_back({content, {},
                            PMMatrix::Translation(-cb.Left(), -cb.Top())
                                .Then(PMMatrix::Scale(sx, sy))
                                .Then(PMMatrix::Translation(f.Left(), f.Top())),
                            false});
            if (ErrorCode e = Refuse(MatrixProblem("transform", fits.back().toParent))) return e;
        }
        for (const Fit& fit : fits) {
            ItemData* i = st.Edit(st.items, fit.item);
            if (fit.isBounds)
                i->bounds = fit.bounds;
            else
                i->toParent = fit.toParent;
        }
        return kSuccess;
    }
};

// Gives items new bounds from rectangles in their parents' coordinates; each item's transform
// stays as it is.
class SetBoundsCmd : public DocCommand {
    using DocCommand::DocCommand;
    const char* Name() const override { return "Resize"; }
    ErrorCode DoChange(DocState& st) override
    {
        // DataOf answers a temporary; binding it to a const reference keeps it alive to the end of
        // the method.
        const SetBoundsCmdValues& v = DataOf<ISetBoundsCmdData>(this);
        std::vector<UID> items = Items();
        if (v.bounds.empty() || items.empty()) return kFailure;
        for (UID u : items)
            if (!st.items.Get(u)) return kFailure;
        std::vector<PMRect> inner;
        for (size_t k = 0; k < items.size(); ++k) {
            // When there are fewer rectangles than items, the last one serves for the rest: with 3
            // items and 2 rectangles the indexes used are 0, 1, 1.
            const PMRect& r = v.bounds[std::min(k, v.bounds.size() - 1)];
            // Bounds are stored in the item's own coordinates, so the rectangle goes back through
            // the item's transform and is checked in that form.
            inner.push_back(st.items.Get(items[k])->toParent.Inverse().Apply(r));
            if (ErrorCode e = Refuse(RectProblem("bounds", inner.back()))) return e;
        }
        for (size_t k = 0; k < items.size(); ++k) st.Edit(st.items, items[k])->bounds = inner[k];
        return kSuccess;
    }
};

// The plain data of a command.
template <class I>
class CmdData : public CPMUnknown<I> {
public:
    using CPMUnknown<I>::CPMUnknown;
    // Takes the whole set of values at once, so a caller that wants to change one field has to
    // pass the others again.
    void Set(const typename I::Values& v) override { fValues = v; }
    const typename I::Values& Get() const override { return fValues; }

private:
    // Value-initialised, so data that was not set reads the same as the default that DataOf
    // answers for a missing interface.
    typename I::Values fValues{};
};

}  // namespace

// Registers the implementations first and then the boss classes that refer to them by ID. A new
// command needs its implementation and any new data type registered here, and an entry in the
// table below.
void RegisterDocCommandClasses(IObjectModel* om)
{
    RegisterHostImplementation<NewDocCmd>(om, kNewDocCmdImpl);
    RegisterHostImplementation<SetDocNameCmd>(om, kSetDocNameCmdImpl);
    RegisterHostImplementation<SetPlugInDataCmd>(om, kSetPlugInDataCmdImpl);
    RegisterHostImplementation<DocumentSetupCmd>(om, kDocumentSetupCmdImpl);
    RegisterHostImplementation<PageSetupCmd>(om, kPageSetupCmdImpl);
    RegisterHostImplementation<SetUnitsCmd>(om, kSetUnitsCmdImpl);
    RegisterHostImplementation<SetDocColumnsCmd>(om, kSetDocColumnsCmdImpl);
    RegisterHostImplementation<SetMarginsCmd>(om, kSetMarginsCmdImpl);
    RegisterHostImplementation<SetPageColumnsCmd>(om, kSetPageColumnsCmdImpl);
    RegisterHostImplementation<SetColumnPositionsCmd>(om, kSetColumnPositionsCmdImpl);
    RegisterHostImplementation<AppendSpreadCmd>(om, kAppendSpreadCmdImpl);
    RegisterHostImplementation<DeleteSpreadsCmd>(om, kDeleteSpreadsCmdImpl);
    RegisterHostImplementation<InsertPagesCmd>(om, kInsertPagesCmdImpl);
    RegisterHostImplementation<SpreadRangeCmd>(om, kSpreadRangeCmdImpl);
    RegisterHostImplementation<OverrideMasterItemCmd>(om, kOverrideMasterItemCmdImpl);
    RegisterHostImplementation<NewLayerCmd>(om, kNewLayerCmdImpl);
    RegisterHostImplementation<LockLayerCmd>(om, kLockLayerCmdImpl);
    RegisterHostImplementation<ShowLayerCmd>(om, kShowLayerCmdImpl);
    RegisterHostImplementation<RenameLayerCmd>(om, kRenameLayerCmdImpl);
    RegisterHostImplementation<GroupCmd>(om, kGroupCmdImpl);
    RegisterHostImplementation<NewPageItemCmd>(om, kNewPageItemCmdImpl);
    RegisterHostImplementation<PlaceFileCmd>(om, kPlaceFileCmdImpl);
    RegisterHostImplementation<ImportFileCmd>(om, kImportFileCmdImpl);
    RegisterHostImplementation<PlaceIntoFrameCmd>(om, kPlaceIntoFrameCmdImpl);
    RegisterHostImplementation<ReplaceContentCmd>(om, kReplaceContentCmdImpl);
    RegisterHostImplementation<ImportFollowUpCmd>(om, kImportFollowUpCmdImpl);
    RegisterHostImplementation<ApplyParaStyleCmd>(om, kApplyParaStyleCmdImpl);
    RegisterHostImplementation<NewParaStyleCmd>(om, kNewParaStyleCmdImpl);
    RegisterHostImplementation<TextLinkCmd>(om, kTextLinkCmdImpl);
    RegisterHostImplementation<InsertTextCmd>(om, kInsertTextCmdImpl);
    RegisterHostImplementation<ReplaceTextCmd>(om, kReplaceTextCmdImpl);
    RegisterHostImplementation<DeleteTextCmd>(om, kDeleteTextCmdImpl);
    RegisterHostImplementation<ApplyTextAttrCmd>(om, kApplyTextAttrCmdImpl);
    RegisterHostImplementation<GraphicAttrCmd>(om, kGraphicAttrCmdImpl);
    RegisterHostImplementation<ApplyObjectStyleCmd>(om, kApplyObjectStyleCmdImpl);
    RegisterHostImplementation<NewSwatchCmd>(om, kNewSwatchCmdImpl);
    RegisterHostImplementation<FitContentCmd>(om, kFitContentCmdImpl);
    RegisterHostImplementation<SetBoundsCmd>(om, kSetBoundsCmdImpl);
    RegisterHostImplementation<TextFrameOptionCmd>(om, kTextFrameOptionCmdImpl);
    RegisterHostImplementation<CmdData<INewDocCmdData>>(om, kNewDocCmdDataImpl);
    RegisterHostImplementation<CmdData<IPlugInDataCmdData>>(om, kPlugInDataCmdDataImpl);
    RegisterHostImplementation<CmdData<IPageSetupCmdData>>(om, kPageSetupCmdDataImpl);
    RegisterHostImplementation<CmdData<IUnitsCmdData>>(om, kUnitsCmdDataImpl);
    RegisterHostImplementation<CmdData<IDocColumnsCmdData>>(om, kDocColumnsCmdDataImpl);
    RegisterHostImplementation<CmdData<IMarginsCmdData>>(om, kMarginsCmdDataImpl);
    RegisterHostImplementation<CmdData<IPageColumnsCmdData>>(om, kPageColumnsCmdDataImpl);
    RegisterHostImplementation<CmdData<IColumnPositionsCmdData>>(om, kColumnPositionsCmdDataImpl);
    RegisterHostImplementation<CmdData<IAppendSpreadCmdData>>(om, kAppendSpreadCmdDataImpl);
    RegisterHostImplementation<CmdData<IInsertPagesCmdData>>(om, kInsertPagesCmdDataImpl);
    RegisterHostImplementation<CmdData<ISpreadRangeCmdData>>(om, kSpreadRangeCmdDataImpl);
    RegisterHostImplementation<CmdData<INewLayerCmdData>>(om, kNewLayerCmdDataImpl);
    RegisterHostImplementation<CmdData<IGroupCmdData>>(om, kGroupCmdDataImpl);
    RegisterHostImplementation<CmdData<INewPageItemCmdData>>(om, kNewPageItemCmdDataImpl);
    RegisterHostImplementation<CmdData<IImportCmdData>>(om, kImportCmdDataImpl);
    RegisterHostImplementation<CmdData<IPlacePointsData>>(om, kPlacePointsDataImpl);
    RegisterHostImplementation<CmdData<ITextEditCmdData>>(om, kTextEditCmdDataImpl);
    RegisterHostImplementation<CmdData<IApplyStyleCmdData>>(om, kApplyStyleCmdDataImpl);
    RegisterHostImplementation<CmdData<ITextAttrCmdData>>(om, kTextAttrCmdDataImpl);
    RegisterHostImplementation<CmdData<INewParaStyleCmdData>>(om, kNewParaStyleCmdDataImpl);
    RegisterHostImplementation<CmdData<IGraphicAttrCmdData>>(om, kGraphicAttrCmdDataImpl);
    RegisterHostImplementation<CmdData<INewSwatchCmdData>>(om, kNewSwatchCmdDataImpl);
    RegisterHostImplementation<CmdData<IFitCmdData>>(om, kFitCmdDataImpl);
    RegisterHostImplementation<CmdData<ISetBoundsCmdData>>(om, kSetBoundsCmdDataImpl);
    // The same holder is registered under two IDs because OverrideMasterItemCmd carries two
    // references at once, the master item and the target spread, each under its own interface ID.
    RegisterHostImplementation<CmdData<IUIDData>>(om, kUIDDataImpl);
    RegisterHostImplementation<CmdData<IUIDData>>(om, kUIDData2Impl);  // a second reference on the same command

    struct Def {
        ClassID cls;
        const char* name;
        ImplementationID cmd;
        // Only the data interfaces are listed; the command interface is added for each entry in
        // the loop at the end.
        std::vector<InterfaceBinding> data;
    };
    // Each data interface ID must be the one its command reads, since DataOf answers defaults for
    // a missing one without reporting it. The string and bool holders used here are registered by
    // RegisterCommandClasses, not above.
    const std::vector<Def> defs = {
        {kNewDocCmdBoss, "kNewDocCmdBoss", kNewDocCmdImpl, {{IID_INEWDOCCMDDATA, kNewDocCmdDataImpl}}},
        {kSetDocNameCmdBoss, "kSetDocNameCmdBoss", kSetDocNameCmdImpl, {{IID_ISTRINGDATA_NAME, kStringDataImpl}}},
        {kSetPlugInDataCmdBoss, "kSetPlugInDataCmdBoss", kSetPlugInDataCmdImpl,
         {{IID_IPLUGINDATACMDDATA, kPlugInDataCmdDataImpl}}},
        {kDocumentSetupCmdBoss, "kDocumentSetupCmdBoss", kDocumentSetupCmdImpl, {}},
        {kPageSetupCmdBoss, "kPageSetupCmdBoss", kPageSetupCmdImpl, {{IID_IPAGESETUPCMDDATA, kPageSetupCmdDataImpl}}},
        {kSetUnitsCmdBoss, "kSetUnitsCmdBoss", kSetUnitsCmdImpl, {{IID_IUNITSCMDDATA, kUnitsCmdDataImpl}}},
        {kSetDocColumnsCmdBoss, "kSetDocColumnsCmdBoss", kSetDocColumnsCmdImpl,
         {{IID_IDOCCOLUMNSCMDDATA, kDocColumnsCmdDataImpl}}},
        {kSetMarginsCmdBoss, "kSetMarginsCmdBoss", kSetMarginsCmdImpl, {{IID_IMARGINSCMDDATA, kMarginsCmdDataImpl}}},
        {kSetPageColumnsCmdBoss, "kSetPageColumnsCmdBoss", kSetPageColumnsCmdImpl,
         {{IID_IPAGECOLUMNSCMDDATA, kPageColumnsCmdDataImpl}}},
        {kSetColumnPositionsCmdBoss, "kSetColumnPositionsCmdBoss", kSetColumnPositionsCmdImpl,
         {{IID_ICOLUMNPOSITIONSCMDDATA, kColumnPositionsCmdDataImpl}}},
        {kAppendSpreadCmdBoss, "kAppendSpreadCmdBoss", kAppendSpreadCmdImpl,
         {{IID_IAPPENDSPREADCMDDATA, kAppendSpreadCmdDataImpl}, {IID_IMASTERCMDDATA, kUIDDataImpl}}},
        {kDeleteSpreadsCmdBoss, "kDeleteSpreadsCmdBoss", kDeleteSpreadsCmdImpl, {}},
        {kInsertPagesCmdBoss, "kInsertPagesCmdBoss", kInsertPagesCmdImpl,
         {{IID_IINSERTPAGESCMDDATA, kInsertPagesCmdDataImpl}, {IID_IMASTERCMDDATA, kUIDDataImpl}}},
        {kSpreadRangeCmdBoss, "kSpreadRangeCmdBoss", kSpreadRangeCmdImpl,
         {{IID_ISPREADRANGECMDDATA, kSpreadRangeCmdDataImpl}}},
        {kOverrideMasterItemCmdBoss, "kOverrideMasterItemCmdBoss", kOverrideMasterItemCmdImpl,
         {{IID_IMASTERITEMDATA, kUIDDataImpl}, {IID_IUIDDATA, kUIDData2Impl}}},
        {kNewLayerCmdBoss, "kNewLayerCmdBoss", kNewLayerCmdImpl, {{IID_INEWLAYERCMDDATA, kNewLayerCmdDataImpl}}},
        {kLockLayerCmdBoss, "kLockLayerCmdBoss", kLockLayerCmdImpl, {{IID_IBOOLDATA_LAYER, kBoolDataImpl}}},
        {kShowLayerCmdBoss, "kShowLayerCmdBoss", kShowLayerCmdImpl, {{IID_IBOOLDATA_LAYER, kBoolDataImpl}}},
        {kRenameLayerCmdBoss, "kRenameLayerCmdBoss", kRenameLayerCmdImpl, {{IID_ISTRINGDATA_NAME, kStringDataImpl}}},
        {kGroupCmdBoss, "kGroupCmdBoss", kGroupCmdImpl, {{IID_IGROUPCMDDATA, kGroupCmdDataImpl}}},
        {kNewPageItemCmdBoss, "kNewPageItemCmdBoss", kNewPageItemCmdImpl,
         {{IID_INEWPAGEITEMCMDDATA, kNewPageItemCmdDataImpl}}},
        {kPlaceFileCmdBoss, "kPlaceFileCmdBoss", kPlaceFileCmdImpl,
         {{IID_IPLACEPOINTSDATA, kPlacePointsDataImpl}, {IID_IIMPORTCMDDATA, kImportCmdDataImpl}}},
        {kImportFileCmdBoss, "kImportFileCmdBoss", kImportFileCmdImpl, {{IID_IIMPORTCMDDATA, kImportCmdDataImpl}}},
        {kPlaceIntoFrameCmdBoss, "kPlaceIntoFrameCmdBoss", kPlaceIntoFrameCmdImpl,
         {{IID_IPLACEINTOFRAMEDATA, kUIDDataImpl}}},
        {kReplaceContentCmdBoss, "kReplaceContentCmdBoss", kReplaceContentCmdImpl,
         {{IID_IREPLACECONTENTDATA, kUIDDataImpl}}},
        {kImportFollowUpCmdBoss, "kImportFollowUpCmdBoss", kImportFollowUpCmdImpl, {{IID_IUIDDATA, kUIDDataImpl}}},
        {kApplyParaStyleCmdBoss, "kApplyParaStyleCmdBoss", kApplyParaStyleCmdImpl,
         {{IID_IAPPLYSTYLECMDDATA, kApplyStyleCmdDataImpl}}},
        {kNewParaStyleCmdBoss, "kNewParaStyleCmdBoss", kNewParaStyleCmdImpl,
         {{IID_INEWPARASTYLECMDDATA, kNewParaStyleCmdDataImpl}}},
        {kTextLinkCmdBoss, "kTextLinkCmdBoss", kTextLinkCmdImpl, {}},
        {kInsertTextCmdBoss, "kInsertTextCmdBoss", kInsertTextCmdImpl, {{IID_ITEXTEDITCMDDATA, kTextEditCmdDataImpl}}},
        {kReplaceTextCmdBoss, "kReplaceTextCmdBoss", kReplaceTextCmdImpl,
         {{IID_ITEXTEDITCMDDATA, kTextEditCmdDataImpl}}},
        {kDeleteTextCmdBoss, "kDeleteTextCmdBoss", kDeleteTextCmdImpl, {{IID_ITEXTEDITCMDDATA, kTextEditCmdDataImpl}}},
        {kApplyTextAttrCmdBoss, "kApplyTextAttrCmdBoss", kApplyTextAttrCmdImpl,
         {{IID_ITEXTATTRCMDDATA, kTextAttrCmdDataImpl}}},
        {kGraphicAttrCmdBoss, "kGraphicAttrCmdBoss", kGraphicAttrCmdImpl,
         {{IID_IGRAPHICATTRCMDDATA, kGraphicAttrCmdDataImpl}}},
        {kApplyObjectStyleCmdBoss, "kApplyObjectStyleCmdBoss", kApplyObjectStyleCmdImpl,
         {{IID_IUIDDATA, kUIDDataImpl}}},
        {kNewSwatchCmdBoss, "kNewSwatchCmdBoss", kNewSwatchCmdImpl, {{IID_INEWSWATCHCMDDATA, kNewSwatchCmdDataImpl}}},
        {kFitContentCmdBoss, "kFitContentCmdBoss", kFitContentCmdImpl, {{IID_IFITCMDDATA, kFitCmdDataImpl}}},
        {kSetBoundsCmdBoss, "kSetBoundsCmdBoss", kSetBoundsCmdImpl, {{IID_ISETBOUNDSCMDDATA, kSetBoundsCmdDataImpl}}},
        {kTextFrameOptionCmdBoss, "kTextFrameOptionCmdBoss", kTextFrameOptionCmdImpl,
         {{IID_IBOOLDATA_TEXTFRAMEOPTION, kBoolDataImpl}}},
    };
    for (const Def& d : defs) {
        // The command binding comes first, followed by the entry's data, so the command finds its
        // data interfaces on its own boss. The classes have no parent class and offer no services.
        std::vector<InterfaceBinding> b = {{IID_ICOMMAND, d.cmd}};
        b.insert(b.end(), d.data.begin(), d.data.end());
        om->RegisterClass({d.cls, kInvalidClass, d.name, kHostPluginID, b, {}});
    }
}

}  // namespace host::doc
