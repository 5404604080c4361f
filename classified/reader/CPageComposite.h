#pragma once

// The whole-page composite files that the pages of a classified issue name, in file order.

#include <vector>

#include "host/text/PMString.h"

class CPageComposite {
public:
    struct Page {
        PMString pageNumber;  // the page's number as decimal text
        PMString fileName;    // empty when the page has no composite
    };

    virtual ~CPageComposite() = default;

    void AddPage(const PMString& pageNumber, const PMString& fileName) { fPages.push_back(Page{pageNumber, fileName}); }
    const std::vector<Page>& GetPages() const { return fPages; }

private:
    std::vector<Page> fPages;
};
