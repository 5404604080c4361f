/*
 * Answers the dialogs, alerts and file or folder choosers of the headless host from a prepared
 * JSON list, else from a person at a terminal, else with defaults. LoadText checks the whole list
 * and stores it in gAnswers; Install hooks AnswerDialog, AnswerAlert and AnswerChooser into the
 * host, and each of them asks Next for the first unused matching entry. What went wrong or was
 * dismissed collects in gFailure and gDismissal, which the caller must read before Uninstall
 * clears all this shared state.
 */
#include "host/ui/Answers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "host/app/Alerts.h"
#include "host/sdk/SDKFileOpenChooser.h"
#include "host/ui/DialogDriver.h"

// The answers file is read in the order written: a "set" may need an earlier one of the same
// answer to enable its widget.
using json = nlohmann::ordered_json;

namespace host::Answers {
namespace {

// One entry of the answers file. Parse fills the fields of its kind and leaves the others at their
// defaults, so kind must be tested before the rest is read.
struct Answer {
    enum Kind { kDialog, kAlert, kChooser } kind = kDialog;
    uint32 resource = 0;                            // dialogs
    std::string key;                                // alerts: the message's key (or text)
    // 0 means that the file named no button; AnswerAlert then takes the question's own default
    // button.
    int16 button = 0;                               // alerts
    bool folder = false;                            // choosers
    std::optional<std::string> path;                // choosers: none means cancel
    // A vector of pairs rather than a map, because the written order matters and a widget may be
    // set twice.
    std::vector<std::pair<std::string, json>> settings;  // dialogs: widget (or row widget) values in order
    std::string press;                              // dialogs: a widget ID, "OK", "Cancel", "close" or empty
    // dialogs: the actions done in order after the settings, each "set" (widget, value),
    // "press", "click" or "double-click" with its widget (or LIST/ROW)
    struct Step {
        std::string what;
        // For "press" this may also be one of the words "OK", "Cancel" and "close", which
        // PressNamed resolves.
        std::string widget;
        // Filled for "set"; null for the other actions.
        json value;
    };
    std::vector<Step> steps;
    // Set by Next when the entry is handed out, whether or not it can then be applied. A failed
    // answer therefore does not show up again in UnusedAnswers.
    bool used = false;
    int number = 0;  // its place in the file, from 1
};

// Searched from front to back, so two answers for the same dialog serve its first and second
// showing. Next returns pointers into this vector, so it must not be replaced while an answer is
// being applied.
std::vector<Answer> gAnswers;
Options gOptions;
// Keeps the first failure, since later ones often follow from it; they are still written to the
// report.
std::string gFailure;    // the first answer of the file that could not be applied
std::string gDismissal;  // how the last dialog closed, when it was cancelled or closed

// Reads a hexadecimal ID with or without the 0x prefix: "0x1F" and "1F" both give 31. Text left
// over after the number makes it fail, and out is then unchanged. The limit of eight characters
// matches the eight hex digits that a uint32 can hold.
bool ParseID(const std::string& text, uint32& out)
{
    std::string t = text;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t = t.substr(2);
    if (t.empty() || t.size() > 8) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(t.c_str(), &end, 16);
    if (!end || *end) return false;
    out = uint32(v);
    return true;
}

std::string Hex(uint32 v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// A widget: "ID", or "LIST/ROW/ID" for a widget in a row of a tree view or list box.
struct WidgetPath {
    uint32 list = 0;
    // -1 marks a plain widget of the dialog itself. ParsePath does not reset it for a plain ID, so
    // callers pass a fresh WidgetPath.
    int32 row = -1;
    uint32 id = 0;
};

// Splits at the first two slashes: "0x5A01/3/0x5A07" gives list 0x5A01, row 3, widget 0x5A07. One
// slash alone is refused here, and so is a third, because it ends up in the last part, where
// ParseID rejects it. On failure some fields of out may already be set.
bool ParsePath(const std::string& text, WidgetPath& out)
{
    const size_t a = text.find('/');
    if (a == std::string::npos) return ParseID(text, out.id);
    const size_t b = text.find('/', a + 1);
    if (b == std::string::npos) return false;
    const std::string row = text.substr(a + 1, b - a - 1);
    // At most six digits, so std::stoi below can neither throw nor overflow. The row number is
    // decimal, unlike the IDs around it.
    if (row.empty() || row.size() > 6 || row.find_first_not_of("0123456789") != std::string::npos) return false;
    out.row = std::stoi(row);
    return ParseID(text.substr(0, a), out.list) && ParseID(text.substr(b + 1), out.id);
}

// Accepts a text, an integer, a boolean or a flat list of texts and integers. Fractions, null,
// objects and nested lists are refused while loading, before any dialog is touched. An empty list
// passes and stands for no selected rows.
bool IsWidgetValue(const json& v)
{
    if (v.is_array()) {
        for (const json& e : v)
            if (!(e.is_string() || e.is_number_integer())) return false;
        return true;
    }
    return v.is_string() || v.is_number_integer() || v.is_boolean();
}

// "set": {widget: value} in the order written; a list box takes a list of rows.
bool ParseSettings(const json& set, Answer& r, const std::string& at, std::string& error, bool asSteps = false)
{
    if (!set.is_object()) {
        error = at + "set: expected {widget ID: value}";
        return false;
    }
    for (const auto& [k, v] : set.items()) {
        WidgetPath path;
        if (!ParsePath(k, path) || !IsWidgetValue(v)) {
            error = at + "set: bad widget \"" + k + "\" or value";
            return false;
        }
        // Inside "actions" each widget of a "set" becomes a step of its own, so a set of two
        // widgets followed by a press gives three steps in that order.
        if (asSteps)
            r.steps.push_back({"set", k, v});
        else
            r.settings.emplace_back(k, v);
    }
    return true;
}

// IDs must be given as texts: a JSON number such as 12 is refused, which avoids reading a decimal
// number as a hexadecimal ID.
bool IsPressTarget(const json& p)
{
    uint32 id = 0;
    return p.is_string() && (p == "OK" || p == "Cancel" || p == "close" || ParseID(p.get<std::string>(), id));
}

// "actions": [{"set": {...}}, {"press": ID}, {"click": WIDGET}, {"double-click": WIDGET or LIST/ROW}]
bool ParseSteps(const json& list, Answer& r, const std::string& at, std::string& error)
{
    if (!list.is_array()) {
        error = at + "actions: expected a list";
        return false;
    }
    for (const json& step : list) {
        // Exactly one key per action, because begin() below looks at a single one and a second
        // would be dropped silently.
        if (!step.is_object() || step.size() != 1) {
            error = at + "actions: each action is one of {\"set\": ...}, {\"press\": ...}, {\"click\": ...}, "
                         "{\"double-click\": ...}";
            return false;
        }
        const std::string what = step.begin().key();
        const json& v = step.begin().value();
        WidgetPath path;
        const std::string text = v.is_string() ? v.get<std::string>() : std::string();
        // True for exactly one slash, the LIST/ROW form. ParsePath wants three parts, so the check
        // below appends "/0" as a dummy widget ID: "0x5A01/3" is tested as "0x5A01/3/0".
        const bool listRow = text.find('/') != std::string::npos && text.find('/') == text.rfind('/');
        if (what == "set") {
            if (!ParseSettings(v, r, at, error, true)) return false;
        } else if (what == "press" && IsPressTarget(v)) {
            r.steps.push_back({what, text, json()});
        } else if ((what == "click" || what == "double-click") && v.is_string() &&
                   (ParsePath(text, path) || (what == "double-click" && listRow && ParsePath(text + "/0", path)))) {
            r.steps.push_back({what, text, json()});
        } else {
            error = at + "actions: bad action \"" + what + "\" or widget";
            return false;
        }
    }
    return true;
}

// Turns the document into answers and stops at the first mistake, naming the entry by its place
// from 1. Entries before the mistake are already in out by then, so the caller must discard out on
// failure, as LoadText does.
bool Parse(const json& doc, std::vector<Answer>& out, std::string& error)
{
    if (!doc.is_array()) {
        error = "expected a list of answers";
        return false;
    }
    int n = 0;
    for (const json& a : doc) {
        ++n;
        const std::string at = "answer " + std::to_string(n) + ": ";
        if (!a.is_object()) {
            error = at + "expected an object";
            return false;
        }
        Answer r;
        r.number = n;
        // The kinds are tested in a fixed order, so an entry with both "dialog" and "alert" counts
        // as a dialog.
        if (a.contains("dialog")) {
            r.kind = Answer::kDialog;
            // The resource ID is a plain JSON number and hence decimal, while widget IDs are
            // hexadecimal texts.
            if (!a["dialog"].is_number_unsigned()) {
                error = at + "dialog: expected the resource ID (a number)";
                return false;
            }
            r.resource = a["dialog"].get<uint32>();
            if (a.contains("set") && !ParseSettings(a["set"], r, at, error)) return false;
            if (a.contains("actions") && !ParseSteps(a["actions"], r, at, error)) return false;
            if (a.contains("press")) {
                const json& p = a["press"];
                if (!IsPressTarget(p)) {
                    error = at + "press: expected a widget ID, \"OK\", \"Cancel\" or \"close\"";
                    return false;
                }
                r.press = p.get<std::string>();
            }
        } else if (a.contains("alert") || a.contains("question")) {
            r.kind = Answer::kAlert;
            // "alert" and "question" are two spellings of the same kind; whether buttons count is
            // decided later by the kind of alert that the host shows.
            const json& k = a.contains("alert") ? a["alert"] : a["question"];
            if (!k.is_string()) {
                error = at + "alert: expected the message's key";
                return false;
            }
            r.key = k.get<std::string>();
            if (a.contains("button")) {
                // The type test comes first, because get<int>() throws on a text. Whether the
                // shown question really has that button is checked in AnswerAlert.
                if (!a["button"].is_number_integer() || a["button"].get<int>() < 1 || a["button"].get<int>() > 3) {
                    error = at + "button: expected 1, 2 or 3";
                    return false;
                }
                r.button = int16(a["button"].get<int>());
            }
        } else if (a.contains("chooser")) {
            r.kind = Answer::kChooser;
            if (a["chooser"] != "file" && a["chooser"] != "folder") {
                error = at + "chooser: expected \"file\" or \"folder\"";
                return false;
            }
            r.folder = a["chooser"] == "folder";
            if (a.contains("path")) {
                if (!a["path"].is_string()) {
                    error = at + "path: expected a text";
                    return false;
                }
                r.path = a["path"].get<std::string>();
            }
        } else {
            error = at + "expected \"dialog\", \"alert\", \"question\" or \"chooser\"";
            return false;
        }
        out.push_back(std::move(r));
    }
    return true;
}

void Report(const std::string& line)
{
    if (gOptions.report) *gOptions.report << "plexa: " << line << std::endl;
}

// Hands out the first unused answer of the kind that matches, or null. It is marked before it is
// applied, so a further dialog that comes up while this one is being answered takes the next
// matching entry and not the same one again.
Answer* Next(Answer::Kind kind, const std::function<bool(const Answer&)>& matches)
{
    for (Answer& a : gAnswers)
        if (!a.used && a.kind == kind && matches(a)) {
            a.used = true;
            return &a;
        }
    return nullptr;
}

std::string Quoted(const PMString& s) { return "\"" + s.GetUTF8String() + "\""; }

// An optional leading minus and digits, eight characters at most, so the callers' std::stoi cannot
// overflow. "-" alone, "1-2" and the empty text are refused.
bool IsNumber(const std::string& t)
{
    return !t.empty() && t.size() < 9 && t.find_first_not_of("-0123456789") == std::string::npos &&
           t.find('-', 1) == std::string::npos && t != "-";
}

// Sets one widget as the person would: text into fields, a state (0, 1, 2, on, off) into
// boxes, a row into lists (by its text, else by its number).
bool SetWidget(DialogView& d, WidgetID w, const json& v);

// Why the widget cannot take the value, in the words of the person in front of the dialog.
std::string WhyNotSet(DialogView& d, WidgetID w, const std::string& name, const json& v)
{
    // Tested from the most basic cause to the least, so the reason given is the first one that
    // holds: a missing widget is not reported as hidden.
    if (!d.Has(w)) return "the dialog has no widget " + name;
    if (!d.IsVisible(w)) return "the widget " + name + " is hidden";
    if (!d.IsEnabled(w)) return "the widget " + name + " is disabled";
    return "the widget " + name + " cannot take " + v.dump();
}

// Sets the widget; false with the reason.
bool SetWidget(DialogView& d, const std::string& widget, const json& v, std::string* why)
{
    WidgetPath path;
    if (!ParsePath(widget, path)) {
        *why = "\"" + widget + "\" is not a widget ID (ID or LIST/ROW/ID, hexadecimal)";
        return false;
    }
    // No row in the path: the widget belongs to the dialog itself.
    if (path.row < 0) {
        if (SetWidget(d, WidgetID(path.id), v)) return true;
        *why = WhyNotSet(d, WidgetID(path.id), widget, v);
        return false;
    }
    // The row acts as a small dialog view of its own, so the widget is set by the same code as one
    // in the dialog.
    DialogView row = d.Row(WidgetID(path.list), path.row);
    if (SetWidget(row, WidgetID(path.id), v)) return true;
    *why = !d.Has(WidgetID(path.list)) ? "the dialog has no list " + Hex(path.list)
           : !row.Has(WidgetID(path.id)) ? "row " + std::to_string(path.row) + " of the list " + Hex(path.list) +
                                               " does not exist or has no widget " + Hex(path.id)
                                         : WhyNotSet(row, WidgetID(path.id), widget, v);
    return false;
}

std::string WhyNotPressed(DialogView& d, WidgetID b, const std::string& name)
{
    if (!d.Has(b)) return "the dialog has no button " + name;
    if (!d.IsVisible(b)) return "the button " + name + " is hidden";
    if (!d.IsEnabled(b)) return "the button " + name + " is disabled";
    return name + " cannot be pressed";
}

// A row of a list box by its text, else by its number; -1 when none.
int32 ListRow(DialogView& d, WidgetID w, const json& v)
{
    // A JSON number becomes its digits through dump(), while a text is taken without the quotes
    // that dump() would add.
    const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
    const auto rows = d.RowTexts(w);
    if (v.is_string())
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].GetUTF8String() == text) return int32(i);
    // The text match comes first: with the rows "1", "2" and "3", the text "2" selects row 1, the
    // one that reads "2", while the number 2 selects row 2. Rows count from 0.
    return IsNumber(text) ? std::stoi(text) : -1;
}

// Finds out what the widget is by asking it, in the order list box, box with a state, list of
// items, text field. The text field must stay last, since it is what remains when the other tests
// fail.
bool SetWidget(DialogView& d, WidgetID w, const json& v)
{
    if (d.IsListBox(w)) {
        std::vector<int32> rows;
        // A single value is treated as a list of one. An entry that matches no row goes in as -1,
        // and SelectRows decides about the whole list.
        for (const json& e : v.is_array() ? v : json::array({v})) rows.push_back(ListRow(d, w, e));
        return d.SelectRows(w, rows);
    }
    // Beyond list boxes no widget takes several values.
    if (v.is_array()) return false;
    const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
    // A negative state marks a widget that is no box or radio button.
    if (d.State(w) >= 0) {
        // JSON true and "on" both give 2, false and "off" give 0, and a number goes through as it
        // is. Other text becomes -1.
        const int32 state = v.is_boolean() ? (v.get<bool>() ? 2 : 0)
                            : text == "on" ? 2
                            : text == "off" ? 0
                            : IsNumber(text) ? std::stoi(text)
                                             : -1;
        return d.SetState(w, state);
    }
    // A selection also identifies such a widget, even when its item list is empty.
    if (!d.Items(w).empty() || d.Selected(w) >= 0) {
        const auto items = d.Items(w);
        if (v.is_string())
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].GetUTF8String() == text) return d.Select(w, int32(i));
        // Widgets listed in the options get a second pass that ignores case. It runs after the
        // exact pass, so with the items "red" and "Red" the text "Red" still picks the second one.
        const auto& blind = gOptions.namesIgnoringCase;
        if (v.is_string() && std::find(blind.begin(), blind.end(), w.Get()) != blind.end())
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].Compare(kFalse, PMString(text, PMString::kDontTranslateDuringCall)) == 0)
                    return d.Select(w, int32(i));
        // Last resort: the text as an item number counted from 0.
        return IsNumber(text) && d.Select(w, std::stoi(text));
    }
    // Marked as not to be translated, so that a typed value which happens to equal a string-table
    // key stays as typed.
    return d.SetText(w, PMString(text.c_str(), PMString::kDontTranslateDuringCall));
}

