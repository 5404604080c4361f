// Benchmarks of KLV, JSON and classified imports at newspaper-group scale, stage by stage, over layouts
// and exports made at run time:
//
//   plexa_bench [--sizes N,N,...] [--once] [--keep DIR] [Google Benchmark flags]
//
// Each size (ads; 25 a page) is written to a layout file (KLV), an export (JSON) and a
// classified issue (its items count as ads), then
// timed for each: reading the file through its model, the import into a document, saving
// it, drawing its proofs and opening the saved document. The peak memory of an import and
// save is measured in a process of its own (this program run with --memory-probe). One table
// follows.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/BenchExport.h"
#include "bench/BenchLayout.h"
#include "core/facade/IImportFacade.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/doctools/CKLVFolioList.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "fixtures/KlvFileRead.h"
#include "host/app/HostApp.h"
#include "host/app/ImportReport.h"
#include "host/app/ImportService.h"
#include "host/app/Session.h"
#include "host/document/Documents.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "jsonimport/model/LMRDocument.h"
#include "ui/bridge/IImportUIBridge.h"

// The plug-in's entry point is linked into this program, which hands its address to the host
// instead of loading a library.
extern "C" PlugIn* GetPlugIn();

namespace {

namespace fs = std::filesystem;

// These names are paired by index with the stage functions in main and form part of the benchmark
// names that the table looks up. The order matters too: save and draw need the imported document,
// and open needs the saved file.
const char* const kStages[] = {"read", "import", "save", "draw", "open"};
// The formats: KLV layouts and JSON exports of the same ads, and classified issues.
const char* const kFormats[] = {"klv", "klvx", "nrc"};

std::string gWork;                                // the folder of the layouts, documents and proofs
// A null entry means that no document is open. ImportStage fills an entry, SaveStage and DrawStage
// use it, and CloseDoc closes the document and sets the entry back to null.
std::map<std::string, IDataBase*> gDocs;          // the last imported document of each format and size

std::string Key(const std::string& format, int ads) { return format + "-" + std::to_string(ads); }
// The extension is the format name, and Import reads it to tell a classified issue from the rest.
// For 2500 ads the layout is "ads-2500.klv" and the document saved from it "klv-2500.json", so the
// names do not collide.
std::string LayoutPath(const std::string& format, int ads) { return gWork + "/ads-" + std::to_string(ads) + "." + format; }
std::string SavedPath(const std::string& format, int ads) { return gWork + "/" + Key(format, ads) + ".json"; }

// The user interface of a JSON import, whose dialog is always shown: all pages and the
// workspace's current display-ad set; the questions get their default answers.
constexpr PluginID kBenchPlugin{0x0E00BE00};
constexpr ImplementationID kBenchBridgeImpl{0x0E00BE01};

class BenchBridge : public CPMUnknown<IImportUIBridge> {
public:
    using CPMUnknown<IImportUIBridge>::CPMUnknown;
    // Returns 0 to go on with the import and 1 when it cannot be set up: no facade, no folios or a
    // refused page range.
    int32 DoImportDialog(InterfacePtr<IKLVPrefSet>& prefSet, ICKLVFileImporter* importer, const int16*) override
    {
        Utils<IImportFacade> facade;
        const CKLVFolioList* folios = importer ? importer->GetFolioList(1) : nullptr;
        if (!facade || !folios || folios->GetCount() < 1) return 1;
        // Folios are numbered from one. The range joins the first and last, so 2500 generated ads
        // on 100 pages give "P1-P100".
        PMString range, last;
        folios->GetText(1, range);
        folios->GetText(folios->GetCount(), last);
        range.Append(PMString("-", PMString::kDontTranslateDuringCall));
        range.Append(last);
        const int16 all = 1;
        facade->SetAllPages(&all);
        if (!importer->SetPageRange(range)) return 1;
        facade->SetAccepted();
        // The set is handed back through the reference parameter, in place of whatever the caller
        // passed in.
        prefSet = InterfacePtr<IKLVPrefSet>(GetDisplayPrefSet());
        return 0;
    }
    int16 ShowOverlayAlert(const PMString&) override { return 0; }
    int16 ShowModalAlert(const PMString&, const PMString&, const PMString&, const PMString&, const int16* defaultButton,
                         const int16*) override
    {
        // Answers with the number of the default button, or with 1 when none is given.
        return defaultButton ? *defaultButton : int16(1);
    }
    void ShowAlert(const PMString&, const int32*) override {}
    int16 ShowWarningDialog(const PMString&) override { return -1; }
    void ResizeFirstChild(const UIDRef&, int32, const std::vector<PMRect>&, int32, const PMReal*) override {}
};

bool StartHost(const std::string& workspace)
{
    // The order counts. The plug-in is loaded before the bridge is registered, the implementation
    // is registered before the add-in that names it, and both the add-in and the workspace file
    // are in place before the session starts.
    HostApp::Startup();
    std::string error;
    if (!HostApp::LoadLinkedPlugin(&GetPlugIn, PLEXA_RESOURCES_DIR "/Plexa.resources.json", &error)) {
        std::fprintf(stderr, "plexa_bench: %s\n", error.c_str());
        return false;
    }
    IObjectModel* om = GetObjectModelInstance();
    om->RegisterImplementation(kBenchPlugin, kBenchBridgeImpl, impl_registration::Create<BenchBridge>,
                               impl_registration::Destroy, impl_registration::Size<BenchBridge>, nullptr, nullptr,
                               nullptr);
    om->AddIn(host::kSessionBoss, {{IImportUIBridge::kDefaultIID, kBenchBridgeImpl}}, kBenchPlugin);
    HostApp::SetWorkspaceFile(workspace);
    HostApp::StartSession();
    return true;
}

// A scripted import of the layout with the sample workspace's "Newspaper" set (a classified
// issue: its "Classifieds" set), or the import of the export with its dialog answered; null on
// failure, or when the import did not place the file's `ads` ads (unless ads is -1).
IDataBase* Import(const std::string& path, int ads)
{
    // Cleared first, so that the count of placed ads compared below belongs to this import alone.
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    if (report) report->Clear();
    // These settings lie outside this function and are set afresh for each import, because the
    // formats take turns and a classified issue needs another set name.
    ScriptedImport::SetShowDialog(kFalse);
    const bool classified = fs::path(path).extension() == ".nrc";
    ScriptedImport::SetPrefSetName(
        PMString(classified ? "Classifieds" : "Newspaper", PMString::kDontTranslateDuringCall));
    ScriptedImport::SetEditionName(PMString("City", PMString::kDontTranslateDuringCall));
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(IDFile(path)));
    UIDRef doc;
    // A stream that cannot be opened and an import that returns an error both end here, before the
    // document reference is used.
    if (!stream || ImportService::ImportFromStream(stream, &doc) != 0) return nullptr;
    if (ads >= 0 && (!report || report->Get(IImportReport::kAdsPlaced) != ads)) {
        std::fprintf(stderr, "plexa_bench: %s: %d ads placed, not %d\n", path.c_str(),
                     report ? report->Get(IImportReport::kAdsPlaced) : -1, ads);
        // Closed here because the caller gets null and would have no way to reach the document.
        host::Documents::Close(doc.GetDataBase());
        return nullptr;
    }
    return doc.GetDataBase();
}

