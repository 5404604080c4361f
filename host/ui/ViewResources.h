#pragma once

// View resources: the dialogs, panels and list-box rows of the plug-ins' resource
// definitions ("dialogs" section, docs/resources.md), kept by plug-in and resource ID.
// Host-internal.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "host/base/Geometry.h"
#include "host/base/HostAPI.h"
#include "host/base/Types.h"

namespace host::ui {

enum class WidgetKind {
    kStaticText, kButton, kCheckBox, kRadioButton, kCluster, kTextField, kNumberField,
    kDropDown, kListBox, kGroup, kPanel, kTreeView, kCustom
};

struct WidgetDef {
    WidgetKind kind = WidgetKind::kStaticText;
    uint32 id = 0;
    std::string text;
    bool translate = true;
    PMRect frame;
    bool visible = true;
    bool enabled = true;
    int32 state = 0;          // check boxes and radio buttons: 0 off, 1 mixed, 2 on
    std::vector<std::string> items;  // drop-down rows
    int32 selected = -1;      // drop-down selection
    bool hasLimits = false;   // number fields
    double minimum = 0, maximum = 0;
    std::string error;        // number fields: the error text of a bad value
    uint32 rowResource = 0;   // list boxes
    uint32 classID = 0;       // a class of its own instead of the kind's (panels: controller, observer;
                              // tree views: adapter, widget manager; controls: an event handler)
    uint32 resource = 0;      // panels: made from this view resource of the same plug-in
    std::vector<uint32> panels;  // panels, groups: child panels made from these view resources, in order
    uint32 panelList = 0;     // panels, groups: child panels made by the creators of this panel list
    std::vector<WidgetDef> children;
};

struct ViewDef {
    uint32 plugin = 0;
    uint32 id = 0;
    bool dialog = true;        // a dialog, or a panel / row
    bool panelList = false;    // an ordered panel list: creators holds the panel-creator classes
    std::vector<uint32> creators;
    uint32 classID = 0;        // 0: kDialogBoss or kPanelBoss
    std::string title;
    PMRect frame;
    uint32 defaultButton = 0;  // the button pressed when nobody answers (0: OK, else the first button)
    uint32 widget = 0;         // panels: the widget ID of a panel made from it that names none
    std::vector<uint32> panels;  // child panels made from these view resources, after the widgets
    std::vector<WidgetDef> widgets;
};

using ClassResolver = std::function<bool(const nlohmann::json& value, uint32& out)>;

// Reads the section; false with a message on a malformed section or a view the plug-in
// already has. Nothing is added.
bool ReadViews(const nlohmann::json& section, uint32 plugin, const ClassResolver& resolve, std::vector<ViewDef>* out,
               std::string* error);
HOST_API void AddViews(std::vector<ViewDef> views);
// The view, or null.
HOST_API const ViewDef* FindView(uint32 plugin, uint32 id);
// Forgets one view (tests that install views of their own) or all.
HOST_API void RemoveView(uint32 plugin, uint32 id);
void ClearViews();

}  // namespace host::ui