bool IsDismissal(WidgetID b) { return b == kCancelButton_WidgetID; }

// Stores how the dialog went away, with its title when it has one. Closing a dialog that has no
// button, by default, is not noted: there that is the normal way out.
void NoteDismissal(DialogView& d, const std::string& how)
{
    const std::string title = d.Title().GetUTF8String();
    gDismissal = "the dialog " + std::to_string(d.ResourceID()) + (title.empty() ? "" : " \"" + title + "\"") +
                 " was " + how;
}

// Presses a button that was chosen for the dialog rather than named by ID. The note and the report
// come before the press, while the dialog is still open to be read.
void PressReported(DialogView& d, WidgetID b, const char* how)
{
    if (IsDismissal(b)) NoteDismissal(d, std::string("cancelled (") + how + ")");
    Report("dialog " + std::to_string(d.ResourceID()) + ": pressed " + Hex(b.Get()) + " " + Quoted(d.Text(b)) + " (" +
           how + ")");
    d.Press(b);
}

void DefaultDialogAnswer(DialogView& d)
{
    const WidgetID b = d.DefaultButton();
    if (b == kInvalidWidgetID) {
        Report("dialog " + std::to_string(d.ResourceID()) + ": closed (default; it has no button)");
        d.CloseBox();
        return;
    }
    PressReported(d, b, "default");
}

