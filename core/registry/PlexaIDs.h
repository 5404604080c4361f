#pragma once

// IDs of the import plug-in (prefix 0x44400).

#include "host/base/Types.h"

namespace plexa {

constexpr uint32 kPlexaPrefix = 0x44400;
constexpr PluginID kPlexaPluginID{kPlexaPrefix};

// Implementations
constexpr ImplementationID kKLVImportPrefsImpl{0x4440A};
constexpr ImplementationID kPersistKLVImportPrefsImpl{0x44414};
constexpr ImplementationID kKLVModifyPrefsCmdImpl{0x4440B};
constexpr ImplementationID kKLVPrefSetImpl{0x44409};
constexpr ImplementationID kAppAddOnScriptProviderImpl{0x4441A};
constexpr ImplementationID kImportAboutCustomViewImpl{0x15A343};
constexpr ImplementationID kLMRFileImporterImpl{0x44445};
constexpr ImplementationID kKLVImportFilterImpl{0x44408};
constexpr ImplementationID kKLVFileImporterImpl{0x4443F};
constexpr ImplementationID kImportFacadeImpl{0x4443D};
constexpr ImplementationID kImportFieldScriptProviderImpl{0x4442D};
constexpr ImplementationID kImportHelperImpl{0x44440};
constexpr ImplementationID kImportSetScriptImpl{0x4442C};
constexpr ImplementationID kImportSetScriptProviderImpl{0x4442B};
constexpr ImplementationID kSetVTRFolioCmdImpl{0x44432};
constexpr ImplementationID kTarnDocUtilsImpl{0x4442E};
constexpr ImplementationID kNRCImportFilterImpl{0x4441E};

// Classes
constexpr ClassID kKLVFileImporterBoss{0x44424};
constexpr ClassID kLMRFileImporterBoss{0x44426};
constexpr ClassID kKLVPrefSetBoss{0x44409};
constexpr ClassID kKLVModifyPrefsCmdBoss{0x4440B};
constexpr ClassID kSetVTRFolioCmdBoss{0x44423};
constexpr ClassID kKLVImportProviderBoss{0x44410};
constexpr ClassID kNRCImportProviderBoss{0x44411};
constexpr ClassID kAppAddOnScriptProviderBoss{0x44427};

// Interfaces
constexpr PMIID IID_IKLVIMPORTPREFS{0x44401};
constexpr PMIID IID_IKLVPREFSET{0x44402};
constexpr PMIID IID_ITARNDOCUTILS{0x44405};
constexpr PMIID IID_IIMPORTFACADE{0x4440B};
constexpr PMIID IID_IIMPORTUIBRIDGE{0x4440C};
constexpr PMIID IID_ICKLVFILEIMPORTER{0x4440D};
constexpr PMIID IID_IIMPORTHELPER{0x4440E};
constexpr PMIID IID_ILMRFILEIMPORTER{0x44413};
// A page's folio text (a text-data interface on pages, and the folio command's data).
constexpr PMIID IID_IVTRFOLIODATA{0x44408};

// Host classes and interfaces the plug-in calls by ID
constexpr ClassID kHostImportSettingCmdBoss{0x516};
constexpr PMIID IID_IHOSTIMPORTSETTINGDATA{0x52A};
constexpr PMIID IID_IHOSTFILESPEC{0x13D};
constexpr PMIID IID_ISCRIPT{0x7703};

// The optional companion plug-in (prefix 0xAC200): its data interface on page items and
// the command that applies it.
constexpr PMIID IID_IWDXITEMDATA{0xAC200};
constexpr ClassID kWDXApplyCmdBoss{0xAC209};

// The change the modify-preferences command broadcasts on the workspace's subject.
constexpr ClassID kKLVModifyPrefsChange{0x4440B};
constexpr PMIID kKLVImportPrefsProtocol{0x44401};

}  // namespace plexa
