#pragma once

// The plain data of one open document (internal to the host). Every persistent object is
// a boss in the document's database; its data is a row of one table here, keyed by UID.
// The interface implementations (DocObjects.cpp) read the rows; commands change them
// through DocState::Edit/Add, which also records the undo steps.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "host/document/DocCommands.h"
#include "host/document/DocTypes.h"
#include "host/document/GeometryLimits.h"
#include "host/document/IText.h"
#include "host/objmodel/DataBase.h"
#include "host/text/PMString.h"

class IObjectModel;

namespace host::doc {

using PlugInValue = std::variant<int32, PMString>;
using PlugInDataMap = std::map<uint32, PlugInValue>;

struct Margins {
    PMReal left = 36, top = 36, right = 36, bottom = 36;
    friend bool operator==(const Margins&, const Margins&) = default;
};

struct AttrValue {
    PMReal number = 0;
    PMString text;
    friend bool operator==(const AttrValue& a, const AttrValue& b) { return a.number == b.number && a.text == b.text; }
};
using AttrMap = std::map<ClassID, AttrValue>;

struct DocumentData {
    PMString name;
    PMReal pageWidth = 612, pageHeight = 792;
    bool wide = false;
    bool startsLeft = false;
    int32 pagesPerSpread = 1;
    ClassID horizontalUnits{0x1201}, verticalUnits{0x1201};  // points
    Margins margins;
    int32 columns = 1;
    PMReal gutter = 12;
    int16 flag = 0;
    PlugInDataMap plugInData;
    UID workspace;
    std::vector<UID> spreads, masters, layers, swatches, paragraphStyles, objectStyles;
    std::vector<UID> colorGroups, fonts;  // saved only when not empty
};

struct SpreadData {
    bool master = false;
    PMString name;  // master spreads
    bool startsLeft = false;
    std::vector<UID> pages;
    std::vector<UID> layers;  // spread layers, in the order of the document's layers
};

struct PageData {
    UID spread;
    PMReal width = 612, height = 792;
    Margins margins;
    int32 columns = 1;
    PMReal gutter = 12;
    std::vector<PMReal> columnPositions;  // start, end pairs from the left margin
    UID master;                           // master spread
    std::vector<std::pair<UID, UID>> overrides;  // (master item, the page's copy)
    PlugInDataMap plugInData;
};

struct LayerData {
    PMString name;
    bool visible = true, locked = false, printable = true;
};

struct SpreadLayerData {
    UID spread, layer;
    std::vector<UID> items;  // stacking order, last on top
};

struct ItemData {
    PageItemKind kind = kFrameItem;
    UID parent;  // spread layer, group or frame; kInvalidUID: not placed
    std::vector<UID> children;
    PMRect bounds;        // inner coordinates
    PMMatrix toParent;    // inner to parent
    std::vector<PMPoint> points;  // paths, inner coordinates
    bool closed = false;
    std::string file;     // content items: the placed file
    UID story;            // text frames
    UID fill, stroke;     // swatches; kInvalidUID: not set
    PMReal strokeWeight = 1;
    ClassID strokeType;
    UID objectStyle;
    bool nonprinting = false;
    int32 lineEnd = 0;             // LineEnd of the stroke
    bool textFrameOption = false;  // text frames: the option of kTextFrameOptionCmdBoss
    int32 verticalJustification = 0;  // text frames: 0 top, 1 centre, 2 bottom
    uint32 textFrameFlags = 0;        // text frames: the four option flags of ITextFramePrefs, bits 0 to 3
    int32 textInsetSetting = 0;       // text frames: the value of kTextInsetSettingCmdBoss
    std::array<PMReal, 4> textInsets{};  // text frames: top, left, bottom, right (kTextInsetsCmdBoss)
    std::map<PMString, PMString> labels;
    std::optional<std::vector<uint8>> companion;
    UID masterItem;       // the master item this item is a page's copy of
};

struct StyleRun {
    int32 length = 0;
    UID paragraphStyle;
    AttrMap attributes;
    friend bool operator==(const StyleRun&, const StyleRun&) = default;
};

struct StoryData {
    std::u16string text;           // ends with kTextChar_EndOfStory
    std::vector<StyleRun> runs;    // cover the text
    std::vector<UID> frames;       // the frames the story runs through
};

struct SwatchData {
    PMString name;
    SwatchSpace space = kNoColorSpace;
    std::vector<PMReal> components;
};

// A named group of the document's swatches.
struct ColorGroupData {
    PMString name;
    std::vector<UID> swatches;
};

// A font of the document's font list, kept by name whether the machine has it or not.
struct FontData {
    PMString name;
};

struct StyleData {
    PMString name;
    UID basedOn;
    AttrMap attributes;
};

// What undo needs of a table whatever its rows: the mark of the step that last saved a row.
struct TableBase {
    virtual ~TableBase() = default;
    virtual void SetSavedIn(UID uid, uint32 step) = 0;
};

template <class T>
struct Table : TableBase {
    struct Entry {
        std::shared_ptr<T> row;
        uint32 savedIn = 0;  // the serial of the step that saved the row's earlier state
    };
    std::map<UID, Entry> rows;
    const T* Get(UID uid) const
    {
        auto it = rows.find(uid);
        return it == rows.end() ? nullptr : it->second.row.get();
    }
    void SetSavedIn(UID uid, uint32 step) override
    {
        if (auto it = rows.find(uid); it != rows.end()) it->second.savedIn = step;
    }
};

// One change of an undo step: running swap takes it back, running it again redoes it.
struct UndoChange {
    TableBase* table;
    UID uid;
    uint32 savedBefore;  // the row's savedIn when the change was made
    bool saves;          // the row's earlier state (an append keeps only the append)
    std::function<void()> swap;
};

// One undo step: swapping its saved rows with the current ones takes it back, and
// swapping again redoes it.
struct UndoStep {
    PMString name;
    uint32 serial = 0;       // unique in the document; rows saved by the step carry it
    size_t historyMark = 0;  // CommandHistory size when the step began
    bool named = false;      // the name was given by a host command or an undo group
    bool direct = false;     // made inside a database transaction
    bool inCommand = false;  // made while a command ran (a plug-in's command)
    std::vector<UndoChange> changes;
};

// The document's structure in lookup form (see DocState::Structure).
struct StructureIndex {
    std::vector<UID> pages;                          // document pages in spread order
    std::unordered_map<uint32, int32> pageIndex;     // document page -> its index in pages
    std::unordered_map<uint32, int32> spreadIndex;   // document spread -> its index in the spread list
    std::unordered_map<uint32, PMReal> spreadTop;    // spread -> its top on the pasteboard
    std::unordered_map<uint32, PMRect> spreadBounds; // spread -> the union of its pages
    struct PageEntry {
        PMReal left, width, height;  // its left edge in its spread and its size
        UID spread;
    };
    std::unordered_map<uint32, PageEntry> pageEntries;  // page of a listed spread -> its place
    std::unordered_map<uint64, UID> spreadLayer;     // (spread, document layer) -> spread layer
    PMReal spreadsEnd = 0, mastersEnd = 0;           // below the last spread of each list
};

class DocState {
public:
    explicit DocState(IDataBase* db) : fDataBase(db) {}
    DocState(const DocState&) = delete;
    DocState& operator=(const DocState&) = delete;