// An answer that cannot be applied fails the command: the dialog is closed (cancelled) with
// nothing of the answer's press, and the reason is kept for the command's end.
void FailAnswer(DialogView& d, const std::string& why)
{
    const std::string line = "dialog " + std::to_string(d.ResourceID()) + ": the answers file's answer cannot be " +
                             "applied: " + why;
    Report(line);
    // Later failures must not replace the first one.
    if (gFailure.empty()) gFailure = line;
    // The dialog may have closed by itself while the answer was being applied.
    if (d.IsOpen()) d.CloseBox();
    NoteDismissal(d, "closed: its answer cannot be applied");
}

// A click or double click on a widget, a widget in a row (LIST/ROW/ID) or, for a double
// click, a row (LIST/ROW); false with the reason.
bool ClickWidget(DialogView& d, const std::string& what, const std::string& target, std::string* why)
{
    // Parse has checked the targets from the file, but AskPerson passes typed text straight in, so
    // the form is checked again here.
    const bool twice = what == "double-click";
    WidgetPath path;
    bool done = false;
    // The appended "/0" lets ParsePath read a LIST/ROW target; the ID 0 that results is not used.
    // For a plain ID this attempt fails before the row is set, so the row is still -1 for the next
    // test.
    if (twice && ParsePath(target + "/0", path) && std::count(target.begin(), target.end(), '/') == 1)
        done = d.DoubleClick(WidgetID(path.list), path.row);
    else if (ParsePath(target, path) && path.row < 0)
        done = twice ? d.DoubleClick(WidgetID(path.id)) : d.Click(WidgetID(path.id));
    else if (ParsePath(target, path)) {
        DialogView row = d.Row(WidgetID(path.list), path.row);
        done = twice ? row.DoubleClick(WidgetID(path.id)) : row.Click(WidgetID(path.id));
    } else {
        *why = "\"" + target + "\" is not a widget (ID, LIST/ROW/ID or, for a double click, LIST/ROW)";
        return false;
    }
    if (!done) *why = "the widget " + target + " cannot be " + (twice ? "double-clicked" : "clicked");
    return done;
}

