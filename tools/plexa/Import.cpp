/*
 * Imports one layout file through the import service and, with an output folder, saves the
 * resulting document. The command line is parsed into settings, paths and output switches, and
 * whatever can be refused early (bad options, an unusable folder, unreadable documents, a wrong
 * set name) is refused before the import starts. Settings then become script properties of the
 * application, which the import reads, so they must be set before ImportFromStream is called.
 * While it runs, a name check may stop the import through gNameCheck. Afterwards the summary, the
 * alerts and the dialog answers are combined into one exit code and one reason, the reason also
 * going into the import log.
 */
#include "Commands.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "host/app/Alerts.h"
#include "host/app/HostApp.h"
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
    "records ended at an unknown record tag, pages of the edition beyond the document's\n"
    "page limit (9999 pages) were left out with the ads on them (the pages that fit are\n"
    "placed), the file lacks the edition asked for (the first is imported), or options\n"
    "were not used for the file's kind. A failed import says why on standard error, and\n"
    "after every import standard error gets a summary: pages made, inserted or overlaid;\n"
    "ads placed, with artwork, with missing artwork (names and paths in the import log),\n"
    "without artwork; info boxes; folio boxes; records that could not be read; pages left\n"
    "out beyond the page limit.\n"
    "\n"
    "A scripted import (the options set the application's scripted import properties\n"
    "through the host's scripting before the file is opened, as a script would):\n"
    "  --no-dialog       import without the import dialog\n"
    "  --set NAME        the preference set to use (else the workspace's current set of the\n"
    "                    file's kind); checked before the import: for a display-ad layout\n"
    "                    (*.klv) it names a display-ad set, for a classified file (*.nrc, *.cf)\n"
    "                    a classified set, else the import is refused (exit 1) with the names\n"
    "                    of the sets of that kind\n"
    "  --edition NAME    the edition to import; names ignore case; an edition the file lacks\n"
    "                    is reported, the first edition is imported and the import ends with 3\n"
    "  --first FOLIO     the first page of the range, by folio name (exact, case included)\n"
    "  --last FOLIO      the last page of the range, by folio name; a folio the edition lacks\n"
    "                    or a first page after the last fails the import (exit 1)\n"
    "  --start-left      a new document starts with a left-hand page\n"
    "  --match-pages     an overlay keeps the range's own page numbers; a scripted import\n"
    "                    never overlays, so it is reported as not used (exit 3)\n"
    "A scripted import makes a new document, or with --into inserts the pages into that\n"
    "document before its first page (an insert through the dialog goes where its fields\n"
    "say); it cannot overlay pages: an overlay needs the import dialog.\n"
    "--set, --edition, --first, --last, --start-left and --match-pages are read only by an\n"
    "import without its dialog: without --no-dialog they are refused (exit 64); the dialog\n"
    "has its own fields (answer them with --answers or --interactive). The KLV import\n"
    "(*.klv) reads them all but --match-pages; a classified import (*.nrc, *.cf) reads --set\n"
    "and imports the whole issue; the others are reported as not used (exit 3). The import\n"
    "of a JSON export (*.klvx) reads none of them, --no-dialog included: it always shows its\n"
    "dialog (answered by default with all pages and the current display-ad set, or from\n"
    "--answers or --interactive); they are reported as not used, the import goes on and\n"
    "ends with 3.\n"
    "\n"
    "Documents:\n"
    "  --into DOC.json   open DOC.json as the front document and make it the scripted\n"
    "                    import target (insert and overlay act on it)\n"
    "  --front DOC.json  open DOC.json as the front document only\n"
    "  --out DIR         save the imported document as DIR/NAME.json and its page proofs\n"
    "                    as DIR/NAME-spread-N.svg (NAME: the document's name, made safe);\n"
    "                    older proofs DIR/NAME-spread-N.svg beyond the document's spreads are\n"
    "                    removed. DIR is made when missing; a DIR that is not a folder (exit\n"
    "                    64) or cannot be written (exit 1) is refused before the import. A file\n"
    "                    this command opened is never written over: such an output is refused\n"
    "                    (exit 1). The files are written under temporary names and put in\n"
    "                    place together once all are written: a failed write or an interruption\n"
    "                    (SIGINT, SIGTERM: exit 130, 143) leaves DIR as it was. Without --out\n"
    "                    nothing is saved.\n"
    "  --overwrite       replace a document of the same name (NAME.json and its proofs) in\n"
    "                    DIR; without it such a document is left as it is: the import stops as\n"
    "                    soon as it names its document, names the file and exits 64\n"
    "  --verbose         one line for each proof written or removed (else one line for all)\n";

