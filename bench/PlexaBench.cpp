// Benchmarks of a KLV import and a classified import at newspaper-group scale, stage by stage,
// over layouts that the fixture writers make at run time:
//
//   plexa_bench [--sizes N,N,...] [--once] [--keep DIR] [Google Benchmark flags]
//
// Each size (ads; 25 a page) is written to a KLV layout file and a classified issue, then timed:
// reading the file through its model, the import into a document, saving it, drawing its
// proofs and opening the saved document. The peak memory of an import and save is measured in
// a process of its own (this program run with --memory-probe). One table per kind follows.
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

#include "bench/BenchLayout.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "fixtures/KlvFileRead.h"
#include "host/app/HostApp.h"
#include "host/app/ImportService.h"
#include "host/document/Documents.h"
#include "host/files/StreamUtil.h"

extern "C" PlugIn* GetPlugIn();

namespace {

namespace fs = std::filesystem;

const char* const kStages[] = {"read", "import", "save", "draw", "open"};

// One generated layout: its size and kind.
struct Layout {
    int ads;
    bool classified;
};
const char* Prefix(bool classified) { return classified ? "classified " : ""; }

std::string gWork;                        // the folder of the layouts, documents and proofs
std::map<std::string, IDataBase*> gDocs;  // the last imported document of each layout

std::string Name(Layout l) { return (l.classified ? "/classified-" : "/ads-") + std::to_string(l.ads); }
std::string LayoutPath(Layout l) { return gWork + Name(l) + (l.classified ? ".nrc" : ".klv"); }
std::string SavedPath(Layout l) { return gWork + Name(l) + ".json"; }

bool StartHost(const std::string& workspace)
{
    HostApp::Startup();
    std::string error;
    if (!HostApp::LoadLinkedPlugin(&GetPlugIn, PLEXA_RESOURCES_DIR "/Plexa.resources.json", &error)) {
        std::fprintf(stderr, "plexa_bench: %s\n", error.c_str());
        return false;
    }
    HostApp::SetWorkspaceFile(workspace);
    HostApp::StartSession();
    return true;
}

// A scripted import of the layout with the sample workspace's "Newspaper" set (a classified
// issue: its "Classifieds" set); null on failure.
IDataBase* Import(const std::string& path)
{
    const bool classified = fs::path(path).extension() == ".nrc";
    ScriptedImport::SetShowDialog(kFalse);
    ScriptedImport::SetPrefSetName(
        PMString(classified ? "Classifieds" : "Newspaper", PMString::kDontTranslateDuringCall));
    ScriptedImport::SetEditionName(PMString("City", PMString::kDontTranslateDuringCall));
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(IDFile(path)));
    UIDRef doc;
    if (!stream || ImportService::ImportFromStream(stream, &doc) != 0) return nullptr;
    return doc.GetDataBase();
}

void CloseDoc(Layout l)
{
    if (IDataBase* db = gDocs[LayoutPath(l)]) host::Documents::Close(db);
    gDocs[LayoutPath(l)] = nullptr;
}

void Read(benchmark::State& state, Layout l)
{
    for (auto _ : state) {
        InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(IDFile(LayoutPath(l))));
        if (!stream || !(l.classified ? bench::ReadWholeClassifiedFile(stream) : ReadWholeKLVFile(stream)))
            state.SkipWithError("the layout does not read cleanly");
    }
}

void ImportStage(benchmark::State& state, Layout l)
{
    for (auto _ : state) {
        state.PauseTiming();
        CloseDoc(l);
        state.ResumeTiming();
        IDataBase*& doc = gDocs[LayoutPath(l)];
        doc = Import(LayoutPath(l));
        if (!doc) state.SkipWithError("the import failed");
    }
}

void SaveStage(benchmark::State& state, Layout l)
{
    IDataBase* doc = gDocs[LayoutPath(l)];
    for (auto _ : state) {
        std::string error;
        if (!doc || !host::SaveDocument(doc, SavedPath(l), &error)) state.SkipWithError("no save");
    }
}

