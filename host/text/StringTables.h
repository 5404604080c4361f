#pragma once

#include <map>
#include <string>

#include "host/base/HostAPI.h"

// The translation tables of the loaded plug-ins' resources: key → text, per locale.
class HOST_API StringTables {
public:
    static StringTables& Instance();
    void Add(const std::string& locale, const std::string& key, const std::string& text);
    // Looks the key up in the current locale, then in "en_US".
    const std::string* Lookup(const std::string& key) const;
    void SetLocale(const std::string& locale) { fLocale = locale; }
    const std::string& GetLocale() const { return fLocale; }
    void Clear() { fTables.clear(); }

private:
    std::map<std::string, std::map<std::string, std::string>> fTables;
    std::string fLocale = "en_US";
};