// Presses the button the answer names; false (and the answer fails) when it cannot be pressed.
bool PressNamed(DialogView& d, const std::string& press)
{
    // "close" uses the window's close control and not a button, so it works without a Cancel
    // button.
    if (press == "close") {
        Report("dialog " + std::to_string(d.ResourceID()) + ": closed with the close box (answers file)");
        NoteDismissal(d, "closed (answers file)");
        d.CloseBox();
        return true;
    }
    uint32 id = 0;
    const WidgetID b = press == "OK" ? kOKButtonWidgetID
                       : press == "Cancel" ? kCancelButton_WidgetID
                       : ParseID(press, id) ? WidgetID(id)
                                            : kInvalidWidgetID;
    // The label and the resource ID are read before the press, which may close the dialog.
    const std::string label = Quoted(d.Text(b));
    const uint32 rsrc = d.ResourceID();
    // Noted before the press and just for an enabled Cancel button, so that a refused press is not
    // recorded as a cancellation.
    if (IsDismissal(b) && d.IsEnabled(b)) NoteDismissal(d, "cancelled (answers file)");
    if (!d.Press(b)) {
        FailAnswer(d, WhyNotPressed(d, b, press));
        return false;
    }
    Report("dialog " + std::to_string(rsrc) + ": pressed " + Hex(b.Get()) + " " + label + " (answers file)");
    return true;
}