void DrawStage(benchmark::State& state, Layout l)
{
    IDataBase* doc = gDocs[LayoutPath(l)];
    const std::string dir = gWork + "/proofs" + Name(l);
    fs::create_directories(dir);
    for (auto _ : state) {
        if (!doc || !host::WriteSpreadProofs(doc, dir, "doc")) state.SkipWithError("no proofs");
    }
    fs::remove_all(dir);  // outside the timed loop
}

void OpenStage(benchmark::State& state, Layout l)
{
    CloseDoc(l);  // untimed: the open stage needs only the saved file
    for (auto _ : state) {
        std::string error;
        IDataBase* db = host::Documents::Open(SavedPath(l), &error);
        state.PauseTiming();
        if (db)
            host::Documents::Close(db);
        else
            state.SkipWithError(error.c_str());
        state.ResumeTiming();
    }
}

// Times per iteration in seconds, by "stage/ads".
class TableReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime() /
                                                            benchmark::GetTimeUnitMultiplier(run.time_unit));
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of the repetitions; -1 when the benchmark did not run.
    double Seconds(const std::string& stage, int ads) const
    {
        auto it = times.find(stage + "/" + std::to_string(ads));
        if (it == times.end() || it->second.empty()) return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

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
    if (!StartHost(workspace)) return 1;
    const long before = StatusKiB("VmRSS");
    IDataBase* db = Import(layout);
    std::string error;
    if (!db || !host::SaveDocument(db, saved, &error)) return 1;
    const long peak = StatusKiB("VmHWM");
    std::error_code ec;
    std::printf("%ld %ld %lld\n", before, peak, (long long)fs::file_size(saved, ec));
    std::fflush(stdout);
    _exit(0);  // the measurement is taken; nothing to tidy in this process
}

struct Memory {
    long beforeKiB = -1, peakKiB = -1;
    long long savedBytes = -1;
};

