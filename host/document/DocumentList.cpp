// The open documents, the front document, undo and redo, and the registration.
#include <algorithm>
#include <memory>

#include "host/app/Session.h"
#include "host/commands/Subject.h"
#include "host/document/DocModel.h"
#include "host/document/Documents.h"

namespace host::doc {

bool ReadDocumentFile(DocState& st, const std::string& path, std::string* error);  // DocJSON.cpp

namespace {

// The list owns both halves of a document. Their lifetimes are tied: the state is built on the
// database pointer, so neither may be replaced alone.
struct OpenDocument {
    std::unique_ptr<IDataBase> db;
    std::unique_ptr<DocState> state;
};

std::vector<OpenDocument> gOpen;  // in the order they were opened
IDataBase* gFront = nullptr;
// Counts up only, so closing a document does not free its number for a later one.
int32 gSerial = 0;

IDataBase* MakeDataBase()
{
    return new IDataBase("document-" + std::to_string(++gSerial));
}

// Takes ownership of both raw pointers; the newly registered document becomes the front one.
void Register(IDataBase* db, DocState* st)
{
    gOpen.push_back({std::unique_ptr<IDataBase>(db), std::unique_ptr<DocState>(st)});
    gFront = db;
}

}  // namespace

// Compares addresses and never dereferences the argument, so null or a pointer that is not in the
// list gives null.
DocState* StateOf(const IDataBase* db)
{
    if (!db) return nullptr;
    for (auto& d : gOpen)
        if (d.db.get() == db) return d.state.get();
    return nullptr;
}

// The name is ignored. The list owns the returned state, so callers must not delete it.
DocState* NewDocumentState(const PMString&)
{
    IDataBase* db = MakeDataBase();
    auto* st = new DocState(db);
    Register(db, st);
    return st;
}

// Reads a saved document into a new database; nothing stays open when that fails.
IDataBase* OpenDocumentFile(const std::string& path, std::string* error)
{
    // The next number is used here but committed only after a successful read: with gSerial at 2,
    // a failed open leaves "document-3" for the next document.
    auto db = std::make_unique<IDataBase>("document-" + std::to_string(gSerial + 1));
    auto st = std::make_unique<DocState>(db.get());
    if (!ReadDocumentFile(*st, path, error)) return nullptr;
    ++gSerial;
    st->SetRecording(true);
    // Whatever loading did to the flag, the document starts out unmodified.
    db->SetModified(false);
    IDataBase* out = db.get();
    Register(db.release(), st.release());
    return out;
}

}  // namespace host::doc

namespace host {

using doc::gFront;
using doc::gOpen;

namespace Documents {

IDataBase* Open(const std::string& path, std::string* error) { return doc::OpenDocumentFile(path, error); }

void Close(IDataBase* db)
{
    auto it = std::find_if(gOpen.begin(), gOpen.end(), [db](const doc::OpenDocument& d) { return d.db.get() == db; });
    if (it == gOpen.end()) return;
    // Observers are told while the document is still listed, so StateOf still finds its state.
    // Without a session the close goes ahead unannounced.
    if (ISession* session = GetExecutionContextSession()) {
        InterfacePtr<ISubject> subject(session, ISubject::kDefaultIID);
        if (subject) subject->Change(kDocumentClosingMessage, IID_IDOCUMENTLIST, db);
    }
    // The list may have changed while observers were told.
    it = std::find_if(gOpen.begin(), gOpen.end(), [db](const doc::OpenDocument& d) { return d.db.get() == db; });
    // An observer may already have closed this document.
    if (it == gOpen.end()) return;
    // Moved out before the erase, so lookups no longer find the document while it is being
    // destroyed.
    doc::OpenDocument gone = std::move(*it);
    gOpen.erase(it);
    // The most recently opened one left takes over: with A, B, C open and A in front, closing A
    // brings C forward.
    if (gFront == db) gFront = gOpen.empty() ? nullptr : gOpen.back().db.get();
    // Explicit because members are destroyed in reverse order, which would free the state first.
    gone.db.reset();  // the objects go before their data
}

IDataBase* GetFront() { return gFront; }

void SetFront(IDataBase* db)
{
    // Null counts as not open, so this cannot clear the front document.
    if (IsOpen(db)) gFront = db;
}

std::vector<IDataBase*> All()
{
    std::vector<IDataBase*> out;
    for (auto& d : gOpen) out.push_back(d.db.get());
    return out;
}

bool IsOpen(const IDataBase* db) { return doc::StateOf(db) != nullptr; }

namespace {
NameCheck gNameCheck = nullptr;
}
void SetNameCheck(NameCheck check) { gNameCheck = check; }
NameCheck GetNameCheck() { return gNameCheck; }

}  // namespace Documents

// Newest first, each through Close so that observers hear of every one.
void CloseAllDocuments()
{
    while (!gOpen.empty()) Documents::Close(gOpen.back().db.get());
}

bool Undo(IDataBase* db)
{
    doc::DocState* st = doc::StateOf(db);
    return st && st->Undo();
}

bool Redo(IDataBase* db)
{
    doc::DocState* st = doc::StateOf(db);
    return st && st->Redo();
}

int32 UndoCount(const IDataBase* db)
{
    doc::DocState* st = doc::StateOf(db);
    return st ? st->UndoCount() : 0;
}

int32 RedoCount(const IDataBase* db)
{
    doc::DocState* st = doc::StateOf(db);
    return st ? st->RedoCount() : 0;
}

PMString UndoName(const IDataBase* db)
{
    doc::DocState* st = doc::StateOf(db);
    return st ? st->UndoName() : PMString();
}

void RegisterDocumentClasses(IObjectModel* om)
{
    doc::RegisterObjectClasses(om);
    doc::RegisterDocCommandClasses(om);
    doc::RegisterUtilityClasses(om);
    doc::RegisterColorGroupClasses(om);
    doc::RegisterFontClasses(om);
    doc::RegisterTextFrameSettingsClasses(om);
    doc::RegisterArtworkImportClasses(om);
    doc::RegisterTextFilterClasses(om);
}

}  // namespace host
