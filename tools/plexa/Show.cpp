/*
 * Parses the arguments of show, checks the output folder, opens the saved document and hands it to
 * WriteDocument, whose result becomes the exit status. Most command line errors are collected in
 * flags and reported after the loop; an empty --out value ends the command at once.
 */
#include "Commands.h"

#include <filesystem>

#include "DocumentFiles.h"

namespace plexa {

const char* const kShowHelp =
    "usage: plexa show DOC.json --out DIR [--overwrite] [--verbose]\n"
    "Opens a saved document and draws each spread as DIR/NAME-spread-N.svg, NAME being the\n"
    "document file's name without its extension; older proofs DIR/NAME-spread-N.svg beyond\n"
    "the document's spreads are removed. Proofs of that name already in DIR are replaced only\n"
    "with --overwrite (without it nothing is drawn: exit 64). The proofs are put in place\n"
    "together once all are drawn; standard error gets one line for them (--verbose: one line\n"
    "each). Exits 0 done, 1 when DOC.json is not a saved document (a\n"
    "layout file is imported with 'plexa import') or DIR cannot be written, 64 a bad command\n"
    "line.\n";

int Show(const std::vector<std::string>& args)
{
    std::string doc, out;
    bool usage = false;
    std::string unknown;  // the first option show does not take
    OutputChoice output;
    output.json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--verbose") {
            output.verbose = true;
        } else if (args[i] == "--overwrite") {
            output.overwrite = true;
        } else if (args[i] == "--out" && i + 1 < args.size() && args[i + 1].empty()) {
            // This case precedes the general --out case, which would store the empty string and
            // have it reported as a missing --out.
            std::fprintf(stderr, "plexa: show: --out takes a path, not an empty value\n");
            return 64;
        } else if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (doc.empty() && args[i].compare(0, 2, "--") != 0)
            doc = args[i];
        else if (args[i].size() > 2 && args[i].compare(0, 2, "--") == 0 && args[i] != "--out")
            unknown = unknown.empty() ? args[i] : unknown;
        else
            usage = true;
    }
    // An unknown option is reported ahead of the other mistakes. In "show a.json --out" the last
    // word has no value, matches no earlier branch and so sets usage, as a second document does.
    if (!unknown.empty()) return UsageError("show", "unknown option '" + unknown + "'");
    if (usage || doc.empty() || out.empty()) {
        return UsageError("show", usage          ? "takes one document and --out DIR"
                                  : doc.empty()  ? "no document named"
                                                 : "--out DIR is missing");
    }
    // A nonzero result is already the exit code, so the document is not opened for a folder that
    // was refused.
    if (const int bad = CheckOutputFolder(out, "nothing was drawn")) return bad;
    IDataBase* db = OpenDocument(doc, "");
    if (!db) return 1;
    // stem() drops the last extension and no more: plans/a.v2.json gives a.v2.
    return WriteDocument(db, out, SafeFileName(std::filesystem::path(doc).stem().string(), "document"), output,
                         {{doc, "the document"}});
}

}  // namespace plexa
