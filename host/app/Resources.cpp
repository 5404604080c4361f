/*
 * Reads a plug-in's JSON resource file and registers the classes, add-ins, strings, script
 * elements, views and actions it declares. Install works in two phases: it first turns each
 * section into a local list, resolving names to numbers through one shared Parser, and only then
 * hands the lists to the object model and the other registries. An error in the first phase
 * returns before any of those registering calls. The plug-in ID is read first because classes,
 * views, actions and add-ins are tagged with it.
 */
#include "host/app/Resources.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "host/objmodel/HostIDs.h"
#include "host/objmodel/ObjectModel.h"
#include "host/scripting/ScriptElementsJSON.h"
#include "host/text/StringTables.h"
#include "host/ui/Actions.h"
#include "host/ui/CustomViews.h"
#include "host/ui/ViewResources.h"

using nlohmann::json;

namespace {

// Names a resource file may use for the host's own IDs. Classes, interfaces, implementations,
// services and widgets share this one table of plain numbers, so a lookup does not check that a
// name is of the kind its place expects.
const std::map<std::string, uint32>& HostSymbols()
{
    using namespace host;
    static const std::map<std::string, uint32> symbols = {
        {"kInvalidClass", 0},
        {"kSessionBoss", kSessionBoss.Get()},
        {"kCustomViewWidgetBoss", kCustomViewWidgetBoss.Get()},
        {"kWorkspaceBoss", kWorkspaceBoss.Get()},
        {"kUtilsBoss", kUtilsBoss.Get()},
        {"kPageBoss", kPageBoss.Get()},
        {"kPlugInTextDataImpl", kPlugInTextDataImpl.Get()},
        {"IID_IPMUNKNOWN", IID_IPMUNKNOWN.Get()},
        {"IID_ISESSION", IID_ISESSION.Get()},
        {"IID_IWORKSPACE", IID_IWORKSPACE.Get()},
        {"IID_IIMPORTPROVIDER", IID_IIMPORTPROVIDER.Get()},
        {"IID_ICOMMAND", IID_ICOMMAND.Get()},
        {"IID_ISUBJECT", IID_ISUBJECT.Get()},
        {"IID_IOBSERVER", IID_IOBSERVER.Get()},
        {"IID_IPMSTREAM", IID_IPMSTREAM.Get()},
        {"IID_IINTDATA", IID_IINTDATA.Get()},
        {"IID_IBOOLDATA", IID_IBOOLDATA.Get()},
        {"IID_ISTRINGDATA", IID_ISTRINGDATA.Get()},
        {"kIntDataImpl", kIntDataImpl.Get()},
        {"kBoolDataImpl", kBoolDataImpl.Get()},
        {"kStringDataImpl", kStringDataImpl.Get()},
        {"kSubjectImpl", kSubjectImpl.Get()},
        {"kImportProviderService", kImportProviderService.Get()},
        {"IID_ISCRIPT", IID_ISCRIPT.Get()},
        {"IID_ISCRIPTPROVIDER", IID_ISCRIPTPROVIDER.Get()},
        {"kDialogBoss", kDialogBoss.Get()},
        {"kPanelBoss", kPanelBoss.Get()},
        {"kTreeViewWidgetBoss", kTreeViewWidgetBoss.Get()},
        {"IID_ITREEVIEWHIERARCHYADAPTER", IID_ITREEVIEWHIERARCHYADAPTER.Get()},
        {"IID_ITREEVIEWWIDGETMGR", IID_ITREEVIEWWIDGETMGR.Get()},
        {"IID_IACTIONCOMPONENT", IID_IACTIONCOMPONENT.Get()},
        {"IID_IDIALOG", IID_IDIALOG.Get()},
        {"IID_IDIALOGCONTROLLER", IID_IDIALOGCONTROLLER.Get()},
        {"IID_IPANELCONTROLDATA", IID_IPANELCONTROLDATA.Get()},
        {"IID_ICONTROLVIEW", IID_ICONTROLVIEW.Get()},
        {"kDialogControllerImpl", kDialogControllerImpl.Get()},
        {"kControlEventHandlerImpl", kControlEventHandlerImpl.Get()},
        {"kCheckBoxWidgetBoss", kCheckBoxWidgetBoss.Get()},
        {"kListBoxWidgetBoss", kListBoxWidgetBoss.Get()},
        {"IID_IEVENTHANDLER", IID_IEVENTHANDLER.Get()},
        {"IID_IPANELCREATOR", IID_IPANELCREATOR.Get()},
        {"IID_IDIALOGCREATOR", IID_IDIALOGCREATOR.Get()},
        {"kDialogCreatorService", kDialogCreatorService.Get()},
        {"kPreferencesPanelService", kPreferencesPanelService.Get()},
        {"kDialogObserverImpl", kDialogObserverImpl.Get()},
        {"kOKButtonWidgetID", kOKButtonWidgetID.Get()},
        {"kCancelButton_WidgetID", kCancelButton_WidgetID.Get()},
    };
    return symbols;
}

std::string Hex(uint32 v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// State shared by the sections of one file: the names its classes declare, and the first error met
// while resolving values.
struct Parser {
    std::map<std::string, uint32> localNames;  // classes named in this file
    std::string error;

    // A value is a hexadecimal text ("0x44408"), a host symbol or a class named in a resource file.
    bool Value(const json& v, uint32& out, const char* what)
    {
        // A negative or fractional JSON number is not unsigned and ends in the type error below.
        if (v.is_number_unsigned()) {
            out = v.get<uint32>();
            return true;
        }
        if (!v.is_string()) return Fail(std::string(what) + ": expected a text or a number");
        const std::string s = v.get<std::string>();
        // At least one character must follow the prefix; "0x" alone is looked up as a name.
        if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
            size_t used = 0;
            unsigned long long n = 0;
            try {
                n = std::stoull(s, &used, 16);
            } catch (...) {
                used = 0;
            }
            // The count in used shows whether the whole text was a number: for "0x12G" it is 4 of
            // 5 characters, so the text is refused. "0x100000000" is read completely but is wider
            // than 32 bits. A failed conversion arrives here with used at 0, which never equals
            // the size.
            if (used != s.size() || n > 0xFFFFFFFFull) return Fail(std::string(what) + ": bad number \"" + s + "\"");
            out = uint32(n);
            return true;
        }
        // Host symbols are searched first, so a class in the file that bears the name of a host
        // symbol does not replace it in references.
        auto h = HostSymbols().find(s);
        if (h != HostSymbols().end()) {
            out = h->second;
            return true;
        }
        auto l = localNames.find(s);
        if (l != localNames.end()) {
            out = l->second;
            return true;
        }
        // Last come classes that are already registered, such as those of a plug-in installed
        // earlier. A file that names another plug-in's class therefore has to be installed after
        // it.
        ClassID c = GetObjectModelInstance()->FindClassByName(s);
        if (c.IsValid()) {
            out = c.Get();
            return true;
        }
        return Fail(std::string(what) + ": unknown name \"" + s + "\"");
    }

    // Appends one binding for each pair: ["IID_IINTDATA", "kIntDataImpl"] becomes the two IDs from
    // the symbol table. After a failure out may hold the pairs before the bad one, so callers drop
    // it.
    bool Bindings(const json& list, std::vector<InterfaceBinding>& out)
    {
        if (!list.is_array()) return Fail("interfaces: expected a list");
        for (const json& pair : list) {
            if (!pair.is_array() || pair.size() != 2) return Fail("interfaces: expected [interface, implementation]");
            uint32 iid = 0, impl = 0;
            if (!Value(pair[0], iid, "interface") || !Value(pair[1], impl, "implementation")) return false;
            out.push_back({PMIID(iid), ImplementationID(impl)});
        }
        return true;
    }

    bool Fail(const std::string& message)
    {
        // Later messages are ignored, so the report names the first problem. Returning false lets
        // callers fail and leave in one statement.
        if (error.empty()) error = message;
        return false;
    }
};

}  // namespace

