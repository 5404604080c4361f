#pragma once

// A column model of the issue: an id, a name and its column system.

#include <memory>
#include <string>

#include "jsonimport/model/LMRColumnSystem.h"
#include "jsonimport/model/LMRValue.h"

class LMRColumnModel {
public:
    explicit LMRColumnModel(LMRValue element);
    virtual ~LMRColumnModel() = default;

    // id and name were read; only then the model has a column system.
    bool IsValid() const { return fValid; }
    const std::string& GetId() const { return fId; }
    const std::string& GetName() const { return fName; }
    const LMRColumnSystem* GetColumnSystem() const { return fSystem.get(); }

private:
    std::string fId, fName;
    std::unique_ptr<LMRColumnSystem> fSystem;
    bool fValid = false;
};
