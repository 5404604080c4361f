#pragma once

// IDs of the host's own classes, interfaces and implementations.
// Values that plug-ins rely on are the host's published ones; the others are
// private to this host (0x0F0000xx) and chosen not to meet any published ID.

#include "host/base/Types.h"

namespace host {

// Classes
constexpr ClassID kSessionBoss{0x0F000100};
constexpr ClassID kWorkspaceBoss{0x0F000101};
constexpr ClassID kUtilsBoss{0x0F000102};
constexpr ClassID kServiceRegistryBoss{0x0F000103};
constexpr ClassID kMemoryStreamBoss{0x0F000104};
constexpr ClassID kMemoryFileStreamBoss{0x0F000105};
constexpr ClassID kFileStreamBoss{0x0F000106};
constexpr ClassID kImportSettingCmdBoss{0x516};  // host setting made before an import (data 0x52A)

// Interfaces
constexpr PMIID IID_ISESSION{0x0F000002};
constexpr PMIID IID_IWORKSPACE{0x0F000003};
constexpr PMIID IID_ISERVICEREGISTRY{0x120};
constexpr PMIID IID_IIMPORTPROVIDER{0x0F000004};
constexpr PMIID IID_ICOMMAND{0x0F000005};
constexpr PMIID IID_ISUBJECT{0x0F000006};
constexpr PMIID IID_IOBSERVER{0x0F000007};
constexpr PMIID IID_IFILESPECIFICATION{0x13D};
constexpr PMIID IID_IPMSTREAM{0x0F000010};
constexpr PMIID IID_IINTDATA{0x0F000020};
constexpr PMIID IID_IBOOLDATA{0x0F000021};
constexpr PMIID IID_ISTRINGDATA{0x0F000022};
constexpr PMIID IID_IIMPORTSETTINGDATA{0x52A};  // integer data of command 0x516

// Implementations
constexpr ImplementationID kSessionImpl{0x0F000200};
constexpr ImplementationID kWorkspaceImpl{0x0F000201};
constexpr ImplementationID kServiceRegistryImpl{0x0F000202};
constexpr ImplementationID kMemoryStreamImpl{0x0F000203};
constexpr ImplementationID kFileStreamImpl{0x0F000204};
constexpr ImplementationID kFileSpecificationImpl{0x0F000205};
constexpr ImplementationID kSubjectImpl{0x0F000206};
constexpr ImplementationID kIntDataImpl{0x0F000210};
constexpr ImplementationID kBoolDataImpl{0x0F000211};
constexpr ImplementationID kStringDataImpl{0x0F000212};
constexpr ImplementationID kImportSettingCmdImpl{0x0F000220};

// Services
constexpr ServiceID kImportProviderService{0x7301};

// The host's own registrations carry no plug-in ID.
constexpr PluginID kHostPluginID{0};

}  // namespace host