namespace Resources {

// The answer 0 has two meanings: an unknown name, or "kInvalidClass", whose value is 0.
uint32 HostSymbol(const std::string& name)
{
    auto it = HostSymbols().find(name);
    return it == HostSymbols().end() ? 0 : it->second;
}

bool Install(const std::string& path, PluginResources* out, std::string* error)
{
    auto fail = [&](const std::string& m) {
        if (error) *error = path + ": " + m;
        return false;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot be opened");
    // The third argument turns parse exceptions off; bad syntax gives a discarded value, which the
    // next line tests.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("is not a JSON object");

    Parser p;
    PluginResources res;
    // The default applies only when the key is absent. A "plugin" entry of another type comes back
    // as it is, hence the type test that follows; the other sections are read in the same way.
    const json plugin = doc.value("plugin", json::object());
    if (!plugin.is_object() || !plugin.contains("name") || !plugin["name"].is_string())
        return fail("plugin: name missing");
    res.name = plugin["name"].get<std::string>();
    uint32 pluginID = 0;
    if (!plugin.contains("id") || !p.Value(plugin["id"], pluginID, "plugin id")) return fail(p.error);
    res.id = PluginID(pluginID);

    // Names first, so that classes may name each other in any order.
    const json classes = doc.value("classes", json::array());
    if (!classes.is_array()) return fail("classes: expected a list");
    for (const json& c : classes) {
        uint32 id = 0;
        if (!c.is_object() || !c.contains("id") || !p.Value(c["id"], id, "class id")) return fail(p.error.empty() ? "class without id" : p.error);
        // A class without a name is still accepted, but other entries can then refer to it only by
        // number.
        if (c.contains("name") && c["name"].is_string()) p.localNames[c["name"].get<std::string>()] = id;
    }

    std::vector<BossClassDef> defs;
    for (const json& c : classes) {
        BossClassDef def;
        uint32 id = 0, parent = 0, service = 0;
        // The result is not tested because the first pass already refused a class whose id does
        // not resolve.
        p.Value(c["id"], id, "class id");
        def.classID = ClassID(id);
        def.name = c.value("name", std::string());
        def.owner = res.id;
        // A class that names no parent or service keeps 0 for it.
        if (c.contains("parent") && !p.Value(c["parent"], parent, "parent")) return fail(p.error);
        def.parent = ClassID(parent);
        if (c.contains("service") && !p.Value(c["service"], service, "service")) return fail(p.error);
        def.service = ServiceID(service);
        if (!p.Bindings(c.value("interfaces", json::array()), def.interfaces)) return fail(p.error);
        // Asked while nothing of this file is registered yet, so a class ID that is already taken
        // refuses the whole file.
        if (GetObjectModelInstance()->FindClass(def.classID)) return fail("class " + def.name + " is already declared");
        defs.push_back(std::move(def));
    }

    std::vector<std::pair<ClassID, std::vector<InterfaceBinding>>> addins;
    const json addinList = doc.value("addins", json::array());
    if (!addinList.is_array()) return fail("addins: expected a list");
    // Add-ins attach more interfaces to an existing class. The target may be one of this file's
    // own classes, since their names are known by now.
    for (const json& a : addinList) {
        uint32 target = 0;
        if (!a.is_object() || !a.contains("class") || !p.Value(a["class"], target, "add-in class"))
            return fail(p.error.empty() ? "add-in without class" : p.error);
        std::vector<InterfaceBinding> b;
        if (!p.Bindings(a.value("interfaces", json::array()), b)) return fail(p.error);
        addins.push_back({ClassID(target), std::move(b)});
    }

    // Texts are copied out while the tables are checked, so one bad text stops the file before a
    // string table has changed.
    std::vector<std::tuple<std::string, std::string, std::string>> strings;
    const json tables = doc.value("strings", json::object());
    if (!tables.is_object()) return fail("strings: expected an object of locales");
    for (const auto& [locale, table] : tables.items()) {
        if (!table.is_object()) return fail("strings: " + locale + ": expected an object");
        for (const auto& [key, text] : table.items()) {
            if (!text.is_string()) return fail("strings: " + key + ": expected a text");
            strings.emplace_back(locale, key, text.get<std::string>());
        }
    }

    std::vector<ScriptObjectDecl> scriptObjects;
    std::vector<ScriptProviderDecl> scriptProviders;
    if (doc.contains("scriptElements")) {
        std::string m;
        // The reader gets the same lookup as the other sections, so script elements may name
        // classes of this file. Check runs only when the reading succeeded.
        auto resolveClass = [&p](const json& v, uint32& out) { return p.Value(v, out, "provider class"); };
        if (!host::script::ReadScriptElements(doc["scriptElements"], resolveClass, &scriptObjects, &scriptProviders,
                                              &m) ||
            !ScriptElements::Check(scriptObjects, scriptProviders, &m))
            return fail(m);
    }

    std::vector<host::ui::ViewDef> views;
    if (doc.contains("dialogs")) {
        std::string m;
        auto resolve = [&p](const json& v, uint32& out) { return p.Value(v, out, "dialogs"); };
        // The reader describes the place in m and the lookup the bad value in p.error; when a
        // lookup failed, both are shown.
        if (!host::ui::ReadViews(doc["dialogs"], res.id.Get(), resolve, &views, &m)) return fail(p.error.empty() ? m : m + " (" + p.error + ")");
    }

    std::vector<host::ui::ActionDef> actions;
    const json actionList = doc.value("actions", json::array());
    if (!actionList.is_array()) return fail("actions: expected a list");
    for (const json& a : actionList) {
        host::ui::ActionDef def;
        def.plugin = res.id.Get();
        // An id that resolves to 0 is refused like a missing one and, as no lookup failed, gets
        // the same message.
        if (!a.is_object() || !a.contains("id") || !p.Value(a["id"], def.id, "action id") || def.id == 0)
            return fail(p.error.empty() ? "actions: an action without id" : "actions: " + p.error);
        const std::string at = "actions: " + Hex(def.id) + ": ";
        if (!a.contains("component") || !p.Value(a["component"], def.component, "component") || def.component == 0)
            return fail(at + "component: expected the class of its action component");
        if (a.contains("name") && !a["name"].is_string()) return fail(at + "name: expected a text");
        def.name = a.value("name", std::string());
        // Two tests are needed: this one finds actions that were added before, while the loop
        // compares with the earlier actions of this file, which are not added until the end.
        if (host::ui::FindAction(def.id)) return fail(at + "is already declared");
        for (const auto& other : actions)
            if (other.id == def.id) return fail(at + "is declared twice");
        actions.push_back(std::move(def));
    }

    // From here on no step returns false. Classes are registered before the add-ins, which may
    // extend a class declared in this same file. The views and actions lists are moved away and
    // hold nothing to rely on afterwards.
    IObjectModel* om = GetObjectModelInstance();
    for (const auto& d : defs) om->RegisterClass(d);
    host::ui::AddViews(std::move(views));
    host::ui::AddActions(std::move(actions));
    ScriptElements::Add(scriptObjects, scriptProviders, nullptr);
    for (const auto& [target, b] : addins) om->AddIn(target, b, res.id);
    for (const auto& [locale, key, text] : strings) StringTables::Instance().Add(locale, key, text);
    // Written only on success, so the caller's object keeps its value when the file is refused.
    if (out) *out = res;
    return true;
}

}  // namespace Resources
