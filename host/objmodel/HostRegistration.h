#pragma once

// Registration of the host's own implementation classes.

#include "host/objmodel/HostIDs.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"

namespace host {

// Registers C as the host's implementation id: created for its boss, not persistent.
template <class C>
void RegisterHostImplementation(IObjectModel* om, ImplementationID id)
{
    om->RegisterImplementation(kHostPluginID, id, impl_registration::Create<C>, impl_registration::Destroy,
                               impl_registration::Size<C>, nullptr, nullptr, nullptr);
}

}  // namespace host
