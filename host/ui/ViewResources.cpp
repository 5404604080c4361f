/*
 * Reads the view resources of a plug-in from JSON and keeps them in one map, keyed by plug-in and
 * view ID. Loading takes two steps: ReadViews checks a whole section and hands back a list, and
 * AddViews puts that list into the map, where FindView sees it. In between, a Reader walks the
 * JSON from view to widget to child widget; its methods return false at the first fault, and the
 * message of that fault travels back up to the caller.
 */
#include "host/ui/ViewResources.h"

#include <map>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace host::ui {
namespace {

// A local static, made on first use, so callers need not care about the order in which static
// objects are built.
std::map<std::pair<uint32, uint32>, ViewDef>& Views()
{
    static std::map<std::pair<uint32, uint32>, ViewDef> views;
    return views;
}

const std::map<std::string, WidgetKind>& Kinds()
{
    static const std::map<std::string, WidgetKind> kinds = {
        {"static", WidgetKind::kStaticText},    {"button", WidgetKind::kButton},
        {"checkbox", WidgetKind::kCheckBox},    {"radio", WidgetKind::kRadioButton},
        {"cluster", WidgetKind::kCluster},      {"textfield", WidgetKind::kTextField},
        {"numberfield", WidgetKind::kNumberField}, {"dropdown", WidgetKind::kDropDown},
        {"listbox", WidgetKind::kListBox},      {"group", WidgetKind::kGroup},
        {"panel", WidgetKind::kPanel},          {"treeview", WidgetKind::kTreeView},
        {"custom", WidgetKind::kCustom},
    };
    return kinds;
}

// Holds what the reading methods share: the resolver, by reference, so it must outlive the Reader,
// and the error text.
struct Reader {
    const ClassResolver& resolve;
    std::string error;

    // Keeps the first message, which comes from the innermost fault, and returns false so that a
    // reading method can fail in one statement.
    bool Fail(const std::string& m)
    {
        if (error.empty()) error = m;
        return false;
    }

    bool Frame(const json& v, PMRect& out)
    {
        if (!v.is_array() || v.size() != 4) return Fail("frame: expected [left, top, right, bottom]");
        for (const json& n : v)
            if (!n.is_number()) return Fail("frame: expected numbers");
        out = PMRect(v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>());
        return true;
    }

    // A missing key counts as success and leaves out untouched, so the default set in the struct
    // or by the caller stands. Flag, ID and IDList work the same way.
    bool Text(const json& o, const char* key, std::string& out)
    {
        if (!o.contains(key)) return true;
        if (!o[key].is_string()) return Fail(std::string(key) + ": expected a text");
        out = o[key].get<std::string>();
        return true;
    }

    bool Flag(const json& o, const char* key, bool& out)
    {
        if (!o.contains(key)) return true;
        if (!o[key].is_boolean()) return Fail(std::string(key) + ": expected true or false");
        out = o[key].get<bool>();
        return true;
    }

    bool ID(const json& o, const char* key, uint32& out)
    {
        if (!o.contains(key)) return true;
        return resolve(o[key], out) || Fail(std::string(key) + ": bad value");
    }

    // Appends in the order of the list. An ID of 0 is refused here, while ID above lets the
    // resolver decide.
    bool IDList(const json& o, const char* key, std::vector<uint32>& out)
    {
        if (!o.contains(key)) return true;
        if (!o[key].is_array()) return Fail(std::string(key) + ": expected a list of view resource IDs");
        for (const json& v : o[key]) {
            uint32 id = 0;
            if (!resolve(v, id) || id == 0) return Fail(std::string(key) + ": bad value");
            out.push_back(id);
        }
        return true;
    }