    IDataBase* DataBase() const { return fDataBase; }
    UID Root() const { return fDataBase->GetRootUID(); }

    Table<DocumentData> documents;
    Table<SpreadData> spreads;
    Table<PageData> pages;
    Table<LayerData> layers;
    Table<SpreadLayerData> spreadLayers;
    Table<ItemData> items;
    Table<StoryData> stories;
    Table<SwatchData> swatches;
    Table<StyleData> paragraphStyles;
    Table<StyleData> objectStyles;
    Table<ColorGroupData> colorGroups;
    Table<FontData> fonts;

    const DocumentData* Doc() const { return documents.Get(Root()); }
    DocumentData* EditDoc() { return Edit(documents, Root()); }

    // The row for a change; saved for undo on its first change in a step. Null for a UID
    // that has no row.
    template <class T>
    T* Edit(Table<T>& table, UID uid);
    // A new object of the class with its row.
    template <class T>
    UID Add(Table<T>& table, ClassID cls, T row);
    // Removes a row (the boss stays in the database until the document closes).
    template <class T>
    void Remove(Table<T>& table, UID uid);
    // Appends a UID to a list of a row. The step records the append alone (undo takes the
    // UID off the end again) unless it holds the row's earlier state already, so that a
    // growing list (the spreads of a document, the items of a spread layer) is not copied
    // into every step that appends to it.
    template <class T>
    void Append(Table<T>& table, UID uid, std::vector<UID> T::*list, UID value);

