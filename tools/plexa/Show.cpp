#include "Commands.h"

#include <filesystem>

#include "DocumentFiles.h"

namespace plexa {

const char* const kShowHelp =
    "usage: plexa show DOC.json --out DIR\n"
    "Opens a saved document and draws each spread as DIR/NAME-spread-N.svg, NAME being the\n"
    "document file's name without its extension; older proofs DIR/NAME-spread-N.svg beyond\n"
    "the document's spreads are removed. Exits 0 done, 1 when DOC.json is not a saved\n"
    "document (a layout file is imported with 'plexa import'), 64 a bad command line.\n";

int Show(const std::vector<std::string>& args)
{
    std::string doc, out;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (doc.empty() && args[i].compare(0, 2, "--") != 0)
            doc = args[i];
        else
            usage = true;
    }
    if (usage || doc.empty() || out.empty()) {
        std::fprintf(stderr, "plexa: show: %s\n\n%s",
                     usage          ? "takes one document and --out DIR"
                     : doc.empty()  ? "no document named"
                                    : "--out DIR is missing",
                     kShowHelp);
        return 64;
    }
    IDataBase* db = OpenDocument(doc, "");
    if (!db) return 1;
    return WriteDocument(db, out, SafeFileName(std::filesystem::path(doc).stem().string(), "document"), false, {{doc, "the document"}})
               ? 0
               : 1;
}

}  // namespace plexa