void CloseDoc(const std::string& key)
{
    // Indexing the map adds a null entry for an unknown key, so the call does no harm for a
    // document that was never imported or is closed already.
    if (IDataBase* db = gDocs[key]) host::Documents::Close(db);
    gDocs[key] = nullptr;
}

// The file read into its model: the KLV model and records, or the export's model.
bool ReadWhole(const std::string& format, const std::string& path)
{
    // An export is parsed from a plain file stream, while the other two formats are read through a
    // host stream.
    if (format == "klvx") {
        std::ifstream in(path, std::ios::binary);
        try {
            LMRDocument model(nlohmann::json::parse(in));
            return model.IsValid();
        } catch (const std::exception&) {
            return false;
        }
    }
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(IDFile(path)));
    if (format == "nrc") return stream && bench::ReadWholeClassifiedFile(stream);
    return stream && ReadWholeKLVFile(stream);
}

void Read(benchmark::State& state, std::string format, int ads)
{
    // The file is opened again on each pass, so opening it is part of the measured time. An error
    // marks the run, which keeps its time out of the table and makes the program return 1.
    for (auto _ : state)
        if (!ReadWhole(format, LayoutPath(format, ads))) state.SkipWithError("the file does not read cleanly");
}

void ImportStage(benchmark::State& state, std::string format, int ads)
{
    for (auto _ : state) {
        // Closing the previous document is not part of an import, so the clock is stopped for it.
        // After the last pass the new document stays open for the save and draw stages.
        state.PauseTiming();
        CloseDoc(Key(format, ads));
        state.ResumeTiming();
        gDocs[Key(format, ads)] = Import(LayoutPath(format, ads), ads);
        if (!gDocs[Key(format, ads)]) state.SkipWithError("the import failed");
    }
}