// Applies the settings, then the actions, then the final press. Each stage needs an open dialog
// and the first failure ends the whole answer. An action that closes the dialog is fine as the
// last one; any action after it fails the answer.
void ApplyDialogAnswer(DialogView& d, const Answer& a)
{
    for (const auto& [widget, v] : a.settings) {
        std::string why;
        if (!d.IsOpen()) return FailAnswer(d, "the dialog closed before " + widget + " was set");
        if (!SetWidget(d, widget, v, &why)) return FailAnswer(d, why);
    }
    for (const Answer::Step& step : a.steps) {
        std::string why;
        if (!d.IsOpen()) return FailAnswer(d, "the dialog closed before its action \"" + step.what + "\" on " + step.widget);
        if (step.what == "set" && !SetWidget(d, step.widget, step.value, &why)) return FailAnswer(d, why);
        // PressNamed has already failed the answer when it returns false, so a second FailAnswer
        // here would report it twice.
        if (step.what == "press" && !PressNamed(d, step.widget)) return;
        if ((step.what == "click" || step.what == "double-click") && !ClickWidget(d, step.what, step.widget, &why))
            return FailAnswer(d, why);
    }
    // An action has already closed the dialog, so there is nothing left to press.
    if (!d.IsOpen()) return;
    if (a.press.empty() && d.DefaultButton() == kInvalidWidgetID) {
        Report("dialog " + std::to_string(d.ResourceID()) + ": closed (answers file; it has no button)");
        return d.CloseBox();
    }
    // Without a "press" the default button is used, even when the answer just sets values.
    if (a.press.empty()) return PressReported(d, d.DefaultButton(), "answers file");
    PressNamed(d, a.press);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of the dialog's view that a change altered (not the whole dialog again).
void ShowChanges(std::ostream& out, const std::string& before, const std::string& after)
{
    const std::vector<std::string> a = Lines(before), b = Lines(after);
    // Marks old lines that are already matched, so repeated lines are counted: with "x" once
    // before and twice after, one "x" is printed. Lines that vanished or merely moved print
    // nothing.
    std::vector<bool> seen(a.size(), false);
    for (const std::string& line : b) {
        bool found = false;
        for (size_t i = 0; i < a.size() && !found; ++i)
            if (!seen[i] && a[i] == line) found = seen[i] = true;
        if (!found) out << line << "\n";
    }
}

const char* kTerminalHelp =
    "  set ID VALUE       give a widget a value: a text; on, off, 0, 1 or 2 for boxes and radio\n"
    "                     buttons; a row's text or number for lists\n"
    "  set LIST/ROW/ID VALUE  the same for a widget in a row of a list or tree\n"
    "  select LIST ROW... select exactly these rows of a list box (numbers or texts)\n"
    "  press ID           press a button\n"
    "  click ID           click a widget (also LIST/ROW/ID)\n"
    "  double-click ID    double-click a widget, or a row of a list box as LIST/ROW\n"
    "  ok | cancel | close  press OK, press Cancel, use the window's close control\n"
    "  show               show the whole dialog again\n"
    "  help               this text\n"
    "  (empty line)       press the default button (close a dialog without one)\n";

// The person at the terminal: the dialog as text, then commands until it closes.
void AskPerson(DialogView& d)
{
    std::ostream& out = *gOptions.out;
    out << d.Describe()
        << "  answer: set ID VALUE | select LIST ROW... | press ID | click ID | double-click ID | ok | cancel | close | "
           "show | help | (empty line: the default button)\n";
    std::string line;
    // A command that is not possible prints its reason and asks again; the loop ends when the
    // dialog closes or the input does.
    while (d.IsOpen()) {
        out << "> " << std::flush;
        if (!std::getline(*gOptions.in, line)) {
            // The end of input is no answer: the dialog is cancelled, none of its edits apply.
            NoteDismissal(d, "cancelled (the input ended)");
            Report("dialog " + std::to_string(d.ResourceID()) + ": cancelled (the input ended)");
            d.CloseBox();
            return;
        }
        std::istringstream words(line);
        std::string cmd, idText, rest;
        words >> cmd >> idText;
        // Takes the rest of the line without its leading blanks, so a value may contain spaces.
        // With nothing after the ID it stays empty, which sets a text field to the empty text.
        std::getline(words >> std::ws, rest);
        uint32 id = 0;
        std::string why;
        // Shared by the commands that press a button. A refused press leaves its reason in why,
        // which is printed at the end of the round.
        auto press = [&](WidgetID b, const std::string& name) {
            if (IsDismissal(b) && d.IsEnabled(b)) NoteDismissal(d, "cancelled at the terminal");
            if (!d.Press(b)) why = WhyNotPressed(d, b, name);
        };
        if (cmd.empty() && d.DefaultButton() == kInvalidWidgetID)
            d.CloseBox();  // a dialog without a button closes
        else if (cmd.empty())
            press(d.DefaultButton(), "the default button");
        else if (cmd == "ok")
            press(kOKButtonWidgetID, "OK");
        else if (cmd == "cancel")
            press(kCancelButton_WidgetID, "Cancel");
        else if (cmd == "close") {
            NoteDismissal(d, "closed at the terminal");
            d.CloseBox();
        } else if (cmd == "press")
            ParseID(idText, id) ? press(WidgetID(id), idText) : void(why = "\"" + idText + "\" is not a widget ID");
        else if (cmd == "set") {
            // The view must be taken before the change, as ShowChanges compares two texts. The
            // second one is made just when the dialog is still open, since setting a widget may
            // close it.
            const std::string before = d.Describe();
            if (SetWidget(d, idText, json(rest), &why) && d.IsOpen()) ShowChanges(out, before, d.Describe());
        } else if (cmd == "select") {
            // Each word becomes one row, and no words at all give an empty selection. A row whose
            // text has blanks can be selected with "set", which passes the rest of the line as one
            // text.
            json rows = json::array();
            std::istringstream items(rest);
            for (std::string item; items >> item;) rows.push_back(item);
            const std::string before = d.Describe();
            if (SetWidget(d, idText, rows, &why) && d.IsOpen()) ShowChanges(out, before, d.Describe());
        } else if (cmd == "click" || cmd == "double-click") {
            const std::string before = d.Describe();
            if (ClickWidget(d, cmd, idText, &why) && d.IsOpen()) ShowChanges(out, before, d.Describe());
        } else if (cmd == "show")
            out << d.Describe();
        else if (cmd == "help" || cmd == "?")
            out << kTerminalHelp;
        else
            why = "unknown command \"" + cmd + "\" (help lists the commands)";
        if (!why.empty()) out << "  not possible: " << why << "\n";
    }
}

// The order of precedence is the answers file, then the person, then the default button.
void AnswerDialog(DialogView& d)
{
    // Cleared for each dialog, so that LastDismissal does not speak of an earlier one when this
    // one is confirmed.
    gDismissal.clear();
    const uint32 rsrc = d.ResourceID();
    if (Answer* a = Next(Answer::kDialog, [&](const Answer& x) { return x.resource == rsrc; }))
        return ApplyDialogAnswer(d, *a);
    if (gOptions.interactive && gOptions.in && gOptions.out) return AskPerson(d);
    DefaultDialogAnswer(d);
}

std::string AlertLine(const AlertRecord& r) { return "\"" + r.message + "\""; }

int16 AnswerAlert(const AlertRecord& r)
{
    // An alert that is not modal needs no choice. A matching answer is still used up, so it is not
    // listed as unused, and the result is 0, which is no button number.
    if (r.kind != CAlert::kModal) {
        if (Next(Answer::kAlert, [&](const Answer& x) { return x.key == r.key || x.key == r.message; }))
            Report("alert " + AlertLine(r) + ": acknowledged (answers file)");
        else if (gOptions.interactive && gOptions.out)
            *gOptions.out << "[alert] " << r.message << "\n";
        return 0;
    }
    const int16 count = int16(r.buttons.size());
    // Buttons count from 1 and the vector from 0. A number out of range gives an empty label, so
    // it can still be reported.
    auto label = [&](int16 b) { return b >= 1 && b <= count ? " \"" + r.buttons[size_t(b - 1)] + "\"" : std::string(); };
    if (Answer* a = Next(Answer::kAlert, [&](const Answer& x) { return x.key == r.key || x.key == r.message; })) {
        const int16 b = a->button ? a->button : r.defaultButton;
        if (b >= 1 && b <= count) {
            Report("question " + AlertLine(r) + ": button " + std::to_string(b) + label(b) + " (answers file)");
            return b;
        }
        // A button that the question lacks, such as 3 of 2, leads to the default at the end. The
        // person is not asked in this case, as the terminal belongs to the branch without an
        // answer.
        Report("question " + AlertLine(r) + ": the answers file's button " + std::to_string(b) + " does not exist");
    } else if (gOptions.interactive && gOptions.in && gOptions.out) {
        std::ostream& out = *gOptions.out;
        out << "[question] " << r.message << "\n";
        for (int16 b = 1; b <= count; ++b) out << "  " << b << ")" << label(b) << "\n";
        std::string line;
        while (true) {
            out << "answer (empty line: " << r.defaultButton << ")> " << std::flush;
            // The end of input leaves the loop and takes the default, which is then reported.
            if (!std::getline(*gOptions.in, line)) break;
            if (line.empty()) return r.defaultButton;
            // One digit from 1 to count: with three buttons "1", "2" and "3" pass, as the upper
            // bound is then the character "4".
            if (line.size() == 1 && line[0] >= '1' && line[0] < char('1' + count)) return int16(line[0] - '0');
            out << "  answer 1 to " << count << "\n";
        }
    }
    Report("question " + AlertLine(r) + ": button " + std::to_string(r.defaultButton) + label(r.defaultButton) +
           " (default)");
    return r.defaultButton;
}

// Writes *file just when it returns true; on false the chooser counts as cancelled.
bool AnswerChooser(const FileChooserAnswers::Shown& s, IDFile* file)
{
    const std::string what = std::string(s.folder ? "folder" : "file") + " chooser " + Quoted(s.title);
    // File and folder answers are matched separately, so a folder chooser passes over a waiting
    // file answer and leaves it for the next file chooser.
    if (Answer* a = Next(Answer::kChooser, [&](const Answer& x) { return x.folder == bool(s.folder); })) {
        // A missing path and an empty one both mean cancel.
        if (!a->path || a->path->empty()) {
            Report(what + ": cancelled (answers file)");
            return false;
        }
        Report(what + ": " + *a->path + " (answers file)");
        *file = IDFile(*a->path);
        return true;
    }
    if (gOptions.interactive && gOptions.in && gOptions.out) {
        *gOptions.out << what << ": path (empty line: cancel)> " << std::flush;
        std::string line;
        // An empty line and the end of input both cancel.
        if (std::getline(*gOptions.in, line) && !line.empty()) {
            *file = IDFile(line);
            return true;
        }
        return false;
    }
    Report(what + ": cancelled (default)");
    return false;
}

}  // namespace

