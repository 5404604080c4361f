/*
 * Walks from the toolkit's current document to its workspace and on to the paragraph-style group
 * there, checking each step, with the output set to kInvalidUID beforehand so that an early return
 * leaves no stale style.
 */
#include "core/doctools/DefaultParagraphStyle.h"

#include "core/doctools/ITarnDocUtils.h"
#include "host/app/Session.h"
#include "host/document/IDocument.h"
#include "host/document/IText.h"
#include "host/objmodel/DataBase.h"

int32 GetDefaultParagraphStyle(UID* style)
{
    if (!style) return kFailure;
    *style = kInvalidUID;
    Utils<ITarnDocUtils> toolkit;
    UIDRef doc = toolkit ? toolkit->GetDocument() : UIDRef();
    if (!doc.IsValid()) return kFailure;
    IDataBase* db = doc.GetDataBase();
    InterfacePtr<IDocument> document(static_cast<IDocument*>(db->Instantiate(doc.GetUID(), IDocument::kDefaultIID)));
    UIDRef workspace = document ? document->GetDocWorkSpace() : UIDRef();
    if (!workspace.IsValid()) return kFailure;
    InterfacePtr<IStyleGroupManager> styles(static_cast<IStyleGroupManager*>(
        workspace.GetDataBase()->Instantiate(workspace.GetUID(), host::IID_IPARASTYLEGROUP)));
    if (!styles) return kFailure;
    *style = styles->GetRootStyleUID();
    // A group whose root style is invalid also counts as failure.
    return style->IsValid() ? kSuccess : kFailure;
}