    // Reads one widget and, by calling itself, its children. On failure out may be half filled;
    // ReadViews then drops it.
    bool Widget(const json& w, WidgetDef& out)
    {
        if (!w.is_object() || !w.contains("kind") || !w["kind"].is_string()) return Fail("widget: kind missing");
        auto k = Kinds().find(w["kind"].get<std::string>());
        if (k == Kinds().end()) return Fail("widget: unknown kind \"" + w["kind"].get<std::string>() + "\"");
        out.kind = k->second;
        if (!ID(w, "id", out.id) || !Text(w, "text", out.text) || !Flag(w, "translate", out.translate) ||
            !Flag(w, "visible", out.visible) || !Flag(w, "enabled", out.enabled) || !Text(w, "error", out.error) ||
            !ID(w, "rowResource", out.rowResource) || !ID(w, "class", out.classID) || !ID(w, "resource", out.resource) ||
            !IDList(w, "panels", out.panels) || !ID(w, "panelList", out.panelList))
            return false;
        if (w.contains("frame") && !Frame(w["frame"], out.frame)) return false;
        if (w.contains("state")) {
            if (!w["state"].is_number_integer() || w["state"].get<int>() < 0 || w["state"].get<int>() > 2)
                return Fail("state: expected 0, 1 or 2");
            out.state = w["state"].get<int32>();
        }
        if (w.contains("items")) {
            if (!w["items"].is_array()) return Fail("items: expected a list of texts");
            for (const json& i : w["items"]) {
                if (!i.is_string()) return Fail("items: expected a list of texts");
                out.items.push_back(i.get<std::string>());
            }
        }
        // Must follow the items, whose count is the limit: three items allow -1 to 2, no items
        // only -1.
        if (w.contains("selected")) {
            if (!w["selected"].is_number_integer()) return Fail("selected: expected a row number");
            out.selected = w["selected"].get<int32>();
            if (out.selected < -1 || out.selected >= int32(out.items.size())) return Fail("selected: no such row");
        }
        if (w.contains("min") || w.contains("max")) {
            // A missing bound is replaced by 0 just to pass the type test; below it becomes an
            // open end. With only min 5 given, the limits are 5 and 1e300.
            if (!w.value("min", json(0)).is_number() || !w.value("max", json(0)).is_number())
                return Fail("min, max: expected numbers");
            out.hasLimits = true;
            out.minimum = w.value("min", -1e300);
            out.maximum = w.value("max", 1e300);
        }
        if (w.contains("children")) {
            if (!w["children"].is_array()) return Fail("children: expected a list");
            for (const json& c : w["children"]) {
                WidgetDef child;
                if (!Widget(c, child)) return false;
                out.children.push_back(std::move(child));
            }
        }
        return true;
    }

    bool View(const json& v, uint32 plugin, ViewDef& out)
    {
        if (!v.is_object() || !v.contains("id")) return Fail("dialog: id missing");
        out.plugin = plugin;
        if (!ID(v, "id", out.id) || !ID(v, "class", out.classID) || !Text(v, "title", out.title) ||
            !ID(v, "defaultButton", out.defaultButton) || !ID(v, "widget", out.widget) || !IDList(v, "panels", out.panels))
            return false;
        // Text leaves this default when the view names no kind. Of the three kinds, panel is the
        // one that leaves both dialog and panelList false.
        std::string kind = "dialog";
        if (!Text(v, "kind", kind)) return false;
        if (kind != "dialog" && kind != "panel" && kind != "panellist")
            return Fail("dialog " + std::to_string(out.id) + ": kind is dialog, panel or panellist");
        out.dialog = kind == "dialog";
        out.panelList = kind == "panellist";
        if (!IDList(v, "creators", out.creators)) return false;
        if (v.contains("frame") && !Frame(v["frame"], out.frame)) return false;
        const json widgets = v.value("widgets", json::array());
        if (!widgets.is_array()) return Fail("widgets: expected a list");
        for (const json& w : widgets) {
            WidgetDef def;
            if (!Widget(w, def)) return false;
            out.widgets.push_back(std::move(def));
        }
        return true;
    }
};

}  // namespace

// Succeeds or fails as a whole: out is written only when every view was read, error only on
// failure, and both may be null.
bool ReadViews(const json& section, uint32 plugin, const ClassResolver& resolve, std::vector<ViewDef>* out,
               std::string* error)
{
    Reader r{resolve, {}};
    auto fail = [&] {
        if (error) *error = "dialogs: " + r.error;
        return false;
    };
    if (!section.is_array()) {
        r.Fail("expected a list");
        return fail();
    }
    std::vector<ViewDef> views;
    for (const json& v : section) {
        ViewDef def;
        if (!r.View(v, plugin, def)) return fail();
        if (FindView(plugin, def.id)) {
            r.Fail("view " + std::to_string(def.id) + " is already declared");
            return fail();
        }
        // FindView sees only views already added, so two views with one ID in the same section
        // must be looked for here.
        for (const auto& d : views)
            if (d.id == def.id) {
                r.Fail("view " + std::to_string(def.id) + " is declared twice");
                return fail();
            }
        views.push_back(std::move(def));
    }
    if (out) *out = std::move(views);
    return true;
}

// A view whose plug-in and ID are already in the map is replaced. ReadViews refuses such
// duplicates, but this function does not check for them.
void AddViews(std::vector<ViewDef> views)
{
    for (auto& v : views) Views()[{v.plugin, v.id}] = std::move(v);
}

// Points into the map. Adding other views does not move it, but RemoveView and ClearViews end its
// life, and AddViews with the same key changes what it points to.
const ViewDef* FindView(uint32 plugin, uint32 id)
{
    auto it = Views().find({plugin, id});
    return it == Views().end() ? nullptr : &it->second;
}

void RemoveView(uint32 plugin, uint32 id) { Views().erase({plugin, id}); }
void ClearViews() { Views().clear(); }

}  // namespace host::ui
