#pragma once

// A document object's interface by reference (header only: both plug-ins use it).

#include "host/objmodel/DataBase.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/UIDRef.h"

namespace doctools {

// The object's interface; null for an invalid reference or an object without it.
template <class I>
InterfacePtr<I> Query(const UIDRef& ref, PMIID iid = I::kDefaultIID)
{
    IDataBase* db = ref.GetDataBase();
    return InterfacePtr<I>(db && ref.GetUID().IsValid() ? static_cast<I*>(db->Instantiate(ref.GetUID(), iid))
                                                        : nullptr);
}

}  // namespace doctools
