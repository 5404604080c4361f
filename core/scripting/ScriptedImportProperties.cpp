/*
 * Keeps eight values in plain globals that last for the whole process until they are set again or
 * reset. The target document is the one value that can go stale, so it has two guards:
 * SetTargetDocument checks it and attaches gWatcher to the session's subject, and
 * GetTargetDocument checks it again on each read. When the closing message for its database
 * arrives, the watcher clears the reference and detaches itself.
 */
#include "core/scripting/ScriptedImportProperties.h"

#include "host/app/Session.h"
#include "host/commands/Subject.h"
#include "host/document/Documents.h"
#include "host/objmodel/DataBase.h"

namespace {

bool16 gShowDialog = kTrue;
UIDRef gTargetDocument;
PMString gPrefSetName;
PMString gEditionName;
PMString gFirstPage;
PMString gLastPage;
bool16 gStartOnLeftPage = kFalse;
bool16 gMatchPageNumbers = kFalse;

// Forgets the target document when the host closes it, so that a later document that the
// host happens to make at the same place is never taken for it.
class TargetDocumentWatcher : public IObserver {
public:
    // The watcher is a static object, so counting references does nothing and no release can
    // delete it.
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}

    void Watch()
    {
        // Detaching first keeps a single attachment however often a target is set. Without a
        // session subject nothing is attached, and the check in GetTargetDocument has to do alone.
        Unwatch();
        InterfacePtr<ISubject> subject(GetExecutionContextSession(), ISubject::kDefaultIID);
        if (!subject) return;
        subject->AttachObserver(this, host::IID_IDOCUMENTLIST);
        fSubject = subject.get();
    }

    void Unwatch()
    {
        if (!fSubject) return;
        // Only the session's subject that is still there; a session that has ended took its
        // subject and the attachment with it.
        InterfacePtr<ISubject> subject(GetExecutionContextSession(), ISubject::kDefaultIID);
        // The pointers are compared, not followed. Without a session the query gives null, which
        // differs from fSubject, so nothing is detached.
        if (subject.get() == fSubject) subject->DetachObserver(this, host::IID_IDOCUMENTLIST);
        fSubject = nullptr;
    }

    void Update(ClassID change, ISubject*, PMIID protocol, void* changedBy) override
    {
        if (change != host::kDocumentClosingMessage || protocol != host::IID_IDOCUMENTLIST) return;
        // The null test matters: an unset target has no database either, and two nulls would count
        // as a match.
        if (changedBy && changedBy == gTargetDocument.GetDataBase()) {
            gTargetDocument = UIDRef();
            Unwatch();
        }
    }

private:
    ISubject* fSubject = nullptr;  // not counted: the session's own
};

TargetDocumentWatcher gWatcher;

}  // namespace

namespace ScriptedImport {

bool IsDocumentOpen(const UIDRef& document)
{
    IDataBase* db = document.GetDataBase();
    // The order counts: the database pointer may be left over from a closed document, so it is
    // followed for the UID test after IsOpen has found it among the open ones.
    return document.IsValid() && host::Documents::IsOpen(db) && db->IsValidUID(document.GetUID());
}

bool16 GetShowDialog() { return gShowDialog; }
void SetShowDialog(bool16 show) { gShowDialog = show ? kTrue : kFalse; }

UIDRef GetTargetDocument() { return IsDocumentOpen(gTargetDocument) ? gTargetDocument : UIDRef(); }

void SetTargetDocument(const UIDRef& document)
{
    // A document that is not open is stored as the null reference, which also ends the watch on
    // the previous target.
    gTargetDocument = IsDocumentOpen(document) ? document : UIDRef();
    if (gTargetDocument.IsValid())
        gWatcher.Watch();
    else
        gWatcher.Unwatch();
}

const PMString& GetPrefSetName() { return gPrefSetName; }
void SetPrefSetName(const PMString& name) { gPrefSetName = name; }
const PMString& GetEditionName() { return gEditionName; }
void SetEditionName(const PMString& name) { gEditionName = name; }
const PMString& GetFirstPage() { return gFirstPage; }
void SetFirstPage(const PMString& folio) { gFirstPage = folio; }
const PMString& GetLastPage() { return gLastPage; }
void SetLastPage(const PMString& folio) { gLastPage = folio; }
bool16 GetStartOnLeftPage() { return gStartOnLeftPage; }
void SetStartOnLeftPage(bool16 value) { gStartOnLeftPage = value ? kTrue : kFalse; }
bool16 GetMatchPageNumbers() { return gMatchPageNumbers; }
void SetMatchPageNumbers(bool16 value) { gMatchPageNumbers = value ? kTrue : kFalse; }

}  // namespace ScriptedImport

void ResetScriptedImportProperties()
{
    ScriptedImport::SetShowDialog(kTrue);
    ScriptedImport::SetPrefSetName(PMString());
    // Going through the setter also detaches the watcher, which clearing the global alone would
    // not do.
    ScriptedImport::SetTargetDocument(UIDRef());
    ScriptedImport::SetFirstPage(PMString());
    ScriptedImport::SetLastPage(PMString());
    ScriptedImport::SetStartOnLeftPage(kFalse);
    ScriptedImport::SetMatchPageNumbers(kFalse);
    ScriptedImport::SetEditionName(PMString());
}
