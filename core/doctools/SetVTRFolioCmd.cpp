/*
 * The command copies a text from its own data interface to the same interface on a page; the
 * caller fills the text and the item list before processing, and only the first item is used.
 */
#include "core/doctools/SetVTRFolioCmd.h"

#include "core/registry/PlexaIDs.h"
#include "core/registry/Registry.h"
#include "host/commands/ErrorUtils.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/DataInterfaces.h"

PLEXA_REGISTER_IMPLEMENTATION(SetVTRFolioCmd, plexa::kSetVTRFolioCmdImpl)

void SetVTRFolioCmd::Do()
{
    const UIDList* items = GetItemList();
    IDataBase* db = items ? items->GetDataBase() : nullptr;
    InterfacePtr<IStringData> text(this, plexa::IID_IVTRFOLIODATA);
    // A non-null db implies a non-null list, so items needs no test of its own.
    InterfacePtr<IStringData> page(db && !items->IsEmpty()
                                       ? static_cast<IStringData*>(db->Instantiate(items->At(0), plexa::IID_IVTRFOLIODATA))
                                       : nullptr);
    if (!text || !page) {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return;
    }
    page->Set(text->Get());
}

PMString* SetVTRFolioCmd::CreateName() { return new PMString("0x44400SetFolio"); }