Memory ProbeMemory(const std::string& self, Layout l, const std::string& workspace)
{
    Memory m;
    int fd[2];
    if (pipe(fd) != 0) return m;
    const std::string saved = gWork + Name(l) + "-probe.json";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fd[1], 1);
        close(fd[0]);
        close(fd[1]);
        execl(self.c_str(), self.c_str(), "--memory-probe", LayoutPath(l).c_str(), saved.c_str(), workspace.c_str(),
              (char*)nullptr);
        _exit(127);
    }
    close(fd[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fd[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    std::istringstream(out) >> m.beforeKiB >> m.peakKiB >> m.savedBytes;
    std::error_code ec;
    fs::remove(saved, ec);
    return m;
}

void PrintTable(const TableReporter& r, const std::vector<int>& sizes, const std::map<int, Memory>& memory,
                bool classified)
{
    auto perAd = [&](const std::string& stage, int ads) {
        double s = r.Seconds(Prefix(classified) + stage, ads);
        return s < 0 ? -1.0 : s * 1e6 / ads;
    };
    std::printf(classified ? "\nClassified issues: time per item (microseconds), median of the repetitions\n"
                           : "\nKLV layouts: time per ad (microseconds), median of the repetitions\n");
    std::printf("%-28s", "stage");
    for (int n : sizes) std::printf("%12d", n);
    std::printf("%12s\n", "growth");
    for (const char* stage : kStages) {
        std::printf("%-28s", stage);
        for (int n : sizes) std::printf("%12.1f", perAd(stage, n));
        const double a = perAd(stage, sizes.front()), b = perAd(stage, sizes.back());
        if (a > 0 && b > 0)
            std::printf("%11.2fx\n", b / a);
        else
            std::printf("%12s\n", "-");
    }
    auto ratio = [&](std::initializer_list<const char*> stages, int n) {
        double sum = 0, read = perAd("read", n);
        for (const char* s : stages) sum += perAd(s, n);
        return read > 0 ? sum / read : -1.0;
    };
    std::printf("%-28s", "import / read");
    for (int n : sizes) std::printf("%11.2fx", ratio({"import"}, n));
    std::printf("\n%-28s", "(import+save+draw) / read");
    for (int n : sizes) std::printf("%11.2fx", ratio({"import", "save", "draw"}, n));
    std::printf("\n\nPeak memory of a process that imports and saves\n");
    std::printf("%-10s%14s%14s%14s%14s%10s\n", "ads", "before MiB", "peak MiB", "growth MiB", "saved MiB", "ratio");
    for (int n : sizes) {
        auto it = memory.find(n);
        if (it == memory.end() || it->second.savedBytes <= 0) {
            std::printf("%-10d%14s\n", n, "not measured");
            continue;
        }
        const Memory& m = it->second;
        const double growth = double(m.peakKiB - m.beforeKiB) * 1024;
        std::printf("%-10d%14.1f%14.1f%14.1f%14.1f%9.2fx\n", n, m.beforeKiB / 1024.0, m.peakKiB / 1024.0,
                    growth / (1 << 20), double(m.savedBytes) / (1 << 20), growth / double(m.savedBytes));
    }
    std::fflush(stdout);
}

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
    if (argc == 5 && std::strcmp(argv[1], "--memory-probe") == 0) return MemoryProbe(argv[2], argv[3], argv[4]);

    std::vector<int> sizes = {2500, 12500, 50000};
    bool once = false;
    std::string keep;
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
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 64;

    gWork = keep.empty() ? (fs::temp_directory_path() / ("plexa-bench-" + std::to_string(getpid()))).string() : keep;
    fs::create_directories(gWork);
    // The sample workspace, copied so that the generated one never changes.
    const std::string workspace = gWork + "/workspace.plxws";
    fs::copy_file(PLEXA_SAMPLE_WORKSPACE, workspace, fs::copy_options::overwrite_existing);
    for (int n : sizes) {
        const Layout klv{n, false}, nrc{n, true};
        if (!klvfix::WriteFile(LayoutPath(klv), bench::MakeLayout(n, PLEXA_SAMPLES_DIR "/artwork")) ||
            !bench::WriteClassifiedLayout(n, PLEXA_SAMPLES_DIR "/artwork", LayoutPath(nrc))) {
            std::fprintf(stderr, "plexa_bench: the layouts of %d ads cannot be written in %s\n", n, gWork.c_str());
            return 1;
        }
    }
    if (!StartHost(workspace)) return 1;

    using Stage = void (*)(benchmark::State&, Layout);
    const Stage stages[] = {Read, ImportStage, SaveStage, DrawStage, OpenStage};
    for (bool classified : {false, true})
        for (int n : sizes)
            for (size_t s = 0; s < std::size(stages); ++s) {
                const std::string name = Prefix(classified) + std::string(kStages[s]) + "/" + std::to_string(n);
                auto* b = benchmark::RegisterBenchmark(name.c_str(), stages[s], Layout{n, classified});
                b->Unit(benchmark::kMillisecond)->UseRealTime();
                if (once) b->Iterations(1)->Repetitions(1);
            }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool ok = true;
    for (bool classified : {false, true}) {
        for (int n : sizes) CloseDoc(Layout{n, classified});
        std::map<int, Memory> memory;
        for (int n : sizes) memory[n] = ProbeMemory("/proc/self/exe", Layout{n, classified}, workspace);
        PrintTable(reporter, sizes, memory, classified);
        for (int n : sizes)
            for (const char* stage : kStages)
                if (reporter.Seconds(Prefix(classified) + std::string(stage), n) < 0) ok = false;
        for (const auto& [n, m] : memory)
            if (m.savedBytes <= 0) ok = false;
    }
    HostApp::Shutdown();
    if (keep.empty()) fs::remove_all(gWork);
    if (!ok) std::fprintf(stderr, "plexa_bench: a stage failed\n");
    return ok ? 0 : 1;
}