namespace {

namespace fs = std::filesystem;

// An import option: the scripted import property it sets on the application.
struct ImportOption {
    // Compared with the whole word on the command line, dashes included.
    const char* name;
    ScriptID property;
    // When true, the next word is the value, whatever it looks like. When false, SetImportProperty
    // derives the value from the property.
    bool takesValue;
};

// Holds the options that become script properties. Import keeps pointers into this table, and the
// property also serves as the option's identity when the file's kind decides which options are
// used.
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
    // A switch has no value of its own. --no-dialog sets its property to false, since it turns
    // something off; the other switches set theirs to true.
    ScriptData data = option.takesValue ? ScriptData::Text(PMString(value, PMString::kDontTranslateDuringCall))
                      : option.property == ScriptCode("siif") ? ScriptData::Boolean(kFalse)
                                                                : ScriptData::Boolean(kTrue);
    ErrorCode err = Scripting::SetProperty(application, option.property, data);
    if (err == kSuccess) return true;
    // Kept apart from other errors because it means that no loaded plug-in offers the property,
    // not that the value was bad.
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
    // The document's script object is an interface of its root object. When it is missing, err
    // becomes kFailure, so this case is reported like a failed assignment.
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
    // The sources are tried from the most telling to the least. Alerts are searched from the
    // newest back, and those shown before the import are left out: with alertsBefore 2 and four
    // alerts, indexes 3 and 2 are looked at.
    const auto& alerts = host::Alerts::Shown();
    for (size_t i = alerts.size(); i > alertsBefore; --i)
        if (alerts[i - 1].kind == CAlert::kError) return alerts[i - 1].message;
    if (!host::Answers::LastDismissal().empty()) return host::Answers::LastDismissal();
    for (size_t i = alerts.size(); i > alertsBefore; --i) {
        const host::AlertRecord& r = alerts[i - 1];
        if (r.kind != CAlert::kModal) continue;
        // Answers count from 1: with the buttons Yes and No, answer 2 gives "No". A number outside
        // the buttons is printed as it is rather than used as an index.
        const std::string button = r.answer >= 1 && size_t(r.answer) <= r.buttons.size()
                                       ? "\"" + r.buttons[size_t(r.answer - 1)] + "\""
                                       : std::to_string(r.answer);
        // A question explains a declined import alone. After any other result the answer may have
        // had nothing to do with the failure, so nothing is said.
        if (result == 2) return "the question \"" + r.message + "\" was answered " + button;
    }
    return {};
}

// The names of the workspace's import sets of one kind, through the host's scripting.
std::vector<std::string> ImportSetNames(bool classified)
{
    std::vector<std::string> names;
    InterfacePtr<IScript> application(Scripting::QueryApplication());
    const ScriptID type = ScriptCode("ImSt");
    // Without an application object the count is 0 and the list comes back empty.
    const int32 count = application ? Scripting::CountElements(application, type) : 0;
    // Script indexes run from 1 up to and including the count.
    for (int32 i = 1; i <= count; ++i) {
        InterfacePtr<IScript> set;
        ScriptData kind, name;
        ScriptID kindID;
        PMString text;
        // Skips a set that cannot be read instead of giving up on the whole list. The comparison
        // with classified drops the unwanted kind: for a classified file it skips eKLV sets, for a
        // display-ad file it skips all others, so any kind but eKLV counts as classified.
        if (Scripting::QueryElement(application, type, ScriptSpecifier::ByIndex(i), set) != kSuccess ||
            Scripting::GetProperty(set, ScriptCode("pImT"), &kind) != kSuccess || kind.GetEnumeration(&kindID) != kSuccess ||
            (kindID == ScriptCode("eKLV")) == classified || Scripting::GetProperty(set, ScriptCode("pnam"), &name) != kSuccess ||
            name.GetPMString(text) != kSuccess)
            continue;
        names.push_back(text.GetUTF8String());
    }
    return names;
}

