#include "Commands.h"

#include <filesystem>
#include <fstream>

#include "host/app/Alerts.h"
#include "host/app/HostFolders.h"
#include "host/app/ImportService.h"
#include "host/app/Session.h"
#include "host/document/Documents.h"
#include "host/document/IDocument.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/HostIDs.h"
#include "host/scripting/Scripting.h"
#include "host/ui/Answers.h"
#include "DocumentFiles.h"
#include "ImportSummary.h"

namespace plexa {

const char* const kImportHelp =
    "usage: plexa import [OPTIONS] FILE\n"
    "Opens FILE through the import service: every provider probes it and the first that\n"
    "answers 2 imports it. Exits with the import's result: 0 done, 1 failed or refused\n"
    "(also when no provider takes the file or an option cannot be set), 2 declined, 64 a\n"
    "bad command line; 3 done with warnings: the import succeeded but left records of the\n"
    "file unread (a damaged record ends the records; the ads before it are placed), the\n"
    "records ended at an unknown record tag, or pages of the edition beyond the document's\n"
    "page limit (9999 pages) were left out with the ads on them (the pages that fit are\n"
    "placed). A failed import says why on standard error, and after every import standard\n"
    "error gets a summary: pages made, inserted or overlaid; ads placed, with artwork, with\n"
    "missing artwork (names and paths in the import log), without artwork; info boxes; folio\n"
    "boxes; records that could not be read; pages left out beyond the page limit.\n"
    "\n"
    "A scripted import (the options set the application's scripted import properties\n"
    "through the host's scripting before the file is opened, as a script would):\n"
    "  --no-dialog       import without the import dialog\n"
    "  --set NAME        the preference set to use (else the workspace's current display-ad\n"
    "                    set); a name the workspace lacks fails the import (exit 1)\n"
    "  --edition NAME    the edition to import; names ignore case; an edition the file lacks\n"
    "                    is reported and the first edition is imported\n"
    "  --first FOLIO     the first page of the range, by folio name (exact, case included)\n"
    "  --last FOLIO      the last page of the range, by folio name; a folio the edition lacks\n"
    "                    or a first page after the last fails the import (exit 1)\n"
    "  --start-left      a new document starts with a left-hand page\n"
    "  --match-pages     an overlay keeps the range's own page numbers\n"
    "--set, --edition, --first, --last, --start-left and --match-pages are read only by an\n"
    "import without its dialog: without --no-dialog they are refused (exit 64); the dialog\n"
    "has its own fields (answer them with --answers or --interactive). Only the KLV import\n"
    "(*.klv) reads them all; a classified import (*.nrc, *.cf) reads --set and imports the\n"
    "whole issue; the others are reported as not used. The import of a JSON export (*.klvx)\n"
    "reads none of them, --no-dialog included: it always shows its dialog (answered by\n"
    "default with all pages and the current display-ad set, or from --answers or\n"
    "--interactive); they are reported as not used and the import goes on.\n"
    "\n"
    "Documents:\n"
    "  --into DOC.json   open DOC.json as the front document and make it the scripted\n"
    "                    import target (insert and overlay act on it)\n"
    "  --front DOC.json  open DOC.json as the front document only\n"
    "  --out DIR         save the imported document as DIR/NAME.json and its page proofs\n"
    "                    as DIR/NAME-spread-N.svg (NAME: the document's name, made safe);\n"
    "                    older proofs DIR/NAME-spread-N.svg beyond the document's spreads are\n"
    "                    removed. A file this command opened is never written over: such an\n"
    "                    output is refused (exit 1). Without --out nothing is saved.\n";

namespace {

namespace fs = std::filesystem;

// An import option: the scripted import property it sets on the application.
struct ImportOption {
    const char* name;
    ScriptID property;
    bool takesValue;
};

const ImportOption kImportOptions[] = {
    {"--no-dialog", ScriptCode("siif"), false},  {"--set", ScriptCode("pset"), true},
    {"--edition", ScriptCode("sedn"), true},     {"--first", ScriptCode("ifpg"), true},
    {"--last", ScriptCode("ilpg"), true},        {"--start-left", ScriptCode("lhpg"), false},
    {"--match-pages", ScriptCode("mtch"), false},
};

// Sets the property through the host's scripting; false with a message when it cannot be set.
bool SetImportProperty(const ImportOption& option, const std::string& value)
{
    InterfacePtr<IScript> application(Scripting::QueryApplication());
    ScriptData data = option.takesValue ? ScriptData::Text(PMString(value, PMString::kDontTranslateDuringCall))
                      : option.property == ScriptCode("siif") ? ScriptData::Boolean(kFalse)
                                                                : ScriptData::Boolean(kTrue);
    ErrorCode err = Scripting::SetProperty(application, option.property, data);
    if (err == kSuccess) return true;
    if (err == kScriptNoSuchPropertyError)
        std::fprintf(stderr, "plexa: %s: no plug-in declares the import property '%s' of the application\n",
                     option.name, ScriptIDText(option.property).c_str());
    else
        std::fprintf(stderr, "plexa: %s: the import property '%s' of the application: %s\n", option.name,
                     ScriptIDText(option.property).c_str(), ScriptErrorText(err).c_str());
    return false;
}

// Makes the document the scripted import target, through the host's scripting.
bool SetImportTarget(IDataBase* db)
{
    InterfacePtr<IScript> application(Scripting::QueryApplication());
    InterfacePtr<IScript> document(static_cast<IScript*>(db->Instantiate(db->GetRootUID(), host::IID_ISCRIPT)));
    ErrorCode err = document ? Scripting::SetProperty(application, ScriptCode("orly"), ScriptData::Object(document))
                             : kFailure;
    if (err != kSuccess)
        std::fprintf(stderr, "plexa: --into: the import target document cannot be set: %s\n",
                     ScriptErrorText(err).c_str());
    return err == kSuccess;
}

// The options that only an import without its dialog reads.
bool IsScriptedOnly(const ImportOption& option) { return option.property != ScriptCode("siif"); }

// The reason a failed import ended, in words: the error alert it showed, the dialog that
// was cancelled, the question answered No; empty when nothing says.
std::string FailureReason(size_t alertsBefore, int32 result)
{
    const auto& alerts = host::Alerts::Shown();
    for (size_t i = alerts.size(); i > alertsBefore; --i)
        if (alerts[i - 1].kind == CAlert::kError) return alerts[i - 1].message;
    if (!host::Answers::LastDismissal().empty()) return host::Answers::LastDismissal();
    for (size_t i = alerts.size(); i > alertsBefore; --i) {
        const host::AlertRecord& r = alerts[i - 1];
        if (r.kind != CAlert::kModal) continue;
        const std::string button = r.answer >= 1 && size_t(r.answer) <= r.buttons.size()
                                       ? "\"" + r.buttons[size_t(r.answer - 1)] + "\""
                                       : std::to_string(r.answer);
        if (result == 2) return "the question \"" + r.message + "\" was answered " + button;
    }
    return {};
}

// The import log of the import plug-in, in the folder given with --log-dir: the reason of a
// failed import is appended to what the plug-in writes there.
void AppendToImportLog(const std::string& line)
{
    if (gLogDir.empty()) return;
    std::error_code ec;
    fs::create_directories(HostFolders::GetLogFolder("Plexa").GetPath(), ec);
    std::ofstream log(fs::path(HostFolders::GetLogFolder("Plexa").GetPath()) / "QXLogs", std::ios::binary | std::ios::app);
    if (log) log << line << "\n";
}

}  // namespace

int Import(const std::vector<std::string>& args)
{
    std::vector<std::pair<const ImportOption*, std::string>> settings;
    std::vector<std::string> files;
    std::string into, front, out;
    bool noDialog = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string* docOption = args[i] == "--into" ? &into : args[i] == "--front" ? &front : args[i] == "--out" ? &out : nullptr;
        if (docOption) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "plexa: import: %s takes a value\n\n%s", args[i].c_str(), kImportHelp);
                return 64;
            }
            *docOption = args[++i];
            continue;
        }
        const ImportOption* option = nullptr;
        for (const auto& o : kImportOptions)
            if (args[i] == o.name) option = &o;
        if (!option) {
            if (args[i].size() > 2 && args[i].compare(0, 2, "--") == 0) {
                std::fprintf(stderr, "plexa: import: unknown option '%s'\n\n%s", args[i].c_str(), kImportHelp);
                return 64;
            }
            files.push_back(args[i]);
            continue;
        }
        if (option->takesValue && i + 1 >= args.size()) {
            std::fprintf(stderr, "plexa: import: %s takes a value\n\n%s", option->name, kImportHelp);
            return 64;
        }
        if (!IsScriptedOnly(*option)) noDialog = true;
        settings.push_back({option, option->takesValue ? args[++i] : std::string()});
    }
    if (files.size() != 1) {
        std::fprintf(stderr, "plexa: import: %s\n\n%s", files.empty() ? "no file named" : "takes one file",
                     kImportHelp);
        return 64;
    }
    const std::string& file = files[0];
    const char* name = file.c_str();
    std::string scriptedOnly;
    for (const auto& [option, value] : settings)
        if (IsScriptedOnly(*option)) scriptedOnly += std::string(scriptedOnly.empty() ? "" : ", ") + option->name;
    // A JSON export's import always shows its dialog and reads none of them: they are
    // reported as not used below.
    const bool json = HasExtension(file, ".klvx");
    if (!scriptedOnly.empty() && !noDialog && !json) {
        std::fprintf(stderr,
                     "plexa: import: %s %s read only by an import without its dialog: add --no-dialog, or leave %s out "
                     "and answer the dialog's fields (--answers, --interactive)\n",
                     scriptedOnly.c_str(), scriptedOnly.find(',') == std::string::npos ? "is" : "are",
                     scriptedOnly.find(',') == std::string::npos ? "it" : "them");
        return 64;
    }

    std::vector<OpenedFile> opened{{file, "the layout file"}};
    if (!front.empty()) {
        if (!OpenDocument(front, "--front ")) return 1;
        opened.push_back({front, "--front"});
    }
    if (!into.empty()) {
        IDataBase* target = OpenDocument(into, "--into ");
        if (!target || !SetImportTarget(target)) return 1;
        opened.push_back({into, "--into"});
    }
    IDFile idFile(file);
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(idFile));
    if (!stream) {
        std::fprintf(stderr, "plexa: %s: cannot be opened\n", name);
        return 1;
    }
    bool taken = false;
    for (auto& a : ImportService::Probe(stream))
        if (a.answer == 2) taken = true;
    if (!taken) {
        std::fprintf(stderr, "plexa: %s: no import provider takes this file\n", name);
        return 1;
    }
    // The KLV import reads every scripted import property; a classified import reads the set
    // and the dialog switch only; other imports show their dialog and take nothing of them.
    const bool classified = HasExtension(file, ".nrc") || HasExtension(file, ".cf");
    if (!HasExtension(file, ".klv") && !settings.empty()) {
        auto readByClassified = [](const ImportOption* o) {
            return o->property == ScriptCode("siif") || o->property == ScriptCode("pset");
        };
        std::string unused;
        std::vector<std::pair<const ImportOption*, std::string>> kept;
        for (const auto& setting : settings) {
            if (classified && readByClassified(setting.first))
                kept.push_back(setting);
            else
                unused += std::string(unused.empty() ? "" : ", ") + setting.first->name;
        }
        if (unused.empty())
            ;
        else if (json)
            std::fprintf(stderr,
                         "plexa: %s: not used for a .klvx file: %s (the import of a JSON export always shows its "
                         "dialog: answer it with --answers or --interactive)\n",
                         name, unused.c_str());
        else
            std::fprintf(stderr, classified ? "plexa: %s: not used for a classified file: %s (it imports the whole issue)\n"
                                            : "plexa: %s: not used: %s (only the import of *.klv files reads them)\n",
                         name, unused.c_str());
        settings = std::move(kept);
    }
    for (const auto& [option, value] : settings)
        if (!SetImportProperty(*option, value)) return 1;

    const size_t alertsBefore = host::Alerts::Shown().size();
    UIDRef document;
    ImportSummary::Clear();
    const int32 result = ImportService::ImportFromStream(stream, &document);
    // Done with warnings (exit 3): records left unread or pages left out; the import's own
    // result stays 0.
    const bool warned = ImportSummary::Print(name);
    const int done = warned ? 3 : 0;
    if (result != 0) {
        std::string reason = FailureReason(alertsBefore, result);
        if (!host::Answers::Failure().empty() && reason.empty()) reason = host::Answers::Failure();
        if (reason.empty()) reason = ImportSummary::Failure();
        const std::string what = result == 2 ? "the import was declined" : result == 1 ? "the import failed"
                                                                          : "the import ended with " + std::to_string(result);
        const std::string line = std::string(name) + ": " + what + (reason.empty() ? "" : ": " + reason);
        std::fprintf(stderr, "plexa: %s\n", line.c_str());
        AppendToImportLog("plexa import " + line);
        return result;
    }
    IDataBase* db = document.GetDataBase();
    if (!db || !host::Documents::IsOpen(db)) {
        std::fprintf(stderr, "plexa: %s: the import gave no document%s\n", name, out.empty() ? "" : " to save");
        return out.empty() ? done : 1;
    }
    std::string docName;
    if (InterfacePtr<IDocument> doc{static_cast<IDocument*>(db->Instantiate(db->GetRootUID(), IDocument::kDefaultIID))})
        docName = doc->GetName().GetUTF8String();
    if (out.empty()) {
        std::fprintf(stderr,
                     "plexa: %s: imported into the document \"%s\"; nothing was saved (add --out DIR to save it and "
                     "its page proofs)\n",
                     name, docName.c_str());
        return done;
    }
    if (!WriteDocument(db, out, SafeFileName(docName, SafeFileName(fs::path(file).stem().string(), "document")), true,
                       opened))
        return 1;
    return done;
}

}  // namespace plexa
