// What a registration costs the broker's password file as accounts pile up:
// one appended line, against the whole file written again.
#include "server/src/broker_auth.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// A password file in a fresh folder of its own, removed afterwards.
class ScratchFile {
public:
    ScratchFile() {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char folder[] = "/tmp/bench-broker-XXXXXX";
        dir_ = ::mkdtemp(folder) != nullptr ? folder : "/tmp";
        path_ = dir_ + "/passwd";
    }
    // rmdir removes only an empty folder, so the files go first; unlinking a name that does not
    // exist simply fails.
    ~ScratchFile() {
        ::unlink(path_.c_str());
        ::unlink((path_ + ".tmp").c_str());
        ::rmdir(dir_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
};

std::vector<std::pair<std::string, std::string>> accounts(int n) {
    // Hashed once and shared by all accounts, which keeps the set-up from hashing n times.
    const std::string hash = farmsrv::brokerPasswordHash("a-token-of-32-characters-exactly");
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < n; ++i) {
        out.emplace_back("Account" + std::to_string(i) + "-x", hash);
    }
    return out;
}

void BM_AppendOneLogin(benchmark::State& state) {
    ScratchFile file;
    farmsrv::BrokerAuth auth(file.path(), 0, 0, "farm_server", "secret");
    const auto stored = accounts(static_cast<int>(state.range(0)));
    std::string error;
    // Fills the file before the timed loop. It is not reset between iterations, so the appends
    // follow one another on the same file.
    auth.rewrite(stored, &error);
    // front needs at least one account, which the sizes registered below ensure.
    const std::string hash = stored.front().second;
    for (auto _ : state) {
        benchmark::DoNotOptimize(auth.append("New-account", hash, &error));
    }
}

void BM_RewriteAllLogins(benchmark::State& state) {
    ScratchFile file;
    farmsrv::BrokerAuth auth(file.path(), 0, 0, "farm_server", "secret");
    // Built outside the loop, so only the rewriting is timed.
    const auto stored = accounts(static_cast<int>(state.range(0)));
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(auth.rewrite(stored, &error));
    }
}

}  // namespace

// Both benchmarks use the same two sizes, so their growth from 100 to 3000 accounts can be
// compared.
BENCHMARK(BM_AppendOneLogin)->Arg(100)->Arg(3000);
BENCHMARK(BM_RewriteAllLogins)->Arg(100)->Arg(3000);
BENCHMARK_MAIN();