// --set NAME names a set of the file's kind (a display-ad set for a display-ad layout, a
// classified set for a classified file); false after saying which sets there are.
bool CheckSetKind(const char* file, const std::string& set, bool classified)
{
    const std::vector<std::string> names = ImportSetNames(classified);
    // Without regard to case as the import compares set names (accented capitals included).
    const PMString wanted(set.c_str(), PMString::kDontTranslateDuringCall);
    // Collected during the search, but of use only when no name matches.
    std::string list;
    for (const auto& n : names) {
        if (PMString(n.c_str(), PMString::kDontTranslateDuringCall).Compare(kFalse, wanted) == 0) return true;
        list += (list.empty() ? "\"" : ", \"") + n + "\"";
    }
    const char* kind = classified ? "classified" : "display-ad";
    // The message has two forms. With an empty list it reads "it has no display-ad sets"; with the
    // sets A and B it reads "its display-ad sets are "A", "B"".
    std::fprintf(stderr,
                 "plexa: %s: --set: the workspace has no %s set \"%s\" (set names are compared without regard to case); "
                 "%s%s%s; nothing was imported\n",
                 file, kind, set.c_str(), list.empty() ? "it has no " : "its ", kind,
                 list.empty() ? " sets" : (" sets are " + list).c_str());
    return false;
}

// The import log of the import plug-in (in its folder, else the folder of --log-dir).
std::string ImportLogPath() { return (fs::path(HostFolders::GetLogFolder("Plexa").GetPath()) / "QXLogs").string(); }

// Opens this import's part of the import log with a line naming the time and the layout
// file; the folder of --log-dir is made. Empty when the log can be written, else why not.
std::string BeginImportLog(const std::string& file)
{
    std::error_code ec;
    if (!gLogDir.empty()) fs::create_directories(gLogDir, ec);
    // Opened for appending, so the entries of earlier imports stay. It is closed again before the
    // import, because the plug-in writes to the same log.
    std::FILE* log = std::fopen(ImportLogPath().c_str(), "ab");
    if (!log) return std::strerror(errno);
    char when[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC keeps the entries comparable whatever the time zone of the machine.
    gmtime_r(&now, &utc);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
    // The log outlives the current folder, so a relative path is made absolute. When that gives
    // nothing, the path is logged as it was typed.
    const std::string absolute = fs::absolute(file, ec).lexically_normal().string();
    std::fprintf(log, "--- %s: plexa import %s\n", when, absolute.empty() ? file.c_str() : absolute.c_str());
    // fprintf may just fill a buffer, so a full disk can first show at the flush. The reason is
    // taken before fclose, which may change errno.
    const bool written = std::fflush(log) == 0;
    const std::string why = written ? "" : std::strerror(errno);
    std::fclose(log);
    return why;
}

// The reason of a failed import is appended to what the plug-in wrote.
void AppendToImportLog(const std::string& line)
{
    // A log that cannot be opened is passed over silently; the caller has already printed the line
    // on standard error.
    std::ofstream log(ImportLogPath(), std::ios::binary | std::ios::app);
    if (log) log << line << "\n";
}

// The name check of an import into --out without --overwrite: the folder, the file name to
// use when the document's name makes none, and the file of the same name found there.
struct NameCheckState {
    // The first two are set by Import before the check runs, refused is the answer: it stays empty
    // unless a document was found.
    std::string dir, fallback, refused;
};
// At file level because RefuseExistingDocument receives just a name and a reason, and Import has
// to read the found path after the import has returned.
NameCheckState gNameCheck;

bool RefuseExistingDocument(const std::string& name, std::string* reason)
{
    // Applies the same cleaning as the later save, so the name looked for is the name that would
    // be written.
    const std::string existing = ExistingOutput(gNameCheck.dir, SafeFileName(name, gNameCheck.fallback));
    if (existing.empty()) return true;
    // Recorded besides the false result, so that Import can tell this refusal from an import that
    // failed for another reason.
    gNameCheck.refused = existing;
    *reason = "the document \"" + name + "\" is already saved as " + existing;
    return false;
}

}  // namespace

