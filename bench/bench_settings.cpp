// Nearly every command ends by writing the settings, so that step must cost next to nothing.
#include "IniFile.h"
#include "SysOptions.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Measures writing settings equal to those already saved, then saving again. The file is written
// and saved once before the loop, so every iteration finds the same values already on disk.
void BM_ApplySettings_Unchanged(benchmark::State &state)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("velmora.ini"));
    ini.load();
    const SysOptions options;
    writeSysOptions(ini, options);
    ini.save();
    for (auto _ : state) {
        writeSysOptions(ini, options);
        benchmark::DoNotOptimize(ini.save());
    }
}

// Measures reading the settings back. Each iteration builds a fresh IniFile on the saved path and
// loads it, so nothing held in memory carries over from the previous run.
void BM_ReadSettings(benchmark::State &state)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("velmora.ini"));
    ini.load();
    writeSysOptions(ini, SysOptions());
    ini.save();
    for (auto _ : state) {
        IniFile fresh(ini.path());
        fresh.load();
        benchmark::DoNotOptimize(readSysOptions(fresh));
    }
}

} // namespace

BENCHMARK(BM_ApplySettings_Unchanged);
BENCHMARK(BM_ReadSettings);
BENCHMARK_MAIN();