    // The structure index: built from the rows on first use and dropped by every change of
    // the document or spread rows, by page and spread-layer rows made or removed (Edit, Add,
    // Remove), by a changed page whose spread or size is not the index's, and by undo, redo
    // and an abandoned step, which swap rows back. A row taken with Edit is changed before
    // the next lookup.
    const StructureIndex& Structure() const;

    // Undo recording: off while a document is built or read.
    void SetRecording(bool on) { fRecording = on; }
    // Undo groups (BeginUndoGroup in Documents.h): while one is open, the document's changes
    // go into one step named after it; a host command's changes join it when the command
    // succeeds, and a command that fails midway takes back only its own.
    // A host command's changes form one step of their own with its name.
    void BeginCommandStep(const PMString& name);
    void EndCommandStep();
    // Takes back the changes of the current command step (a command that failed midway).
    void AbandonCommandStep();

    bool Undo();
    bool Redo();
    int32 UndoCount() const { return int32(fUndo.size()); }
    int32 RedoCount() const { return int32(fRedo.size()); }
    PMString UndoName() const;

private:
    UndoStep* StepForChange();
    UndoStep& NewStep();
    // The group step open for the current undo group; null when none.
    UndoStep* GroupStep();
    // A command step that ends well joins the group step beneath it.
    void JoinGroupStep();
    void TakeBack(UndoStep& step);
    template <class T>
    void Save(Table<T>& table, UID uid);
    // Drops the structure index when rows of the table shape it (rowMadeOrRemoved: a row of
    // the table is made or removed rather than changed).
    // A page row taken for a change (its margins, columns or data, mostly) is checked against
    // the index at the next lookup instead.
    template <class T>
    void Changing(UID uid, bool rowMadeOrRemoved)
    {
        if constexpr (std::is_same_v<T, PageData>) {
            if (rowMadeOrRemoved)
                fIndexValid = false;
            else if (fIndexValid)
                fEditedPages.push_back(uid);
        } else if constexpr (std::is_same_v<T, DocumentData> || std::is_same_v<T, SpreadData>) {
            fIndexValid = false;
        } else if constexpr (std::is_same_v<T, SpreadLayerData>) {
            if (rowMadeOrRemoved) fIndexValid = false;
        }
    }
    bool EditedPagesKeepIndex() const;