// Works on the document that ImportStage left in gDocs and fails without it. Passes write to the
// same path, and the last file is what OpenStage reads.
void SaveStage(benchmark::State& state, std::string format, int ads)
{
    for (auto _ : state) {
        std::string error;
        IDataBase* db = gDocs[Key(format, ads)];
        if (!db || !host::SaveDocument(db, SavedPath(format, ads), &error)) state.SkipWithError("no save");
    }
}

void DrawStage(benchmark::State& state, std::string format, int ads)
{
    const std::string dir = gWork + "/proofs-" + Key(format, ads);
    // Made once before the loop, so that creating the folder is not timed. Passes write into the
    // same folder under the same base name.
    fs::create_directories(dir);
    for (auto _ : state) {
        IDataBase* db = gDocs[Key(format, ads)];
        if (!db || !host::WriteSpreadProofs(db, dir, "doc")) state.SkipWithError("no proofs");
    }
    fs::remove_all(dir);  // outside the timed loop
}

// Runs last of the stages for its format and size, since it closes the document that save and draw
// work on. The library may call a benchmark function several times to settle the iteration count,
// and the repeated close then finds a null entry.
void OpenStage(benchmark::State& state, std::string format, int ads)
{
    CloseDoc(Key(format, ads));  // untimed: the open stage needs only the saved file
    for (auto _ : state) {
        std::string error;
        IDataBase* db = host::Documents::Open(SavedPath(format, ads), &error);
        // Only the opening is timed. The document is closed with the clock stopped, so open
        // documents do not pile up over the passes.
        state.PauseTiming();
        if (db)
            host::Documents::Close(db);
        else
            state.SkipWithError(error.c_str());
        state.ResumeTiming();
    }
}

