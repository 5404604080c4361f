#pragma once

// Open documents, undo and redo, saving and opening as JSON, page proofs as SVG.

#include <string>
#include <utility>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/objmodel/DataBase.h"
#include "host/text/PMString.h"

class IObjectModel;

namespace host {

// Each document is a database whose root is the document. Opening, creating (the
// new-document command) and SetFront make a document the front document; closing the
// front document makes the most recently opened other one front.
namespace Documents {
// A saved document opened into a new database (which becomes front); null with a message
// when the file cannot be read or is not a valid document.
HOST_API IDataBase* Open(const std::string& path, std::string* error = nullptr);
// Closes the document and destroys its database. The session's subject first broadcasts
// kDocumentClosingMessage (protocol IID_IDOCUMENTLIST, changedBy: the database).
HOST_API void Close(IDataBase* database);
HOST_API IDataBase* GetFront();
HOST_API void SetFront(IDataBase* database);
HOST_API std::vector<IDataBase*> All();
HOST_API bool IsOpen(const IDataBase* database);
// A check of a name before the set-name command gives it to a document (the command-line host
// refuses a name whose saved document it would have to replace): answering false with a
// reason makes the command fail with that reason and the name stay as it was. Null: none.
using NameCheck = bool (*)(const std::string& name, std::string* reason);
HOST_API void SetNameCheck(NameCheck check);
HOST_API NameCheck GetNameCheck();
}  // namespace Documents

HOST_API void CloseAllDocuments();

// Undo and redo of the document's changes: one step per command that changed it (changes
// made outside a command, between two commands, form a step of their own).
HOST_API bool Undo(IDataBase* database);
HOST_API bool Redo(IDataBase* database);
HOST_API int32 UndoCount(const IDataBase* database);
HOST_API int32 RedoCount(const IDataBase* database);
// The name of the command that made the step Undo would take back; empty when none.
HOST_API PMString UndoName(const IDataBase* database);
// Between these, each document's changes form one undo step with the name (the host takes a
// file's import back as a whole). A host command that fails midway still takes back only its
// own changes. Groups nest; the outermost names the step.
HOST_API void BeginUndoGroup(const PMString& name);
HOST_API void EndUndoGroup();

// The document as JSON (docs/document-format.md); empty for a database that is no open
// document. The same document always gives the same bytes.
HOST_API std::string DocumentToJSON(IDataBase* database);
HOST_API bool SaveDocument(IDataBase* database, const std::string& path, std::string* error = nullptr);

// One SVG file per spread, DIR/BASE-spread-N.svg with N from 1. baseName must be a plain
// file name (no separators, not "." or ".."). The written paths go to *written.
HOST_API bool WriteSpreadProofs(IDataBase* database, const std::string& dir, const std::string& baseName,
                                std::vector<std::string>* written = nullptr, std::string* error = nullptr);

// The document-action requests made so far: (document, mode). Cleared by ClearDocumentActionRequests.
HOST_API std::vector<std::pair<IDataBase*, int32>> DocumentActionRequests();
HOST_API void ClearDocumentActionRequests();

// Registers the document classes and adds the utilities to kUtilsBoss (host start-up).
void RegisterDocumentClasses(IObjectModel* om);

}  // namespace host
