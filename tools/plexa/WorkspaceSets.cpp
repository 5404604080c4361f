/*
 * Turns the session's preference sets into text and tells how two such snapshots differ. Take
 * walks the application's script elements and flattens the readable properties of a set and its
 * info fields into one string; Changes matches the sets by name and compares these strings. A
 * difference is therefore known per set, not per property.
 */
#include "WorkspaceSets.h"

#include <cstdio>

#include "host/scripting/ScriptElements.h"
#include "host/scripting/Scripting.h"

namespace {

// Text is put in quotes so that the text "true" and the boolean true stay different. Empty and
// object values both give an empty string.
std::string ValueText(const ScriptData& d)
{
    switch (d.GetType()) {
        case ScriptData::Type::kText: {
            PMString s;
            d.GetPMString(s);
            return "\"" + s.GetUTF8String() + "\"";
        }
        case ScriptData::Type::kBoolean: {
            bool16 b = kFalse;
            d.GetBoolean(&b);
            return b ? "true" : "false";
        }
        case ScriptData::Type::kReal: {
            PMReal r = 0;
            d.GetPMReal(&r);
            char buf[40];
            // Seventeen significant digits tell any two different doubles apart, so the smallest
            // change of a number shows: 0.1 is written as 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", double(r));
            return buf;
        }
        case ScriptData::Type::kInteger: {
            int32 n = 0;
            d.GetInt32(&n);
            return std::to_string(n);
        }
        case ScriptData::Type::kEnumeration: {
            ScriptID e;
            d.GetEnumeration(&e);
            return ScriptIDText(e);
        }
        case ScriptData::Type::kEmpty:
        case ScriptData::Type::kObject: break;
    }
    return "";
}

// Every readable value of the object but its place (class, index, parent).
std::string Values(IScript* object, ScriptID type)
{
    using namespace host::script;
    std::string out;
    for (const ScriptPropertyDecl& p : ScriptElements::PropertiesOf(type)) {
        // Leaving out the index keeps a set that merely moved from counting as changed: when the
        // first of three sets is removed, the others go from 2 and 3 to 1 and 2.
        if (p.access == ScriptAccess::kWrite || p.id == p_Class || p.id == p_Index || p.id == p_Parent) continue;
        ScriptData value;
        // A property that cannot be read is left out and the snapshot goes on.
        if (Scripting::GetProperty(object, p.id, &value) != 0) continue;
        out += ScriptIDText(p.id) + "=" + ValueText(value) + ";";
    }
    return out;
}

PMString NameOf(IScript* object)
{
    ScriptData value;
    PMString name;
    if (Scripting::GetProperty(object, host::script::p_Name, &value) == 0) value.GetPMString(name);
    return name;
}

}  // namespace

namespace plexa {

WorkspaceSets WorkspaceSets::Take()
{
    WorkspaceSets sets;
    const ScriptObjectDecl* setType = ScriptElements::FindObjectTypeByName("import set");
    const ScriptObjectDecl* fieldType = ScriptElements::FindObjectTypeByName("info field");
    InterfacePtr<IScript> app(Scripting::QueryApplication());
    if (!setType || !app) return sets;
    const int32 count = Scripting::CountElements(app, setType->id);
    // Script indexes start at 1, so the count itself is the last valid one.
    for (int32 i = 1; i <= count; ++i) {
        InterfacePtr<IScript> set;
        if (Scripting::QueryElement(app, setType->id, ScriptSpecifier::ByIndex(i), set) != 0 || !set) continue;
        std::string values = Values(set, setType->id);
        if (fieldType) {
            const int32 fields = Scripting::CountElements(set, fieldType->id);
            for (int32 f = 1; f <= fields; ++f) {
                InterfacePtr<IScript> field;
                if (Scripting::QueryElement(set, fieldType->id, ScriptSpecifier::ByIndex(f), field) == 0 && field)
                    values += "{" + Values(field, fieldType->id) + "}";
            }
        }
        sets.fSets.push_back({NameOf(set).GetUTF8String(), values});
    }
    return sets;
}

std::vector<std::string> WorkspaceSets::Changes(const WorkspaceSets& before, const WorkspaceSets& after)
{
    // The result points into the snapshot, which must outlive it; among equal names the first
    // entry is found.
    auto find = [](const WorkspaceSets& in, const std::string& name) -> const std::string* {
        for (const auto& [n, values] : in.fSets)
            if (n == name) return &values;
        return nullptr;
    };
    std::vector<std::string> lines;
    // Made and changed sets come first, in the order of the later snapshot, then the removed ones.
    // A set renamed from A to B gives two lines: B made, A removed.
    for (const auto& [name, values] : after.fSets) {
        const std::string* old = find(before, name);
        if (!old)
            lines.push_back("the set \"" + name + "\" made");
        else if (*old != values)
            lines.push_back("the set \"" + name + "\" changed");
    }
    for (const auto& [name, values] : before.fSets)
        if (!find(after, name)) lines.push_back("the set \"" + name + "\" removed");
    return lines;
}

}  // namespace plexa
