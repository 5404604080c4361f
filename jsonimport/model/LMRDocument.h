#pragma once

// The model of one LMR export: the parsed tree, the preferences and the issue (none when the
// export's top level or its metadata cannot be read).

#include <memory>

#include <nlohmann/json.hpp>

#include "jsonimport/model/LMRIssue.h"
#include "jsonimport/model/LMRPreferences.h"

class LMRDocument {
public:
    explicit LMRDocument(nlohmann::json tree);
    virtual ~LMRDocument();
    LMRDocument(const LMRDocument&) = delete;
    LMRDocument& operator=(const LMRDocument&) = delete;

    // The document has an issue.
    bool IsValid() const { return fIssue != nullptr; }
    const nlohmann::json& GetTree() const { return fTree; }
    const LMRPreferences& GetPreferences() const { return *fPreferences; }
    LMRIssue* GetIssue() const { return fIssue.get(); }

private:
    nlohmann::json fTree;
    std::unique_ptr<LMRPreferences> fPreferences;
    std::unique_ptr<LMRIssue> fIssue;
};
