#pragma once

// The scripted import properties: process-wide values that scripts set on the application
// object before they open a layout file, and that the importers read and reset.

#include "host/objmodel/UIDRef.h"
#include "host/scripting/ScriptTypes.h"
#include "host/text/PMString.h"

namespace plexa::script {
constexpr ScriptID p_ShowImportDialog = ScriptCode("siif");    // boolean, default on
constexpr ScriptID p_TargetDocument = ScriptCode("orly");      // document, default none
constexpr ScriptID p_PrefSetName = ScriptCode("pset");         // text
constexpr ScriptID p_EditionName = ScriptCode("sedn");         // text
constexpr ScriptID p_FirstPage = ScriptCode("ifpg");           // text: a folio name
constexpr ScriptID p_LastPage = ScriptCode("ilpg");            // text: a folio name
constexpr ScriptID p_StartOnLeftPage = ScriptCode("lhpg");     // boolean, default off
constexpr ScriptID p_MatchPageNumbers = ScriptCode("mtch");    // boolean, default off
}  // namespace plexa::script

namespace ScriptedImport {

bool16 GetShowDialog();
void SetShowDialog(bool16 show);
// The target document; the null reference once that document has closed.
UIDRef GetTargetDocument();
void SetTargetDocument(const UIDRef& document);
const PMString& GetPrefSetName();
void SetPrefSetName(const PMString& name);
const PMString& GetEditionName();
void SetEditionName(const PMString& name);
const PMString& GetFirstPage();
void SetFirstPage(const PMString& folio);
const PMString& GetLastPage();
void SetLastPage(const PMString& folio);
bool16 GetStartOnLeftPage();
void SetStartOnLeftPage(bool16 value);
bool16 GetMatchPageNumbers();
void SetMatchPageNumbers(bool16 value);

// Whether the reference names a document that is open now.
bool IsDocumentOpen(const UIDRef& document);

}  // namespace ScriptedImport

// All eight properties back to their defaults: show dialog on, texts empty, no target
// document, both flags off.
void ResetScriptedImportProperties();