int Import(const std::vector<std::string>& args)
{
    // The pointers refer to kImportOptions, which lasts for the whole program. The order of the
    // command line is kept, so of a repeated option the last value is set last.
    std::vector<std::pair<const ImportOption*, std::string>> settings;
    std::vector<std::string> files;
    std::string into, front, out;
    bool noDialog = false;
    OutputChoice output;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--verbose") {
            output.verbose = true;
            continue;
        }
        if (args[i] == "--overwrite") {
            output.overwrite = true;
            continue;
        }
        // The three path options share one branch through a pointer to the variable they fill.
        // Repeating one replaces its earlier value.
        std::string* docOption = args[i] == "--into" ? &into : args[i] == "--front" ? &front : args[i] == "--out" ? &out : nullptr;
        if (docOption) {
            if (i + 1 >= args.size()) {
                return UsageError("import", args[i] + " takes a value");
            }
            *docOption = args[++i];
            // An empty string means "not given" in the rest of the function, so an empty value
            // would silently switch the option off. The index has already moved on to the value,
            // hence i - 1 for the option's name.
            if (docOption->empty()) {
                std::fprintf(stderr, "plexa: import: %s takes a path, not an empty value\n", args[i - 1].c_str());
                return 64;
            }
            continue;
        }
        const ImportOption* option = nullptr;
        for (const auto& o : kImportOptions)
            if (args[i] == o.name) option = &o;
        if (!option) {
            // Words with a single dash, and "--" alone, are taken as file names.
            if (args[i].size() > 2 && args[i].compare(0, 2, "--") == 0) {
                return UsageError("import", "unknown option '" + args[i] + "'");
            }
            files.push_back(args[i]);
            continue;
        }
        if (option->takesValue && i + 1 >= args.size()) {
            return UsageError("import", std::string(option->name) + " takes a value");
        }
        if (!IsScriptedOnly(*option)) noDialog = true;
        // Advancing the index here takes the value out of the loop, so it is not parsed as an
        // option or a file.
        settings.push_back({option, option->takesValue ? args[++i] : std::string()});
    }
    if (files.size() != 1) {
        return UsageError("import", files.empty() ? "no file named" : "takes one file");
    }
    const std::string& file = files[0];
    const char* name = file.c_str();
    // The names are joined with commas, and the message further down picks its grammar by looking
    // for one: "--set" gives "is" and "it", "--set, --edition" gives "are" and "them".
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

    // A folder that cannot take the document is found before the import, not after it.
    if (!out.empty())
        if (const int bad = CheckOutputFolder(out, "nothing was imported")) return bad;

    // Each file opened from here on is added, because WriteDocument refuses to write over any of
    // them. With --out in the layout file's own folder, an output that turned out to be that file
    // would stop the save.
    std::vector<OpenedFile> opened{{file, "the layout file"}};
    if (!front.empty()) {
        if (!OpenDocument(front, "--front ")) return 1;
        opened.push_back({front, "--front"});
    }
    if (!into.empty()) {
        IDataBase* target = OpenDocument(into, "--into ");
        // A target that cannot be set ends the command here. Going on would put the pages into a
        // new document instead of the one asked for.
        if (!target || !SetImportTarget(target)) return 1;
        opened.push_back({into, "--into"});
    }
    IDFile idFile(file);
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(idFile));
    if (!stream) {
        std::fprintf(stderr, "plexa: %s: cannot be opened (%s)\n", name, WhyUnreadable(file).c_str());
        return 1;
    }
    // This probe just finds out whether some provider would take the file, so that a plain message
    // can be given; ImportFromStream does the import itself.
    bool taken = false;
    for (auto& a : ImportService::Probe(stream))
        if (a.answer == 2) taken = true;
    if (!taken) {
        std::fprintf(stderr, "plexa: %s: no import provider takes this file\n", name);
        return 1;
    }
    // The KLV import reads the scripted import properties but --match-pages (a scripted import
    // never overlays); a classified import reads the set and the dialog switch only; other
    // imports show their dialog and take nothing of them. Options not used end with 3.
    const bool klv = HasExtension(file, ".klv");
    const bool classified = HasExtension(file, ".nrc") || HasExtension(file, ".cf");
    bool optionsUnused = false;
    if (!settings.empty()) {
        // True for options that the import of this kind of file uses. A file that is neither a
        // .klv nor a classified one gets false for all of them, so every setting ends up as
        // unused.
        auto read = [&](const ImportOption* o) {
            if (klv) return o->property != ScriptCode("mtch");
            return classified && (o->property == ScriptCode("siif") || o->property == ScriptCode("pset"));
        };
        std::string unused;
        std::vector<std::pair<const ImportOption*, std::string>> kept;
        // Example: --no-dialog --set A --first 3 with a .nrc file keeps the first two, reports
        // "--first" as unused, and makes a successful import end with 3.
        for (const auto& setting : settings) {
            if (read(setting.first))
                kept.push_back(setting);
            else
                unused += std::string(unused.empty() ? "" : ", ") + setting.first->name;
        }
        optionsUnused = !unused.empty();
        if (unused.empty())
            ;
        else if (json)
            std::fprintf(stderr,
                         "plexa: %s: not used for a .klvx file: %s (the import of a JSON export always shows its "
                         "dialog: answer it with --answers or --interactive)\n",
                         name, unused.c_str());
        else if (klv)
            std::fprintf(stderr,
                         "plexa: %s: not used: %s (a scripted import never overlays, and keeping the range's own page "
                         "numbers means something only for an overlay)\n",
                         name, unused.c_str());
        else
            std::fprintf(stderr, classified ? "plexa: %s: not used for a classified file: %s (it imports the whole issue)\n"
                                            : "plexa: %s: not used: %s (only the import of *.klv files reads them)\n",
                         name, unused.c_str());
        // From here on settings holds nothing but options the import reads, so an unused one is
        // not sent to the application and cannot fail there.
        settings = std::move(kept);
    }
    // --set names a set of the file's kind, checked before the import starts.
    for (const auto& [option, value] : settings)
        if (option->property == ScriptCode("pset") && (klv || classified) && !CheckSetKind(name, value, classified))
            return 1;
    // A separate loop after the check of the set name: a refused set thus leaves all of these
    // properties untouched. The first property that cannot be set stops the command before the
    // import.
    for (const auto& [option, value] : settings)
        if (!SetImportProperty(*option, value)) return 1;

    // Taken just before the import, so alerts from opening documents or setting properties are not
    // mistaken for its messages.
    const size_t alertsBefore = host::Alerts::Shown().size();
    UIDRef document;
    ImportSummary::Clear();
    // A log that cannot be written does not stop the import. ImportSummary::Print is told about it
    // and lists missing artwork on standard error instead.
    const std::string logError = BeginImportLog(file);
    if (!logError.empty())
        std::fprintf(stderr,
                     "plexa: the import log %s cannot be written (%s); missing artwork is listed on standard error\n",
                     ImportLogPath().c_str(), logError.c_str());
    // A document already in --out is refused as soon as the import names it (for a layout
    // file the name holds the edition, which the dialog may choose), before anything is placed.
    gNameCheck = {out, fs::path(file).stem().string(), {}};
    // With --overwrite an existing document is no obstacle, and without --out nothing is saved, so
    // neither case needs the check.
    if (!out.empty() && !output.overwrite) host::Documents::SetNameCheck(&RefuseExistingDocument);
    const int32 result = ImportService::ImportFromStream(stream, &document);
    // Taken away whether or not it was set, so that documents named later are not tested against
    // this import's folder.
    host::Documents::SetNameCheck(nullptr);
    // Examined before the result, because the stopped import reports a result of its own. Exit 64
    // with this message replaces both the summary and the general failure text.
    if (!gNameCheck.refused.empty()) {
        std::fprintf(stderr,
                     "plexa: --out: %s exists; nothing was imported (add --overwrite to replace the document and its "
                     "proofs)\n",
                     gNameCheck.refused.c_str());
        return 64;
    }
    // Done with warnings (exit 3): records left unread or pages left out; the import's own
    // result stays 0.
    const bool warned = ImportSummary::Print(name, logError.empty(), alertsBefore);
    // Applies when the import itself returned 0; another result is passed on below, whatever the
    // warnings.
    const int done = warned || optionsUnused ? 3 : 0;
    if (result != 0) {
        std::string reason = FailureReason(alertsBefore, result);
        // The next sources are asked in turn, each just when the ones before it said nothing:
        // alerts and dismissals, the failure noted by the answers, the one noted by the summary,
        // and at last the missing user-interface plug-in.
        if (!host::Answers::Failure().empty() && reason.empty()) reason = host::Answers::Failure();
        if (reason.empty()) reason = ImportSummary::Failure();
        // Without the user-interface plug-in no dialog can be shown: an import that needs one
        // ends without a word from the importer.
        bool userInterface = false;
        // The missing plug-in explains the failure only if a dialog was needed: for a JSON export
        // in any case, for other files unless --no-dialog was given.
        for (const LoadedPlugin& p : HostApp::Plugins()) userInterface = userInterface || p.name == "PlexaUI";
        if (reason.empty() && !userInterface && (json || !noDialog))
            reason = json ? "the user-interface plug-in (PlexaUI) is not loaded, and the import of a JSON export always "
                            "shows its dialog"
                          : "the user-interface plug-in (PlexaUI) is not loaded, so the import dialog cannot be shown; "
                            "--no-dialog imports without it";
        // A result other than 1 and 2 is named by its number: 5 reads "the import ended with 5".
        // The number is also the exit code.
        const std::string what = result == 2 ? "the import was declined" : result == 1 ? "the import failed"
                                                                          : "the import ended with " + std::to_string(result);
        const std::string line = std::string(name) + ": " + what + (reason.empty() ? "" : ": " + reason);
        std::fprintf(stderr, "plexa: %s\n", line.c_str());
        // Skipped when the log could not be started, so the file gets no reason without the
        // heading line of its import.
        if (logError.empty()) AppendToImportLog("plexa import " + line);
        return result;
    }
    IDataBase* db = document.GetDataBase();
    // A successful import may still leave no open document. Without --out nothing was to be saved
    // and the result stands; with --out the request could not be met, so the command ends with 1.
    if (!db || !host::Documents::IsOpen(db)) {
        std::fprintf(stderr, "plexa: %s: the import gave no document%s\n", name, out.empty() ? "" : " to save");
        return out.empty() ? done : 1;
    }
    // Stays empty when the root object has no IDocument; the save then finds another name for the
    // files.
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
    // The name is chosen in three steps: the document's own, else the layout file's stem, else
    // "document". An unnamed document from "in/Ads 12.klv" is saved as "Ads 12.json". A failed
    // save returns its own code, which takes precedence over the 3 for warnings.
    if (const int failed = WriteDocument(
            db, out, SafeFileName(docName, SafeFileName(fs::path(file).stem().string(), "document")), output, opened))
        return failed;
    return done;
}

}  // namespace plexa