// Times per iteration in seconds, by "format/stage/ads".
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the registered name, such as "klv/read/2500", with one time for each repetition.
    std::map<std::string, std::vector<double>> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime() /
                                                            benchmark::GetTimeUnitMultiplier(run.time_unit));
        // Passed on so that the usual console output still appears.
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of the repetitions; -1 when the benchmark did not run.
    double Seconds(const std::string& format, const std::string& stage, int ads) const
    {
        auto it = times.find(format + "/" + stage + "/" + std::to_string(ads));
        if (it == times.end() || it->second.empty()) return -1;
        // Sorts a copy, because the method is const. With an even number of times this takes the
        // upper of the middle two: the third of four.
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

// Finds a line such as "VmRSS:  1234 kB" and returns its number. The colon must follow directly,
// so a field whose name merely begins alike does not match. Gives -1 when there is no such line.
long StatusKiB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

// --memory-probe LAYOUT SAVED: resident memory before, peak resident memory after an import
// and save (KiB), and the saved document's size (bytes), on one line.
int MemoryProbe(const std::string& layout, const std::string& saved, const std::string& workspace)
{
    // Host start-up comes before the first reading, so its resident memory is not charged to the
    // import.
    if (!StartHost(workspace)) return 1;
    const long before = StatusKiB("VmRSS");
    // With -1 the number of placed ads is not checked.
    IDataBase* db = Import(layout, -1);
    std::string error;
    if (!db || !host::SaveDocument(db, saved, &error)) return 1;
    // VmHWM is the highest resident size since the process began, so a peak that has already
    // passed is still seen.
    const long peak = StatusKiB("VmHWM");
    std::error_code ec;
    // ProbeMemory reads the numbers in this order. If the file size cannot be had, file_size
    // returns its error value, which prints as -1 and is later shown as not measured.
    std::printf("%ld %ld %lld\n", before, peak, (long long)fs::file_size(saved, ec));
    // Needed because _exit does not flush stdio, and output to a pipe is held in a buffer.
    std::fflush(stdout);
    _exit(0);  // the measurement is taken; nothing to tidy in this process
}

// The -1 values stand for no measurement. The table and the exit code go by savedBytes, where zero
// or less means that the probe failed.
struct Memory {
    long beforeKiB = -1, peakKiB = -1;
    long long savedBytes = -1;
};

// Starts this program anew for the measurement. Exec gives the child a new address space, so its
// peak does not include what the benchmarks used in this process.
Memory ProbeMemory(const std::string& self, const std::string& format, int ads, const std::string& workspace)
{
    Memory m;
    int fd[2];
    if (pipe(fd) != 0) return m;
    const std::string saved = gWork + "/probe-" + Key(format, ads) + ".json";
    pid_t pid = fork();
    if (pid == 0) {
        // The child's standard output becomes the pipe. Both original descriptors can then be
        // closed, as descriptor 1 keeps the write end open.
        dup2(fd[1], 1);
        close(fd[0]);
        close(fd[1]);
        execl(self.c_str(), self.c_str(), "--memory-probe", LayoutPath(format, ads).c_str(), saved.c_str(),
              workspace.c_str(),
              (char*)nullptr);
        // Reached only when execl fails. It leaves at once, so the child does not run on as a
        // second copy of the benchmark.
        _exit(127);
    }
    // Without this the parent would itself hold a write end, and the loop below would wait for an
    // end of file that cannot come.
    close(fd[1]);
    std::string out;
    char buf[256];
    // Reads to the end before waiting for the child, which could otherwise block on a full pipe
    // while the parent waits for its exit.
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fd[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    // A child that printed nothing leaves the fields at -1.
    std::istringstream(out) >> m.beforeKiB >> m.peakKiB >> m.savedBytes;
    std::error_code ec;
    fs::remove(saved, ec);
    return m;
}

void PrintTable(const TableReporter& r, const std::vector<int>& sizes, const std::map<std::string, Memory>& memory)
{
    // Turns seconds for a whole file into microseconds per ad: 0.5 s for 2500 ads is 200. The -1
    // of a benchmark without a time is passed through.
    auto perAd = [&](const std::string& format, const std::string& stage, int ads) {
        double s = r.Seconds(format, stage, ads);
        return s < 0 ? -1.0 : s * 1e6 / ads;
    };
    std::printf("\nTime per ad (microseconds), median of the repetitions\n");
    std::printf("%-28s", "stage");
    for (int n : sizes) std::printf("%12d", n);
    std::printf("%12s\n", "growth");
    for (const char* format : kFormats)
        for (const char* stage : kStages) {
            std::printf("%-28s", (std::string(stage) + " (" + format + ")").c_str());
            for (int n : sizes) std::printf("%12.1f", perAd(format, stage, n));
            // Growth compares the last size given with the first. A cost in step with the number
            // of ads shows about 1.00x, and a larger figure means that the time per ad rises with
            // size.
            const double a = perAd(format, stage, sizes.front()), b = perAd(format, stage, sizes.back());
            if (a > 0 && b > 0)
                std::printf("%11.2fx\n", b / a);
            else
                std::printf("%12s\n", "-");
        }
    // Sums the stages and divides by the time to read the same file. Both sides are per ad for the
    // same size, so the ad count cancels out. Without a read time the result is -1.
    auto ratio = [&](const char* format, std::initializer_list<const char*> stages, int n) {
        double sum = 0, read = perAd(format, "read", n);
        for (const char* s : stages) sum += perAd(format, s, n);
        return read > 0 ? sum / read : -1.0;
    };
    for (const char* format : kFormats) {
        std::printf("%-28s", (std::string("import / read (") + format + ")").c_str());
        for (int n : sizes) std::printf("%11.2fx", ratio(format, {"import"}, n));
        std::printf("\n%-28s", (std::string("(imp+save+draw)/read (") + format + ")").c_str());
        for (int n : sizes) std::printf("%11.2fx", ratio(format, {"import", "save", "draw"}, n));
        std::printf("\n");
    }
    std::printf("\nPeak memory of a process that imports and saves\n");
    std::printf("%-16s%14s%14s%14s%14s%10s\n", "ads", "before MiB", "peak MiB", "growth MiB", "saved MiB", "ratio");
    for (const char* format : kFormats)
        for (int n : sizes) {
            const std::string row = std::to_string(n) + " (" + format + ")";
            auto it = memory.find(Key(format, n));
            if (it == memory.end() || it->second.savedBytes <= 0) {
                std::printf("%-16s%14s\n", row.c_str(), "not measured");
                continue;
            }
            const Memory& m = it->second;
            // Growth is put in bytes so that it can be divided by the saved size: 100 MiB more at
            // the peak for a saved document of 20 MiB gives 5.00x.
            const double growth = double(m.peakKiB - m.beforeKiB) * 1024;
            std::printf("%-16s%14.1f%14.1f%14.1f%14.1f%9.2fx\n", row.c_str(), m.beforeKiB / 1024.0, m.peakKiB / 1024.0,
                        growth / (1 << 20), double(m.savedBytes) / (1 << 20), growth / double(m.savedBytes));
        }
    std::fflush(stdout);
}

// One bad entry empties the whole list, which main reports as a usage error. Text that is no
// number becomes 0 in atoi and is refused, as is the empty part in "2500,,5000", while a comma at
// the very end adds no part and is accepted.
std::vector<int> ParseSizes(const std::string& text)
{
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        const int n = std::atoi(part.c_str());
        if (n < 1 || n > 1000000) return {};
        out.push_back(n);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    // Handled before the options, because in this mode the process must do nothing beyond its one
    // import and save.
    if (argc == 5 && std::strcmp(argv[1], "--memory-probe") == 0) return MemoryProbe(argv[2], argv[3], argv[4]);

    std::vector<int> sizes = {2500, 12500, 50000};
    bool once = false;
    std::string keep;
    // Collects the arguments for Google Benchmark, which expects the program name first. A --sizes
    // or --keep without a value ends up here too and is reported as unrecognized.
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            sizes = ParseSizes(argv[++i]);
            if (sizes.empty()) {
                std::fprintf(stderr, "plexa_bench: --sizes takes counts of ads, as 2500,12500,50000\n");
                return 64;
            }
        } else if (std::strcmp(argv[i], "--once") == 0) {
            once = true;
        } else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) {
            keep = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = int(rest.size());
    // Initialize takes out the flags it knows and lowers the count, so whatever is left is an
    // error.
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 64;

    // The process id in the name keeps runs that go on at the same time out of each other's files.
    gWork = keep.empty() ? (fs::temp_directory_path() / ("plexa-bench-" + std::to_string(getpid()))).string() : keep;
    fs::create_directories(gWork);
    // The sample workspace, copied so that the generated one never changes.
    const std::string workspace = gWork + "/workspace.plxws";
    // Overwriting lets a --keep folder be used again for another run.
    fs::copy_file(PLEXA_SAMPLE_WORKSPACE, workspace, fs::copy_options::overwrite_existing);
    // Files are generated before the host starts and before anything is timed, so the read stage
    // does not include making them.
    for (int n : sizes) {
        const std::string text = bench::MakeExport(n, PLEXA_SAMPLES_DIR "/artwork");
        std::ofstream out(LayoutPath("klvx", n), std::ios::binary);
        out.write(text.data(), std::streamsize(text.size()));
        if (!klvfix::WriteFile(LayoutPath("klv", n), bench::MakeLayout(n, PLEXA_SAMPLES_DIR "/artwork")) || !out ||
            !bench::WriteClassifiedLayout(n, PLEXA_SAMPLES_DIR "/artwork", LayoutPath("nrc", n))) {
            std::fprintf(stderr, "plexa_bench: the files of %d ads cannot be written\n", n);
            return 1;
        }
    }
    if (!StartHost(workspace)) return 1;

    using Stage = void (*)(benchmark::State&, std::string, int);
    // In the order of kStages, since the same index picks both the name and the function.
    const Stage stages[] = {Read, ImportStage, SaveStage, DrawStage, OpenStage};
    // The stages are innermost, so one file goes through import, save, draw and open before the
    // next is begun. When they all run, its document is closed again before the next import.
    for (const char* format : kFormats)
        for (int n : sizes)
            for (size_t s = 0; s < std::size(stages); ++s) {
                const std::string name = std::string(format) + "/" + kStages[s] + "/" + std::to_string(n);
                auto* b = benchmark::RegisterBenchmark(name.c_str(), stages[s], std::string(format), n);
                // Uses wall-clock time, so waiting for files counts as well as processor time.
                b->Unit(benchmark::kMillisecond)->UseRealTime();
                // Without --once the library chooses the iterations itself.
                if (once) b->Iterations(1)->Repetitions(1);
            }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Closes documents that the open stage did not, for instance when a filter left that stage
    // out.
    for (const char* format : kFormats)
        for (int n : sizes) CloseDoc(Key(format, n));

    std::map<std::string, Memory> memory;
    // The probes read the generated files and the workspace copy, so they come before the folder
    // is removed. The path /proc/self/exe leads to this same program in the forked child too.
    for (const char* format : kFormats)
        for (int n : sizes) memory[Key(format, n)] = ProbeMemory("/proc/self/exe", format, n, workspace);
    PrintTable(reporter, sizes, memory);

    // Success needs a time for each format, size and stage, and a saved size from each probe. A
    // stage left out by a benchmark filter has no time and so also gives exit code 1.
    bool ok = true;
    for (const char* format : kFormats)
        for (int n : sizes)
            for (const char* stage : kStages)
                if (reporter.Seconds(format, stage, n) < 0) ok = false;
    for (const auto& [n, m] : memory)
        if (m.savedBytes <= 0) ok = false;
    HostApp::Shutdown();
    // Removes only the temporary folder. One named with --keep stays, with its layouts and saved
    // documents.
    if (keep.empty()) fs::remove_all(gWork);
    if (!ok) std::fprintf(stderr, "plexa_bench: a stage failed\n");
    return ok ? 0 : 1;
}