    IDataBase* fDataBase;
    mutable StructureIndex fIndex;
    mutable bool fIndexValid = false;
    mutable std::vector<UID> fEditedPages;
    bool fRecording = false;
    int32 fCommandDepth = 0;
    bool fCommandStepOpen = false;
    PMString fCommandName;
    bool fStepClosed = true;
    uint32 fSerial = 0;      // of the last step made
    uint32 fOpenSerial = 0;  // of the step that takes changes; 0: none
    uint32 fGroupGeneration = 0, fGroupSerial = 0;  // the undo group the group step is of
    std::vector<UndoStep> fUndo, fRedo;
};

// The state of the open document of the database; null for others.
DocState* StateOf(const IDataBase* db);
// The state and UID of the object an interface belongs to.
DocState* StateOf(const IPMUnknown* object, UID* uid);

// The most pages a document holds.
constexpr int32 kDocumentPageLimit = 9999;

// ---- geometry of the model (DocModel.cpp) ----
constexpr PMReal kSpreadGap = 36;  // between spreads on the pasteboard

PMRect PageBoundsInSpread(const DocState& st, UID page);  // (x, 0, x + w, h)
PMRect SpreadBounds(const DocState& st, UID spread);      // the union of its pages
PMMatrix SpreadToPasteboard(const DocState& st, UID spread);
PMMatrix InnerToParent(const DocState& st, UID uid);
PMMatrix InnerToSpread(const DocState& st, UID uid);
PMMatrix InnerToPasteboard(const DocState& st, UID uid);
UID SpreadOf(const DocState& st, UID uid);
UID SpreadLayerOf(const DocState& st, UID uid);
PMRect ItemStrokeBounds(const ItemData& item);
// The page of the spread whose width holds the horizontal centre of spread-coordinate
// bounds (items above or below a page belong to it); kInvalidUID when none.
UID PageUnder(const DocState& st, UID spread, const PMRect& boundsInSpread);
// Document pages in spread order.
std::vector<UID> DocumentPages(const DocState& st);
const std::vector<UID>& DocumentPageList(const DocState& st);
// The index of a document page in DocumentPages; -1 for a page that is none.
int32 DocumentPageIndex(const DocState& st, UID page);
// The index of a spread in the document's spread list; -1 for one that is not there.
int32 DocumentSpreadIndex(const DocState& st, UID spread);
// The spread layer of a document layer on the spread; kInvalidUID when none.
UID SpreadLayerFor(const DocState& st, UID spread, UID layer);
// kLeftPage or kRightPage in a facing document: its pages alternate from its first page, a left
// page when the first spread starts on the left (a master spread's from its own start);
// kSinglePage without facing pages; -1 for no page.
int32 PagePosition(const DocState& st, UID page);
// The index of the master page a document page shows; -1 without a master.
int32 MasterPageIndexOf(const DocState& st, UID page);
// A frame's placed content item; kInvalidUID when it has none.
UID ContentOf(const DocState& st, UID frame);
// Even column positions for the page's width, margins, count and gutter.
std::vector<PMReal> EvenColumns(PMReal width, const Margins& m, int32 count, PMReal gutter);

// ---- edits shared by commands, the JSON reader and new documents (DocEdits.cpp) ----
UID NewPage(DocState& st, UID spread, PMReal width, PMReal height, UID master);
// The page takes the size (within the page sizes of GeometryLimits.h; false otherwise, and
// nothing changes, the problem in *problem when given). Its margins and column positions stay as they are.
bool ResizePage(DocState& st, UID page, PMReal width, PMReal height, std::string* problem = nullptr);
UID NewSpread(DocState& st, bool master, const PMString& name, bool startsLeft);
UID NewLayer(DocState& st, const LayerData& layer);
UID NewStory(DocState& st);
UID NewItem(DocState& st, ClassID cls, ItemData item);  // appended to its parent's children
void AttachItem(DocState& st, UID item, UID parent);    // to the end of the parent's children
void DetachItem(DocState& st, UID item);
UID CopyItem(DocState& st, UID item, UID parent, const PMMatrix& toParent);  // deep copy
// Builds the structure of a new document in an empty database (recording off).
void BuildNewDocument(DocState& st, const NewDocCmdValues& v, const PMString& name);
// Style runs of a story: merging equal neighbours, a boundary at a character, inserted
// characters (styled like the one before them), erased characters, and a change of the
// runs over a range.
void NormalizeRuns(std::vector<StyleRun>& runs);
void SplitRuns(std::vector<StyleRun>& runs, int32 at);
void InsertIntoRuns(std::vector<StyleRun>& runs, int32 position, int32 count);
void EraseFromRuns(std::vector<StyleRun>& runs, int32 position, int32 count);
void ChangeRuns(std::vector<StyleRun>& runs, int32 start, int32 count, const std::function<void(StyleRun&)>& change);
bool IsTextFileName(const std::string& path);

// ---- registration (one function per file) ----
void RegisterObjectClasses(IObjectModel* om);
void RegisterDocCommandClasses(IObjectModel* om);
void RegisterUtilityClasses(IObjectModel* om);
void RegisterColorGroupClasses(IObjectModel* om);  // ColorGroups.cpp
void RegisterFontClasses(IObjectModel* om);        // Fonts.cpp
void RegisterTextFrameSettingsClasses(IObjectModel* om);  // TextFrameSettings.cpp
void RegisterArtworkImportClasses(IObjectModel* om);  // ArtworkImportProvider.cpp
void RegisterTextFilterClasses(IObjectModel* om);     // TextFilter.cpp

// ---- placed files (PlacedFiles.cpp) ----
constexpr PMReal kDefaultArtworkSize = 72;  // points, for files whose size cannot be read
// The size of the artwork in points from the file's header (PNG, JPEG, PDF, EPS); false
// when the file is of another kind or its header is damaged.
bool ReadArtworkSize(const std::string& path, PMReal* width, PMReal* height);
// The text of a text file (UTF-8, else Windows-1252), line ends as kTextChar_EndOfStory.
bool ReadTextFile(const std::string& path, std::u16string* text);

// ---- template definitions ----
template <class T>
void DocState::Save(Table<T>& table, UID uid)
{
    if (!fRecording) return;
    fDataBase->SetModified(true);
    UndoStep* step = StepForChange();
    if (!step) return;
    auto it = table.rows.find(uid);
    const uint32 before = it == table.rows.end() ? 0 : it->second.savedIn;
    if (it != table.rows.end() && before == step->serial) return;  // saved already
    std::shared_ptr<T> saved;
    if (it != table.rows.end()) {
        saved = it->second.row;
        it->second.row = std::make_shared<T>(*saved);  // the step keeps the old row
        it->second.savedIn = step->serial;
    }
    auto holder = std::make_shared<std::shared_ptr<T>>(saved);
    Table<T>* t = &table;
    step->changes.push_back({t, uid, before, true, [t, uid, holder]() {
                                 auto cur = t->rows.find(uid);
                                 std::shared_ptr<T> now = cur == t->rows.end() ? nullptr : cur->second.row;
                                 if (*holder)
                                     t->rows[uid].row = *holder;
                                 else if (cur != t->rows.end())
                                     t->rows.erase(cur);
                                 *holder = now;
                             }});
}

template <class T>
T* DocState::Edit(Table<T>& table, UID uid)
{
    auto it = table.rows.find(uid);
    if (it == table.rows.end()) return nullptr;
    Changing<T>(uid, false);
    Save(table, uid);
    return it->second.row.get();
}

template <class T>
UID DocState::Add(Table<T>& table, ClassID cls, T row)
{
    UID uid = fDataBase->NewUID(cls);
    if (!uid.IsValid()) return uid;
    Changing<T>(uid, true);
    Save(table, uid);
    auto& entry = table.rows[uid];
    entry.row = std::make_shared<T>(std::move(row));
    // A row the step made has no earlier state: later changes in the step need none either.
    entry.savedIn = fRecording ? fOpenSerial : 0;
    return uid;
}

template <class T>
void DocState::Append(Table<T>& table, UID uid, std::vector<UID> T::*list, UID value)
{
    auto it = table.rows.find(uid);
    if (it == table.rows.end()) return;
    Changing<T>(uid, false);
    if (fRecording) {
        fDataBase->SetModified(true);
        UndoStep* step = StepForChange();
        if (step && it->second.savedIn != step->serial) {
            // Undo and redo alternate: the first run takes the UID off, the next puts it back.
            Table<T>* t = &table;
            step->changes.push_back({t, uid, it->second.savedIn, false, [t, uid, list, value, appended = true]() mutable {
                                         auto cur = t->rows.find(uid);
                                         if (cur == t->rows.end()) return;
                                         std::vector<UID>& v = (*cur->second.row).*list;
                                         if (appended && !v.empty())
                                             v.pop_back();
                                         else if (!appended)
                                             v.push_back(value);
                                         appended = !appended;
                                     }});
        }
    }
    ((*it->second.row).*list).push_back(value);
}

template <class T>
void DocState::Remove(Table<T>& table, UID uid)
{
    if (!table.rows.count(uid)) return;
    Changing<T>(uid, true);
    Save(table, uid);
    table.rows.erase(uid);
}

}  // namespace host::doc
