#pragma once

// Publishes a classified import context as the current one (and its page names to the page
// range and the import facade) for as long as the scope is open, however it is left.

#include "classified/importer/CNRCImportContext.h"

class CNRCImportContextScope {
public:
    explicit CNRCImportContextScope(CNRCImportContext& context);
    ~CNRCImportContextScope();
    CNRCImportContextScope(const CNRCImportContextScope&) = delete;
    CNRCImportContextScope& operator=(const CNRCImportContextScope&) = delete;
};
