// Registration entries of the preference classes, in the plug-in's registration order.
#include "core/prefs/CKLVImportPrefs.h"
#include "core/prefs/CKLVModifyPrefsCmd.h"
#include "core/prefs/CKLVPrefSet.h"
#include "core/registry/Registry.h"

PLEXA_REGISTER_IMPLEMENTATION(CKLVImportPrefs, plexa::kKLVImportPrefsImpl)
PLEXA_REGISTER_PERSIST_IMPLEMENTATION(CPersistKLVImportPrefs, plexa::kPersistKLVImportPrefsImpl)
PLEXA_REGISTER_IMPLEMENTATION(CKLVModifyPrefsCmd, plexa::kKLVModifyPrefsCmdImpl)
PLEXA_REGISTER_IMPLEMENTATION(CKLVPrefSet, plexa::kKLVPrefSetImpl)