bool LoadText(const std::string& text, std::string* error)
{
    // With exceptions switched off, broken JSON yields a discarded value that is tested below.
    const json doc = json::parse(text, nullptr, false);
    std::vector<Answer> answers;
    std::string m;
    if (doc.is_discarded()) m = "not JSON";
    // When the text is not JSON, the test stops before Parse, so the message set above is kept.
    if (!m.empty() || !Parse(doc, answers, m)) {
        if (error) *error = m;
        return false;
    }
    // Reached after the whole text was accepted, so a faulty text leaves the earlier answers in
    // place. The new ones replace the old completely and all start unused.
    gAnswers = std::move(answers);
    return true;
}

bool Load(const std::string& path, std::string* error)
{
    // Opening a stream need not set errno; clearing it first keeps an older error out of the
    // message.
    errno = 0;
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot be opened" + (errno ? " (" + std::string(std::strerror(errno)) + ")" : "");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string m;
    if (!LoadText(text.str(), &m)) {
        if (error) *error = path + ": " + m;
        return false;
    }
    return true;
}

// Leaves gAnswers alone, so the answers may be loaded before or after. The options hold pointers
// to the streams, which must stay alive until Uninstall.
void Install(const Options& options)
{
    gOptions = options;
    DialogDriver::SetFallback(AnswerDialog);
    Alerts::SetAnswerer(AnswerAlert);
    FileChooserAnswers::SetAnswerer(AnswerChooser);
}

