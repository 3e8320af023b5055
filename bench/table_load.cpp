// Loading a synthetic table set of more than 100 MB (random rows for every
// table, strings of random length) with LoadAllTables, beside a baseline that
// reads the same files in one pass and sums their bytes. The program prints
// the ratio of the two throughputs at the end.
//
// LoadAllTables is measured twice: loaded again and again in this process
// (the heap reuses the memory of the loads before), and loaded once by a new
// process, as the client loads its tables at start-up. A new process faults
// in every page its rows fill; those page faults, not the reading, are what
// a busy machine makes expensive. Each figure comes with the loading thread's
// user and system time and its page faults.
//
// The budget's ratio is measured in pairs: each load in this process follows
// a read-and-sum of the same files, both timed on the thread's CPU clock, and
// the figure is the median of the pairs' ratios (vs_read_and_sum). Two
// benchmarks run seconds apart see different machines when others share it:
// on a shared machine the baseline's own rate was seen anywhere from 3.1 to
// 4.9 GB/s from one run of this program to the next, the core's speed and
// the memory bandwidth left to it drifting, so the ratio of two separate
// runs swung from 0.41 to 0.59 over three runs of one build. A pair sees one
// machine: its median held within 0.03 over runs like these. The separate
// BM_ReadAndSumBytes still shows the baseline's own rate.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_LoadAllTables vs_read_and_sum >= 0.6 of the read-and-sum rate
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/TableRow.h"
#include "Table/TableRowOps.h"

namespace {

constexpr std::uint64_t kTargetBytes = 100ull << 20;

struct SyntheticSet {
    std::string directory;
    std::vector<std::string> files;
    std::uint64_t bytes = 0;
    ~SyntheticSet() {
        std::error_code ec;
        if (!directory.empty()) std::filesystem::remove_all(directory, ec);
    }
};

void FillRow(void* row, const QmRowSchema& schema, std::uint32_t key, std::mt19937& rng) {
    for (int s = 0; s < schema.slotCount; ++s) {
        const QmFieldSlot& slot = schema.slots[s];
        for (int i = 0; i < slot.count; ++i) {
            if (QmIsStringKind(slot.kind)) {
                std::wstring& text = QmFieldAt<std::wstring>(row, slot, i);
                const int units = static_cast<int>(rng() % static_cast<unsigned>(QmMaxUnits(slot.kind) + 1));
                text.resize(static_cast<std::size_t>(units));
                for (wchar_t& c : text) c = static_cast<wchar_t>(0x20 + rng() % 0xD000);
            } else {
                const std::uint32_t bits = rng();
                std::memcpy(&QmFieldAt<char>(row, slot) + i * QmMinFieldBytes(slot.kind), &bits,
                            static_cast<std::size_t>(QmMinFieldBytes(slot.kind)));
            }
        }
    }
    std::memcpy(row, &key, static_cast<std::size_t>(QmMinFieldBytes(schema.slots[0].kind)));
}

// Every table gets rows of ascending keys until it holds its share of the
// target (or its key kind runs out of keys); 32-bit-key tables make up the rest.
const SyntheticSet& Set() {
    static std::unique_ptr<SyntheticSet> set = [] {
        auto s = std::make_unique<SyntheticSet>();
        char pattern[] = "/tmp/qm-table-bench-XXXXXX";
        if (!mkdtemp(pattern)) return s;
        s->directory = pattern;
        CTableManager manager;
        std::mt19937 rng(1);
        std::vector<CTableWriter> writers(CTableManager::kTableCount);
        std::vector<std::uint32_t> nextKey(CTableManager::kTableCount, 0);
        const std::uint64_t share = kTargetBytes / CTableManager::kTableCount;
        std::uint64_t total = 0;
        auto addRow = [&](int t) {
            const CTableBase& table = manager.GetTableAt(t);
            const QmRowSchema& schema = table.GetSchema();
            const int keyBytes = QmMinFieldBytes(schema.slots[0].kind);
            if (keyBytes < 4 && nextKey[t] >= (1u << (8 * keyBytes))) return false;
            QmRowPtr row = table.NewRow();
            FillRow(row.get(), schema, nextKey[t]++, rng);
            const std::size_t before = writers[t].GetBody().size();
            if (!writers[t].WriteRow(row.get(), schema)) return false;
            total += writers[t].GetBody().size() - before;
            return true;
        };
        for (int t = 0; t < CTableManager::kTableCount; ++t)
            while (writers[t].GetBody().size() < share && addRow(t)) {
            }
        for (int t = 0; total < kTargetBytes; t = (t + 1) % CTableManager::kTableCount)
            if (QmMinFieldBytes(manager.GetTableAt(t).GetSchema().slots[0].kind) == 4)
                for (int i = 0; i < 64; ++i) addRow(t);
        for (int t = 0; t < CTableManager::kTableCount; ++t) {
            const std::string path = s->directory + "/" + CTableManager::GetTableName(t) + ".res";
            const std::string bytes = writers[t].MakeTableFile();
            if (!QmWriteWholeFile(path, bytes)) return s;
            s->files.push_back(path);
            s->bytes += bytes.size();
        }
        const std::string header = CTableWriter::MakeHeaderFile(1, 2, 3);
        if (QmWriteWholeFile(s->directory + "/Data_c.res", header)) {
            s->files.push_back(s->directory + "/Data_c.res");
            s->bytes += header.size();
        }
        return s;
    }();
    return *set;
}

// Reads every file of the set through a buffer of 1 MB and sums its bytes.
std::uint64_t ReadAndSum(const SyntheticSet& set, std::vector<unsigned char>& buffer) {
    std::uint64_t sum = 0;
    for (const std::string& path : set.files) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) continue;
        std::setvbuf(f, nullptr, _IONBF, 0);
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
            for (std::size_t i = 0; i < n; ++i) sum += buffer[i];
        std::fclose(f);
    }
    return sum;
}