void Uninstall()
{
    // The hooks are removed first, so no dialog, alert or chooser comes here once the options are
    // reset and the stream pointers gone.
    DialogDriver::SetFallback(nullptr);
    Alerts::SetAnswerer(nullptr);
    FileChooserAnswers::SetAnswerer(nullptr);
    gAnswers.clear();
    gOptions = Options();
    gFailure.clear();
    gDismissal.clear();
}

// A reference to the shared text, empty when no answer failed; a caller that needs it after
// Uninstall must copy it.
const std::string& Failure() { return gFailure; }
const std::string& LastDismissal() { return gDismissal; }

// The number of answers never asked for. It uses the same test as UnusedAnswers, so it equals the
// length of that list.
int32 Unused()
{
    int32 n = 0;
    for (const Answer& a : gAnswers) n += a.used ? 0 : 1;
    return n;
}

std::vector<std::string> UnusedAnswers()
{
    std::vector<std::string> unused;
    for (const Answer& a : gAnswers) {
        if (a.used) continue;
        const std::string what = a.kind == Answer::kDialog ? "dialog " + std::to_string(a.resource)
                                 : a.kind == Answer::kAlert ? "alert \"" + a.key + "\""
                                                            : std::string(a.folder ? "folder" : "file") + " chooser";
        // The number is the entry's place in the file, as in the messages of Parse; the third
        // entry, for dialog 1200, reads "answer 3 (dialog 1200)".
        unused.push_back("answer " + std::to_string(a.number) + " (" + what + ")");
    }
    return unused;
}

}  // namespace host::Answers