void BM_ReadAndSumBytes(benchmark::State& state) {
    const SyntheticSet& set = Set();
    std::vector<unsigned char> buffer(1u << 20);
    for (auto _ : state) benchmark::DoNotOptimize(ReadAndSum(set, buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.bytes));
    state.counters["MB"] = static_cast<double>(set.bytes) / (1 << 20);
}

// CPU time and page faults of the calling thread.
struct Usage {
    double userMs = 0, systemMs = 0;
    double faults = 0;
    static Usage Now() {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return {u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec * 1e-3, u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec * 1e-3,
                static_cast<double>(u.ru_minflt + u.ru_majflt)};
    }
    Usage& operator+=(const Usage& o) {
        userMs += o.userMs, systemMs += o.systemMs, faults += o.faults;
        return *this;
    }
    Usage operator-(const Usage& o) const { return {userMs - o.userMs, systemMs - o.systemMs, faults - o.faults}; }
};

void ReportUsage(benchmark::State& state, const Usage& total, std::uint64_t bytes) {
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["user_ms"] = total.userMs / n;
    state.counters["sys_ms"] = total.systemMs / n;
    state.counters["faults"] = total.faults / n;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}

// The calling thread's CPU time in seconds: what it ran, not what the
// machine's other work took of the core.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_LoadAllTables(benchmark::State& state) {
    const SyntheticSet& set = Set();
    std::vector<unsigned char> buffer(1u << 20);
    std::vector<double> ratios;
    Usage total;
    for (auto _ : state) {
        // The pair's baseline, outside the timing.
        state.PauseTiming();
        const double readStart = ThreadSeconds();
        benchmark::DoNotOptimize(ReadAndSum(set, buffer));
        const double readSeconds = ThreadSeconds() - readStart;
        state.ResumeTiming();

        const Usage before = Usage::Now();
        const double loadStart = ThreadSeconds();
        auto manager = std::make_unique<CTableManager>();
        if (!manager->LoadAllTables(set.directory.c_str(), 0)) {
            state.SkipWithError("the synthetic table set did not load");
            break;
        }
        const double loadSeconds = ThreadSeconds() - loadStart;
        total += Usage::Now() - before;
        if (loadSeconds > 0) ratios.push_back(readSeconds / loadSeconds);
        state.PauseTiming();
        manager.reset();  // freeing the rows is not loading
        state.ResumeTiming();
    }
    ReportUsage(state, total, set.bytes);
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
        state.counters["vs_read_and_sum"] = ratios[ratios.size() / 2];
    }
}

std::string g_selfPath;

// One load in a new process (this program, started with "--load-once"): the
// iteration time is that process's CPU time for the load.
void BM_LoadAllTablesInANewProcess(benchmark::State& state) {
    const SyntheticSet& set = Set();
    Usage total;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string flag = "--load-once", directory = set.directory;
        char* argv[] = {g_selfPath.data(), flag.data(), directory.data(), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, g_selfPath.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        char text[256] = {};
        const ssize_t got = spawned == 0 ? read(out[0], text, sizeof(text) - 1) : -1;
        close(out[0]);
        int status = 0;
        if (spawned == 0) waitpid(pid, &status, 0);
        Usage child;
        if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            std::sscanf(text, "%lf %lf %lf", &child.userMs, &child.systemMs, &child.faults) != 3) {
            state.SkipWithError("the load in a new process failed");
            break;
        }
        state.SetIterationTime((child.userMs + child.systemMs) / 1e3);
        total += child;
    }
    ReportUsage(state, total, set.bytes);
}

// The new process's part: loads the tables once and prints its thread's
// usage for the load.
int LoadOnce(const char* directory) {
    const Usage before = Usage::Now();
    CTableManager manager;
    if (!manager.LoadAllTables(directory, 0)) return 1;
    const Usage used = Usage::Now() - before;
    std::printf("%f %f %f\n", used.userMs, used.systemMs, used.faults);
    return 0;
}

BENCHMARK(BM_ReadAndSumBytes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadAllTablesInANewProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Prints LoadAllTables' throughput as a share of the baseline's: of the
// separate baseline run, and the median of the pairs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto it = run.counters.find("bytes_per_second");
            if (it == run.counters.end() || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            if (name.find("ReadAndSumBytes") != std::string::npos) m_baseline = it->second.value;
            if (name.find("LoadAllTables/") != std::string::npos) {
                m_load = it->second.value;
                auto paired = run.counters.find("vs_read_and_sum");
                if (paired != run.counters.end()) m_paired = paired->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_baseline > 0 && m_load > 0)
            std::printf("LoadAllTables %.1f MB/s, baseline %.1f MB/s: %.2f of the baseline\n",
                        m_load / (1 << 20), m_baseline / (1 << 20), m_load / m_baseline);
        if (m_paired > 0) std::printf("LoadAllTables in pairs with the baseline: %.2f of its rate\n", m_paired);
    }

private:
    double m_baseline = 0;
    double m_load = 0;
    double m_paired = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--load-once") == 0) return LoadOnce(argv[2]);
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length > 0) g_selfPath.assign(self, static_cast<std::size_t>(length));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
